// Kept apart from condicoes.cpp: it is the one place the conditions model calls into the
// simulation engine, so programs that never lay columns out do not need that code.
#include "conditions/condicoes.h"
#include "engine/simulacao.h"

namespace kiru {

// A project file may not make the table wider than the longest variable list lays it out.
static_assert(Condicoes::kMaxColunas == 3 + kMaxVariaveis);

void Condicoes::ajustaColunas(const std::vector<std::string>& listaVariaveis) {
    kiru::ajustaColunas(trechoplan_, listaVariaveis);
    emit formaMudou();
}

}  // namespace kiru
