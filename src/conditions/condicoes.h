#pragma once
// The simulation conditions of the open project, outside any widget: the independent
// variable's name `vitexto`, the segment count as typed `treTexto` and the segment table
// `trechoplan`, with the editing rules the conditions window applies to them.
//
// Conventions: texts are std::string in UTF-8; the table is a kiru::TabelaTexto (row 0 the
// headings, columns 0 "Trecho" and 1 "Inicio" fixed). Observers connect to the signals;
// every operation signals what it changed.
#include <QObject>
#include <string>
#include <vector>

#include "engine/simulacao.h"
#include "engine/tabela_texto.h"

namespace kiru {

// What an edit of the conditions can change, taken whole for undo.
struct EstadoCondicoes {
    std::string vitexto;
    std::string treTexto;
    Metodo metodo = Metodo::Classico;
    TabelaTexto trechoplan;
    bool habilitada = true;
    int linhaAtual = 0;
    int colunaAtual = 0;
    bool operator==(const EstadoCondicoes&) const = default;
};

class Condicoes : public QObject {
    Q_OBJECT
public:
    static constexpr int kColunaTrecho = 0;
    static constexpr int kColunaInicio = 1;
    static constexpr int kColunaFim = 2;
    static constexpr int kColunaIntervalo = 3;
    // Segment counts above this are refused like a non-positive count (table disabled):
    // the table would not fit in memory otherwise.
    static constexpr int kMaxTrechos = 32767;
    // The most columns the table can take: the four fixed ones and one per variable.
    static constexpr int kMaxColunas = 4 + kMaxVariaveis;

    explicit Condicoes(QObject* parent = nullptr);

    // A freshly loaded window: empty vitexto, treTexto "1", the four headings, row 1 with
    // "1" and "0", current cell (0, 0), table enabled, preencheSelecao 0.
    void novo();

    const std::string& vitexto() const { return vitexto_; }
    void defineVitexto(const std::string& texto);  // signals vitextoMudou

    // How the run advances the differential blocks; the classic scheme in a fresh window.
    Metodo metodo() const { return metodo_; }
    void defineMetodo(Metodo metodo);  // signals metodoMudou

    const std::string& treTexto() const { return treTexto_; }
    // Any change of the count reshapes the table at once (typed or set by another part).
    void defineTreTexto(const std::string& texto);
    // The integer part of the count's numeric value; 0 when the count is refused (not
    // positive, or above kMaxTrechos).
    int numeroTrechos() const;

    const TabelaTexto& trechoplan() const { return trechoplan_; }
    // For the simulation run, which lays the variable columns out: call avisaTabelaMudou()
    // after writing through this.
    TabelaTexto& trechoplanEditavel() { return trechoplan_; }
    void avisaTabelaMudou() { emit formaMudou(); }
    bool habilitada() const { return habilitada_; }

    // Sets one cell's text, nothing else (the project reader copies ends into starts itself).
    void defineCelula(int linha, int coluna, const std::string& texto);
    void defineColunas(int colunas);

    // Current cell, moved by the window's navigation and clicks.
    int linhaAtual() const { return linhaAtual_; }
    int colunaAtual() const { return colunaAtual_; }
    void defineCelulaAtual(int linha, int coluna);

    // A key typed while the table has the focus: 8 Backspace, 13 Enter, any other code is
    // appended (a comma as a point; other control characters are dropped). Only in a
    // segment row and an editable column; typing in the end column copies the cell into
    // the next row's start. Returns whether anything was done.
    bool digita(char32_t codigo);

    // Fill by selection: a click arms it, losing the focus or an activation disarms it.
    bool preencheSelecao() const { return preencheSelecao_; }
    void cliqueTabela() { preencheSelecao_ = true; }
    void tabelaPerdeuFoco() { preencheSelecao_ = false; }
    // The selected range changed to rows r1..r2, columns c1..c2 (any order; clipped to the
    // editable cells). While armed, the current cell's text is written into every cell of
    // the range and the current cell becomes the range's last cell.
    void selecaoMudou(int r1, int c1, int r2, int c2);

    // Cells pasted from a spreadsheet, from (linha, coluna) on: only the editable cells are
    // written (what falls outside is dropped), each taken as typed (commas as points, control
    // characters dropped), an end copied into the next row's start. Returns how many cells
    // changed.
    int cola(int linha, int coluna, const std::vector<std::vector<std::string>>& celulas);
    // Empties the editable cells of rows r1..r2, columns c1..c2 (any order).
    int limpa(int r1, int c1, int r2, int c2);

    // The window was activated: disarms the fill (the caller then runs the analysis).
    void ativada() { preencheSelecao_ = false; }
    // The window was deactivated: an empty count becomes "1".
    void desativada();

    // Rebuilds the variable columns (4 onwards) from the variable list (entry 0 is the
    // independent variable).
    void ajustaColunas(const std::vector<std::string>& listaVariaveis);

    // For undo: the state, and putting one back exactly (the table is not reshaped from the
    // count); formaMudou tells the views to read it all again.
    EstadoCondicoes estado() const;
    void restaura(const EstadoCondicoes& estado);

    // A key typed into vitexto or treTexto: a comma is taken as a point.
    static char32_t teclaCampo(char32_t codigo) { return codigo == U',' ? U'.' : codigo; }

signals:
    void vitextoMudou();
    void metodoMudou();
    void treTextoMudou();
    void celulaMudou(int linha, int coluna);
    void formaMudou();  // rows or columns changed, or many cells at once: read it all again
    void habilitadaMudou(bool habilitada);
    void celulaAtualMudou(int linha, int coluna);

private:
    void reageTrechos();
    void escreve(int linha, int coluna, const std::string& texto);

    std::string vitexto_;
    std::string treTexto_ = "1";
    Metodo metodo_ = Metodo::Classico;
    TabelaTexto trechoplan_;
    bool habilitada_ = true;
    bool preencheSelecao_ = false;
    int linhaAtual_ = 0;
    int colunaAtual_ = 0;
};

}  // namespace kiru
