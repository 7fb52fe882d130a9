/*
 * Checks how the project ties its parts together: the independent variable names a results
 * heading, `novo` resets everything, and the simulation input gathers the texts of all three
 * models.
 */
#include "project/projeto.h"

#include <gtest/gtest.h>

namespace kiru {
namespace {

TEST(Projeto, IndependentVariableNamesTheFirstResultsHeading) {
    Projeto p;
    EXPECT_EQ(p.nomeProjeto(), QStringLiteral("Projeto1"));
    EXPECT_EQ(p.resultados().resultplan().celula(0, 0), "V.Ind.");
    // Moves off column 0 first, so the later check shows that naming the variable brings the
    // current column back there.
    p.resultados().defineCelulaAtual(0, 1);
    p.condicoes().defineVitexto("t");
    EXPECT_EQ(p.resultados().resultplan().celula(0, 0), "t");
    EXPECT_EQ(p.resultados().colunaAtual(), 0);

    p.defineNomeProjeto(QStringLiteral("/tmp/a.PRJ"));
    p.fluxograma().criaBloco();
    // The name, the heading, the variable and the extra block must all go, leaving just the block
    // given here.
    p.novo({"B", "Y=1"});
    EXPECT_EQ(p.nomeProjeto(), QStringLiteral("Projeto1"));
    EXPECT_EQ(p.resultados().resultplan().celula(0, 0), "V.Ind.");
    EXPECT_EQ(p.condicoes().vitexto(), "");
    EXPECT_EQ(p.fluxograma().numBlocos(), 1);
    EXPECT_EQ(p.fluxograma().nomeMostrado(1), "B");
}

TEST(Projeto, SimulationInputTakesTheEquationCopiesAndFields) {
    Projeto p;
    p.novo({"A", "Y=2*X"});
    p.fluxograma().criaBloco({"B", "Z=Y+1"});
    p.fluxograma().criaLigacao(1, 2);
    p.condicoes().defineVitexto("X");
    p.resultados().defineVariTexto("2");
    const EntradaSimulacao e = p.entradaSimulacao();
    ASSERT_EQ(e.blocos.size(), 2u);
    EXPECT_EQ(e.blocos[0].equacao, "Y=2*X");
    EXPECT_EQ(e.blocos[1].equacao, "Z=Y+1");
    ASSERT_EQ(e.ligacoes.size(), 1u);
    EXPECT_EQ(e.ligacoes[0].para, 2);
    EXPECT_EQ(e.vitexto, "X");
    // Never set in this test: "1" is the segment count a new project starts with.
    EXPECT_EQ(e.treTexto, "1");
    EXPECT_EQ(e.variTexto, "2");
}

}  // namespace
}  // namespace kiru
