// The graph window over a million result rows (texts, or numbers as the run keeps them):
// building the graph from the table and drawing it, a pan step of a zoomed view drawn
// again, and the values readout under the pointer. The lines are thinned to the plot's pixel
// columns, so a draw costs about the same for any number of rows once the table is read.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_grafico_ui
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChart>
#include <QLineSeries>
#include <cmath>
#include <string>
#include <vector>

#include "engine/numero.h"
#include "project/projeto.h"
#include "results/dados_grafico.h"
#include "results/resultados.h"
#include "results/ui/grafic.h"
#include "results/ui/grafico_interacao.h"

namespace {

constexpr int kLinhas = 1'000'000;

// T, Y = sin T and Z = cos T as the run writes them, over a million rows.
kiru::Projeto& projetoGrande() {
    static kiru::Projeto* p = [] {
        auto* projeto = new kiru::Projeto;
        kiru::Resultados& r = projeto->resultados();
        r.defineVariTexto("2");
        r.defineCabecalhoIndependente("T");
        r.defineCabecalho(1, "Y<G>");
        r.defineCabecalho(2, "Z<G>");
        kiru::TabelaTexto& t = r.resultplanEditavel();
        t.defineLinhas(kLinhas + 1);
        std::vector<std::string> linha(3);
        for (int i = 1; i <= kLinhas; ++i) {
            const double x = i * 1e-4;
            linha[0] = kiru::numeroParaTexto(x);
            linha[1] = kiru::numeroParaTexto(std::sin(x));
            linha[2] = kiru::numeroParaTexto(std::cos(x * 3));
            t.defineLinha(i, linha);
        }
        r.avisaTabelaMudou();
        return projeto;
    }();
    return *p;
}

// The same rows kept as numbers, as the run keeps them.
kiru::Projeto& projetoGrandeDeNumeros() {
    static kiru::Projeto* p = [] {
        auto* projeto = new kiru::Projeto;
        kiru::Resultados& r = projeto->resultados();
        r.defineVariTexto("2");
        r.defineCabecalhoIndependente("T");
        r.defineCabecalho(1, "Y<G>");
        r.defineCabecalho(2, "Z<G>");
        kiru::TabelaTexto& t = r.resultplanEditavel();
        t.defineLinhas(kLinhas + 1);
        for (int i = 1; i <= kLinhas; ++i) {
            const double x = i * 1e-4;
            const double valores[] = {std::sin(x), std::cos(x * 3)};
            t.defineLinhaNumeros(i, static_cast<float>(x), valores);
        }
        r.avisaTabelaMudou();
        return projeto;
    }();
    return *p;
}

void pinta(Grafic& g) {
    g.grafico()->viewport()->repaint();
    QApplication::processEvents();
}

// From the table to the graph on screen: reading the cells, the chart and its first paint.
void BM_GraficoDeUmMilhaoDeLinhas(benchmark::State& state) {
    kiru::Projeto& projeto = state.range(0) ? projetoGrandeDeNumeros() : projetoGrande();
    Grafic g;
    g.resize(800, 600);
    g.show();
    QApplication::processEvents();
    qsizetype pontos = 0;
    for (auto _ : state) {
        kiru::DadosGrafico dados;
        kiru::montaDadosGrafico(projeto.resultados(), dados);
        g.desenha(dados, QStringLiteral("milhão"));
        pinta(g);
        pontos = qobject_cast<QLineSeries*>(g.chart()->series().value(0))->count();
    }
    state.counters["pontos_desenhados"] = double(pontos);
}
BENCHMARK(BM_GraficoDeUmMilhaoDeLinhas)
    ->ArgName("numeros")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Only the drawing: the data already read (what a redraw after a zoom costs at most).
void BM_DesenhaUmMilhaoDePontos(benchmark::State& state) {
    kiru::DadosGrafico dados;
    kiru::montaDadosGrafico(projetoGrande().resultados(), dados);
    Grafic g;
    g.resize(800, 600);
    g.show();
    QApplication::processEvents();
    for (auto _ : state) {
        g.desenha(dados, QStringLiteral("milhão"));
        pinta(g);
    }
}
BENCHMARK(BM_DesenhaUmMilhaoDePontos)->Unit(benchmark::kMillisecond)->Iterations(5);

// One step of a pan over the whole range (the view zoomed out: every row is visible) and
// over a view zoomed in 20 times, each drawn again.
void BM_DeslocaUmPasso(benchmark::State& state) {
    kiru::DadosGrafico dados;
    kiru::montaDadosGrafico(projetoGrande().resultados(), dados);
    Grafic g;
    g.resize(800, 600);
    g.show();
    QApplication::processEvents();
    g.desenha(dados, QStringLiteral("milhão"));
    pinta(g);
    auto* vista = static_cast<VistaGrafico*>(g.grafico());
    if (state.range(0) > 1) vista->zoom(double(state.range(0)), g.chart()->plotArea().center());
    int sentido = 1;
    for (auto _ : state) {
        vista->desloca(5 * sentido, 0);
        sentido = -sentido;
        pinta(g);
    }
}
BENCHMARK(BM_DeslocaUmPasso)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

// The readout at a pointer position: nearest row by binary search, the cells' texts.
void BM_LeituraSobOPonteiro(benchmark::State& state) {
    kiru::Projeto& projeto = projetoGrande();
    Grafic g;
    g.resize(800, 600);
    g.show();
    QApplication::processEvents();
    kiru::DadosGrafico dados;
    kiru::montaDadosGrafico(projeto.resultados(), dados);
    g.vincula(projeto, nullptr);
    g.desenha(dados, QStringLiteral("milhão"));
    pinta(g);
    const QRectF area = g.chart()->plotArea();
    int i = 0;
    for (auto _ : state) {
        g.mostraLeitura(
            QPointF(area.left() + 1 + (i++ % int(area.width() - 2)), area.center().y()));
        benchmark::DoNotOptimize(g.leitura());
    }
}
BENCHMARK(BM_LeituraSobOPonteiro)->Unit(benchmark::kMicrosecond);

// The picture for a paper: 300 dpi at the window's size, its lines thinned to its own pixels.
void BM_ImagemA300Dpi(benchmark::State& state) {
    kiru::DadosGrafico dados;
    kiru::montaDadosGrafico(projetoGrande().resultados(), dados);
    Grafic g;
    g.resize(800, 600);
    g.show();
    QApplication::processEvents();
    g.desenha(dados, QStringLiteral("milhão"));
    pinta(g);
    const QSize tamanho = g.grafico()->viewport()->size() * (300.0 / g.logicalDpiX());
    for (auto _ : state) benchmark::DoNotOptimize(g.imagem(tamanho));
    state.counters["largura"] = tamanho.width();
    // KIRU_SHOT=FILE.png keeps the screen's picture and the fine one, to look at.
    if (qEnvironmentVariableIsSet("KIRU_SHOT")) {
        g.grab().save(qEnvironmentVariable("KIRU_SHOT"));
        g.imagem(tamanho).save(qEnvironmentVariable("KIRU_SHOT") + ".300dpi.png");
    }
}
BENCHMARK(BM_ImagemA300Dpi)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
