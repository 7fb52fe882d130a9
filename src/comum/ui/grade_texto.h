#pragma once
// The text grid of the conditions and results windows: a table view without an in-cell
// editor. Typed characters are handed to the window (which applies its model's editing
// rules); the grid itself only navigates, selects and reports clicks. Every position it
// reports is in table coordinates: row 0 is the heading row (the view's header).
#include <QTableView>

class ModeloTabela;

class GradeTexto : public QTableView {
    Q_OBJECT
public:
    explicit GradeTexto(QWidget* parent = nullptr);

    void defineModelo(ModeloTabela* modelo);
    ModeloTabela* modelo() const { return modelo_; }

    // Shows the table's current cell (from the window's model) as the view's current
    // index, leaving the selection alone. Row 0 has no index: the header shows it.
    void mostraCelulaAtual(int linha, int coluna);

    // Width of every column, in pixels (also of columns made later).
    void defineLarguraColunas(int pixels);

    // Typing only after the user pressed the mouse on the grid since it got the focus: keys
    // that arrive with a focus the grid merely came back to (a dialog closed) are not typed.
    void defineDigitaSoAposClique(bool soAposClique) { soAposClique_ = soAposClique; }

signals:
    void teclaDigitada(char32_t codigo);
    // A click: a press and a release, on a cell (the one pressed) or on a heading.
    void celulaClicada(int linha, int coluna);
    void celulaDuploClique(int linha, int coluna);
    // The user moved the current cell (keys or mouse press); not while extending a range.
    void celulaAtualMovida(int linha, int coluna);
    // The selected range changed: rows r1..r2, columns c1..c2 (table coordinates).
    void selecaoMudou(int r1, int c1, int r2, int c2);
    void perdeuFoco();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void atualMudou(const QModelIndex& atual);
    void selecionadosMudaram();

    ModeloTabela* modelo_ = nullptr;
    bool estendendo_ = false;   // a drag or a shift-key move: the current cell stays put
    bool mostrando_ = false;    // the window is showing its model's current cell
    bool adiaSelecao_ = false;  // while a key moves the current cell
    bool selecaoAdiada_ = false;
    int secaoPressionada_ = -1;
    int linhaMostrada_ = -1;  // the window's current cell, as last shown
    int colunaMostrada_ = -1;
    QPersistentModelIndex pressionada_;
    bool soAposClique_ = false;
    bool clicada_ = false;  // pressed with the mouse since it got the focus
};
