#pragma once
// The parameters' runs off the user-interface thread: each request carries copies of the
// project's plain data and runs through a TrabalhoFundo, one run at a time. A newer request
// cancels a run still going and makes every older one stale: only the newest request's
// outcome is handed back (by a queued signal, on the thread this object lives in), so a
// stale run that ends late can never overwrite a newer one. One exception keeps a drag from
// starving the screen when runs take longer than the moves come: once the screen has waited
// kEsperaMaxima for a newer run, the run going is let finish and is shown, and the newest
// request runs right after it (outcomes are shown in request order, never an older after a
// newer).
#include <QElapsedTimer>
#include <QObject>
#include <memory>
#include <vector>

#include "engine/simulacao.h"
#include "engine/tabela_texto.h"
#include "explore/trabalho_fundo.h"
#include "results/execucoes_mantidas.h"

namespace kiru {

class Projeto;

struct PedidoExecucao {
    EntradaSimulacao entrada;
    TabelaTexto trechoplan;
    TabelaTexto resultplan;
    std::vector<AjusteExecucao> ajustes;
};

// A request made from the project's models as they stand.
PedidoExecucao pedidoDoProjeto(const Projeto& projeto, std::vector<AjusteExecucao> ajustes);

struct FimExecucao {
    long long numero = 0;
    ResultadoSimulacao resultado;
    TabelaTexto trechoAntes;  // the segment table the run was given
    TabelaTexto trechoplan;   // ... and as the run laid its columns out
    TabelaTexto resultplan;
    std::vector<AjusteExecucao> ajustes;
};

// Writes a finished run into the project's models, as the Simulate command does: the results
// table (also the rows a failed run wrote), the segment table's columns when the table is
// still the one the run was given, the saving made available after a completed run, and the
// run's settings as the current ones of the kept runs. No edit is marked.
void aplicaExecucao(Projeto& projeto, const FimExecucao& fim);

class ExecutorParametros : public QObject {
    Q_OBJECT
public:
    static constexpr int kEsperaMaxima = 40;  // milliseconds

    explicit ExecutorParametros(QObject* parent = nullptr);
    // Cancels the run going and waits for it.
    ~ExecutorParametros() override = default;

    // Starts a run; every earlier request becomes stale. Returns the request's number.
    long long pede(PedidoExecucao pedido);
    // Cancels the run going (its outcome is dropped).
    void cancela();
    long long ultimo() const { return trabalho_.ultimo(); }
    // Whether the newest request has not handed its outcome back yet.
    bool ocupado() const { return trabalho_.ocupado(); }
    // Waits until the runs have ended (the outcome may still be queued).
    void espera() { trabalho_.espera(); }

signals:
    // The newest request's outcome, or a run's let finish (completed or failed; a cancelled
    // run never comes back).
    void terminou(std::shared_ptr<const kiru::FimExecucao> fim);

private:
    void entrega(const std::shared_ptr<const FimExecucao>& fim);

    TrabalhoFundo trabalho_{nullptr, TrabalhoFundo::Vez::UmPorVez};
    QElapsedTimer semTela_;  // since the screen last showed a run, while waiting
};

}  // namespace kiru
