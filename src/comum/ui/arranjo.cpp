#include "comum/ui/arranjo.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

namespace arranjo {
namespace {

// Shown and not minimised, in stacking order (bottom first).
QList<QMdiSubWindow*> arranjaveis(QMdiArea* area) {
    QList<QMdiSubWindow*> janelas;
    const auto pilha = area->subWindowList(QMdiArea::StackingOrder);
    for (QMdiSubWindow* j : pilha)
        if (j->isVisible() && !j->isMinimized()) janelas.append(j);
    return janelas;
}

}  // namespace

void cascata(QMdiArea* area) {
    const QList<QMdiSubWindow*> janelas = arranjaveis(area);
    if (janelas.isEmpty()) return;
    QStyleOptionTitleBar opcao;
    opcao.initFrom(janelas.first());
    const int passo =
        janelas.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opcao, janelas.first()) +
        4;
    const QSize espaco = area->viewport()->size();
    for (int i = 0; i < janelas.size(); ++i) {
        QMdiSubWindow* j = janelas[i];
        if (j->isMaximized()) j->showNormal();
        const QPoint canto(i * passo, i * passo);
        const QSize tamanho = j->sizeHint().boundedTo(
            QSize(std::max(espaco.width() - canto.x(), j->minimumSizeHint().width()),
                  std::max(espaco.height() - canto.y(), j->minimumSizeHint().height())));
        j->setGeometry(QRect(canto, tamanho));
    }
}

void ladoALado(QMdiArea* area) {
    QList<QMdiSubWindow*> janelas = arranjaveis(area);
    if (janelas.isEmpty()) return;
    std::reverse(janelas.begin(), janelas.end());
    const QRect espaco = area->viewport()->rect();
    const int n = static_cast<int>(janelas.size());
    const int largura = espaco.width() / n;
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* j = janelas[i];
        if (j->isMaximized()) j->showNormal();
        const int x = i * largura;
        const int w = (i == n - 1) ? espaco.width() - x : largura;
        j->setGeometry(x, 0, w, espaco.height());
    }
}

}  // namespace arranjo
