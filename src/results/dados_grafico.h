#pragma once
// What the graph command draws, read from the results table: one set per marked column
// 1..k (k the variable count), named by its heading before the first "<G>", with one point
// per result row at the horizontal position of column 0's cell.
#include <QString>
#include <string_view>
#include <vector>

namespace kiru {

class Resultados;

// What a click on the graph command does, from the button clicked (0 the working button,
// 1 its greyed cover) and the table's row count.
enum class ComandoGrafico {
    Desenha,      // the working button on a table of at least 3 result rows
    NaoSimulado,  // fewer than 3 rows: "O projeto não foi simulado !!!"
    Nada,         // the cover on a simulated table, or exactly 2 result rows
};
ComandoGrafico comandoGrafico(const Resultados& resultados, int botao);

struct SerieGrafico {
    QString nome;  // the legend
    std::vector<double> valores;
};

struct DadosGrafico {
    QString tituloEixoX;           // heading of column 0 (or of the chosen column)
    std::vector<double> posicoes;  // horizontal positions, shared by every set
    std::vector<SerieGrafico> series;
    // Where the numbers came from: the column of the horizontal positions and of each set
    // (point p is table row p + 1), for reading a cell's own text back.
    int colunaX = 0;
    std::vector<int> colunas;
};

// A cell's text as a single-precision number: the whole text (blanks around it allowed) must
// be one number in the float range. False for an empty cell or any other text.
bool numeroSimples(std::string_view texto, float& valor);

// Builds the sets. False, with `dados` unspecified, when a cell of column 0 or of a marked
// column is not a number, or when no column 1..k carries the mark (a graph of no set).
// `colunaX` picks another column as the horizontal axis (a phase plot); its title is then
// that column's name.
bool montaDadosGrafico(const Resultados& resultados, DadosGrafico& dados, int colunaX = 0);

// Whether the positions never decrease (a plot against the independent variable is; a phase
// plot need not be).
bool posicoesCrescentes(const std::vector<double>& posicoes);

}  // namespace kiru
