// The results grid after a run of a million rows: the time from the table's new shape to
// the window painted again (the item model reads cells on demand; no item per cell), and
// a scroll to the end.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_grade_resultados_ui
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <string>
#include <vector>

#include "comum/ui/grade_texto.h"
#include "comum/ui/modelo_tabela.h"
#include "engine/numero.h"
#include "engine/simulacao.h"
#include "engine/tabela_texto.h"

namespace {

constexpr int kLinhas = 1'000'000;

void preenche(kiru::TabelaTexto& t) {
    t.defineColunas(4);
    t.defineLinhas(kLinhas + 2);
    std::vector<std::string> linha(4);
    for (int r = 1; r <= kLinhas + 1; ++r) {
        linha[0] = kiru::textoDeResultado(kiru::numeroParaTexto7(static_cast<float>(r) * .01f));
        for (int c = 1; c < 4; ++c) linha[c] = kiru::numeroParaTexto(r * 1.000001 / (c + 2));
        t.defineLinha(r, linha);
    }
}

void BM_MostraUmMilhaoDeLinhas(benchmark::State& state) {
    kiru::TabelaTexto tabela(2, 4);
    tabela.defineLinha(0, {"T", "X", "Y", "Z"});
    ModeloTabela modelo(tabela);
    GradeTexto grade;
    grade.defineModelo(&modelo);
    grade.resize(600, 400);
    grade.show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        tabela.defineLinhas(2);
        modelo.recarrega();
        QApplication::processEvents();
        preenche(tabela);
        state.ResumeTiming();
        modelo.recarrega();
        grade.repaint();
        QApplication::processEvents();
        grade.verticalScrollBar()->setValue(grade.verticalScrollBar()->maximum());
        grade.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_MostraUmMilhaoDeLinhas)->Unit(benchmark::kMillisecond)->Iterations(3);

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
