// The results window over a table of a million rows (3 columns): what the view costs after a
// run (the model reset) and per page scrolled (one synchronous paint of the grid's viewport
// at a new position). Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <memory>
#include <random>
#include <string>

#include "comum/ui/grade_texto.h"
#include "project/projeto.h"
#include "results/resultados.h"
#include "results/ui/dados.h"

namespace {

constexpr int kLinhas = 1'000'000;

struct Janela {
    kiru::Projeto projeto;
    std::unique_ptr<Dados> dados;
    GradeTexto* grade = nullptr;

    Janela() {
        dados = std::make_unique<Dados>(projeto);
        dados->resize(800, 900);
        dados->show();
        projeto.resultados().defineVariTexto("2");
        kiru::TabelaTexto& t = projeto.resultados().resultplanEditavel();
        t.defineLinhas(kLinhas + 1);
        for (int r = 1; r <= kLinhas; ++r)
            t.defineLinha(
                r, {std::to_string(r * 0.001), std::to_string(r * 2.5), std::to_string(-r * 1e-6)});
        projeto.resultados().avisaTabelaMudou();
        grade = dados->resultplan();
        QApplication::processEvents();
    }
};

Janela& janela() {
    static Janela j;
    return j;
}

void BM_RecarregaAposSimulacao(benchmark::State& estado) {
    Janela& j = janela();
    kiru::TabelaTexto& t = j.projeto.resultados().resultplanEditavel();
    for (auto _ : estado) {
        // A run cuts the table back and writes it again: the grid hears of it once.
        t.defineLinhas(2);
        j.projeto.resultados().avisaTabelaMudou();
        t.defineLinhas(kLinhas + 1);
        j.projeto.resultados().avisaTabelaMudou();
    }
}
BENCHMARK(BM_RecarregaAposSimulacao)->Unit(benchmark::kMillisecond);

void BM_RolaUmaPagina(benchmark::State& estado) {
    Janela& j = janela();
    QScrollBar* barra = j.grade->verticalScrollBar();
    std::mt19937 gerador(7);
    std::uniform_int_distribution<int> posicao(0, barra->maximum());
    for (auto _ : estado) {
        barra->setValue(posicao(gerador));
        j.grade->viewport()->repaint();
    }
    estado.counters["linhas_visiveis"] =
        double(j.grade->viewport()->height()) / j.grade->rowHeight(0);
}
BENCHMARK(BM_RolaUmaPagina)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
