#pragma once
// The conditions window `Condex`: the independent variable `vitexto`, the segment count
// `treTexto` and the segment table `trechoplan`, over the project's conditions model.
// The grid has no editor of its own: typed keys, clicks and selections go to the model,
// which applies the editing rules; the window shows what the model holds. Below the table,
// "Método:" chooses how the run advances the differential blocks.
#include <QWidget>

#include "project/ui/alvo_edicao.h"

class GradeTexto;
class ModeloTabela;
class QComboBox;
class PaginaRolavel;
class QLabel;
class QLineEdit;

namespace kiru {
class Projeto;
}

// The "&Editar" menu's clipboard commands work on the focused field's text, or on the
// table's selected cells as tab-separated text (a paste from a spreadsheet is one undo step).
class Condex : public QWidget, public AlvoEdicao {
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
    PaginaRolavel* rolagem() const { return rolagem_; }

public slots:
    // Activation among the main window's child windows: the fill is disarmed and the
    // variable columns follow the flowchart again.
    void ativada();
    // Leaving the window with an empty count puts "1" back.
    void desativada();

public:
    // The "&Editar" menu's commands.
    bool podeRecortar() const override { return true; }
    bool podeCopiar() const override { return true; }
    bool podeColar() const override;
    bool podeExcluir() const override { return true; }
    bool podeSelecionarTudo() const override { return true; }
    void recorta() override;
    void copia() override;
    void cola() override;
    void exclui() override;
    void selecionaTudo() override;

protected:
    void changeEvent(QEvent* evento) override;

private:
    void analisaFluxograma();
    void mostraTabela();
    // The focused text field, if one has the focus.
    QLineEdit* campoComFoco() const;
    // The table's selected rectangle (table rows), or the current cell.
    void selecao(int& r1, int& c1, int& r2, int& c2) const;

    kiru::Projeto& projeto_;
    PaginaRolavel* rolagem_;  // the controls below live on its page
    QLabel* vilabel_;
    QLineEdit* vitexto_;
    QLabel* treLabel_;
    QLineEdit* treTexto_;
    GradeTexto* trechoplan_;
    QLabel* metodoLabel_;
    QComboBox* metodoCaixa_;
    ModeloTabela* modelo_;
};
