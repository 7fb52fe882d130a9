// The batch engine: runs per second of a sweep on one thread and on many (600 runs of the
// three-block Lorenz model over 2,000 steps, summary only), and what a batch costs per run
// beyond the run itself (10,000 runs of a one-block model over 10 steps, against the same
// runs made one after another by hand).
//   bench_lote --benchmark_filter=Lorenz     runs_por_s at 1 thread and at the cores
//   bench_lote --benchmark_filter=UmBloco    us_por_execucao, batch and by hand
#include "engine/lote.h"

#include <benchmark/benchmark.h>

#include <thread>

#include "../tests/engine/modelos_desempenho.h"

namespace {

using kiru::teste::ModeloDesempenho;

kiru::BaseLote baseDe(const ModeloDesempenho& m, const std::string& fim, const char* h) {
    kiru::teste::TabelasDesempenho t = kiru::teste::tabelas(m, fim, h);
    return {kiru::teste::entradaDe(m, false), std::move(t.trechoplan), std::move(t.resultplan)};
}

// Run n sets the first state variable's start value (column 4).
kiru::PlanoLote plano(long long total) {
    kiru::PlanoLote p;
    p.rotulos = {"inicial"};
    kiru::AlvoAjuste a;
    a.linha = 1;
    a.coluna = 4;
    p.alvos = {a};
    p.total = total;
    p.valores = [](long long n) {
        return std::vector<std::string>{"1." + std::to_string(n % 1000)};
    };
    return p;
}

void BM_LorenzLote(benchmark::State& state) {
    const kiru::BaseLote base = baseDe(kiru::teste::lorenz(), "20", ".01");  // 2,000 steps
    const kiru::PlanoLote p = plano(600);
    kiru::OpcoesLote o;
    o.tarefas = static_cast<int>(state.range(0));
    for (auto _ : state) {
        long long linhas = 0;
        const kiru::ResumoLote r = kiru::executaLote(
            base, p, o, {}, [&](const std::string&, long long, long long) { ++linhas; });
        if (r.concluidas != 600 || linhas != 600) state.SkipWithError("execuções faltando");
    }
    state.counters["runs_por_s"] =
        benchmark::Counter(600, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_UmBlocoLote(benchmark::State& state) {
    const kiru::BaseLote base = baseDe(kiru::teste::decaimento(), ".1", ".01");  // 10 steps
    const kiru::PlanoLote p = plano(10000);
    kiru::OpcoesLote o;
    for (auto _ : state) {
        const kiru::ResumoLote r =
            kiru::executaLote(base, p, o, {}, [](const std::string&, long long, long long) {});
        if (r.concluidas != 10000) state.SkipWithError("execuções faltando");
    }
    state.counters["us_por_execucao"] = benchmark::Counter(
        10000 * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same runs by hand: copies of the data, the setting, the run; no summary.
void BM_UmBlocoAMao(benchmark::State& state) {
    const kiru::BaseLote base = baseDe(kiru::teste::decaimento(), ".1", ".01");
    const kiru::PlanoLote p = plano(10000);
    for (auto _ : state) {
        for (long long n = 1; n <= 10000; ++n) {
            kiru::EntradaSimulacao e = base.entrada;
            kiru::TabelaTexto trechoplan = base.trechoplan;
            kiru::TabelaTexto resultplan = base.resultplan;
            trechoplan.defineCelula(1, 4, p.valores(n)[0]);
            const kiru::ResultadoSimulacao r = kiru::executaSimulacao(e, trechoplan, resultplan);
            if (!r.ok()) state.SkipWithError(r.motivo.c_str());
            benchmark::DoNotOptimize(resultplan);
        }
    }
    state.counters["us_por_execucao"] = benchmark::Counter(
        10000 * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_LorenzLote)
    ->Arg(1)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_UmBlocoLote)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UmBlocoAMao)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
