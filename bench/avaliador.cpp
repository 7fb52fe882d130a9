// The text-level evaluator on expressions of the size a block carries, and the number texts
// it leans on. The reference for any faster path.
#include "engine/avaliador.h"

#include <benchmark/benchmark.h>

#include <string>

#include "engine/numero.h"

namespace {

void BM_CalculaBloco(benchmark::State& state) {
    const std::string preparada = kiru::preparaExpressao("-K*(X-X0)/M + 0.5*EXP(-T/TAU)*SIN1");
    for (auto _ : state) {
        std::string t = kiru::substituiNome(preparada, "K", "2.5");
        t = kiru::substituiNome(t, "X", ".333333333333333");
        t = kiru::substituiNome(t, "X0", "1");
        t = kiru::substituiNome(t, "M", "1.5E-07");
        t = kiru::substituiNome(t, "T", "12.5");
        t = kiru::substituiNome(t, "TAU", "3");
        t = kiru::substituiNome(t, "SIN1", "-.841470984807897");
        benchmark::DoNotOptimize(kiru::calculaExpressao(t));
    }
}
BENCHMARK(BM_CalculaBloco);

void BM_NumeroParaTexto(benchmark::State& state) {
    double x = 1.0 / 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kiru::numeroParaTexto(x));
        x *= 1.0000001;
    }
}
BENCHMARK(BM_NumeroParaTexto);

void BM_TextoParaNumero(benchmark::State& state) {
    const std::string texto = "-1.23456789012345E-07";
    for (auto _ : state) benchmark::DoNotOptimize(kiru::textoParaNumero(texto));
}
BENCHMARK(BM_TextoParaNumero);

}  // namespace

BENCHMARK_MAIN();
