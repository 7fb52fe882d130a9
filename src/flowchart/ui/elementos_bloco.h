#pragma once
// The widgets a block slot is shown with, the drawing surface under them and the drag
// outline. They only display and report: every decision is taken by the flowchart window.
#include <QFrame>
#include <QLineEdit>
#include <QLineF>
#include <QPolygonF>
#include <QWidget>
#include <functional>

// The editing commands over blocks a key can ask for in the flowchart.
enum class ComandoEdicao { Recorta, Copia, Cola, Duplica, SelecionaTudo };

// The block panel blocpan(i): a raised 3-D panel whose caption is the live library name.
class PainelBloco : public QFrame {
    Q_OBJECT
public:
    PainelBloco(int slot, QWidget* pai);
    int slot() const { return slot_; }
    void defineLegenda(const QString& legenda);
    QString legenda() const { return legenda_; }
    // Where the caption is written, in panel coordinates (under the name field).
    void defineAreaLegenda(const QRect& area) { areaLegenda_ = area; }
    // A red frame that points the user at this block (a finding, a failed run).
    void defineDestaque(bool destaque);
    bool destaque() const { return destaque_; }
    // The frame of a block in the selection.
    void defineSelecionado(bool selecionado);
    bool selecionado() const { return selecionado_; }

signals:
    void pressionado(int slot, QPoint global);
    // A press with Ctrl held: the block goes into or out of the selection, nothing else.
    void pressionadoComCtrl(int slot, QPoint global);
    void arrastado(QPoint global);
    void solto(QPoint global);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int slot_;
    QString legenda_;
    QRect areaLegenda_;
    bool destaque_ = false;
    bool selecionado_ = false;
};

// The live equation field equatexto(i). It never takes typed text: it reports keys that
// produce a character, the release of the Delete key, and its focus changes.
class CampoVivo : public QLineEdit {
    Q_OBJECT
public:
    CampoVivo(int slot, QWidget* pai);
    int slot() const { return slot_; }

signals:
    void focoEntrou(int slot, Qt::FocusReason motivo);
    void focoSaiu(int slot, Qt::FocusReason motivo);
    void caractereDigitado(int slot);
    void deleteSolto(int slot);
    // Cut, copy, paste, duplicate (Ctrl+D) and select all: commands over the flowchart's
    // blocks, never typing into the field.
    void comandoEdicao(ComandoEdicao comando);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    int slot_;
};

// The flowchart's own background: white, with the link lines drawn on it. A drop on it
// (also over a line) moves the dragged block.
// The arrowhead at the end of a link line: a triangle whose tip is the line's end point
// (the in-anchor) and whose base, `tamanho` long from the tip, is as wide as it is long.
QPolygonF pontaLigacao(const QLineF& linha, double tamanho);

class TelaFluxo : public QWidget {
    Q_OBJECT
public:
    using Pintor = std::function<void(QPainter&)>;
    TelaFluxo(QWidget* pai, Pintor pintor);

signals:
    void mouseMovido(QPoint local);
    // The left button pressed and let go on the background (a rubber band's corners).
    void pressionado(QPoint local, Qt::KeyboardModifiers modificadores);
    void solto(QPoint local);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Pintor pintor_;
};

// The outline of the panel being dragged, where it will land.
class ContornoArrasto : public QWidget {
public:
    explicit ContornoArrasto(QWidget* pai);

protected:
    void paintEvent(QPaintEvent* e) override;
};
