#pragma once
// "How was this calculated?": the evaluation behind one cell of the results table, made
// again up to that row with a trace of the block that computes the cell's variable.
#include <string>
#include <vector>

#include "engine/simulacao.h"
#include "engine/tabela_texto.h"

namespace kiru {

struct Explicacao {
    bool ok = false;
    std::string motivo;       // why there is no explanation (a row or column that is not there)
    std::string valor;        // the cell's text, as the table shows it
    std::string texto;        // the explanation, lines ending in "\n"
    std::vector<int> blocos;  // the block that computed the value, if any
};

// `linha` counts the results table's rows from 1 under the headings; `coluna` is a result
// column's heading (with or without its graph mark) or its number (0: the independent
// variable). The tables are the project's as they stand; nothing of them changes.
Explicacao explicaCelula(const EntradaSimulacao& entrada, const TabelaTexto& trechoplan,
                         const TabelaTexto& resultplan, long long linha, const std::string& coluna);

}  // namespace kiru
