/*
 * Checks the store of past runs that a project keeps: what mantem() takes from the results, how
 * the runs are labelled and how many stay. simulaDecaimento() loads and simulates one project;
 * after that the tests vary only the settings passed to defineAjustesAtuais(), which must be
 * called before the mantem() it is meant for.
 */
#include "results/execucoes_mantidas.h"

#include <gtest/gtest.h>

#include <QFile>

#include "project/arquivo_projeto.h"
#include "project/projeto.h"
#include "project/simulacao_projeto.h"

namespace kiru {
namespace {

// K = 2, D4Y = -K*Y', R = Y*2; the result columns Y and R, both marked for the graph.
void simulaDecaimento(Projeto& p) {
    QFile f(QStringLiteral(KIRU_TEST_DATA "/lote/decaimento.PRJ"));
    // ASSERT macros return without a value, so this helper has to be void; a failure ends the
    // helper but not the calling test.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    p.novo();
    ASSERT_TRUE(leProjeto(p, QByteArrayView(f.readAll()), nullptr));
    p.resultados().defineCabecalho(1, "Y<G>");
    p.resultados().defineCabecalho(2, "R<G>");
    ASSERT_TRUE(simulaProjeto(p).ok());
}

TEST(ExecucoesMantidas, KeepsTheMarkedCurvesWithTheirSettings) {
    Projeto p;
    ExecucoesMantidas& m = p.execucoesMantidas();
    EXPECT_FALSE(m.mantem(p.resultados()));  // nothing run yet
    simulaDecaimento(p);
    m.defineAjustesAtuais({{"K", "2"}, {"2:Fim", "2"}});
    ASSERT_TRUE(m.mantem(p.resultados()));
    m.defineAjustesAtuais({{"K", "0.8"}, {"2:Fim", "2"}});
    ASSERT_TRUE(m.mantem(p.resultados()));
    ASSERT_EQ(m.quantidade(), 2);
    const ExecucaoMantida& e = m.execucao(0);
    ASSERT_EQ(e.curvas.size(), 2u);
    EXPECT_EQ(e.curvas[0].nome, "Y");
    EXPECT_EQ(e.curvas[1].nome, "R");
    EXPECT_EQ(e.curvas[1].indice, 1);
    // The heading row has no position, hence one fewer than the table's rows.
    EXPECT_EQ(e.posicoes->size(), size_t(p.resultados().resultplan().linhas() - 1));
    EXPECT_EQ(e.curvas[0].valores->size(), e.posicoes->size());
    // R is twice Y, so this shows that the two value lists were not swapped.
    EXPECT_EQ(e.curvas[1].valores->back(), 2 * e.curvas[0].valores->back());
    // Labelled by what differs between the kept runs.
    EXPECT_EQ(m.rotulo(0), "K = 2");
    EXPECT_EQ(m.rotulo(1), "K = 0.8");

    // Alone, a run shows all its settings; without settings, its number.
    m.limpa();
    EXPECT_EQ(m.quantidade(), 0);
    m.defineAjustesAtuais({{"K", "2"}, {"2:Fim", "2"}});
    m.mantem(p.resultados());
    EXPECT_EQ(m.rotulo(0), "K = 2, 2:Fim = 2");
    m.defineAjustesAtuais({});
    m.mantem(p.resultados());
    // Run numbers count from 1, so index 1 reads as 2.
    EXPECT_EQ(m.rotulo(1), "execução 2");
}

TEST(ExecucoesMantidas, TwentyAtMostTheOldestGoesFirst) {
    Projeto p;
    simulaDecaimento(p);
    ExecucoesMantidas& m = p.execucoesMantidas();
    int avisos = 0;
    QObject::connect(&m, &ExecucoesMantidas::mudou, [&] { ++avisos; });
    // With a maximum of 20 this keeps 23 runs; K = 1, 2 and 3 are pushed out, leaving K = 4 as the
    // oldest.
    for (int i = 1; i <= ExecucoesMantidas::kMaximo + 3; ++i) {
        m.defineAjustesAtuais({{"K", std::to_string(i)}});
        ASSERT_TRUE(m.mantem(p.resultados()));
    }
    EXPECT_EQ(m.quantidade(), ExecucoesMantidas::kMaximo);
    EXPECT_EQ(m.rotulo(0), "K = 4");
    EXPECT_EQ(m.rotulo(ExecucoesMantidas::kMaximo - 1), "K = 23");
    // One notice for each mantem(), even when it also drops the oldest run.
    EXPECT_EQ(avisos, ExecucoesMantidas::kMaximo + 3);
    p.novo();  // another project: nothing kept
    EXPECT_EQ(m.quantidade(), 0);
}

}  // namespace
}  // namespace kiru
