/*
 * Checks the explanations given for single cells of a result table: the value reported, the
 * Portuguese text showing how it came about, and the reason given when there is no such cell. A
 * small project is turned into an input and two tables. The explainer is called on tables that
 * were never run, while a separate run on copies supplies the cells to compare with. Other checks
 * look for fragments of the text whose numbers can be worked out by hand.
 */
#include "engine/explicacao.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/projeto_teste.h"

namespace kiru {
namespace {

using teste::Projeto;
using ::testing::HasSubstr;

// The order of the members matters: `e` is initialised from `p`, so `p` must stay declared before
// it. `e` is read again at each call, so a test may change its method after construction, and must
// do so before calling `roda` or `explica`.
struct Caso {
    Projeto p;
    EntradaSimulacao e;
    TabelaTexto trechoplan, resultplan;
    explicit Caso(Projeto projeto) : p(std::move(projeto)), e(p.entrada()) {
        trechoplan = p.trechoplan(e);
        resultplan = p.resultplan();
    }
    Explicacao explica(long long linha, const std::string& coluna) const {
        return explicaCelula(e, trechoplan, resultplan, linha, coluna);
    }
    // The table the run itself writes.
    TabelaTexto roda() const {
        // The run writes into copies, so `explica` still receives the table as it was before any
        // run and cannot simply read the answer from it.
        TabelaTexto t = trechoplan, r = resultplan;
        EXPECT_TRUE(executaSimulacao(e, t, r).ok());
        return r;
    }
};

TEST(Explicacao, EveryValueIsTheTablesTextOnEachKindOfBlock) {
    Projeto p;
    p.equacoes = {"D4Y = -Y'", "D3Z = -Z'", "W = 2*Y + X"};
    p.ligacoes = {{1, 3}};
    p.trechos = {{".5", ".1", {{"Y", "1"}, {"Z", "1"}}}, {"1", ".1", {{"Y", "2"}}}};
    p.titulos = {"Y<G>", "Z", "W"};
    const Caso c(p);
    const TabelaTexto tabela = c.roda();
    // Row 0 has the titles, row 1 the starting values, rows 2 to 6 the five steps up to .5 and
    // rows 7 to 11 the five up to 1.
    ASSERT_EQ(tabela.linhas(), 12);
    for (int linha = 1; linha < tabela.linhas(); ++linha)
        for (int coluna = 0; coluna <= 3; ++coluna) {
            SCOPED_TRACE("row " + std::to_string(linha) + ", column " + std::to_string(coluna));
            // Columns are asked for by number here, 0 being X; the other tests use a variable's
            // name or a title.
            const Explicacao x = c.explica(linha, std::to_string(coluna));
            ASSERT_TRUE(x.ok) << x.motivo;
            EXPECT_EQ(x.valor, tabela.celula(linha, coluna));
        }
}

TEST(Explicacao, ShowsTheTextsTheEvaluatorReceivedAndTheCombination) {
    Projeto p;
    p.equacoes = {"D4Y = -Y'", "W = 2*Y + X"};
    p.ligacoes = {{1, 2}};
    p.trechos = {{".5", ".1", {{"Y", "1"}}}, {"1", ".1", {{"Y", "2"}}}};
    p.titulos = {"Y<G>", "W"};
    const Caso c(p);

    const Explicacao d4 = c.explica(2, "Y");
    EXPECT_EQ(d4.blocos, std::vector<int>{1});
    EXPECT_THAT(d4.texto, HasSubstr("Método D4 (Runge-Kutta de quarta ordem), h = .1."));
    EXPECT_THAT(d4.texto, HasSubstr("k1 = h vezes a derivada:\n  (.1*(-1)) = -.1\n"));
    // Y starts at 1, so k1 = -.1 and the second stage reads 1 - .1/2 = .95. The others follow as
    // k2 = -.095, k3 = -.09525 and k4 = -.090475, and 1 - .570975/6 = .9048375.
    EXPECT_THAT(d4.texto, HasSubstr("k2 = h vezes a derivada, com Y' = .95:\n"));
    EXPECT_THAT(d4.texto, HasSubstr("Y = 1 + (k1 + 2*(k2 + k3) + k4)/6 = 0.9048375\n"));

    // The first step of segment 2 starts from the reset value.
    const Explicacao reset = c.explica(7, "Y<G>");
    // Row 7 is the first after the five steps of segment 1, and its Y starts from the 2 given for
    // segment 2, not from row 6.
    EXPECT_THAT(reset.texto, HasSubstr("Passo 1 do trecho 2."));
    EXPECT_THAT(reset.texto, HasSubstr("Valor no início do passo: Y = 2\n"));

    const Explicacao algebrico = c.explica(2, "W");
    // X shows as .100000001490116 because the step .1 is held as a float and then widened to
    // double.
    EXPECT_THAT(algebrico.texto, HasSubstr("(2*.9048375 + .100000001490116)"));
    EXPECT_THAT(algebrico.texto, HasSubstr("Resultado: 1.90967500149012"));

    EXPECT_THAT(c.explica(1, "Y").texto, HasSubstr("antes de qualquer bloco ser calculado"));
    EXPECT_THAT(c.explica(3, "X").texto, HasSubstr("A variável independente X avança de h"));
}

TEST(Explicacao, FunctionsShowByTheirNamesInTheTexts) {
    struct Linha {
        const char* equacao;
        const char* texto;
        const char* resultado;
    };
    const Linha linhas[] = {
        {"W = 2*SIN(X)", "(2*SIN(.100000001490116))", "Resultado: .199666836259"},
        // A division by zero gives its text back, functions and blanks as written.
        {"W = abs (X)/0", "(ABS (.100000001490116)/0)", "Resultado: (ABS (.100000001490116)/0)"},
    };
    for (const Linha& l : linhas)
        for (const Metodo metodo : {Metodo::Classico, Metodo::Sistema}) {
            SCOPED_TRACE(std::string(l.equacao) + (metodo == Metodo::Sistema ? ", sistema" : ""));
            Projeto p;
            p.equacoes = {l.equacao};
            p.trechos = {{"1", ".1"}};
            p.titulos = {"W"};
            Caso c(p);
            c.e.metodo = metodo;
            const Explicacao x = c.explica(2, "W");
            ASSERT_TRUE(x.ok) << x.motivo;
            EXPECT_THAT(x.texto, HasSubstr(std::string("valor:\n  ") + l.texto + "\n"));
            EXPECT_THAT(x.texto, HasSubstr(l.resultado));
            // Prepared expressions hold function names as the bytes 1 to 8, so one left in the
            // text would mean a name was not turned back.
            EXPECT_EQ(x.texto.find_first_of("\x01\x02\x03\x04\x05\x06\x07\x08"), std::string::npos);
        }
}

// The coupled scheme: the table's values, the system's four stages for a D3 block beside a D4
// one with their combination, and an algebraic block's evaluation at the row's x.
TEST(Explicacao, TheCoupledSchemeIsExplainedWithItsStages) {
    Projeto p;
    p.equacoes = {"D4Y = -Y'", "D3Z = Y - Z'", "W = 2*Y + X"};
    p.trechos = {{".5", ".1", {{"Y", "1"}, {"Z", "1"}}}};
    p.titulos = {"Y", "Z", "W"};
    Caso c(p);
    c.e.metodo = Metodo::Sistema;
    const TabelaTexto tabela = c.roda();
    for (int linha = 1; linha < tabela.linhas(); ++linha)
        for (int coluna = 0; coluna <= 3; ++coluna) {
            const Explicacao x = c.explica(linha, std::to_string(coluna));
            ASSERT_TRUE(x.ok) << x.motivo;
            EXPECT_EQ(x.valor, tabela.celula(linha, coluna)) << linha << ", " << coluna;
        }
    const Explicacao z = c.explica(2, "Z");
    EXPECT_THAT(z.texto, HasSubstr("Método sistema (RK acoplado), estágios de D4"));
    EXPECT_THAT(z.texto, HasSubstr("k4 = h vezes a derivada"));
    // The expected ending is taken from the run's own cell, so the combination shown must end in
    // the very text of the table.
    EXPECT_THAT(z.texto, HasSubstr("Z = 1 + (k1 + 2*(k2 + k3) + k4)/6 = " +
                                   std::string(tabela.celula(2, 2)) + "\n"));
    const Explicacao w = c.explica(2, "W");
    EXPECT_THAT(w.texto, HasSubstr("o cálculo do fim do passo"));
    EXPECT_THAT(w.texto, HasSubstr("Resultado: " + std::string(tabela.celula(2, 3))));
}

TEST(Explicacao, RowsAndColumnsNotInTheTableHaveNoExplanation) {
    Projeto p;
    p.equacoes = {"Y = 2*X"};
    p.trechos = {{"1", ".1"}};
    p.titulos = {"Y"};
    const Caso c(p);
    // Ten steps of .1 after the titles and the starting row make 11 the last row, so 12 is the
    // first one outside.
    EXPECT_THAT(c.explica(12, "Y").motivo, HasSubstr("a linha 12 não está"));
    EXPECT_TRUE(c.explica(11, "Y").ok);
    EXPECT_THAT(c.explica(0, "Y").motivo, HasSubstr("contam de 1"));
    EXPECT_THAT(c.explica(2, "Q").motivo, HasSubstr("a coluna \"Q\" não está"));
    EXPECT_THAT(c.explica(2, "7").motivo, HasSubstr("a coluna \"7\" não está"));
}

}  // namespace
}  // namespace kiru
