#pragma once
// kiru-sim --check PROJECT.PRJ [--format json]: the model check on a project file, without
// running it and without touching the block library.
#include <cstdio>
#include <string>
#include <vector>

namespace kiru {

inline constexpr const char* kUsoVerificacao = "kiru-sim --check PROJETO.PRJ [--format json]";

// `argumentos`: what follows "--check". Exit status: 0 no error and no warning (notes
// allowed); 1 at least one of them; 2 a wrong command line or a file that cannot be read.
int verificaLinhaDeComando(const std::vector<std::string>& argumentos, std::FILE* saida,
                           std::FILE* erros);

}  // namespace kiru
