/*
 * Renders a rectangle of table cells as tab-separated text or as an HTML table. Both forms first
 * clip the rectangle with recorta and then walk it row by row, so callers may pass bounds beyond
 * the table. An empty rectangle gives an empty text, or an HTML table without rows.
 */
#include "results/copia_tabela.h"

#include <algorithm>

#include "results/arquivo_csv.h"

namespace kiru {

namespace {

// The faixa cut to the table.
FaixaTabela recorta(const TabelaTexto& t, FaixaTabela f) {
    // A faixa wholly outside ends up reversed, which the loops treat as empty: rows 12 to 20 of a
    // 10-row table become 12 to 9.
    f.linha1 = std::max(f.linha1, 0);
    f.coluna1 = std::max(f.coluna1, 0);
    f.linha2 = std::min(f.linha2, t.linhas() - 1);
    f.coluna2 = std::min(f.coluna2, t.colunas() - 1);
    return f;
}

void acrescentaHtml(std::string& destino, std::string_view texto) {
    for (char c : texto) {
        switch (c) {
            case '&':
                destino += "&amp;";
                break;
            case '<':
                destino += "&lt;";
                break;
            case '>':
                destino += "&gt;";
                break;
            case '"':
                destino += "&quot;";
                break;
            default:
                destino += c;
        }
    }
}

}  // namespace

FaixaTabela faixaInteira(const TabelaTexto& tabela) {
    return {0, 0, tabela.linhas() - 1, tabela.colunas() - 1};
}

std::string textoTabulado(const TabelaTexto& tabela, const FaixaTabela& faixa) {
    const FaixaTabela f = recorta(tabela, faixa);
    std::string s;
    for (int r = f.linha1; r <= f.linha2; ++r) {
        for (int c = f.coluna1; c <= f.coluna2; ++c) {
            // Compared with the first copied column, not with 0, so a copy starting at column 2
            // has no leading tab.
            if (c > f.coluna1) s += '\t';
            // With the tab as separator, a comma inside a cell needs no quotes.
            acrescentaCampoCsv(s, tabela.celula(r, c), '\t');
        }
        s += "\r\n";
    }
    return s;
}

std::string htmlTabela(const TabelaTexto& tabela, const FaixaTabela& faixa) {
    const FaixaTabela f = recorta(tabela, faixa);
    std::string s = "<meta charset=\"utf-8\"><table>";
    for (int r = f.linha1; r <= f.linha2; ++r) {
        s += "<tr>";
        // The heading test uses the table's row number, so a copy starting at row 1 has data cells
        // only.
        for (int c = f.coluna1; c <= f.coluna2; ++c) {
            // The headings row, when copied, reads as headings.
            s += r == 0 ? "<th>" : "<td>";
            acrescentaHtml(s, tabela.celula(r, c));
            s += r == 0 ? "</th>" : "</td>";
        }
        s += "</tr>";
    }
    s += "</table>";
    return s;
}

}  // namespace kiru
