#include "engine/simulacao.h"

namespace kiru {

void ajustaColunas(TabelaTexto& trechoplan, const std::vector<std::string>& listaVariaveis) {
    const int n = static_cast<int>(listaVariaveis.size());
    // One column too many at first when a name is skipped; the last step trims it.
    trechoplan.defineColunas(2 + n + 1);
    int pulados = 0;
    for (int j = 2; j <= n; ++j) {
        const std::string& nome = listaVariaveis[j - 1];
        if (nome.find('\'') != std::string::npos) {
            ++pulados;
            continue;
        }
        trechoplan.defineCelula(0, 2 + j - pulados, nome);
    }
    trechoplan.defineColunas(2 + n + 1 - pulados);
}

}  // namespace kiru
