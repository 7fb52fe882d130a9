#pragma once
// Driving a text grid as the user does: clicks on cells and headings, drags over cells.
// Positions are table coordinates (row 0 is the heading row, shown as the header).
#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include "comum/ui/grade_texto.h"
#include "comum/ui/modelo_tabela.h"

namespace grade_teste {

// Where a cell lies, and the widget that receives the mouse there.
struct Ponto {
    QWidget* alvo;
    QPoint pos;
};

inline Ponto ponto(GradeTexto* g, int linha, int coluna) {
    if (linha == 0) {
        QHeaderView* h = g->horizontalHeader();
        const int x = h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2;
        return {h->viewport(), QPoint(x, h->height() / 2)};
    }
    const QModelIndex i = g->model()->index(ModeloTabela::linhaDoModelo(linha), coluna);
    g->scrollTo(i);
    return {g->viewport(), g->visualRect(i).center()};
}

inline void clica(GradeTexto* g, int linha, int coluna) {
    const Ponto p = ponto(g, linha, coluna);
    QTest::mouseClick(p.alvo, Qt::LeftButton, {}, p.pos);
}

inline void duploClique(GradeTexto* g, int linha, int coluna) {
    const Ponto p = ponto(g, linha, coluna);
    QTest::mouseClick(p.alvo, Qt::LeftButton, {}, p.pos);
    QTest::mouseDClick(p.alvo, Qt::LeftButton, {}, p.pos);
    QTest::mouseRelease(p.alvo, Qt::LeftButton, {}, p.pos);
}

// Press on the first cell, move over the cells to the last one, release there.
inline void arrasta(GradeTexto* g, int linha1, int coluna1, int linha2, int coluna2) {
    const Ponto a = ponto(g, linha1, coluna1);
    QTest::mousePress(a.alvo, Qt::LeftButton, {}, a.pos);
    const int passos = 4;
    const Ponto b = ponto(g, linha2, coluna2);
    for (int i = 1; i <= passos; ++i)
        QTest::mouseMove(a.alvo, a.pos + (b.pos - a.pos) * i / passos);
    QTest::mouseRelease(a.alvo, Qt::LeftButton, {}, b.pos);
}

inline QString celula(GradeTexto* g, int linha, int coluna) {
    if (linha == 0) return g->model()->headerData(coluna, Qt::Horizontal).toString();
    return g->model()->index(ModeloTabela::linhaDoModelo(linha), coluna).data().toString();
}

}  // namespace grade_teste
