// The cost of preparing a long equation, Y=2*X+X+X+...+1 of about 1 MB: preparing, listing
// its names, substituting a value, translating it, and a whole run (which refuses it for
// having more than 99 operators in one group) on both evaluation paths. Each must take time
// in proportion to the equation's length; a return to an erase and an insert per occurrence
// makes it quadratic (tens of seconds for 1 MB).
//
//   build/bench/bench_equacao_longa
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/avaliador.h"
#include "engine/compilado.h"
#include "engine/simulacao.h"

namespace {

std::string equacao(size_t bytes) {
    std::string e = "Y=2*X";
    while (e.size() < bytes) e += "+X";
    return e + "+1";
}

void BM_Prepara(benchmark::State& state) {
    const std::string e = equacao(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(kiru::preparaExpressao(e.substr(2)));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * e.size()));
}

void BM_Nomes(benchmark::State& state) {
    const std::string p =
        kiru::preparaExpressao(equacao(static_cast<size_t>(state.range(0))).substr(2));
    for (auto _ : state) benchmark::DoNotOptimize(kiru::nomesDaExpressao(p));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.size()));
}

void BM_Substitui(benchmark::State& state) {
    const std::string p =
        kiru::preparaExpressao(equacao(static_cast<size_t>(state.range(0))).substr(2));
    for (auto _ : state) benchmark::DoNotOptimize(kiru::substituiNome(p, "X", "1.5"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.size()));
}

void BM_Traduz(benchmark::State& state) {
    const std::string p =
        kiru::preparaExpressao(equacao(static_cast<size_t>(state.range(0))).substr(2));
    const kiru::NomesExecucao nomes = kiru::nomesDaExecucao({"T", "Y", "X"});
    for (auto _ : state)
        benchmark::DoNotOptimize(kiru::ExpressaoCompilada::compila(p, false, nomes, 1));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.size()));
}

void BM_Execucao(benchmark::State& state) {
    kiru::EntradaSimulacao e;
    e.blocos = {{true, equacao(static_cast<size_t>(state.range(0)))}};
    e.vitexto = "X";
    e.treTexto = "1";
    e.variTexto = "1";
    e.avaliadorTexto = state.range(1) != 0;
    for (auto _ : state) {
        kiru::TabelaTexto trechoplan(2, 4), resultplan(2, 2);
        trechoplan.defineCelula(1, 1, "0");
        trechoplan.defineCelula(1, 2, "1");
        trechoplan.defineCelula(1, 3, ".1");
        resultplan.defineCelula(0, 1, "Y");
        const kiru::ResultadoSimulacao r = kiru::executaSimulacao(e, trechoplan, resultplan);
        if (r.ok()) state.SkipWithError("a equação longa devia falhar");
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * e.blocos[0].equacao.size()));
}

}  // namespace

BENCHMARK(BM_Prepara)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nomes)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Substitui)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Traduz)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Execucao)
    ->Args({1 << 20, 0})
    ->Args({1 << 20, 1})
    ->Args({10 << 20, 0})
    ->Args({10 << 20, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
