// A small sweep on eight threads for the ThreadSanitizer build (scripts/testa.sh): the
// engine's batch code alone, built with clang -fsanitize=thread. Every row must also match
// the one-thread batch; any race the sanitizer sees ends the program with its report.
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "engine/lote.h"

namespace {

// Builds the one input both batches share: K feeds the fourth-order equation for Y and the sum for
// R, and Z depends on Y, so a change in K reaches every equation.
kiru::BaseLote base() {
    kiru::BaseLote b;
    b.entrada.blocos = {{true, "K = 2"},
                        {true, "D4Y = -K*Y' + EXP(-T)"},
                        {true, "R = Y*2 + K"},
                        {true, "D3Z = Y - Z'"}};
    b.entrada.vitexto = "T";
    b.entrada.treTexto = "1";
    b.entrada.variTexto = "3";
    b.trechoplan = kiru::TabelaTexto(2, 4);
    b.trechoplan.defineLinha(0, {"Trecho", "Inicio", "Fim", "Intervalo"});
    b.trechoplan.defineLinha(1, {"1", "0", "2", ".01"});
    const kiru::AnaliseFluxograma a = kiru::analisaFluxograma(b.entrada.blocos, {}, "T");
    kiru::ajustaColunas(b.trechoplan, a.listaVariaveis);
    b.resultplan = kiru::TabelaTexto(2, 4);
    b.resultplan.defineLinha(0, {"T", "Y", "R", "Z"});
    return b;
}

// Returns the lines in the order the batch delivered them, followed by the last row of each run's
// table in order of run number. Comparing two results therefore checks delivery order as well as
// the computed values.
std::vector<std::string> linhas(const kiru::BaseLote& b, const kiru::PlanoLote& p, int tarefas) {
    kiru::OpcoesLote o;
    o.tarefas = tarefas;
    std::vector<std::string> r;
    std::mutex m;
    // The extra slot lets a run number index the vector directly, for any n from 0 to total; a
    // slot no run fills stays empty.
    std::vector<std::string> tabelas(static_cast<size_t>(p.total) + 1);
    kiru::executaLote(
        b, p, o,
        [&](long long n, const kiru::TabelaTexto& t) {
            // Results may arrive from several threads in any order; storing by n makes the
            // finishing order irrelevant.
            std::lock_guard<std::mutex> g(m);
            tabelas[static_cast<size_t>(n)] = std::string(t.celulasUnidas(t.linhas() - 1));
            return std::string();
        },
        [&](const std::string& l, long long, long long) { r.push_back(l); });
    r.insert(r.end(), tabelas.begin(), tabelas.end());
    return r;
}

}  // namespace

int main() {
    const kiru::BaseLote b = base();
    kiru::PlanoLote p;
    p.rotulos = {"K"};
    kiru::AlvoAjuste k;
    k.tipo = kiru::AlvoAjuste::Tipo::Bloco;
    k.blocos = {1};
    p.alvos = {k};
    p.total = 64;
    // The text depends on n alone, with no shared state: run 3 gets "3.25". Since no two runs
    // share a value, results stored under the wrong run can show up in the comparison.
    p.valores = [](long long n) { return std::vector<std::string>{std::to_string(n) + ".25"}; };
    const std::vector<std::string> um = linhas(b, p, 1);
    const std::vector<std::string> oito = linhas(b, p, 8);
    if (um != oito) {
        std::fprintf(stderr, "lote_varredura: oito tarefas deram outras linhas que uma\n");
        return 1;
    }
    std::printf("lote_varredura: %lld execuções, as mesmas linhas com 1 e 8 tarefas\n", p.total);
    return 0;
}
