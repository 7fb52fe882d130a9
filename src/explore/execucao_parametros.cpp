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
    semTela_.start();
}

ExecutorParametros::~ExecutorParametros() {
    cancela();
    pool_.waitForDone();
}

bool ExecutorParametros::vale(long long numero) const {
    return ultimo_.load() == numero || poupada_.load() == numero;
}

long long ExecutorParametros::pede(PedidoExecucao pedido) {
    if (!ocupado()) {
        semTela_.restart();
    } else if (semTela_.elapsed() >= kEsperaMaxima) {
        // The screen has waited long enough: the run going is let finish and shown, and the
        // newest one runs right after it.
        const long long corrente = emCurso_.load();
        if (corrente > entregue_) poupada_.store(corrente);
    }
    const long long numero = ultimo_.fetch_add(1) + 1;
    auto dados = std::make_shared<PedidoExecucao>(std::move(pedido));
    pool_.start([this, numero, dados] {
        // A request overtaken while it waited is not even started.
        if (ultimo_.load() != numero) return;
        emCurso_.store(numero);
        auto fim = std::make_shared<FimExecucao>();
        fim->numero = numero;
        fim->trechoAntes = dados->trechoplan;
        fim->ajustes = std::move(dados->ajustes);
        fim->trechoplan = std::move(dados->trechoplan);
        fim->resultplan = std::move(dados->resultplan);
        fim->resultado =
            executaSimulacao(dados->entrada, fim->trechoplan, fim->resultplan,
                             [this, numero](long long, long long) { return vale(numero); });
        emCurso_.store(0);
        if (fim->resultado.estado == ResultadoSimulacao::Estado::Cancelada || !vale(numero)) return;
        // Queued to this object's thread; dropped with the object if it goes first.
        QMetaObject::invokeMethod(
            this, [this, fim] { entrega(fim); }, Qt::QueuedConnection);
    });
    return numero;
}

void ExecutorParametros::entrega(const std::shared_ptr<const FimExecucao>& fim) {
    // A newer request came after this run ended (and it was not let finish): stale.
    if (!vale(fim->numero) || fim->numero <= entregue_) return;
    entregue_ = fim->numero;
    semTela_.restart();
    emit terminou(fim);
}

void ExecutorParametros::cancela() {
    const long long n = ultimo_.fetch_add(1) + 1;
    poupada_.store(0);
    entregue_ = n;
}

void ExecutorParametros::espera() {
    pool_.waitForDone();
}

}  // namespace kiru
