#pragma once
// kiru-sim --explain ROW:HEADING PROJECT.PRJ: how one cell of the results was calculated.
#include <cstdio>
#include <string>
#include <vector>

namespace kiru {

inline constexpr const char* kUsoExplicacao = "kiru-sim --explain LINHA:TITULO PROJETO.PRJ";

// `argumentos`: what follows "--explain". Exit status: 0 the explanation is written; 1 there
// is none (a row or column not in the table, a run failing before the row); 2 a wrong command
// line or a file that cannot be read.
int explicaLinhaDeComando(const std::vector<std::string>& argumentos, std::FILE* saida,
                          std::FILE* erros);

}  // namespace kiru
