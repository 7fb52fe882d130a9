#pragma once
// The widgets a block slot is shown with, the drawing surface under them and the drag
// outline. They only display and report: every decision is taken by the flowchart window.
#include <QFrame>
#include <QLineEdit>
#include <QWidget>
#include <functional>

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

signals:
    void pressionado(int slot, QPoint global);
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
class TelaFluxo : public QWidget {
    Q_OBJECT
public:
    using Pintor = std::function<void(QPainter&)>;
    TelaFluxo(QWidget* pai, Pintor pintor);

signals:
    void mouseMovido(QPoint local);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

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
