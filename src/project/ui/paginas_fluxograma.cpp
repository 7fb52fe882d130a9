/*
 * Divides the flowchart's scroll ranges into a grid of page origins, and delivers Qt's pending
 * events so that layouts settle.
 */
#include "project/ui/paginas_fluxograma.h"

#include <QApplication>
#include <QEvent>

#include "flowchart/fluxograma.h"

std::vector<QPointF> origensPaginas(const kiru::Fluxograma& fluxograma, QSizeF vista) {
    const double W = vista.width();
    const double H = vista.height();
    const kiru::FaixaRolagem fh = fluxograma.faixaHorizontal();
    const kiru::FaixaRolagem fv = fluxograma.faixaVertical();
    std::vector<QPointF> origens;
    // Both bounds are inclusive: a range of 250 with H = 100 gives v = 0, 1, 2, so the last page
    // starts at 200.
    for (int v = 0; v <= (fv.maximo - fv.minimo) / H; ++v)
        for (int h = 0; h <= (fh.maximo - fh.minimo) / W; ++h)
            origens.emplace_back(fh.minimo + h * W, fv.minimo + v * H);
    return origens;
}

void assentaJanelas() {
    QApplication::sendPostedEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}
