// The compiled evaluation held to the text path on millions of random expressions and values
// (the test suite runs a fixed-seed sample of the same generator). Every case must give the
// same result bit for bit, or the same fault with the same words, the same primed copies and
// the same state mark. Counters: "casos" compared, "diferentes" (must be 0), "traduzidos"
// (cases the compiled path took), "falhas" (cases where the text path raised a fault),
// "pedidos" (cases where the compiled path handed a possible fault to the text path),
// "funcoes" (cases whose expression calls one of the functions beside EXP).
//
//   build/bench/bench_diferencial
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "../tests/engine/gerador_expressoes.h"

namespace {

void BM_Diferencial(benchmark::State& state) {
    const uint64_t total = static_cast<uint64_t>(state.range(0)) * 1'000'000;
    const unsigned fios = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<uint64_t> casos{0}, diferentes{0}, traduzidos{0}, falhas{0}, pedidos{0}, funcoes{0};
    std::mutex saida;
    for (auto _ : state) {
        std::vector<std::thread> t;
        for (unsigned f = 0; f < fios; ++f) {
            t.emplace_back([&, f] {
                kiru::teste::GeradorExpressoes gerador(0x6469666572ull * (f + 1));
                uint64_t n = 0, d = 0, tr = 0, fa = 0, pe = 0, fu = 0;
                for (uint64_t i = f; i < total; i += fios) {
                    const kiru::NomesExecucao nomes = kiru::nomesDaExecucao(gerador.nomes());
                    const std::string expressao = gerador.expressao(nomes.nomes);
                    std::vector<double> valores;
                    for (size_t k = 0; k < nomes.nomes.size(); ++k)
                        valores.push_back(gerador.valor());
                    const int saidaBloco = static_cast<int>(gerador.sorteia(nomes.nomes.size()));
                    const bool envoltorio = gerador.sorteia(2) == 0;
                    const float h = gerador.intervalo();
                    kiru::MemoriaArredondamento memoria(nomes.nomes.size());
                    const kiru::teste::Comparacao c =
                        kiru::teste::compara(expressao, nomes, valores, saidaBloco, envoltorio, h,
                                             &memoria, gerador.valor());
                    ++n;
                    const std::string preparada = kiru::preparaExpressao(expressao);
                    fu += std::any_of(preparada.begin(), preparada.end(),
                                      [](char x) { return x >= 1 && x <= 8; });
                    tr += c.traduzido;
                    fa += c.falhaTexto;
                    pe += c.falhaCompilada;
                    if (!c.igual) {
                        ++d;
                        std::lock_guard<std::mutex> l(saida);
                        if (d <= 3) std::fprintf(stderr, "diferente: %s\n", c.descricao.c_str());
                    }
                }
                casos += n;
                diferentes += d;
                traduzidos += tr;
                falhas += fa;
                pedidos += pe;
                funcoes += fu;
            });
        }
        for (auto& x : t) x.join();
    }
    state.counters["casos"] = static_cast<double>(casos.load());
    state.counters["diferentes"] = static_cast<double>(diferentes.load());
    state.counters["traduzidos"] = static_cast<double>(traduzidos.load());
    state.counters["falhas"] = static_cast<double>(falhas.load());
    state.counters["pedidos"] = static_cast<double>(pedidos.load());
    state.counters["funcoes"] = static_cast<double>(funcoes.load());
    if (diferentes.load() != 0) state.SkipWithError("o caminho compilado difere do texto");
}
BENCHMARK(BM_Diferencial)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
