#include "comum/ui/pagina_rolavel.h"

#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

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
    viewport()->installEventFilter(this);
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
    if (objeto == viewport() && evento->type() == QEvent::Resize) ajustaRotulos();
    return QScrollArea::eventFilter(objeto, evento);
}

void PaginaRolavel::ajustaRotulos() {
    const int largura = viewport()->width();
    for (QLabel* r : pagina()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const auto projetado = projetados_.constFind(r);
        const QRect lugar = projetado == projetados_.cend() ? r->geometry() : *projetado;
        // Its left edge in sight with it where the page is not scrolled, a margin elsewhere.
        const int cabe = largura - std::min(lugar.x(), largura / 4);
        if (lugar.width() <= cabe) {
            if (projetado == projetados_.cend()) continue;
            r->setWordWrap(false);
            r->setGeometry(lugar);
            projetados_.erase(projetado);
            continue;
        }
        if (projetado == projetados_.cend()) projetados_.insert(r, lugar);
        r->setWordWrap(true);
        r->setGeometry(lugar.x(), lugar.y(), cabe,
                       std::max(lugar.height(), r->heightForWidth(cabe)));
    }
}

namespace {

// What the screen `janela` opens on holds for its inner area: the available area less a
// frame with its title bar, which is not known before the window is first shown.
QSize espacoNaTela(const QWidget* janela) {
    const QScreen* tela = janela->screen();
    if (!tela) return {};
    const int titulo = janela->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int borda = 2 * janela->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
    return tela->availableGeometry().size() - QSize(borda, titulo + borda);
}

// Moves `janela` (of inner size `tamanho`), if it was given a place of its own, so that it
// lies inside its screen's available area as far as it can; a window without one is placed
// by the window system.
void colocaNaTela(QWidget* janela, QSize tamanho) {
    const QScreen* tela = janela->screen();
    if (!tela || !janela->testAttribute(Qt::WA_Moved)) return;
    const QRect disponivel = tela->availableGeometry();
    const QSize fora = QSize(disponivel.width(), disponivel.height()) - espacoNaTela(janela);
    QPoint canto = janela->pos();
    canto.setX(
        std::max(disponivel.left(),
                 std::min(canto.x(), disponivel.right() + 1 - tamanho.width() - fora.width())));
    canto.setY(
        std::max(disponivel.top(),
                 std::min(canto.y(), disponivel.bottom() + 1 - tamanho.height() - fora.height())));
    janela->move(canto);
}

}  // namespace

bool PaginaRolavel::cabeNaTela(QWidget* janela) {
    const QSize espaco = espacoNaTela(janela);
    const QSize projetado = janela->size();
    if (!espaco.isValid() ||
        (projetado.width() <= espaco.width() && projetado.height() <= espaco.height()))
        return false;
    const QList<QWidget*> controles = janela->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    auto* rolagem = new QScrollArea(janela);
    rolagem->setObjectName(QStringLiteral("rolagem"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setFocusPolicy(Qt::NoFocus);
    rolagem->viewport()->setAutoFillBackground(false);
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("pagina"));
    pagina->setAutoFillBackground(false);
    pagina->setFixedSize(projetado);
    // Same window, so the tab order and the focus stay as they were.
    for (QWidget* w : controles) {
        if (w->isWindow()) continue;
        const QRect lugar = w->geometry();
        const bool oculto = w->isHidden();
        w->setParent(pagina);
        w->setGeometry(lugar);
        w->setVisible(!oculto);
    }
    rolagem->setWidget(pagina);
    const QSize cabe = projetado.boundedTo(espaco);
    rolagem->setGeometry(QRect(QPoint(0, 0), cabe));
    auto* disposicao = new QVBoxLayout(janela);
    disposicao->setContentsMargins(0, 0, 0, 0);
    disposicao->addWidget(rolagem);
    janela->setMinimumSize(0, 0);
    janela->setFixedSize(cabe);
    colocaNaTela(janela, cabe);
    return true;
}

void PaginaRolavel::limitaATela(QWidget* janela) {
    const QSize espaco = espacoNaTela(janela);
    if (!espaco.isValid()) return;
    const QSize cabe = janela->size().boundedTo(espaco);
    if (cabe != janela->size()) janela->resize(cabe);
    colocaNaTela(janela, cabe);
}
