#include "comum/texto_tabulado.h"

namespace kiru {

std::vector<std::vector<std::string>> leTextoTabulado(std::string_view texto) {
    std::vector<std::vector<std::string>> linhas;
    std::vector<std::string> linha;
    std::string celula;
    bool celulaComecada = false;  // a row has begun: an empty last cell still counts
    bool noInicio = true;         // nothing of the cell read yet: a quote opens a quoted cell
    size_t i = 0;
    const auto fechaLinha = [&] {
        linha.push_back(std::move(celula));
        celula.clear();
        linhas.push_back(std::move(linha));
        linha.clear();
        celulaComecada = false;
        noInicio = true;
    };
    while (i < texto.size()) {
        const char ch = texto[i];
        if (ch == '"' && noInicio) {
            // A quoted cell: up to the closing quote, "" being one quote.
            ++i;
            while (i < texto.size()) {
                if (texto[i] == '"') {
                    if (i + 1 < texto.size() && texto[i + 1] == '"') {
                        celula += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                celula += texto[i++];
            }
            celulaComecada = true;
            noInicio = false;
            continue;
        }
        if (ch == '\t') {
            linha.push_back(std::move(celula));
            celula.clear();
            celulaComecada = true;
            noInicio = true;
            ++i;
        } else if (ch == '\r' || ch == '\n') {
            fechaLinha();
            i += (ch == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ? 2 : 1;
        } else {
            celula += ch;
            celulaComecada = true;
            noInicio = false;
            ++i;
        }
    }
    if (celulaComecada || !linha.empty()) fechaLinha();
    return linhas;
}

}  // namespace kiru
