// Cost of the simulation run per block evaluation, for a 40-block flowchart over 5000 steps:
// a chain of algebraic blocks, fourth-order blocks fed by it, or both (30 + 10). A
// fourth-order block counts once although its expression is evaluated four times.
#include "engine/simulacao.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kBlocos = 40;
constexpr int kPassos = 5000;

// Each block after the first reads the one before it, so i = 2 gives "A2 = A1*.5 + T^2 - A1/3" and
// the chain has to be evaluated in order.
std::string algebrico(int i) {
    if (i == 1) return "A1 = 2*T + 1";
    const std::string anterior = "A" + std::to_string(i - 1);
    return "A" + std::to_string(i) + " = " + anterior + "*.5 + T^2 - " + anterior + "/3";
}

std::string diferencial(int i, const std::string& entrada) {
    const std::string y = "Y" + std::to_string(i);
    return "D4" + y + " = -" + y + "'*.3 + " + entrada + "/100";
}

// kind 0: 30 algebraic + 10 fourth-order; 1: 40 algebraic; 2: 40 fourth-order.
kiru::EntradaSimulacao modelo(int tipo, std::string& titulo) {
    kiru::EntradaSimulacao e;
    e.vitexto = "T";
    e.treTexto = "1";
    e.variTexto = "1";
    const int algebricos = tipo == 0 ? 30 : tipo == 1 ? kBlocos : 0;
    for (int i = 1; i <= algebricos; ++i) {
        e.blocos.push_back({true, algebrico(i)});
        if (i > 1) e.ligacoes.push_back({true, i - 1, i});
    }
    for (int i = 1; algebricos + i <= kBlocos; ++i) {
        // With 30 algebraic blocks, Y1 to Y10 read A1 to A10; with none, fonte stays 0, so the
        // equation reads T and gets no link.
        const int fonte = algebricos > 0 ? (i - 1) % algebricos + 1 : 0;
        e.blocos.push_back({true, diferencial(i, fonte > 0 ? "A" + std::to_string(fonte) : "T")});
        if (fonte > 0) e.ligacoes.push_back({true, fonte, algebricos + i});
    }
    // The results heading must name a variable this model defines: type 1 has no Y1, and A40 is
    // the end of its chain.
    titulo = tipo == 1 ? "A40" : "Y1";
    return e;
}

void BM_ExecutaSimulacao(benchmark::State& state) {
    std::string titulo;
    const kiru::EntradaSimulacao e = modelo(static_cast<int>(state.range(0)), titulo);
    for (auto _ : state) {
        // Both tables are rebuilt in every iteration because the run grows resultados from 2 rows
        // to 5002.
        kiru::TabelaTexto trechos(2, 4);
        trechos.defineCelula(1, 1, "0");
        // 5000 / 100 = 50, and from 0 to 50 in steps of .01 there are 5000 steps; the division is
        // an integer one, so kPassos must stay a multiple of 100.
        trechos.defineCelula(1, 2, std::to_string(kPassos / 100));
        trechos.defineCelula(1, 3, ".01");
        kiru::TabelaTexto resultados(2, 2);
        resultados.defineCelula(0, 1, titulo);
        kiru::ResultadoSimulacao r = kiru::executaSimulacao(e, trechos, resultados);
        if (!r.ok() || resultados.linhas() != kPassos + 2) state.SkipWithError(r.motivo.c_str());
        benchmark::DoNotOptimize(resultados);
    }
    // The rate is multiplied by the iterations and then inverted, giving seconds per block and
    // step: a 20 ms run over 40 * 5000 = 200000 evaluations shows 100 ns.
    state.counters["por_bloco"] = benchmark::Counter(
        static_cast<double>(kBlocos) * kPassos,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExecutaSimulacao)
    ->ArgName("tipo")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
