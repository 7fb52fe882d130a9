#pragma once
// A rectangle of the results table as the clipboard carries it to a spreadsheet: text with
// tabs between cells and CR LF after every row (a cell holding a tab, quote or line break is
// quoted as in CSV), and the same cells as an HTML table.
#include <string>

#include "engine/tabela_texto.h"

namespace kiru {

struct FaixaTabela {
    int linha1 = 0, coluna1 = 0, linha2 = -1, coluna2 = -1;  // inclusive, table coordinates
};

// The whole table, headings included.
FaixaTabela faixaInteira(const TabelaTexto& tabela);

std::string textoTabulado(const TabelaTexto& tabela, const FaixaTabela& faixa);
std::string htmlTabela(const TabelaTexto& tabela, const FaixaTabela& faixa);

}  // namespace kiru
