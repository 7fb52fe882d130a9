// Cost of the simulation run per block evaluation: a 40-block flowchart (30 algebraic blocks
// in a chain, 10 fourth-order blocks) over 5000 steps.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/simulacao.h"

namespace {

constexpr int kBlocos = 40;
constexpr int kPassos = 5000;

kiru::EntradaSimulacao modelo() {
    kiru::EntradaSimulacao e;
    e.vitexto = "T";
    e.treTexto = "1";
    e.variTexto = "3";
    e.blocos.push_back({true, "A1 = 2*T + 1"});
    for (int i = 2; i <= 30; ++i) {
        const std::string anterior = "A" + std::to_string(i - 1);
        e.blocos.push_back({true, "A" + std::to_string(i) + " = " + anterior + "*.5 + T^2 - " +
                                      anterior + "/3"});
        e.ligacoes.push_back({true, i - 1, i});
    }
    for (int i = 1; i <= 10; ++i) {
        const std::string y = "Y" + std::to_string(i);
        e.blocos.push_back({true, "D4" + y + " = -" + y + "'*.3 + A" + std::to_string(i * 3) +
                                      "/100"});
        e.ligacoes.push_back({true, i * 3, 30 + i});
    }
    return e;
}

void BM_ExecutaSimulacao(benchmark::State& state) {
    const kiru::EntradaSimulacao e = modelo();
    for (auto _ : state) {
        kiru::TabelaTexto trechos(2, 4);
        trechos.defineCelula(1, 1, "0");
        trechos.defineCelula(1, 2, std::to_string(kPassos / 100));
        trechos.defineCelula(1, 3, ".01");
        kiru::TabelaTexto resultados(2, 4);
        resultados.defineCelula(0, 1, "A30");
        resultados.defineCelula(0, 2, "Y1");
        resultados.defineCelula(0, 3, "Y10");
        kiru::ResultadoSimulacao r = kiru::executaSimulacao(e, trechos, resultados);
        if (!r.ok() || resultados.linhas() != kPassos + 2) state.SkipWithError(r.motivo.c_str());
        benchmark::DoNotOptimize(resultados);
    }
    state.counters["por_bloco"] = benchmark::Counter(
        static_cast<double>(kBlocos) * kPassos,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExecutaSimulacao)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
