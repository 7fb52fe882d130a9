// The memory a run's results table takes: a one-block run of 10,000,000 rows written into
// one column, and 1,000,000 rows into 50 columns (the same value in each). Reported as the
// resident bytes the table added per row and in all (the process's resident memory after
// the run less before it), beside the run's time. The whole program's peak, for the goals'
// figures, is measured on kiru-sim with /usr/bin/time -v.
//
//   build/bench/bench_memoria_resultados
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/simulacao.h"
#include "engine/tabela_texto.h"

namespace {

// The resident memory now, in bytes (/proc/self/statm's second field, in pages).
double residente() {
    long paginas = 0, residentes = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2) residentes = 0;
        std::fclose(f);
    }
    return static_cast<double>(residentes) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void BM_TabelaDaSimulacao(benchmark::State& state) {
    const int colunas = static_cast<int>(state.range(0));
    const long long passos = state.range(1);
    kiru::EntradaSimulacao e;
    e.vitexto = "X";
    e.treTexto = "1";
    e.variTexto = std::to_string(colunas);
    e.blocos.push_back({true, "Y = 2*X"});
    double porLinha = 0, total = 0;
    for (auto _ : state) {
        kiru::TabelaTexto trechos(2, 4);
        trechos.defineCelula(1, 1, "0");
        trechos.defineCelula(1, 2, std::to_string(passos / 10));
        trechos.defineCelula(1, 3, ".1");
        kiru::TabelaTexto resultados(2, colunas + 1);
        for (int c = 1; c <= colunas; ++c) resultados.defineCelula(0, c, "Y");
        const double antes = residente();
        const kiru::ResultadoSimulacao r = kiru::executaSimulacao(e, trechos, resultados);
        total = residente() - antes;
        if (!r.ok()) state.SkipWithError(r.motivo.c_str());
        porLinha = total / resultados.linhas();
        benchmark::DoNotOptimize(resultados);
    }
    state.counters["bytes_por_linha"] = porLinha;
    state.counters["MB_da_tabela"] = total / 1e6;
}
BENCHMARK(BM_TabelaDaSimulacao)
    ->Args({1, 10'000'000})
    ->Args({50, 1'000'000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
