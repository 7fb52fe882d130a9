#pragma once
// The graph component of the graph window: a chart view that the mouse and keys zoom and
// pan. A dragged rectangle zooms into it; the wheel zooms around the pointer (Shift: only
// the horizontal axis, Ctrl: only the vertical one); + and - zoom around the centre; the
// middle button drags the view and the arrow keys move it; Home or a double-click asks for
// the fitted view again. It reports where the pointer rests, for the values readout.
#include <QChartView>

class QRubberBand;

class VistaGrafico : public QChartView {
    Q_OBJECT
public:
    explicit VistaGrafico(QChart* chart, QWidget* parent = nullptr);

    // Zooms by `fator` (above 1 zooms in) around a point of the viewport, on the axes given.
    void zoom(double fator, QPointF centro, Qt::Orientations eixos = Qt::Horizontal | Qt::Vertical);
    // Moves the view by a number of pixels: positive dx shows what lies to the right,
    // positive dy what lies above.
    void desloca(double dx, double dy);

signals:
    void vistaAjustadaPedida();
    void ponteiroMovido(QPointF posicao);  // in viewport pixels
    void ponteiroSaiu();
    void menuPedido(QPoint global);

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;

private:
    QRubberBand* faixa_;
    QPoint origemFaixa_;
    bool marcando_ = false;
    bool arrastando_ = false;
    QPointF ultimoArrasto_;
};
