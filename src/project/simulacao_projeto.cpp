#include "project/simulacao_projeto.h"

namespace kiru {

ResultadoSimulacao simulaProjeto(Projeto& projeto, const ProgressoSimulacao& progresso) {
    const EntradaSimulacao entrada = projeto.entradaSimulacao();
    ResultadoSimulacao r = executaSimulacao(entrada, projeto.condicoes().trechoplanEditavel(),
                                            projeto.resultados().resultplanEditavel(), progresso);
    projeto.condicoes().avisaTabelaMudou();
    projeto.resultados().avisaTabelaMudou();
    if (r.ok()) projeto.resultados().simulacaoConcluida();
    return r;
}

}  // namespace kiru
