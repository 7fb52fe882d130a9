// The cost of one block evaluation on the text path and on the compiled path, both as whole
// runs of executaSimulacao (results table included), on a hand-written loop doing the
// same arithmetic with every result rounded to 15 digits by std::to_chars + std::from_chars,
// with no evaluator and no table, and on the compiled programs driven by a loop of the
// same stages as the run's but writing no table. Four models: a one-block decay, a three-block
// Lorenz system, a 40-block algebraic + fourth-order model and a 100-block chain; the three runs
// also take a forced oscillator (two fourth-order blocks, one SIN). A fourth-order
// block counts once although its expression is evaluated four times. The counter "ns_bloco" is the
// time per block evaluation; "ns_avaliacao" the time per evaluation of an expression (a
// fourth-order block's four stages count four). BM_CompiladoSistema is (b) on the coupled scheme,
// whose stages evaluate every block, the algebraic ones too, and these once more at the row.
//
//   build/bench/bench_caminhos --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "../tests/engine/modelos_desempenho.h"
#include "engine/avaliador.h"
#include "engine/compilado.h"
#include "engine/numero.h"
#include "engine/numero_rapido.h"
#include "engine/simulacao.h"

namespace {

using kiru::teste::ModeloDesempenho;

ModeloDesempenho modelo(int i) {
    switch (i) {
        case 0:
            return kiru::teste::decaimento();
        case 1:
            return kiru::teste::lorenz();
        case 2:
            return kiru::teste::misto40();
        case 4:
            return kiru::teste::oscilador();
        default:
            return kiru::teste::cadeia100();
    }
}

// Evaluations of an expression per step: one per algebraic block, one per stage of the others.
// The coupled scheme evaluates every block at every stage and the algebraic blocks once more.
int avaliacoesPorPasso(const ModeloDesempenho& m, kiru::Metodo metodo = kiru::Metodo::Classico) {
    int n = 0, algebricos = 0, estagios = 0;
    for (const kiru::BlocoSimulado& b : m.entrada.blocos) {
        const kiru::SaidaBloco s = kiru::saidaDoBloco(b.equacao);
        const int e = s.tipo == kiru::SaidaBloco::Tipo::RungeKutta4 ? 4
                      : s.tipo == kiru::SaidaBloco::Tipo::Kutta3    ? 3
                                                                    : 1;
        n += e;
        algebricos += e == 1;
        estagios = std::max(estagios, e);
    }
    if (metodo == kiru::Metodo::Classico || estagios == 1) return n;
    return static_cast<int>(m.entrada.blocos.size()) * estagios + algebricos;
}

void contadores(benchmark::State& state, const ModeloDesempenho& m, int passos,
                kiru::Metodo metodo = kiru::Metodo::Classico) {
    state.SetLabel(m.nome);
    state.counters["ns_bloco"] = benchmark::Counter(
        static_cast<double>(m.blocos) * passos * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["ns_avaliacao"] = benchmark::Counter(
        static_cast<double>(avaliacoesPorPasso(m, metodo)) * passos * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Steps per run: the text path gets fewer so a run stays short.
int passos(bool texto, int i) {
    if (i == 3) return texto ? 1000 : 10000;
    return texto ? 2000 : 20000;
}

std::string fimDe(int n) {
    return std::to_string(n / 100);  // interval .01
}

void corre(benchmark::State& state, bool texto, kiru::Metodo metodo = kiru::Metodo::Classico) {
    const int i = static_cast<int>(state.range(0));
    const ModeloDesempenho m = modelo(i);
    const int n = passos(texto, i);
    kiru::EntradaSimulacao e = kiru::teste::entradaDe(m, texto);
    e.metodo = metodo;
    for (auto _ : state) {
        state.PauseTiming();
        kiru::teste::TabelasDesempenho t = kiru::teste::tabelas(m, fimDe(n));
        state.ResumeTiming();
        const kiru::ResultadoSimulacao r = kiru::executaSimulacao(e, t.trechoplan, t.resultplan);
        if (!r.ok() || t.resultplan.linhas() != n + 2) state.SkipWithError(r.motivo.c_str());
        benchmark::DoNotOptimize(t.resultplan);
    }
    contadores(state, m, n, metodo);
}

void BM_Texto(benchmark::State& state) {
    corre(state, true);
}
void BM_Compilado(benchmark::State& state) {
    corre(state, false);
}
// The coupled scheme on the compiled path: its ns_avaliacao is the one to set beside
// BM_Compilado's (its stages evaluate the algebraic blocks too).
void BM_CompiladoSistema(benchmark::State& state) {
    corre(state, false, kiru::Metodo::Sistema);
}

// The run's own stages over the compiled programs, without the results table.
struct BlocoCompilado {
    kiru::SaidaBloco::Tipo tipo;
    int saida;
    kiru::ExpressaoCompilada programa;
    bool estado = false;
    kiru::ContextoCompilado contexto;
};

double semTabela(const ModeloDesempenho& m, int n) {
    const kiru::EntradaSimulacao e = kiru::teste::entradaDe(m, false);
    const kiru::AnaliseFluxograma a = kiru::analisaFluxograma(e.blocos, e.ligacoes, "T");
    const kiru::NomesExecucao nomes = kiru::nomesDaExecucao(a.listaVariaveis);
    std::vector<BlocoCompilado> blocos;
    for (int slot : a.ordemBlocos) {
        const std::string& eq = e.blocos[slot - 1].equacao;
        const kiru::SaidaBloco s = kiru::saidaDoBloco(eq);
        const int saida = static_cast<int>(
            std::find(nomes.nomes.begin(), nomes.nomes.end(), s.nome) - nomes.nomes.begin());
        blocos.push_back({s.tipo, saida,
                          kiru::ExpressaoCompilada::compila(
                              kiru::preparaExpressao(kiru::divideEquacao(eq).expressao),
                              s.tipo != kiru::SaidaBloco::Tipo::Algebrico, nomes, saida)});
        if (!blocos.back().programa.valida()) return -1;
    }
    std::vector<double> v(nomes.nomes.size(), 0.0);
    for (const auto& [nome, valor] : m.iniciais)
        v[std::find(nomes.nomes.begin(), nomes.nomes.end(), nome) - nomes.nomes.begin()] =
            kiru::textoParaNumero(valor);
    kiru::MemoriaArredondamento memoria(v.size());
    const float h = .01f;
    float x = 0;
    for (int passo = 0; passo < n; ++passo) {
        x += h;
        v[0] = x;
        for (BlocoCompilado& b : blocos) {
            double& y = v[b.saida];
            auto k = [&]() {
                double r = 0;
                if (!b.programa.avalia(b.contexto, v, h, r, b.estado, &memoria)) std::abort();
                return r;
            };
            if (b.tipo == kiru::SaidaBloco::Tipo::Algebrico) {
                y = k();
                // As the run does: the output is already its 15-digit value.
                if (b.programa.resultadoArredondado() && (y == 0 || std::isnormal(y))) {
                    memoria.entrada[b.saida] = y;
                    memoria.saida[b.saida] = y == 0 ? 0.0 : y;
                }
                continue;
            }
            const double y0 = y;
            const double k1 = k();
            if (b.estado) y = y0 + k1 / 2;
            const double k2 = k();
            if (b.estado) y = y0 + k2 / 2;
            const double k3 = k();
            if (b.estado) y = y0 + k3;
            const double k4 = k();
            y = y0 + (k1 + 2 * (k2 + k3) + k4) / 6;
        }
    }
    return v[1];
}

void BM_CompiladoSemTabela(benchmark::State& state) {
    const int i = static_cast<int>(state.range(0));
    const ModeloDesempenho m = modelo(i);
    const int n = passos(false, i);
    for (auto _ : state) benchmark::DoNotOptimize(semTabela(m, n));
    contadores(state, m, n);
}

// A sweep of the Lorenz model over its constant R (kFaixas runs of 28, 28.5, ...) on the
// run's stages without the results table: the runs one after another (faixas 0) or in lanes
// (1). "ns_execucao_passo" is the time per step of one run: the lanes' throughput beside the
// single runs'.
double lorenzVarrido(bool emFaixas, int n) {
    const kiru::NomesExecucao nomes =
        kiru::nomesDaExecucao({"T", "X", "Y", "Z", "R", "X'", "Y'", "Z'"});
    const char* const equacoes[] = {"10*(Y - X')", "X*(R - Z) - Y'", "X*Y - 8/3*Z'"};
    std::vector<kiru::ExpressaoCompilada> programas;
    for (int b = 0; b < 3; ++b)
        programas.push_back(kiru::ExpressaoCompilada::compila(kiru::preparaExpressao(equacoes[b]),
                                                              true, nomes, b + 1));
    const float h = .01f;
    std::vector<double> v[kiru::kFaixas];
    for (int i = 0; i < kiru::kFaixas; ++i) v[i] = {0, 1, 1, 1, 28 + .5 * i, 0, 0, 0};
    double soma = 0;
    if (!emFaixas) {
        for (int i = 0; i < kiru::kFaixas; ++i) {
            kiru::MemoriaArredondamento memoria(v[i].size());
            kiru::ContextoCompilado contextos[3];
            bool estado[3] = {};
            float x = 0;
            for (int passo = 0; passo < n; ++passo) {
                x += h;
                v[i][0] = x;
                for (int b = 0; b < 3; ++b) {
                    double& y = v[i][b + 1];
                    auto k = [&]() {
                        double r = 0;
                        if (!programas[b].avalia(contextos[b], v[i], h, r, estado[b], &memoria))
                            std::abort();
                        return r;
                    };
                    const double y0 = y;
                    const double k1 = k();
                    y = y0 + k1 / 2;
                    const double k2 = k();
                    y = y0 + k2 / 2;
                    const double k3 = k();
                    y = y0 + k3;
                    const double k4 = k();
                    y = y0 + (k1 + 2 * (k2 + k3) + k4) / 6;
                }
            }
            soma += v[i][1];
        }
        return soma;
    }
    kiru::ContextoFaixas contextos[3];
    std::vector<double>* valores[kiru::kFaixas];
    kiru::MemoriaArredondamento* memorias[kiru::kFaixas] = {};
    for (int i = 0; i < kiru::kFaixas; ++i) valores[i] = &v[i];
    bool estado[kiru::kFaixas] = {};
    float x = 0;
    for (int passo = 0; passo < n; ++passo) {
        x += h;
        for (int i = 0; i < kiru::kFaixas; ++i) v[i][0] = x;
        for (int b = 0; b < 3; ++b) {
            double k[4][kiru::kFaixas], y0[kiru::kFaixas];
            for (int i = 0; i < kiru::kFaixas; ++i) y0[i] = v[i][b + 1];
            for (int e = 0; e < 4; ++e) {
                if (programas[b].avaliaFaixas(contextos[b], valores, h, k[e], estado, memorias) !=
                    (1u << kiru::kFaixas) - 1)
                    std::abort();
                for (int i = 0; i < kiru::kFaixas; ++i)
                    v[i][b + 1] = e == 3 ? y0[i] + (k[0][i] + 2 * (k[1][i] + k[2][i]) + k[3][i]) / 6
                                  : e == 2 ? y0[i] + k[e][i]
                                           : y0[i] + k[e][i] / 2;
            }
        }
    }
    for (int i = 0; i < kiru::kFaixas; ++i) soma += v[i][1];
    return soma;
}

void BM_LorenzVarrido(benchmark::State& state) {
    const bool emFaixas = state.range(0) == 1;
    const int n = 20000;
    double soma = 0;
    for (auto _ : state) benchmark::DoNotOptimize(soma = lorenzVarrido(emFaixas, n));
    // Both ways give the same runs.
    if (soma != lorenzVarrido(!emFaixas, n)) state.SkipWithError("as faixas diferem");
    state.SetLabel(emFaixas ? "faixas" : "uma a uma");
    state.counters["ns_execucao_passo"] = benchmark::Counter(
        static_cast<double>(kiru::kFaixas) * n * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same operations in plain C++, each result rounded through its 15-digit text, or with
// plain doubles: the machine's own cost of the models.
struct PorTexto {
    static double r(double v) { return kiru::arredonda15PorTexto(v); }
};
struct Duplo {
    static double r(double v) { return v; }
};

template <class R>
struct Laco {
    static double r(double v) { return R::r(v); }

    float x = 0;
    float h = 0.01f;
    double hv = 0;  // h as its 7-digit text reads

    Laco() { hv = kiru::textoParaNumero(kiru::numeroParaTexto7(h)); }

    // One fourth-order step of y with k(y) = h * f(y).
    template <typename F>
    double rk4(double y, F f) {
        const double k1 = r(hv * f(y));
        const double k2 = r(hv * f(y + k1 / 2));
        const double k3 = r(hv * f(y + k2 / 2));
        const double k4 = r(hv * f(y + k3));
        return y + (k1 + 2 * (k2 + k3) + k4) / 6;
    }
};

template <class R>
double laco(int i, int n) {
    constexpr auto r = [](double v) { return R::r(v); };
    Laco<R> l;
    double soma = 0;
    if (i == 0) {
        double y = 1;
        for (int s = 0; s < n; ++s) {
            l.x += l.h;
            y = l.rk4(y, [&](double yy) { return r(-.5 * yy); });
        }
        soma = y;
    } else if (i == 1) {
        double X = 1, Y = 1, Z = 1;
        for (int s = 0; s < n; ++s) {
            l.x += l.h;
            X = l.rk4(X, [&](double xx) { return r(10 * r(Y - xx)); });
            Y = l.rk4(Y, [&](double yy) { return r(r(X * r(28 - Z)) - yy); });
            Z = l.rk4(Z, [&](double zz) { return r(r(X * Y) - r(r(8.0 / 3) * zz)); });
        }
        soma = X + Y + Z;
    } else {
        const int algebricos = i == 2 ? 30 : 99;
        double A[100] = {};
        double Y[11] = {};
        for (int s = 0; s < n; ++s) {
            l.x += l.h;
            const double T = l.x;
            A[1] = r(r(2 * T) + 1);
            for (int k = 2; k <= algebricos; ++k) {
                const double a = A[k - 1];
                A[k] = r(r(r(a * .5) + r(std::pow(T, 2))) - r(a / 3));
            }
            if (i == 2) {
                for (int k = 1; k <= 10; ++k) {
                    const double a = A[3 * k];
                    Y[k] = l.rk4(Y[k], [&](double yy) { return r(r(-yy * .3) + r(a / 100)); });
                }
            } else {
                const double a = A[99];
                A[1] = r(r(r(a * .5) + r(std::pow(T, 2))) - r(a / 3));
            }
        }
        soma = A[1] + Y[1];
    }
    return soma;
}

void BM_LacoToChars(benchmark::State& state) {
    const int i = static_cast<int>(state.range(0));
    const ModeloDesempenho m = modelo(i);
    const int n = passos(false, i);
    for (auto _ : state) benchmark::DoNotOptimize(laco<PorTexto>(i, n));
    contadores(state, m, n);
}

void BM_LacoDuplo(benchmark::State& state) {
    const int i = static_cast<int>(state.range(0));
    const ModeloDesempenho m = modelo(i);
    const int n = passos(false, i);
    for (auto _ : state) benchmark::DoNotOptimize(laco<Duplo>(i, n));
    contadores(state, m, n);
}

// The 100-block chain over 10,000 steps as one whole run, beside the loop's.
void BM_Cadeia100x10000(benchmark::State& state) {
    const int caminho = static_cast<int>(state.range(0));  // 0 text, 1 compiled, 2 loop
    const ModeloDesempenho m = kiru::teste::cadeia100();
    const kiru::EntradaSimulacao e = kiru::teste::entradaDe(m, caminho == 0);
    for (auto _ : state) {
        if (caminho == 2) {
            benchmark::DoNotOptimize(laco<PorTexto>(3, 10000));
            continue;
        }
        state.PauseTiming();
        kiru::teste::TabelasDesempenho t = kiru::teste::tabelas(m, "100");
        state.ResumeTiming();
        const kiru::ResultadoSimulacao r = kiru::executaSimulacao(e, t.trechoplan, t.resultplan);
        if (!r.ok() || t.resultplan.linhas() != 10002) state.SkipWithError(r.motivo.c_str());
    }
    state.SetLabel(caminho == 0 ? "texto" : caminho == 1 ? "compilado" : "laco to_chars");
}

}  // namespace

BENCHMARK(BM_Texto)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compilado)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompiladoSistema)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompiladoSemTabela)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LacoToChars)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LacoDuplo)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LorenzVarrido)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cadeia100x10000)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
