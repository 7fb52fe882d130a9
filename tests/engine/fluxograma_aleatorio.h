#pragma once
// A small flowchart of random equations (one to five blocks, algebraic, fourth and third
// order, over a random variable list) for holding the compiled step to the text path and the
// lanes to runs alone.
#include <string>
#include <vector>

#include "engine/gerador_expressoes.h"
#include "engine/modelos_desempenho.h"

namespace kiru::teste {

// The blocks and titles, no start values; `saidas` gets the names a block may have as its
// output (none: no flowchart, and the caller draws again).
inline ModeloDesempenho fluxogramaAleatorio(GeradorExpressoes& gerador, const std::string& nome,
                                            std::vector<std::string>& saidas) {
    const std::vector<std::string> nomes = gerador.nomes();
    saidas.clear();
    for (size_t k = 1; k < nomes.size(); ++k)
        if (nomes[k].find('\'') == std::string::npos) saidas.push_back(nomes[k]);
    ModeloDesempenho m;
    m.nome = nome;
    if (saidas.empty()) return m;
    const int blocos = 1 + static_cast<int>(gerador.sorteia(5));
    for (int b = 0; b < blocos; ++b) {
        const std::string& saida = saidas[gerador.sorteia(saidas.size())];
        const char* prefixos[] = {"", "D4", "D3"};
        m.entrada.blocos.push_back(
            {true, prefixos[gerador.sorteia(3)] + saida + " = " + gerador.expressao(nomes)});
        m.titulos.push_back(saida);
    }
    m.blocos = blocos;
    return m;
}

}  // namespace kiru::teste
