#pragma once
// Thinning a line of many points to what a screen of `colunas` pixel columns can show, so a
// million rows draw at once: for positions in increasing order each pixel column keeps its
// first and last point and its lowest and highest (no peak vanishes); in any other order
// (a phase plot) a point is dropped only when it falls on the pixel of the one kept before
// it. The points kept are the line's own, in table order.
#include <QList>
#include <QPointF>
#include <vector>

namespace kiru {

struct JanelaDecimacao {
    double x0 = 0, x1 = 1;  // the visible range, in the axis's own scale (log10 for a log axis)
    double y0 = 0, y1 = 1;
    int colunas = 1000;  // pixel columns of the plot
    int linhas = 1000;   // pixel rows
    bool logX = false, logY = false;
};

// Appends to `saida` the points to draw. With fewer points than twice the pixel columns
// everything is kept. Returns whether points were dropped from the visible stretch (the
// line is then denser than the screen: its markers could no longer be told apart).
bool decimaPontos(const std::vector<double>& x, const std::vector<double>& y, bool crescente,
                  const JanelaDecimacao& janela, QList<QPointF>& saida);

// The index of the point nearest to `valor` among increasing positions.
size_t maisProximo(const std::vector<double>& x, double valor);

}  // namespace kiru
