#pragma once
// The Simulate command on the open project's models: the flowchart, conditions and results
// models are handed to the run, which lays out the segment table's variable columns and
// writes the results table; the models then tell their windows.
#include <vector>

#include "engine/simulacao.h"
#include "engine/verificacao.h"
#include "project/projeto.h"

namespace kiru {

// Runs the simulation. A completed run makes saving the results available; a failed or
// cancelled one leaves the save cover as it was (the rows written stay).
ResultadoSimulacao simulaProjeto(Projeto& projeto, const ProgressoSimulacao& progresso = {});

// The model check on the project as it stands (nothing of it changes).
std::vector<Achado> verificaProjeto(const Projeto& projeto);
// The model's outline on the project as it stands.
std::vector<LinhaEstrutura> estruturaProjeto(const Projeto& projeto);

}  // namespace kiru
