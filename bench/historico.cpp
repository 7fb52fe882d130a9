// The cost of one undoable edit (Historico::edita) with a segment table of the largest size
// (32767 segments, every cell filled): moving a block never copies that table; typing a key
// into one of its cells takes its after-state (one copy of the table) and merges with the
// step before. The same typing into a one-segment table for comparison. Typing into another
// cell each time makes a step each: the heap it keeps per step is given as a counter
// (a step shares its after-state with the next step's before-state).
//
//   build/bench/bench_historico
#include "project/historico.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "conditions/condicoes.h"
#include "project/projeto.h"

namespace {

// The heap in use (glibc), in MB.
double heapMb() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

void preenche(kiru::Projeto& p, int trechos) {
    p.novo({"A", "Y=2*X"});
    kiru::Condicoes& c = p.condicoes();
    c.defineTreTexto(std::to_string(trechos));
    c.ajustaColunas({"X", "Y", "Z", "W"});
    for (int r = 1; r <= trechos; ++r) {
        c.defineCelula(r, kiru::Condicoes::kColunaFim, std::to_string(r * 10));
        c.defineCelula(r, kiru::Condicoes::kColunaIntervalo, "0.5");
        c.defineCelula(r, 4, "1.25");
        c.defineCelula(r, 5, "-3");
    }
}

void BM_MoverBloco(benchmark::State& state) {
    kiru::Projeto p;
    preenche(p, static_cast<int>(state.range(0)));
    double x = 0;
    for (auto _ : state) {
        x += 1;
        p.historico().edita("mover bloco", [&] { p.fluxograma().moveBloco(1, x, 40); });
    }
    state.counters["passos"] = p.historico().pilha().count();
}
BENCHMARK(BM_MoverBloco)->Arg(1)->Arg(kiru::Condicoes::kMaxTrechos)->Unit(benchmark::kMicrosecond);

void BM_DigitarNaTabela(benchmark::State& state) {
    kiru::Projeto p;
    preenche(p, static_cast<int>(state.range(0)));
    kiru::Condicoes& c = p.condicoes();
    c.defineCelulaAtual(1, kiru::Condicoes::kColunaIntervalo);
    const int chave = kiru::Historico::chaveFusao(kiru::Historico::Lugar::Trechos, 1,
                                                  kiru::Condicoes::kColunaIntervalo);
    for (auto _ : state)
        p.historico().edita(
            "digitar", [&] { c.digita(U'5'); }, chave);
    state.counters["passos"] = p.historico().pilha().count();
}
BENCHMARK(BM_DigitarNaTabela)
    ->Arg(1)
    ->Arg(kiru::Condicoes::kMaxTrechos)
    ->Unit(benchmark::kMicrosecond);

void BM_PassosEmCelulasDiferentes(benchmark::State& state) {
    kiru::Projeto p;
    preenche(p, kiru::Condicoes::kMaxTrechos);
    kiru::Condicoes& c = p.condicoes();
    const double antes = heapMb();
    int linha = 0;
    for (auto _ : state) {
        linha = linha % kiru::Condicoes::kMaxTrechos + 1;
        c.defineCelulaAtual(linha, 4);
        p.historico().edita(
            "digitar", [&] { c.digita(U'7'); },
            kiru::Historico::chaveFusao(kiru::Historico::Lugar::Trechos, linha, 4));
    }
    const int passos = p.historico().pilha().count();
    state.counters["passos"] = passos;
    state.counters["MB_por_passo"] = passos > 0 ? (heapMb() - antes) / passos : 0;
}
BENCHMARK(BM_PassosEmCelulasDiferentes)->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
