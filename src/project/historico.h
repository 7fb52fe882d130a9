#pragma once
// Undo and redo of the user's edits of the open project. Each step holds the state before
// and after one edit of the parts it changed (the flowchart, the conditions, the results'
// count and headings) and puts them back whole, so slot numbers, live/fixed states and the
// current block come back exactly. A run's rows are never kept: a run is no edit.
//
// Cost: each part's state is kept once more as it now is, and taken again only after
// something outside an edit changed it (a run, the analysis, reading a file); an edit
// takes the after-state of just the parts that signalled a change. So typing into the
// flowchart never copies a large segment table, and a run's rows are never copied at all.
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <memory>

#include "conditions/condicoes.h"
#include "flowchart/fluxograma.h"
#include "results/resultados.h"

namespace kiru {

class Projeto;

// The parts of the project one step puts back; a part left empty is one the edit did not
// change. States are shared, never changed: a step's after-state is the next step's
// before-state, so a large table is kept once per step, not twice.
struct EstadoEdicao {
    std::shared_ptr<const EstadoFluxograma> fluxograma;
    std::shared_ptr<const EstadoCondicoes> condicoes;
    std::shared_ptr<const EstadoResultados> resultados;
};

class Historico : public QObject {
    Q_OBJECT
public:
    // Where typing goes, for the merge keys.
    enum class Lugar {
        Trechos = 1,  // a cell of the segment table
        Resultados,   // a heading of the results table
        Vitexto,
        TreTexto,
        VariTexto,
    };

    // The steps kept; older ones are dropped.
    static constexpr int kMaxPassos = 100;

    explicit Historico(Projeto& projeto);

    QUndoStack& pilha() { return pilha_; }
    const QUndoStack& pilha() const { return pilha_; }

    // One user edit: runs `edicao` and pushes one step named `texto` ("mover bloco") when
    // anything changed. Consecutive edits with the same nonzero `fusao` key merge into one
    // step (never into the saved state). An edit inside an edit, or one a restore sets off,
    // just runs: the outer edit records it.
    void edita(const QString& texto, const std::function<void()>& edicao, int fusao = 0);

    // A merge key for typing into one place (a cell: its row and column).
    static int chaveFusao(Lugar lugar, int linha = 0, int coluna = 0);

    // Puts the parts a state holds back, marking nothing; the models signal a restart so
    // every window redraws.
    void restaura(const EstadoEdicao& estado);

private:
    enum Parte { kFluxograma = 1, kCondicoes = 2, kResultados = 4 };
    void toca(Parte parte);
    void atualiza(int partes);

    Projeto& projeto_;
    QUndoStack pilha_;
    EstadoEdicao atual_;  // each part as it now is; empty when it changed outside an edit
    int emEdicao_ = 0;
    int mudou_ = 0;  // the parts that signalled a change during the edit
    bool restaurando_ = false;
};

}  // namespace kiru
