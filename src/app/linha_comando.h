#pragma once
// kiru-sim PROJECT.PRJ [-o FILE.dat] [--format csv [--csv-sep C] [--decimal-comma]]
// [--metodo classico|sistema]: reads a project (leaving every block library alone) with the
// settings file beside it, runs the simulation as the Simulate command does right after opening
// it, and writes the results table in the results file's layout (or as CSV) to stdout or FILE,
// also after a failed run.
#include <cstdio>
#include <string>
#include <vector>

namespace kiru {

class Projeto;

inline constexpr const char* kUsoSimulacao =
    "kiru-sim PROJETO.PRJ [-o ARQUIVO] [--format dat|csv] [--csv-sep C] [--decimal-comma] "
    "[--metodo classico|sistema]";

// `argumentos` without the program's name. Exit status: 0 the run completed; 1 it failed
// (message and reason on `erros`, the table written as it stands); 2 a wrong command line
// or a file that cannot be read or written.
int simulaLinhaDeComando(const std::vector<std::string>& argumentos, std::FILE* saida,
                         std::FILE* erros);

// Reads the project named on the command line into `projeto` as the Open command does, with
// the settings file beside it. What could be read only in part is a warning line on
// `erros`; false (the reason written) when the file cannot be read at all.
bool leProjetoDaLinhaDeComando(const std::string& caminho, Projeto& projeto, std::FILE* erros);

}  // namespace kiru
