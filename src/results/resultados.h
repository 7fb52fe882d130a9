#pragma once
// The results of the open project, outside any widget: the variable count as typed
// `variTexto`, the results table `resultplan` (row 0 the headings, column 0 the independent
// variable), the graph marks with their count `numGrafico`, and whether the graph and save
// commands are available (their greyed covers hidden).
//
// Conventions: texts are std::string in UTF-8; the table is a kiru::TabelaTexto, cheap
// also for a million rows. Observers connect to the signals; every operation signals what
// it changed. Beeps are asked for through return values: the window sounds them.
#include <QObject>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tabela_texto.h"

namespace kiru {

// What an edit of the results can change, for undo: the count, the headings with their
// marks, the current cell. A run's rows are no edit and are not kept.
struct EstadoResultados {
    std::string variTexto;
    std::vector<std::string> cabecalhos;  // row 0, one text per column
    bool habilitada = false;
    int linhaAtual = 0;
    int colunaAtual = 0;
    int numGrafico = 0;
    bool coberturaGrafico = true;
    bool operator==(const EstadoResultados&) const = default;
};

class Resultados : public QObject {
    Q_OBJECT
public:
    static constexpr std::string_view kMarcaGrafico = "<G>";
    static constexpr std::string_view kCabecalhoInicial = "V.Ind.";
    // Variable counts above this are refused like a non-positive count: reshaping a table
    // of a million rows to thousands of columns would exhaust memory.
    static constexpr int kMaxVariaveis = 255;

    explicit Resultados(QObject* parent = nullptr);

    // A freshly loaded window: empty count, a disabled 2 x 2 table headed "V.Ind.",
    // current cell (0, 0), numGrafico 0, both covers shown.
    void novo();

    const std::string& variTexto() const { return variTexto_; }
    // Any change of the count reshapes the table at once (typed or set by the project).
    void defineVariTexto(const std::string& texto);

    const TabelaTexto& resultplan() const { return resultplan_; }
    // For the simulation run, which writes the rows: call avisaTabelaMudou() afterwards.
    TabelaTexto& resultplanEditavel() { return resultplan_; }
    void avisaTabelaMudou() { emit formaMudou(); }
    bool habilitada() const { return habilitada_; }

    // Heading 0 follows the conditions' independent variable; it becomes the current cell.
    void defineCabecalhoIndependente(const std::string& nome);
    // Sets one heading's text (the project reader); counts no mark.
    void defineCabecalho(int coluna, const std::string& texto);

    int linhaAtual() const { return linhaAtual_; }
    int colunaAtual() const { return colunaAtual_; }
    void defineCelulaAtual(int linha, int coluna);
    // A click on the table: row 0 of the clicked column becomes current.
    void cliqueTabela(int coluna) { defineCelulaAtual(0, coluna); }

    // A key typed while the table has the focus: only a variable heading (row 0, column 1
    // or more) is edited: 8 Backspace, 13 Enter adds nothing, a comma is taken as a point,
    // other control characters are dropped. Returns whether anything was done.
    bool digita(char32_t codigo);

    // Headings pasted from a spreadsheet, from column `coluna` on (the variable headings
    // only: column 0 follows the independent variable), each taken as typed; the graph
    // marks are counted again. Returns how many headings changed.
    int colaCabecalhos(int coluna, const std::vector<std::string>& textos);

    // Double-click: toggles the graph mark of the current column's heading (column 0
    // included). Returns how many beeps to sound: 1, or 2 when the last mark went.
    int duploClique();

    int numGrafico() const { return numGrafico_; }
    void defineNumGrafico(int n);
    bool coberturaGrafico() const { return coberturaGrafico_; }  // true: graph unavailable
    void defineCoberturaGrafico(bool visivel);
    bool coberturaSalvar() const { return coberturaSalvar_; }  // true: save unavailable
    // The run completed: saving becomes available until the window is loaded again.
    void simulacaoConcluida();

    // For undo: the state, and putting one back exactly. The table takes the state's column
    // count (its rows stay, cut or padded like a reshape) and its headings; formaMudou
    // tells the views to read it all again.
    EstadoResultados estado() const;
    void restaura(const EstadoResultados& estado);

    // The variable's name of a heading: its text before the first "<G>".
    static std::string_view nomeVariavel(std::string_view cabecalho);
    static bool temMarca(std::string_view cabecalho);

signals:
    void variTextoMudou();
    void celulaMudou(int linha, int coluna);
    void formaMudou();  // rows or columns changed, or many cells at once
    void habilitadaMudou(bool habilitada);
    void celulaAtualMudou(int linha, int coluna);
    void numGraficoMudou(int n);
    void coberturaGraficoMudou(bool visivel);
    void coberturaSalvarMudou(bool visivel);

private:
    void reageVariaveis();
    void escreve(int linha, int coluna, const std::string& texto);
    void defineHabilitada(bool h);

    std::string variTexto_;
    TabelaTexto resultplan_;
    bool habilitada_ = false;
    int linhaAtual_ = 0;
    int colunaAtual_ = 0;
    int numGrafico_ = 0;
    bool coberturaGrafico_ = true;
    bool coberturaSalvar_ = true;
};

}  // namespace kiru
