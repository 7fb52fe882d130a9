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

std::vector<Achado> verificaProjeto(const Projeto& projeto) {
    const EntradaSimulacao simulacao = projeto.entradaSimulacao();
    EntradaVerificacao entrada;
    entrada.simulacao = &simulacao;
    entrada.trechoplan = &projeto.condicoes().trechoplan();
    entrada.resultplan = &projeto.resultados().resultplan();
    entrada.metodoClassico = simulacao.metodo == Metodo::Classico;
    return verificaModelo(entrada);
}

}  // namespace kiru
