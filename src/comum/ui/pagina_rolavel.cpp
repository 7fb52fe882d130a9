#include "comum/ui/pagina_rolavel.h"

#include <QEvent>
#include <QVBoxLayout>

PaginaRolavel::PaginaRolavel(QWidget* janela) : QScrollArea(janela) {
    setObjectName(QStringLiteral("rolagem"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The window's own background shows through the page.
    viewport()->setAutoFillBackground(false);
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("pagina"));
    pagina->setAutoFillBackground(false);
    setWidget(pagina);
    pagina->installEventFilter(this);
    auto* disposicao = new QVBoxLayout(janela);
    disposicao->setContentsMargins(0, 0, 0, 0);
    disposicao->setSpacing(0);
    disposicao->addWidget(this);
}

void PaginaRolavel::defineMinimo(const QWidget* elastico, QSize minimoElastico, int margem) {
    QRect ocupado;
    for (const QWidget* w : pagina()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = w == elastico ? QRect(w->pos(), minimoElastico) : w->geometry();
        ocupado |= r;
    }
    pagina()->setMinimumSize(ocupado.right() + 1 + margem, ocupado.bottom() + 1 + margem);
}

bool PaginaRolavel::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == widget() && evento->type() == QEvent::Resize && aoRedimensionar_)
        aoRedimensionar_(widget()->size());
    return QScrollArea::eventFilter(objeto, evento);
}
