/*
 * Checks how the result table becomes curves: what the graph button does for a given table, which
 * columns are drawn, and which cell texts count as numbers. Apart from the number test, each
 * starts from the table that preenche() builds and then changes headings, column count or cells.
 * The <G> mark in a heading is what selects a column.
 */
#include "results/dados_grafico.h"

#include <gtest/gtest.h>

#include "results/resultados.h"

namespace kiru {
namespace {

// Headings X, Y<G>, Z, W<G>abc and `linhas` result rows: x = r / 2, y = r, w = -r.
void preenche(Resultados& r, int linhas) {
    // The count gives the table its four columns, 0 to 3, so the headings below have a place to
    // go.
    r.defineVariTexto("3");
    r.defineCabecalhoIndependente("X");
    r.defineCabecalho(1, "Y<G>");
    r.defineCabecalho(2, "Z");
    r.defineCabecalho(3, "W<G>abc");
    TabelaTexto& t = r.resultplanEditavel();
    // One row more than the results, since row 0 holds the headings.
    t.defineLinhas(linhas + 1);
    for (int i = 1; i <= linhas; ++i)
        t.defineLinha(i, {std::to_string(i / 2.0), std::to_string(i), "7", std::to_string(-i)});
}

TEST(DadosGrafico, CommandByButtonAndRows) {
    struct Caso {
        int resultados, botao;
        ComandoGrafico esperado;
    };
    // One result makes a table of two rows, the size of a fresh one, so it too counts as not
    // simulated. Three results are the fewest that draw. A button other than 0 does nothing, but
    // the not-simulated check comes first, as {1, 1} shows.
    for (const Caso& c :
         {Caso{0, 0, ComandoGrafico::NaoSimulado}, Caso{1, 0, ComandoGrafico::NaoSimulado},
          Caso{1, 1, ComandoGrafico::NaoSimulado}, Caso{2, 0, ComandoGrafico::Nada},
          Caso{3, 0, ComandoGrafico::Desenha}, Caso{3, 1, ComandoGrafico::Nada},
          Caso{10, 1, ComandoGrafico::Nada}}) {
        Resultados r;
        preenche(r, c.resultados);
        if (c.resultados == 0) r.resultplanEditavel().defineLinhas(2);  // the fresh table
        EXPECT_EQ(comandoGrafico(r, c.botao), c.esperado) << c.resultados << " " << c.botao;
    }
}

TEST(DadosGrafico, MarkedColumnsInOrder) {
    Resultados r;
    preenche(r, 10);
    DadosGrafico d;
    ASSERT_TRUE(montaDadosGrafico(r, d));
    EXPECT_EQ(d.tituloEixoX, "X");
    ASSERT_EQ(d.series.size(), 2u);
    EXPECT_EQ(d.series[0].nome, "Y");
    EXPECT_EQ(d.series[1].nome, "W");
    ASSERT_EQ(d.posicoes.size(), 10u);
    for (size_t s = 0; s < 2; ++s) ASSERT_EQ(d.series[s].valores.size(), 10u);
    // Index 9 is table row 10, whose position is 10 / 2 = 5.
    EXPECT_DOUBLE_EQ(d.posicoes[9], 5.0);
    EXPECT_DOUBLE_EQ(d.series[0].valores[3], 4.0);
    EXPECT_DOUBLE_EQ(d.series[1].valores[3], -4.0);
}

TEST(DadosGrafico, OnlyColumnsUpToTheCountAndNotColumnZero) {
    Resultados r;
    preenche(r, 4);
    r.defineCabecalhoIndependente("X<G>");
    r.defineVariTexto("2");  // drops W<G>abc
    DadosGrafico d;
    ASSERT_TRUE(montaDadosGrafico(r, d));
    ASSERT_EQ(d.series.size(), 1u);
    EXPECT_EQ(d.series[0].nome, "Y");
    EXPECT_EQ(d.tituloEixoX, "X<G>");

    r.defineCabecalho(1, "Y");  // only column 0 is marked now: nothing to draw
    EXPECT_FALSE(montaDadosGrafico(r, d));
}

TEST(DadosGrafico, CellThatIsNotANumberFails) {
    // Cell (4, 3) lies under the marked W<G>abc, and one bad cell there refuses the whole graph.
    // 1e39 fails because the largest single-precision number is about 3.4e38.
    for (const char* ruim : {"", "abc", "1,5", "1.5x", "1e39", "nan", "--1"}) {
        Resultados r;
        preenche(r, 5);
        r.resultplanEditavel().defineCelula(4, 3, ruim);
        DadosGrafico d;
        EXPECT_FALSE(montaDadosGrafico(r, d)) << ruim;
    }
    // An unmarked column may hold anything; column 0 may not.
    Resultados r;
    preenche(r, 5);
    r.resultplanEditavel().defineCelula(2, 2, "texto");
    DadosGrafico d;
    EXPECT_TRUE(montaDadosGrafico(r, d));
    r.resultplanEditavel().defineCelula(2, 0, "");
    EXPECT_FALSE(montaDadosGrafico(r, d));
}

TEST(DadosGrafico, SinglePrecisionNumbers) {
    struct Caso {
        const char* texto;
        float valor;
    };
    for (const Caso& c :
         {Caso{"0", 0}, Caso{".5", 0.5f}, Caso{"-.25", -0.25f}, Caso{" 12 ", 12}, Caso{"+3", 3},
          Caso{"1E+20", 1e20f}, Caso{"1.5E-07", 1.5e-7f}, Caso{"0.100000001490116", 0.1f}}) {
        // No case expects -99, so a call that returns true without storing a value is noticed.
        float v = -99;
        ASSERT_TRUE(numeroSimples(c.texto, v)) << c.texto;
        EXPECT_FLOAT_EQ(v, c.valor) << c.texto;
    }
}

}  // namespace
}  // namespace kiru
