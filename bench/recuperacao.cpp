// Keeping unsaved work, on the window's thread every 30 s: a hundred blocks of short equations
// (about 3 KB, a large real project) and of long ones (about 1 MB, far more than a real
// project holds), written after an edit, and the write skipped when nothing changed since the
// last one. The argument is the equations' length.
//
//   build/bench/bench_recuperacao
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <string>

#include "project/projeto.h"
#include "project/recuperacao_projeto.h"

namespace {

void cemBlocos(kiru::Projeto& p, size_t tamanho) {
    std::string equacao = "Y=1";
    while (equacao.size() < tamanho) equacao += "+X*2";
    p.fluxograma().esvazia();
    for (int i = 1; i <= 100; ++i)
        p.fluxograma().restauraBloco(true, 20.0 * i, 20, "B" + std::to_string(i), equacao);
}

void BM_GravaAposEdicao(benchmark::State& state) {
    QTemporaryDir dir;
    kiru::Projeto p;
    cemBlocos(p, static_cast<size_t>(state.range(0)));
    kiru::RecuperacaoProjeto r(dir.filePath("recuperacao"));
    int passo = 0;
    for (auto _ : state) {
        p.fluxograma().moveBloco(1, 20, 20 + (++passo % 2));
        if (!r.grava(p)) state.SkipWithError("falhou");
    }
}
BENCHMARK(BM_GravaAposEdicao)->Arg(12)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_GravaSemMudanca(benchmark::State& state) {
    QTemporaryDir dir;
    kiru::Projeto p;
    cemBlocos(p, static_cast<size_t>(state.range(0)));
    kiru::RecuperacaoProjeto r(dir.filePath("recuperacao"));
    if (!r.grava(p)) state.SkipWithError("falhou");
    for (auto _ : state) benchmark::DoNotOptimize(r.grava(p));
}
BENCHMARK(BM_GravaSemMudanca)->Arg(12)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
