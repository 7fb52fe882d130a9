#include "comum/ui/arranjo.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

#include "comum/ui/unidades.h"

namespace arranjo {
namespace {

// The narrowest strip "Lado a Lado" gives a window, in twips: the flowchart window's tool bar
// and a frame.
constexpr double kLarguraMinimaFaixa = 2700;

// Shown and not minimised, in stacking order (bottom first).
QList<QMdiSubWindow*> arranjaveis(QMdiArea* area) {
    QList<QMdiSubWindow*> janelas;
    const auto pilha = area->subWindowList(QMdiArea::StackingOrder);
    for (QMdiSubWindow* j : pilha)
        if (j->isVisible() && !j->isMinimized()) janelas.append(j);
    return janelas;
}

int alturaTitulo(QMdiSubWindow* j) {
    QStyleOptionTitleBar opcao;
    opcao.initFrom(j);
    return j->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opcao, j);
}

}  // namespace

void cascata(QMdiArea* area) {
    const QList<QMdiSubWindow*> janelas = arranjaveis(area);
    if (janelas.isEmpty()) return;
    const int titulo = alturaTitulo(janelas.first());
    const QSize espaco = area->viewport()->size();
    const int n = static_cast<int>(janelas.size());
    // One title bar and a little more per window; on a low area no less than the title bar,
    // so the front window keeps room for three title bars' height of its own.
    int passo = titulo + 4;
    if (n > 1 && (n - 1) * passo > espaco.height() - 3 * titulo)
        passo = std::max(titulo, (espaco.height() - 3 * titulo) / (n - 1));
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* j = janelas[i];
        if (j->isMaximized()) j->showNormal();
        const QPoint canto(i * passo, i * passo);
        // Never past the area's edge: the windows' pages scroll what does not fit.
        const QSize tamanho =
            j->sizeHint().boundedTo(QSize(std::max(espaco.width() - canto.x(), 3 * titulo),
                                          std::max(espaco.height() - canto.y(), 3 * titulo)));
        j->setGeometry(QRect(canto, tamanho));
    }
}

void ladoALado(QMdiArea* area) {
    QList<QMdiSubWindow*> janelas = arranjaveis(area);
    if (janelas.isEmpty()) return;
    std::reverse(janelas.begin(), janelas.end());
    const QRect espaco = area->viewport()->rect();
    const int n = static_cast<int>(janelas.size());
    // As many strips as the area holds at that width; the rest go on further rows, which
    // share the height.
    const int minima = std::max(1, twipsParaPixels(kLarguraMinimaFaixa, area));
    const int colunas = std::clamp(espaco.width() / minima, 1, n);
    const int linhas = (n + colunas - 1) / colunas;
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* j = janelas[i];
        if (j->isMaximized()) j->showNormal();
        const int linha = i / colunas;
        const int naLinha = std::min(colunas, n - linha * colunas);
        const int coluna = i % colunas;
        const int x = espaco.width() * coluna / naLinha;
        const int y = espaco.height() * linha / linhas;
        j->setGeometry(x, y, espaco.width() * (coluna + 1) / naLinha - x,
                       espaco.height() * (linha + 1) / linhas - y);
    }
}

bool emFileira(QMdiArea* area) {
    QList<QMdiSubWindow*> janelas = arranjaveis(area);
    if (janelas.isEmpty()) return false;
    std::reverse(janelas.begin(), janelas.end());
    const QSize espaco = area->viewport()->size();
    QList<QRect> lugares;
    int x = 0;
    for (QMdiSubWindow* j : janelas) {
        const QRect lugar(QPoint(x, 0), j->sizeHint());
        if (lugar.right() >= espaco.width() || lugar.bottom() >= espaco.height()) return false;
        lugares.append(lugar);
        x = lugar.right() + 1;
    }
    for (int i = 0; i < janelas.size(); ++i) {
        if (janelas[i]->isMaximized()) janelas[i]->showNormal();
        janelas[i]->setGeometry(lugares[i]);
    }
    return true;
}

namespace {

// Until the user moves or resizes a window, the opening arrangement follows the area: the
// main window gets its maximised size from the window system only after it is first shown.
class SegueArea : public QObject {
public:
    static constexpr QLatin1StringView kNome{"segueArranjoInicial"};

    explicit SegueArea(QMdiArea* area) : QObject(area), area_(area), viewport_(area->viewport()) {
        setObjectName(kNome);
        viewport_->installEventFilter(this);
        for (QMdiSubWindow* j : area->subWindowList()) j->installEventFilter(this);
        if (area->isVisible()) arranja();
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        const auto tipo = evento->type();
        // The viewport kept from the start: while the area is being destroyed its events still
        // come, and it is no scroll area any more.
        if (objeto == viewport_) {
            // After the area has finished laying itself out.
            if (tipo == QEvent::Resize)
                QMetaObject::invokeMethod(this, &SegueArea::arranja, Qt::QueuedConnection);
        } else if ((tipo == QEvent::Move || tipo == QEvent::Resize) && !arranjando_ &&
                   static_cast<QWidget*>(objeto)->isVisible()) {
            deleteLater();
            viewport_->removeEventFilter(this);
        }
        return false;
    }

private:
    void arranja() {
        if (!area_->isVisible()) return;
        arranjando_ = true;
        if (!emFileira(area_)) cascata(area_);
        arranjando_ = false;
    }

    QMdiArea* area_;
    QWidget* viewport_;
    bool arranjando_ = false;
};

}  // namespace

void inicial(QMdiArea* area) {
    // Found by name: the class has no meta-object of its own to be told apart by.
    delete area->findChild<QObject*>(SegueArea::kNome, Qt::FindDirectChildrenOnly);
    new SegueArea(area);
}

}  // namespace arranjo
