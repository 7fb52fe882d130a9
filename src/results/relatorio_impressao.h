#pragma once
// The text part of a printout: the conditions and the results as lines of fixed columns.
// Every cell is cut to its first 10 characters and starts at print column 11 * n (n its
// place in the line, counted from 0; columns counted from 1, so the first cell starts at
// column 1 and touches the second when it fills its 10 characters).
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace kiru {

class Condicoes;
class Resultados;

inline constexpr int kLarguraCelulaImpressa = 10;
inline constexpr int kPassoColunaImpressa = 11;

// One printed line of cells, without blanks after the last cell.
QString linhaColunasFixas(const QStringList& celulas);

// An empty line, "Condições de Simulação", two empty lines, "Variável independente: "
// with the name, an empty line, then the segment table on its side: one line per column
// (heading first, then one cell per segment row).
QStringList relatorioCondicoes(const Condicoes& condicoes);

// An empty line, "Resultados", two empty lines, then one line per row of the results table
// from the headings on. A cell holding the graph mark loses its last three characters
// (where the results window puts the mark).
QStringList relatorioResultados(const Resultados& resultados);

}  // namespace kiru
