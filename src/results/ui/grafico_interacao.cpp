/*
 * Turns mouse, wheel and key input on a chart view into zooming and scrolling of the chart, and
 * passes the rest on as signals. Zooming by wheel and keys goes through zoom(), which builds the
 * rectangle that is to fill the plot, while a dragged rectangle goes straight to the chart. Two
 * flags set on a button press, marcando_ and arrastando_, decide what the moves and the release
 * that follow mean. The view does not know the fitted ranges, the readout or the menu, so it emits
 * signals for them.
 */
#include "results/ui/grafico_interacao.h"

#include <QChart>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWheelEvent>
#include <cmath>

namespace {
constexpr double kPassoZoom = 1.25;  // one wheel notch or one key press
constexpr double kPassoSeta = 0.1;   // an arrow key moves a tenth of the plot
// In pixels, and required of both sides: a drag of 50 x 3 does not zoom.
constexpr int kMenorFaixa = 4;       // a smaller rectangle is a click, not a zoom
}  // namespace

VistaGrafico::VistaGrafico(QChart* chart, QWidget* parent)
    : QChartView(chart, parent), faixa_(new QRubberBand(QRubberBand::Rectangle, viewport())) {
    setMouseTracking(true);
    // Without tracking, moves arrive only while a button is held, and the readout would not follow
    // a resting hand.
    viewport()->setMouseTracking(true);
    setRubberBand(QChartView::NoRubberBand);  // ours: QChartView's zooms out on a right click
    setDragMode(QGraphicsView::NoDrag);
    setFocusPolicy(Qt::StrongFocus);
}

void VistaGrafico::zoom(double fator, QPointF centro, Qt::Orientations eixos) {
    // Written this way round so that a NaN factor is refused along with zero and negative ones.
    if (!(fator > 0)) return;
    const QRectF area = chart()->plotArea();
    if (area.isEmpty()) return;
    // The rectangle that will fill the plot: the point under the pointer stays put.
    QRectF r = area;
    if (eixos & Qt::Horizontal) {
        // setLeft keeps the right edge and so changes the width, which is why setWidth comes after
        // it. With a plot from 100, 800 wide, the pointer at 300 and factor 2, the rectangle
        // starts at 200 and is 400 wide: the pointer stays a quarter of the way in.
        r.setLeft(centro.x() - (centro.x() - area.left()) / fator);
        r.setWidth(area.width() / fator);
    }
    if (eixos & Qt::Vertical) {
        r.setTop(centro.y() - (centro.y() - area.top()) / fator);
        r.setHeight(area.height() / fator);
    }
    // For a factor below 1 the rectangle is larger than the plot, so the same call zooms out.
    chart()->zoomIn(r);
}

void VistaGrafico::desloca(double dx, double dy) {
    chart()->scroll(dx, dy);
}

void VistaGrafico::mousePressEvent(QMouseEvent* evento) {
    // A left press outside the plot goes on to QChartView, which lets the legend entries receive
    // their clicks.
    if (evento->button() == Qt::LeftButton && chart()->plotArea().contains(evento->position())) {
        marcando_ = true;
        origemFaixa_ = evento->position().toPoint();
        faixa_->setGeometry(QRect(origemFaixa_, QSize()));
        faixa_->show();
        evento->accept();
        return;
    }
    if (evento->button() == Qt::MiddleButton) {
        arrastando_ = true;
        ultimoArrasto_ = evento->position();
        viewport()->setCursor(Qt::ClosedHandCursor);
        evento->accept();
        return;
    }
    QChartView::mousePressEvent(evento);
}

void VistaGrafico::mouseMoveEvent(QMouseEvent* evento) {
    if (marcando_) {
        const QRect r = QRect(origemFaixa_, evento->position().toPoint()).normalized();
        // The band is clipped to the plot, so a drag that runs past the axes zooms up to their
        // edge.
        faixa_->setGeometry(r.intersected(chart()->plotArea().toAlignedRect()));
    } else if (arrastando_) {
        const QPointF d = evento->position() - ultimoArrasto_;
        ultimoArrasto_ = evento->position();
        // The content follows the hand: dragging right by 10 passes -10 and shows what lies to the
        // left. Screen y grows downwards while desloca counts upwards, so y keeps its sign.
        desloca(-d.x(), d.y());
    }
    emit ponteiroMovido(evento->position());
    QChartView::mouseMoveEvent(evento);
}

void VistaGrafico::mouseReleaseEvent(QMouseEvent* evento) {
    if (marcando_ && evento->button() == Qt::LeftButton) {
        marcando_ = false;
        faixa_->hide();
        const QRect r = faixa_->geometry();
        if (r.width() >= kMenorFaixa && r.height() >= kMenorFaixa) chart()->zoomIn(r);
        evento->accept();
        return;
    }
    if (arrastando_ && evento->button() == Qt::MiddleButton) {
        arrastando_ = false;
        viewport()->unsetCursor();
        evento->accept();
        return;
    }
    QChartView::mouseReleaseEvent(evento);
}

void VistaGrafico::mouseDoubleClickEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton) {
        // The second press of a double-click must leave no selection open, or the next move would
        // show the band's zoom again.
        marcando_ = false;
        faixa_->hide();
        emit vistaAjustadaPedida();
        evento->accept();
        return;
    }
    QChartView::mouseDoubleClickEvent(evento);
}

void VistaGrafico::wheelEvent(QWheelEvent* evento) {
    // A wheel notch is 120 units. A touchpad may send less: 60 gives half a step, a factor of
    // about 1.118, and negative values zoom out.
    const double passos = evento->angleDelta().y() / 120.0;
    if (passos == 0) return;
    Qt::Orientations eixos = Qt::Horizontal | Qt::Vertical;
    if (evento->modifiers() & Qt::ShiftModifier) eixos = Qt::Horizontal;
    // Tested after Shift, so Ctrl wins when both are held.
    if (evento->modifiers() & Qt::ControlModifier) eixos = Qt::Vertical;
    zoom(std::pow(kPassoZoom, passos), evento->position(), eixos);
    evento->accept();
}

void VistaGrafico::keyPressEvent(QKeyEvent* evento) {
    const QRectF area = chart()->plotArea();
    switch (evento->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            zoom(kPassoZoom, area.center());
            break;
        case Qt::Key_Minus:
            // 1 / 1.25 = 0.8, so a minus undoes a plus.
            zoom(1 / kPassoZoom, area.center());
            break;
        case Qt::Key_Left:
            desloca(-area.width() * kPassoSeta, 0);
            break;
        case Qt::Key_Right:
            desloca(area.width() * kPassoSeta, 0);
            break;
        case Qt::Key_Up:
            desloca(0, area.height() * kPassoSeta);
            break;
        case Qt::Key_Down:
            desloca(0, -area.height() * kPassoSeta);
            break;
        case Qt::Key_Home:
            emit vistaAjustadaPedida();
            break;
        default:
            QChartView::keyPressEvent(evento);
            // Returns before accept(), leaving the base class's decision about the key as it is.
            return;
    }
    evento->accept();
}

void VistaGrafico::leaveEvent(QEvent* evento) {
    emit ponteiroSaiu();
    QChartView::leaveEvent(evento);
}

void VistaGrafico::contextMenuEvent(QContextMenuEvent* evento) {
    emit menuPedido(evento->globalPos());
    evento->accept();
}
