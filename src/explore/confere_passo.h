#pragma once
// The step check as the "Conferir passo" window shows it, and its one edit of the project.
#include <string>
#include <vector>

#include "engine/verifica_passo.h"

namespace kiru {

class Condicoes;

// The step check's report as a table: one row per result column with its cells (column,
// |h - h/2|, |h/2 - h/4|, order, verdict), the texts kiru-sim --check-step prints.
struct TabelaPasso {
    std::string titulo;                  // the report's first line
    std::vector<std::string> cabecalho;  // its heading row
    std::vector<std::vector<std::string>> linhas;
};
TabelaPasso tabelaPasso(const VerificacaoPasso& verificacao);

// Every segment's interval halved ("Reduzir intervalos à metade"): each interval cell that
// holds a number takes the 15-digit text of its half, as if typed; other cells stay. Returns
// how many cells changed.
int reduzIntervalosAMetade(Condicoes& condicoes);

}  // namespace kiru
