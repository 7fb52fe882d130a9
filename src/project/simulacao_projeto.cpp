/*
 * Runs the simulation and the model checks on the open project, passing its models' contents and
 * tables to the engine.
 */
#include "project/simulacao_projeto.h"

namespace kiru {

ResultadoSimulacao simulaProjeto(Projeto& projeto, const ProgressoSimulacao& progresso) {
    // Lives to the end of the function, so the table notices sent below do not mark the project as
    // changed either.
    const Projeto::SemMarcar semMarcar(projeto);
    const EntradaSimulacao entrada = projeto.entradaSimulacao();
    ResultadoSimulacao r = executaSimulacao(entrada, projeto.condicoes().trechoplanEditavel(),
                                            projeto.resultados().resultplanEditavel(), progresso);
    // Sent after a failed or cancelled run too, since its rows are already in the tables.
    projeto.condicoes().avisaTabelaMudou();
    projeto.resultados().avisaTabelaMudou();
    if (r.ok()) projeto.resultados().simulacaoConcluida();
    return r;
}

namespace {

template <class F>
auto sobreOProjeto(const Projeto& projeto, F&& f) {
    const EntradaSimulacao simulacao = projeto.entradaSimulacao();
    EntradaVerificacao entrada;
    // These pointers reach a local and the project's own tables, so what `f` returns must not hold
    // on to them.
    entrada.simulacao = &simulacao;
    entrada.trechoplan = &projeto.condicoes().trechoplan();
    entrada.resultplan = &projeto.resultados().resultplan();
    entrada.metodoClassico = simulacao.metodo == Metodo::Classico;
    return f(entrada);
}

}  // namespace

std::vector<Achado> verificaProjeto(const Projeto& projeto) {
    return sobreOProjeto(projeto, [](const EntradaVerificacao& e) { return verificaModelo(e); });
}

std::vector<LinhaEstrutura> estruturaProjeto(const Projeto& projeto) {
    return sobreOProjeto(projeto, [](const EntradaVerificacao& e) { return estruturaModelo(e); });
}

}  // namespace kiru
