/*
 * Checks simulations run in the background while parameters change. A test writes values into the
 * project with escreveParametros, hands a request made by pedidoDoProjeto to ExecutorParametros,
 * and gets a FimExecucao back through the signal `terminou`. That outcome arrives by the event
 * queue, so the events must be processed before it can be seen, and the project's table changes
 * when aplicaExecucao is called with it. The tests compare the table with kiru-sim's and with a
 * direct run, and check which outcomes come back when requests overlap.
 */
#include "explore/execucao_parametros.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "app/kiru_sim_processo.h"
#include "explore/decaimento_teste.h"
#include "explore/parametros.h"
#include "project/ajustes_projeto.h"
#include "project/arquivo_projeto.h"
#include "project/projeto.h"
#include "results/arquivo_resultados.h"

namespace kiru {
namespace {

using teste::leDecaimento;

// Takes a text such as "K" or "2:Fim" through the steps of a real row: the text is split into name
// and segment, put in a default row, then resolved against the project. A failing step marks the
// test as failed but does not stop it.
AlvoAjuste alvoDe(const Projeto& p, const char* texto) {
    LocalAjuste local;
    std::string erro;
    EXPECT_TRUE(leLocalAjuste(texto, local, erro));
    LinhaParametro l = linhaPadrao(local.nome, local.trecho, local.trechoDado, "");
    AlvoAjuste alvo;
    EXPECT_TRUE(resolveParametro(p, l, alvo, erro)) << erro;
    return alvo;
}

// The result table in the bytes gravaResultados writes, which can be compared directly with the
// output of kiru-sim.
QByteArray bytesDaTabela(const Projeto& p) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    EXPECT_TRUE(gravaResultados(p.resultados().resultplan(), b));
    return b.data();
}

// Collects what the executor hands back, waiting on the event loop.
struct Recebidos {
    explicit Recebidos(ExecutorParametros& e) {
        // The connection belongs to `contexto` and ends with it, so nothing is delivered to a
        // Recebidos that is gone.
        QObject::connect(&e, &ExecutorParametros::terminou, &contexto,
                         [this](std::shared_ptr<const FimExecucao> f) { fins.push_back(f); });
    }
    // `n` is the total since the object was made, not how many more to wait for: a test that has
    // one outcome asks for 2 to get the next. The result is false when the time runs out.
    bool espera(size_t n, int ms = 30000) {
        QElapsedTimer t;
        t.start();
        while (fins.size() < n && t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(1);
        }
        return fins.size() >= n;
    }
    QObject contexto;
    std::vector<std::shared_ptr<const FimExecucao>> fins;
};

TEST(ExecucaoParametros, TheTableIsWhatKiruSimGivesForTheSavedProject) {
    Projeto p;
    leDecaimento(p);
    escreveParametros(p, {{alvoDe(p, "K"), "0.8"}, {alvoDe(p, "2:Fim"), "3"}});
    ExecutorParametros executor;
    Recebidos recebidos(executor);
    executor.pede(pedidoDoProjeto(p, {{"K", "0.8"}}));
    ASSERT_TRUE(recebidos.espera(1));
    ASSERT_TRUE(recebidos.fins[0]->resultado.ok()) << recebidos.fins[0]->resultado.motivo;
    aplicaExecucao(p, *recebidos.fins[0]);
    EXPECT_FALSE(p.resultados().coberturaSalvar());
    // The request named K alone, so K alone is listed, although the end of segment 2 was written
    // as well.
    EXPECT_EQ(p.execucoesMantidas().ajustesAtuais(), (std::vector<AjusteExecucao>{{"K", "0.8"}}));

    QTemporaryDir dir;
    const QString prj = dir.filePath("salvo.PRJ");
    ASSERT_TRUE(gravaProjetoComAjustes(p, prj));
    const teste::Execucao sim = teste::rodaKiruSim({prj});
    ASSERT_EQ(sim.codigo, 0) << sim.textoErros().toStdString();
    EXPECT_EQ(bytesDaTabela(p), sim.saida);
    // Not the project's own results: the settings reached the run.
    Projeto original;
    leDecaimento(original);
    const QString prjOriginal = dir.filePath("original.PRJ");
    ASSERT_TRUE(gravaProjetoComAjustes(original, prjOriginal));
    EXPECT_NE(teste::rodaKiruSim({prjOriginal}).saida, sim.saida);
}

TEST(ExecucaoParametros, OnlyTheNewestRequestComesBack) {
    Projeto p;
    leDecaimento(p);
    const AlvoAjuste fim = alvoDe(p, "2:Fim");
    const AlvoAjuste k = alvoDe(p, "K");
    ExecutorParametros executor;
    Recebidos recebidos(executor);

    // A long run cancelled by the move after it.
    escreveParametros(p, {{fim, "50000"}, {k, "1"}});
    const long long longa = executor.pede(pedidoDoProjeto(p, {{"K", "1"}}));
    escreveParametros(p, {{fim, "2"}, {k, "3"}});
    const long long curta = executor.pede(pedidoDoProjeto(p, {{"K", "3"}}));
    EXPECT_GT(curta, longa);
    ASSERT_TRUE(recebidos.espera(1));
    // Waits for the work to end and then delivers what is still queued; the count of 1 below thus
    // also rules out a late outcome of the long run.
    executor.espera();
    QCoreApplication::processEvents();
    ASSERT_EQ(recebidos.fins.size(), 1u);
    EXPECT_EQ(recebidos.fins[0]->numero, curta);
    EXPECT_EQ(recebidos.fins[0]->ajustes[0].second, "3");
    EXPECT_FALSE(executor.ocupado());

    // A run that ended but whose outcome is still queued when a newer one is asked for.
    escreveParametros(p, {{k, "5"}});
    const long long pronta = executor.pede(pedidoDoProjeto(p, {{"K", "5"}}));
    executor.espera();  // ended; its outcome waits in the event queue
    escreveParametros(p, {{k, "7"}});
    const long long nova = executor.pede(pedidoDoProjeto(p, {{"K", "7"}}));
    EXPECT_TRUE(executor.ocupado());
    ASSERT_TRUE(recebidos.espera(2));
    executor.espera();
    QCoreApplication::processEvents();
    ASSERT_EQ(recebidos.fins.size(), 2u);
    EXPECT_NE(recebidos.fins[1]->numero, pronta);
    EXPECT_EQ(recebidos.fins[1]->numero, nova);

    // And the table it writes is that run's own.
    aplicaExecucao(p, *recebidos.fins[1]);
    Projeto direto;
    leDecaimento(direto);
    escreveParametros(direto, {{fim, "2"}, {k, "7"}});
    // The reference is a fresh project with the same two values, run directly in this thread on
    // copies of its tables.
    TabelaTexto trechos = direto.condicoes().trechoplan();
    TabelaTexto resultados = direto.resultados().resultplan();
    ASSERT_TRUE(executaSimulacao(direto.entradaSimulacao(), trechos, resultados).ok());
    ASSERT_EQ(p.resultados().resultplan().linhas(), resultados.linhas());
    for (int r = 0; r < resultados.linhas(); ++r)
        EXPECT_EQ(p.resultados().resultplan().celulasUnidas(r), resultados.celulasUnidas(r));
}

TEST(ExecucaoParametros, ARunIsLetFinishOnceTheScreenHasWaitedLongEnough) {
    Projeto p;
    leDecaimento(p);
    const AlvoAjuste fim = alvoDe(p, "2:Fim");
    ExecutorParametros executor;
    Recebidos recebidos(executor);
    escreveParametros(p, {{fim, "20000"}});
    const long long longa = executor.pede(pedidoDoProjeto(p, {{"2:Fim", "20000"}}));
    // No events are processed during this sleep, so the screen has been without a result for
    // longer than the limit when the next request is made. From then on the older run is no longer
    // cancelled.
    QThread::msleep(ExecutorParametros::kEsperaMaxima + 30);
    ASSERT_TRUE(executor.ocupado()) << "the long run ended before the next move";
    escreveParametros(p, {{fim, "3"}});
    const long long curta = executor.pede(pedidoDoProjeto(p, {{"2:Fim", "3"}}));
    ASSERT_TRUE(recebidos.espera(2));
    // Both shown, in their order: the newest last.
    EXPECT_EQ(recebidos.fins[0]->numero, longa);
    EXPECT_TRUE(recebidos.fins[0]->resultado.ok());
    EXPECT_EQ(recebidos.fins[1]->numero, curta);
    EXPECT_FALSE(executor.ocupado());
}

TEST(ExecucaoParametros, AFailedRunComesBackWithItsReasonAndItsRows) {
    Projeto p;
    leDecaimento(p);
    // An interval of 0 in segment 2 lets segment 1 run in full before the failure, so there are
    // rows to keep.
    escreveParametros(p, {{alvoDe(p, "2:Intervalo"), "0"}});
    // The write above is an edit; clearing its mark here lets the last check show that
    // aplicaExecucao does not set it again.
    p.defineSemAlteracoes();
    ExecutorParametros executor;
    Recebidos recebidos(executor);
    executor.pede(pedidoDoProjeto(p, {}));
    ASSERT_TRUE(recebidos.espera(1));
    const FimExecucao& f = *recebidos.fins[0];
    EXPECT_EQ(f.resultado.estado, ResultadoSimulacao::Estado::Falhou);
    EXPECT_FALSE(f.resultado.motivo.empty());
    aplicaExecucao(p, f);
    EXPECT_GT(p.resultados().resultplan().linhas(), 2);  // the first segment's rows stay
    EXPECT_FALSE(p.modificado());                        // a run is no edit
}

}  // namespace
}  // namespace kiru
