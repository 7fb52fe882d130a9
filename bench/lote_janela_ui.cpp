// The batch window's path on the Lorenz model: 1,000 runs over 2,000 steps (a sweep of X's
// start value) started with "Executar", once on one thread and once on every core, and how
// long the window's event loop waits meanwhile (a 5 ms timer's lateness, measured until the
// last run's progress arrives; the drawing that follows is timed apart).
//   bench_lote_janela_ui [RUNS]      prints seconds, speed-up, latency (max, 99th percentile)
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "comum/nucleos.h"
#include "engine/lote.h"
#include "explore/ui/execucoes_lote.h"
#include "project/arquivo_projeto.h"
#include "project/projeto.h"

namespace {

struct Medida {
    double segundos = 0;      // "Executar" to the last run's progress
    double desenho = 0;       // from there to the window showing the results
    double atrasoMaximo = 0;  // ms
    double atraso99 = 0;
    long long concluidas = 0;
};

Medida mede(kiru::Projeto& projeto, int tarefas, long long execucoes) {
    ExecucoesLote janela(projeto, {});
    janela.defineTarefas(tarefas);
    janela.show();
    janela.findChild<QComboBox*>(QStringLiteral("nome1"))->setCurrentText(QStringLiteral("X"));
    janela.findChild<QLineEdit*>(QStringLiteral("de1"))->setText(QStringLiteral("1"));
    janela.findChild<QLineEdit*>(QStringLiteral("ate1"))->setText(QStringLiteral("2"));
    janela.findChild<QLineEdit*>(QStringLiteral("quantidade1"))
        ->setText(QString::number(execucoes));
    auto* barra = janela.findChild<QProgressBar*>(QStringLiteral("progresso"));

    Medida m;
    std::vector<double> atrasos;
    QElapsedTimer relogio, sonda;
    QTimer tique;
    tique.setTimerType(Qt::PreciseTimer);
    tique.setInterval(5);
    bool medindo = true;
    QObject::connect(&tique, &QTimer::timeout, [&] {
        if (!medindo) return;
        atrasos.push_back(std::max(0.0, sonda.nsecsElapsed() / 1e6 - 5.0));
        sonda.restart();
    });
    QObject::connect(barra, &QProgressBar::valueChanged, [&](int v) {
        if (!medindo || v < barra->maximum()) return;
        medindo = false;
        m.segundos = relogio.nsecsElapsed() / 1e9;
    });
    QEventLoop laco;
    QObject::connect(&janela, &ExecucoesLote::loteTerminado, &laco, &QEventLoop::quit);
    relogio.start();
    sonda.start();
    tique.start();
    janela.executa();
    laco.exec();
    if (medindo) m.segundos = relogio.nsecsElapsed() / 1e9;
    m.desenho = relogio.nsecsElapsed() / 1e9 - m.segundos;
    tique.stop();
    std::sort(atrasos.begin(), atrasos.end());
    if (!atrasos.empty()) {
        m.atrasoMaximo = atrasos.back();
        m.atraso99 = atrasos[std::min(atrasos.size() - 1, atrasos.size() * 99 / 100)];
    }
    if (janela.resultado()) m.concluidas = janela.resultado()->resumo.concluidas;
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const long long execucoes = argc > 1 ? std::max(1LL, std::atoll(argv[1])) : 1000;
    kiru::Projeto projeto;
    projeto.novo();
    const kiru::ResultadoArquivo lido =
        kiru::leProjeto(projeto, QStringLiteral(KIRU_TEST_DATA "/lote/lorenz.PRJ"), nullptr);
    if (!lido) {
        std::fprintf(stderr, "lorenz.PRJ: %s\n", qPrintable(lido.motivo));
        return 2;
    }
    const int nucleos = kiru::nucleosDisponiveis();
    const Medida um = mede(projeto, 1, execucoes);
    const Medida todos = mede(projeto, nucleos, execucoes);
    std::printf("%lld execuções do Lorenz, 2000 passos\n", execucoes);
    for (const auto& [nome, m] : {std::pair{"1 núcleo", um}, std::pair{"todos", todos}})
        std::printf(
            "%-9s %8.3f s  (%lld concluídas)  desenho %6.3f s  atraso do laço: máx %6.1f ms, "
            "p99 %6.1f ms\n",
            nome, m.segundos, m.concluidas, m.desenho, m.atrasoMaximo, m.atraso99);
    const double ganho = todos.segundos > 0 ? um.segundos / todos.segundos : 0;
    std::printf("núcleos %d: %.2f vezes mais rápido (meta %.1f)\n", nucleos, ganho, 0.8 * nucleos);
    return 0;
}
