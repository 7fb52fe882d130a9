#pragma once
// The conditions window `Condex`: the independent variable `vitexto`, the segment count
// `treTexto` and the segment table `trechoplan`, over the project's conditions model.
// The grid has no editor of its own: typed keys, clicks and selections go to the model,
// which applies the editing rules; the window shows what the model holds. Below the table,
// "Método:" chooses how the run advances the differential blocks.
#include <QWidget>

class GradeTexto;
class ModeloTabela;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kiru {
class Projeto;
}

class Condex : public QWidget {
    Q_OBJECT
public:
    explicit Condex(kiru::Projeto& projeto, QWidget* parent = nullptr);

    // The window's designed size: its inner area, in pixels at this screen's resolution.
    QSize tamanhoProjetado() const;
    QSize sizeHint() const override { return tamanhoProjetado(); }

    GradeTexto* trechoplan() const { return trechoplan_; }
    QLineEdit* vitexto() const { return vitexto_; }
    QLineEdit* treTexto() const { return treTexto_; }
    // "Método:": the classic scheme or the coupled one, in this order.
    QComboBox* metodoCaixa() const { return metodoCaixa_; }

public slots:
    // Activation among the main window's child windows: the fill is disarmed and the
    // variable columns follow the flowchart again.
    void ativada();
    // Leaving the window with an empty count puts "1" back.
    void desativada();

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void analisaFluxograma();
    void mostraTabela();

    kiru::Projeto& projeto_;
    QLabel* vilabel_;
    QLineEdit* vitexto_;
    QLabel* treLabel_;
    QLineEdit* treTexto_;
    GradeTexto* trechoplan_;
    QLabel* metodoLabel_;
    QComboBox* metodoCaixa_;
    ModeloTabela* modelo_;
};
