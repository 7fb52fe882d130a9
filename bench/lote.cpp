// The batch engine: runs per second of a sweep on one thread and on many (600 runs of the
// three-block Lorenz model over 2,000 steps, summary only), and what a batch costs per run
// beyond the run itself (10,000 runs of a one-block model over 10 steps, against the same
// runs made one after another by hand).
//   bench_lote --benchmark_filter=Lorenz     runs_por_s at 1 thread and at the cores
//   bench_lote --benchmark_filter=UmBloco    us_por_execucao, batch and by hand
//   bench_lote --benchmark_filter=Varredura  runs_por_s of a constant's sweep, lanes or not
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

// A sweep of the Lorenz model's constant R (a block "R = ..."), 1,000 runs over 1,000 steps
// on one thread: in the vector lanes (1) and one run after another (0).
void BM_LorenzVarredura(benchmark::State& state) {
    ModeloDesempenho m = kiru::teste::lorenz();
    m.entrada.blocos = {{true, "R = 28"},
                        {true, "D4X = 10*(Y - X')"},
                        {true, "D4Y = X*(R - Z) - Y'"},
                        {true, "D4Z = X*Y - 8/3*Z'"}};
    const kiru::BaseLote base = baseDe(m, "10", ".01");
    kiru::PlanoLote p;
    p.rotulos = {"R"};
    kiru::AlvoAjuste a;
    a.tipo = kiru::AlvoAjuste::Tipo::Bloco;
    a.blocos = {1};
    p.alvos = {a};
    p.total = 1000;
    p.valores = [](long long n) {
        return std::vector<std::string>{std::to_string(20 + n / 100) + "." +
                                        std::to_string(n % 100)};
    };
    kiru::OpcoesLote o;
    o.faixas = state.range(0) == 1;
    for (auto _ : state) {
        const kiru::ResumoLote r =
            kiru::executaLote(base, p, o, {}, [](const std::string&, long long, long long) {});
        if (r.concluidas != 1000) state.SkipWithError("execuções faltando");
    }
    state.SetLabel(o.faixas ? "faixas" : "uma a uma");
    state.counters["runs_por_s"] =
        benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_UmBlocoLote(benchmark::State& state) {
    const kiru::BaseLote base = baseDe(kiru::teste::decaimento(), ".1", ".01");  // 10 steps
    const kiru::PlanoLote p = plano(10000);
    kiru::OpcoesLote o;
    o.faixas = state.range(0) == 1;
    state.SetLabel(o.faixas ? "faixas" : "uma a uma");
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
BENCHMARK(BM_LorenzVarredura)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UmBlocoLote)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UmBlocoAMao)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
