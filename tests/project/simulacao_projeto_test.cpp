/*
 * Runs whole simulations through `simulaProjeto` on a small project and reads the outcome back
 * from the models the run writes into. A good run fills the results table, lays out the segment
 * table and lifts the cover on saving; a failed one keeps the cover and the rows already written.
 * The last test separates edits, which mark the project as changed, from runs and selections,
 * which do not.
 */
#include "project/simulacao_projeto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace kiru {
namespace {

// Y = 2*X over 0 .. .2 by .1, results X and Y, as the windows would hold it.
void preparaProjeto(Projeto& p) {
    // Emptied first so that the restored block is number 1, the number the tests below use for it.
    p.fluxograma().esvazia();
    p.fluxograma().restauraBloco(true, 0, 0, "DOBRO", "Y = 2*X");
    p.condicoes().defineVitexto("X");
    p.condicoes().defineCelula(1, Condicoes::kColunaFim, ".2");
    p.condicoes().defineCelula(1, Condicoes::kColunaIntervalo, ".1");
    p.resultados().defineVariTexto("2");
    p.resultados().defineCabecalho(1, "X");
    p.resultados().defineCabecalho(2, "Y<G>");
}

TEST(SimulacaoProjeto, ACompletedRunFillsTheModelsAndMakesSavingAvailable) {
    Projeto p;
    preparaProjeto(p);
    int trechos = 0, resultados = 0;
    QObject::connect(&p.condicoes(), &Condicoes::formaMudou, [&] { ++trechos; });
    QObject::connect(&p.resultados(), &Resultados::formaMudou, [&] { ++resultados; });
    // The cover must be on before the run, or finding it off afterwards would prove nothing.
    ASSERT_TRUE(p.resultados().coberturaSalvar());

    const ResultadoSimulacao r = simulaProjeto(p);
    ASSERT_TRUE(r.ok()) << r.motivo;
    const TabelaTexto& t = p.resultados().resultplan();
    // One heading row plus the rows for X = 0, 0.1 and 0.2.
    ASSERT_EQ(t.linhas(), 4);
    EXPECT_EQ(t.celula(0, 0), "X");
    EXPECT_EQ(t.celula(3, 0), "0.2");
    // Column 0 holds the independent variable, so heading 2, Y, is column 2. The digits are twice
    // 0.2 as single precision holds it, 0.200000002980232, so a change of precision in the run
    // would show here.
    EXPECT_EQ(t.celula(3, 2), "0.400000005960464");
    EXPECT_EQ(p.condicoes().trechoplan().colunas(), 5);  // the run laid Y's column out
    EXPECT_EQ(p.condicoes().trechoplan().celula(0, 4), "Y");
    EXPECT_FALSE(p.resultados().coberturaSalvar());
    EXPECT_GE(trechos, 1);  // the windows are told to read their tables again
    EXPECT_GE(resultados, 1);
}

TEST(SimulacaoProjeto, AFailedRunKeepsTheSaveCoverAndTheRowsWritten) {
    Projeto p;
    preparaProjeto(p);
    p.condicoes().defineTreTexto("2");
    p.condicoes().defineCelula(2, Condicoes::kColunaFim, ".4");  // no interval
    const ResultadoSimulacao r = simulaProjeto(p);
    EXPECT_EQ(r.estado, ResultadoSimulacao::Estado::Falhou);
    EXPECT_EQ(r.mensagem, "Verifique se todos os dados estão corretos");
    EXPECT_NE(r.motivo.find("trecho 2"), std::string::npos) << r.motivo;
    // Segment 1 is complete and runs before segment 2 fails, so the heading and its three rows
    // remain.
    EXPECT_EQ(p.resultados().resultplan().linhas(), 4);
    EXPECT_TRUE(p.resultados().coberturaSalvar());
}

TEST(SimulacaoProjeto, AFractionalCountKeepsEveryCellOfEveryRow) {
    // 2.6 gives the table 4 columns (3.6 rounded) while the run shows the 2 variables within
    // the count: the column past them stays, empty, in every row and in the results file.
    Projeto p;
    preparaProjeto(p);
    p.resultados().defineVariTexto("2.6");
    ASSERT_EQ(p.resultados().resultplan().colunas(), 4);
    const ResultadoSimulacao r = simulaProjeto(p);
    ASSERT_TRUE(r.ok()) << r.motivo;
    const TabelaTexto& t = p.resultados().resultplan();
    ASSERT_EQ(t.linhas(), 4);
    for (int linha = 1; linha < t.linhas(); ++linha) {
        SCOPED_TRACE(linha);
        const std::string unidas = t.celulasUnidas(linha);
        // The joined text has a zero character between cells, so three of them mean four cells,
        // the empty last one included.
        EXPECT_EQ(std::count(unidas.begin(), unidas.end(), '\0'), 3);
        EXPECT_FALSE(t.celula(linha, 2).empty());
        EXPECT_EQ(t.celula(linha, 3), "");
    }
    EXPECT_EQ(t.celula(3, 0), "0.2");
    EXPECT_EQ(t.celula(3, 2), "0.400000005960464");
}

// Every edit the file keeps marks the project changed; what only shows it (the current
// block, a block made live, a run) does not.
TEST(SimulacaoProjeto, EditsMarkTheProjectChangedARunDoesNot) {
    Projeto p;
    EXPECT_FALSE(p.modificado()) << "created";
    preparaProjeto(p);
    EXPECT_TRUE(p.modificado());
    int avisos = 0;
    QObject::connect(&p, &Projeto::modificadoMudou, [&](bool) { ++avisos; });
    p.defineSemAlteracoes();
    // Clearing the flag changes it from true to false, which gives one signal. The count must
    // still be 1 after the run and the selections below.
    EXPECT_EQ(avisos, 1);

    const ResultadoSimulacao r = simulaProjeto(p);
    ASSERT_TRUE(r.ok()) << r.motivo;
    // Makes sure the run really wrote rows, so that the unchanged flag means something.
    EXPECT_GE(p.resultados().resultplan().linhas(), 3);
    p.fluxograma().defineBlocoAtual(0);
    p.fluxograma().tornaVivo(1);
    p.resultados().defineCelulaAtual(0, 2);
    EXPECT_FALSE(p.modificado());
    EXPECT_EQ(avisos, 1);

    struct Caso {
        const char* nome;
        std::function<void(Projeto&)> edita;
    };
    const Caso casos[] = {
        {"block made", [](Projeto& q) { q.fluxograma().criaBloco(); }},
        {"block moved", [](Projeto& q) { q.fluxograma().moveBloco(1, 40, 50); }},
        {"block deleted", [](Projeto& q) { q.fluxograma().ocultaBloco(1); }},
        {"link drawn",
         [](Projeto& q) {
             q.fluxograma().restauraBloco(true, 0, 200, "B", "Z=Y");
             // Restoring the second block may set the flag itself, so it is cleared again and only
             // the link can raise it.
             q.defineSemAlteracoes();
             q.fluxograma().criaLigacao(1, 2);
         }},
        {"segment cell",
         [](Projeto& q) { q.condicoes().defineCelula(1, Condicoes::kColunaFim, "1"); }},
        {"segment count", [](Projeto& q) { q.condicoes().defineTreTexto("2"); }},
        {"independent variable", [](Projeto& q) { q.condicoes().defineVitexto("T"); }},
        {"variable count", [](Projeto& q) { q.resultados().defineVariTexto("3"); }},
        {"heading", [](Projeto& q) { q.resultados().defineCabecalho(1, "W"); }},
        {"graph mark",
         [](Projeto& q) {
             // `duploClique` takes no position, so the column to mark has to be chosen first.
             q.resultados().cliqueTabela(1);
             q.resultados().duploClique();
         }},
    };
    for (const Caso& c : casos) {
        // Each case gets its own project with the flag cleared, so a change left by one cannot
        // hide that another failed to set it.
        Projeto q;
        preparaProjeto(q);
        q.defineSemAlteracoes();
        c.edita(q);
        EXPECT_TRUE(q.modificado()) << c.nome;
    }

    p.novo({});
    EXPECT_FALSE(p.modificado()) << "a new project";
}

}  // namespace
}  // namespace kiru
