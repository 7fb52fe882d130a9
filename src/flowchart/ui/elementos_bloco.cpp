/*
 * Implements the widgets of a flowchart slot and its background: they paint themselves and turn
 * mouse, key and focus events into signals that carry the slot or a position. PainelBloco reports
 * presses, drags and releases in global coordinates, TelaFluxo in its own. CampoVivo filters keys
 * before QLineEdit sees them, so typing and editing commands become signals and the text stays as
 * it was. TelaFluxo leaves the drawing over its white ground to the function it was given, and
 * pontaLigacao computes the arrowheads.
 */
#include "flowchart/ui/elementos_bloco.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

PainelBloco::PainelBloco(int slot, QWidget* pai) : QFrame(pai), slot_(slot) {
    setObjectName(QStringLiteral("blocpan(%1)").arg(slot));
    setAccessibleName(QStringLiteral("Bloco %1").arg(slot));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    setFocusPolicy(Qt::NoFocus);
}

void PainelBloco::defineLegenda(const QString& legenda) {
    if (legenda == legenda_) return;
    legenda_ = legenda;
    setAccessibleDescription(legenda);
    update();
}

void PainelBloco::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    p.setFont(font());
    p.setPen(Qt::black);
    // Until an area has been given the caption uses the whole inside of the frame; a caption that
    // is too long is cut with an ellipsis.
    const QRect area = areaLegenda_.isValid() ? areaLegenda_ : contentsRect();
    p.drawText(area, Qt::AlignCenter | Qt::TextSingleLine,
               fontMetrics().elidedText(legenda_, Qt::ElideRight, area.width()));
    // Both frames use the same rectangle, so the red one, painted last, covers the dashed one when
    // a block is both selected and highlighted. The inset of 1 keeps the 2-pixel pen inside the
    // widget.
    if (selecionado_) {
        p.setPen(QPen(QColor(0x00, 0x00, 0xA0), 2, Qt::DashLine));
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
    if (destaque_) {
        p.setPen(QPen(Qt::red, 2));
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void PainelBloco::defineDestaque(bool destaque) {
    if (destaque_ == destaque) return;
    destaque_ = destaque;
    setAccessibleDescription(destaque ? QStringLiteral("destacado") : QString());
    update();
}

void PainelBloco::defineSelecionado(bool selecionado) {
    if (selecionado_ == selecionado) return;
    selecionado_ = selecionado;
    update();
}

// Ctrl with the left button sends only pressionadoComCtrl; any other press, the right button
// included, sends pressionado. Moves and the release are reported after either kind, so the
// receiver has to remember which press came first.
void PainelBloco::mousePressEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier)) {
        emit pressionadoComCtrl(slot_, e->globalPosition().toPoint());
        return;
    }
    emit pressionado(slot_, e->globalPosition().toPoint());
}

// Mouse tracking is off by default, so moves arrive only while a button is held.
void PainelBloco::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    emit arrastado(e->globalPosition().toPoint());
}

void PainelBloco::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    // The drag ends when the last button is let go.
    if (e->buttons() == Qt::NoButton) emit solto(e->globalPosition().toPoint());
}

CampoVivo::CampoVivo(int slot, QWidget* pai) : QLineEdit(pai), slot_(slot) {
    setObjectName(QStringLiteral("equatexto(%1)").arg(slot));
    setAccessibleName(QStringLiteral("Equação do bloco %1 na biblioteca").arg(slot));
    // The context menu, drops and input methods would bring in text without passing through
    // keyPressEvent, so they are turned off.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setDragEnabled(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void CampoVivo::keyPressEvent(QKeyEvent* e) {
    // Tested before the shortcuts, so combinations such as Shift+Delete, a cut on some platforms,
    // end here as well.
    if (e->key() == Qt::Key_Delete) {
        e->accept();  // nothing is deleted; the release asks
        return;
    }
    const struct {
        bool sim;
        ComandoEdicao comando;
    } comandos[] = {
        {e->matches(QKeySequence::Cut), ComandoEdicao::Recorta},
        {e->matches(QKeySequence::Copy), ComandoEdicao::Copia},
        {e->matches(QKeySequence::Paste), ComandoEdicao::Cola},
        {e->matches(QKeySequence::SelectAll), ComandoEdicao::SelecionaTudo},
        {e->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_D),
         ComandoEdicao::Duplica},
    };
    // These come before the text test below because a Ctrl combination may carry a control
    // character as its text and would then count as typing. A held key is swallowed but reported
    // once.
    for (const auto& c : comandos)
        if (c.sim) {
            e->accept();
            if (!e->isAutoRepeat()) emit comandoEdicao(c.comando);
            return;
        }
    // Editing shortcuts change the text as a typed character would.
    const bool edita =
        e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo) ||
        e->matches(QKeySequence::DeleteEndOfWord) || e->matches(QKeySequence::DeleteStartOfWord) ||
        e->matches(QKeySequence::DeleteEndOfLine) || e->matches(QKeySequence::DeleteCompleteLine);
    // Backspace and Enter also carry a character as text, so they are reported as typing.
    if (edita || !e->text().isEmpty()) {
        e->accept();
        if (!e->isAutoRepeat()) emit caractereDigitado(slot_);
        return;
    }
    QLineEdit::keyPressEvent(e);  // moves of the cursor, Tab, modifiers
}

void CampoVivo::keyReleaseEvent(QKeyEvent* e) {
    // A held Delete key produces repeated releases; only the real one, when the key goes up, is
    // reported.
    if (e->key() == Qt::Key_Delete && !e->isAutoRepeat()) {
        e->accept();
        emit deleteSolto(slot_);
        return;
    }
    QLineEdit::keyReleaseEvent(e);
}

void CampoVivo::mouseReleaseEvent(QMouseEvent* e) {
    // The middle button would paste the selection.
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void CampoVivo::inputMethodEvent(QInputMethodEvent* e) {
    e->accept();
}

void CampoVivo::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    emit focoEntrou(slot_, e->reason());
}

void CampoVivo::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    emit focoSaiu(slot_, e->reason());
}

// For a line from (0, 0) to (10, 0) and `tamanho` 4 the direction is (1, 0), the base centre (6,
// 0) and the corners (6, 2) and (6, -2). A line without length has no direction and would divide
// by zero, so it gives an empty polygon.
QPolygonF pontaLigacao(const QLineF& linha, double tamanho) {
    if (linha.length() <= 0) return {};
    const QPointF ponta = linha.p2();
    const QPointF direcao = (linha.p2() - linha.p1()) / linha.length();
    const QPointF normal(-direcao.y(), direcao.x());
    const QPointF base = ponta - direcao * tamanho;
    return QPolygonF({ponta, base + normal * (tamanho / 2), base - normal * (tamanho / 2)});
}

TelaFluxo::TelaFluxo(QWidget* pai, Pintor pintor) : QWidget(pai), pintor_(std::move(pintor)) {
    setObjectName(QStringLiteral("fundo"));
    setAccessibleName(QStringLiteral("Área do fluxograma"));
    // Moves are reported with no button held too.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void TelaFluxo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Calling an empty std::function would throw, so without a painter the surface just stays
    // white.
    if (pintor_) pintor_(p);
}

void TelaFluxo::mouseMoveEvent(QMouseEvent* e) {
    emit mouseMovido(e->position().toPoint());
    QWidget::mouseMoveEvent(e);
}

void TelaFluxo::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit pressionado(e->position().toPoint(), e->modifiers());
    QWidget::mousePressEvent(e);
}

void TelaFluxo::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit solto(e->position().toPoint());
    QWidget::mouseReleaseEvent(e);
}

ContornoArrasto::ContornoArrasto(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("contorno"));
    // Mouse events pass through to the widgets below, so the outline does not get in the way of
    // the drag it shows.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // An explicit hide also keeps it hidden when the parent is shown; it appears only once it is
    // shown itself.
    hide();
}

void ContornoArrasto::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen caneta(Qt::black, 2, Qt::DotLine);
    p.setPen(caneta);
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}
