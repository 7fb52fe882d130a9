#include "explore/execucao_parametros.h"

#include <QMetaObject>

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
    pool_.setMaxThreadCount(1);
}

ExecutorParametros::~ExecutorParametros() {
    cancela();
    pool_.waitForDone();
}

long long ExecutorParametros::pede(PedidoExecucao pedido) {
    const long long numero = ultimo_.fetch_add(1) + 1;
    auto dados = std::make_shared<PedidoExecucao>(std::move(pedido));
    pool_.start([this, numero, dados] {
        // A request overtaken while it waited is not even started.
        if (ultimo_.load() != numero) return;
        auto fim = std::make_shared<FimExecucao>();
        fim->numero = numero;
        fim->trechoAntes = dados->trechoplan;
        fim->ajustes = std::move(dados->ajustes);
        fim->trechoplan = std::move(dados->trechoplan);
        fim->resultplan = std::move(dados->resultplan);
        fim->resultado = executaSimulacao(
            dados->entrada, fim->trechoplan, fim->resultplan,
            [this, numero](long long, long long) { return ultimo_.load() == numero; });
        if (fim->resultado.estado == ResultadoSimulacao::Estado::Cancelada ||
            ultimo_.load() != numero)
            return;
        // Queued to this object's thread; dropped with the object if it goes first.
        QMetaObject::invokeMethod(
            this, [this, fim] { entrega(fim); }, Qt::QueuedConnection);
    });
    return numero;
}

void ExecutorParametros::entrega(const std::shared_ptr<const FimExecucao>& fim) {
    // A newer request came after this run ended: its outcome is stale.
    if (fim->numero != ultimo_.load()) return;
    entregue_ = fim->numero;
    emit terminou(fim);
}

void ExecutorParametros::cancela() {
    const long long n = ultimo_.fetch_add(1) + 1;
    entregue_ = n;
}

void ExecutorParametros::espera() {
    pool_.waitForDone();
}

}  // namespace kiru
