/*
 * Packs a project's data into a request, runs it in the background and writes the outcome back
 * into the project. The worker touches only the request's own copies, so the project can be edited
 * meanwhile; aplicaExecucao later compares the segment table given with the one now present. A
 * clock shared by pede and entrega decides whether a new request cancels the run going or lets it
 * finish.
 */
#include "explore/execucao_parametros.h"

#include "project/projeto.h"

namespace kiru {

namespace {

bool tabelasIguais(const TabelaTexto& a, const TabelaTexto& b) {
    if (a.linhas() != b.linhas() || a.colunas() != b.colunas()) return false;
    for (int r = 0; r < a.linhas(); ++r)
        if (a.celulasUnidas(r) != b.celulasUnidas(r)) return false;
    return true;
}

}  // namespace

PedidoExecucao pedidoDoProjeto(const Projeto& projeto, std::vector<AjusteExecucao> ajustes) {
    PedidoExecucao p;
    p.entrada = projeto.entradaSimulacao();
    p.trechoplan = projeto.condicoes().trechoplan();
    p.resultplan = projeto.resultados().resultplan();
    p.ajustes = std::move(ajustes);
    return p;
}

void aplicaExecucao(Projeto& projeto, const FimExecucao& fim) {
    const Projeto::SemMarcar semMarcar(projeto);
    // The segment table is replaced only if nobody edited it during the run and the run did change
    // it; otherwise the user's newer cells would be lost, or a change announced for nothing.
    if (tabelasIguais(projeto.condicoes().trechoplan(), fim.trechoAntes) &&
        !tabelasIguais(fim.trechoAntes, fim.trechoplan)) {
        projeto.condicoes().trechoplanEditavel() = fim.trechoplan;
        projeto.condicoes().avisaTabelaMudou();
    }
    projeto.resultados().resultplanEditavel() = fim.resultplan;
    projeto.resultados().avisaTabelaMudou();
    if (fim.resultado.ok()) projeto.resultados().simulacaoConcluida();
    projeto.execucoesMantidas().defineAjustesAtuais(fim.ajustes);
}

ExecutorParametros::ExecutorParametros(QObject* parent) : QObject(parent) {
    semTela_.start();
}

long long ExecutorParametros::pede(PedidoExecucao pedido) {
    // Once the screen has waited long enough, the run going is let finish and shown, and the
    // newest one runs right after it.
    const bool deixaTerminar = ocupado() && semTela_.elapsed() >= kEsperaMaxima;
    // Restarts only when idle, so the wait counts from the first request of a burst. With requests
    // at 0, 15, 30 and 45 ms and slow runs, the second and third cancel their predecessor, while
    // the fourth finds 45 >= 40 and lets the third finish.
    if (!ocupado()) semTela_.restart();
    auto dados = std::make_shared<PedidoExecucao>(std::move(pedido));
    // The closure needs its number before inicia is called, so this counts on inicia numbering
    // requests one by one.
    const long long numero = trabalho_.ultimo() + 1;
    trabalho_.inicia<std::shared_ptr<const FimExecucao>>(
        [dados, numero](const TrabalhoFundo::Contexto& ctx) {
            auto fim = std::make_shared<FimExecucao>();
            fim->numero = numero;
            // Must be copied before trechoplan is moved out below, since aplicaExecucao needs the
            // table as it was before the run.
            fim->trechoAntes = dados->trechoplan;
            fim->ajustes = std::move(dados->ajustes);
            fim->trechoplan = std::move(dados->trechoplan);
            fim->resultplan = std::move(dados->resultplan);
            fim->resultado =
                executaSimulacao(dados->entrada, fim->trechoplan, fim->resultplan,
                                 [c = ctx.cancelado](long long, long long) { return !c->load(); });
            return std::shared_ptr<const FimExecucao>(std::move(fim));
        },
        [this](std::shared_ptr<const FimExecucao> fim) { entrega(fim); },
        deixaTerminar ? TrabalhoFundo::Anterior::Termina : TrabalhoFundo::Anterior::Cancela);
    return numero;
}

void ExecutorParametros::entrega(const std::shared_ptr<const FimExecucao>& fim) {
    // A cancelled run leaves the clock running: the screen showed nothing new, so its wait goes
    // on.
    if (fim->resultado.estado == ResultadoSimulacao::Estado::Cancelada) return;
    semTela_.restart();
    emit terminou(fim);
}

void ExecutorParametros::cancela() {
    trabalho_.cancela();
}

}  // namespace kiru
