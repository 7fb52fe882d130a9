/*
 * Turns a step check's plain-text report into cells for a table, and halves the segment intervals
 * in the conditions. The report is cut first by line feeds and then by tabs, so its line order
 * decides what becomes title, heading or row. The halving edits the model cell by cell and passes
 * over whatever it cannot read or write as a number.
 */
#include "explore/confere_passo.h"

#include "conditions/condicoes.h"
#include "engine/lote.h"
#include "engine/numero.h"

namespace kiru {

namespace {

// Gives one cell more than there are tabs: "a\t\tb" makes three cells, the middle one empty, and
// an empty line makes one empty cell.
std::vector<std::string> celulasComTab(const std::string& linha) {
    std::vector<std::string> celulas(1);
    for (char c : linha) {
        if (c == '\t')
            celulas.emplace_back();
        else
            celulas.back() += c;
    }
    return celulas;
}

}  // namespace

TabelaPasso tabelaPasso(const VerificacaoPasso& verificacao) {
    TabelaPasso t;
    size_t inicio = 0;
    int n = 0;
    const std::string& r = verificacao.relatorio;
    while (inicio < r.size()) {
        size_t fim = r.find('\n', inicio);
        if (fim == std::string::npos) fim = r.size();
        const std::string linha = r.substr(inicio, fim - inicio);
        if (n == 0)
            t.titulo = linha;
        else if (n == 1)
            t.cabecalho = celulasComTab(linha);
        else
            t.linhas.push_back(celulasComTab(linha));
        ++n;
        inicio = fim + 1;
    }
    return t;
}

int reduzIntervalosAMetade(Condicoes& condicoes) {
    int mudadas = 0;
    const TabelaTexto& t = condicoes.trechoplan();
    for (int l = 1; l < t.linhas(); ++l) {
        std::string texto(t.celula(l, Condicoes::kColunaIntervalo));
        // Works on a copy, with the first comma made a point, so "0,5" is read as 0.5 and its cell
        // becomes the text of 0.25.
        if (const size_t virgula = texto.find(','); virgula != std::string::npos)
            texto[virgula] = '.';
        double v = 0;
        if (!leTextoNumerico(texto, v)) continue;
        std::string metade;
        try {
            metade = numeroParaTexto(v / 2);
        } catch (const FalhaAritmetica&) {
            continue;
        }
        condicoes.defineCelula(l, Condicoes::kColunaIntervalo, metade);
        ++mudadas;
    }
    return mudadas;
}

}  // namespace kiru
