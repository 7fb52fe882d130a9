#pragma once
// kiru-sim's batch options: settings, sweeps, samples, a runs file, the output folder, the
// pool's size, sharding and the join of the shards' summaries, the step check. The command
// line is only read here; the runs are the project's and the engine's.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace kiru {

// Whether an argument makes the command a batch (or a single run with settings).
bool ehOpcaoDeLote(std::string_view argumento);
bool temOpcaoDeLote(const std::vector<std::string>& argumentos);

// `argumentos` without the program's name. Exit status: 0 every run completed; 1 a run
// failed or a file could not be written; 2 a wrong command line, a setting that cannot be
// made, an unreadable project or an unwritable folder (before any run); 130 interrupted.
int loteLinhaDeComando(const std::vector<std::string>& argumentos, std::FILE* saida,
                       std::FILE* erros);

// Help lines for the batch options.
extern const char* const kAjudaLote;

}  // namespace kiru
