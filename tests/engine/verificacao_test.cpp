/*
 * Runs the model checker on small projects held in memory and compares what it reports with what
 * each model must give. A Projeto is filled in, then turned into the simulation input, the segment
 * table and the result table that verificaModelo and estruturaModelo read through pointers. Many
 * tests start from limpo(), whose model gives no finding, and change one thing, so that a finding
 * can be traced to that change. Edits must come before verifica(), because the tables are built
 * from the project at that moment. The later tests cover the two schemes, the order and the text
 * forms of the findings, and the outline of the blocks.
 */
#include "engine/verificacao.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/projeto_teste.h"

namespace kiru {
namespace {

using teste::Projeto;
using teste::Trecho;
using ::testing::HasSubstr;

// The request holds the addresses of the three locals, so they have to stay alive until
// verificaModelo returns; the findings come back by value. With no second argument the check is
// for the classic scheme.
std::vector<Achado> verifica(const Projeto& p, bool classico = true) {
    const EntradaSimulacao e = p.entrada();
    const TabelaTexto trechoplan = p.trechoplan(e);
    const TabelaTexto resultplan = p.resultplan();
    return verificaModelo({&e, &trechoplan, &resultplan, classico});
}

// A decay with its initial value, read by its result column: nothing to say.
Projeto limpo() {
    Projeto p;
    p.equacoes = {"D4Y = -K*Y'", "K = 2"};
    // The link goes from block 2 to block 1, so K is computed before the derivative reads it.
    // Without it the same two equations give an "ordem" finding, as a row of the table below
    // shows.
    p.ligacoes = {{2, 1}};
    p.trechos = {{"1", ".1", {{"Y", "1"}}}};
    p.titulos = {"Y", "K"};
    return p;
}

TEST(Verificacao, ACleanModelHasNoFinding) {
    const std::vector<Achado> a = verifica(limpo());
    EXPECT_TRUE(a.empty()) << achadosEmTexto(a);
    EXPECT_EQ(achadosEmJson(a), "[]\n");
}

// Each row: a one-line change to the clean model and the one finding it must give.
TEST(Verificacao, EachKindOfFindingOnItsSmallestModel) {
    struct Caso {
        const char* nome;
        // A plain function pointer, so the lambdas in the rows cannot capture anything; each gets
        // what it needs from the project passed in.
        void (*muda)(Projeto&);
        Achado::Gravidade gravidade;
        const char* tipo;
        // Compared whole and in order, unlike the message, where a part is enough. It is empty for
        // findings about a segment or a heading, which belong to no block.
        std::vector<int> blocos;
        const char* trecho;  // a part of the message
    };
    using G = Achado::Gravidade;
    const Caso casos[] = {
        {"a cycle of links, named in order",
         [](Projeto& p) {
             // Each equation reads the one before it in the ring: GANHO reads PRODUTO, SOMA reads
             // GANHO and PRODUTO reads SOMA. The links 1 to 2, 2 to 3 and 3 to 1 follow the same
             // path, and the message closes it by naming GANHO again.
             p.equacoes = {"GANHO = PRODUTO*2", "SOMA = GANHO+1", "PRODUTO = SOMA*3"};
             p.ligacoes = {{1, 2}, {2, 3}, {3, 1}};
             p.titulos = {"GANHO"};
             // The model has no Y any more, so the segment is replaced by one that gives no
             // variable a value.
             p.trechos = {{"1", ".1"}};
         },
         G::Aviso,
         "ciclo",
         {1, 2, 3},
         "GANHO → SOMA → PRODUTO → GANHO"},
        {"a block reading an output computed after it, with the link that fixes it",
         [](Projeto& p) { p.ligacoes = {}; },
         G::Aviso,
         "ordem",
         {1, 2},
         "uma ligação do bloco 2 ao bloco 1 corrige a ordem"},
        {"a name nobody gives a value reads 0",
         [](Projeto& p) { p.equacoes[1] = "K = 2*R"; },
         G::Aviso,
         "sem-valor",
         {2},
         "R não é calculado"},
        {"two names differing only in letter case",
         [](Projeto& p) {
             p.equacoes[0] = "D4Y = -k*Y'";
             // Block 2 computes K, not k, so k gets its value from the segment; it is then a
             // second name in use and not a name without a value.
             p.trechos[0].valores["k"] = "2";
         },
         G::Aviso,
         "caixa",
         {1, 2},
         "K, k diferem só nas maiúsculas"},
        {"two blocks computing one output",
         [](Projeto& p) {
             p.equacoes.push_back("K = 3");
             p.ligacoes.push_back({3, 1});
         },
         G::Aviso,
         "saida-repetida",
         {2, 3},
         "2 blocos calculam K"},
        {"an unbalanced parenthesis",
         [](Projeto& p) { p.equacoes[1] = "K = (2"; },
         G::Aviso,
         "parenteses",
         {2},
         "os parênteses não se fecham"},
        {"an output no block reads and no column shows",
         [](Projeto& p) {
             // K has two readers in the clean model, this equation and the second result column.
             // Both have to go before the block counts as unused.
             p.equacoes[0] = "D4Y = -2*Y'";
             p.titulos = {"Y"};
         },
         G::Nota,
         "nao-usado",
         {2},
         "bloco 2 (K)"},
        {"a differential output without a value in segment 1",
         [](Projeto& p) { p.trechos[0].valores.clear(); },
         G::Nota,
         "sem-inicial",
         {1},
         "Y não tem valor no trecho 1"},
        {"a variable named like a function, in any case",
         [](Projeto& p) {
             // Ln stands without a parenthesis and so is read as a variable, while SIN(0) is a
             // real call in the same equation. Exactly one finding is expected, so the call must
             // not be reported too.
             p.equacoes = {"D4Y = -Ln*Y' + SIN(0)", "Ln = 2"};
             p.titulos = {"Y", "Ln"};
         },
         G::Nota,
         "funcao",
         {1},
         "Ln tem o nome de uma função: seguido de \"(\" é a função LN"},
        {"a derivative reading another block's varying output",
         [](Projeto& p) { p.equacoes[1] = "K = 2*Y"; },
         G::Nota,
         "metodo",
         {1},
         "lê K"},
        {"a derivative reading the independent variable",
         [](Projeto& p) {
             p.equacoes = {"D4Y = X - Y'"};
             p.ligacoes = {};
             p.titulos = {"Y"};
         },
         G::Nota,
         "metodo",
         {1},
         "lê X"},
        {"an interval that does not divide its segment",
         [](Projeto& p) { p.trechos[0].intervalo = ".3"; },
         G::Nota,
         "passo",
         {},
         "não divide o trecho de 0 a 1"},
        {"a segment without steps",
         [](Projeto& p) { p.trechos[0].fim = "0"; },
         G::Nota,
         "passo",
         {},
         "não tem passos"},
        {"an empty heading",
         [](Projeto& p) { p.titulos[1] = " <G>"; },
         G::Erro,
         "titulo",
         {},
         "o título da coluna 2 está vazio"},
        {"a heading naming no variable",
         [](Projeto& p) { p.titulos[1] = "Z"; },
         G::Erro,
         "titulo",
         {},
         "\"Z\" da coluna 2 não é nome de nenhuma variável"},
        // The analysis stops at these, so the segment table has no variable columns.
        {"an equation without \"=\"",
         [](Projeto& p) {
             p.equacoes[1] = "K 2";
             p.trechos[0].valores.clear();
         },
         G::Erro,
         "equacao",
         {2},
         "não tem \"=\""},
        {"a literal too large to read",
         [](Projeto& p) {
             p.equacoes[1] = "K = 1E999";
             p.trechos[0].valores.clear();
         },
         G::Erro,
         "conta",
         {2},
         "número grande demais"},
        {"more operators in a group than the evaluator holds",
         [](Projeto& p) {
             std::string e = "K = 1";
             // One hundred additions after the first 1 make 100 operators in one group, one more
             // than the 99 named in the message.
             for (int i = 0; i < 100; ++i) e += "+1";
             p.equacoes[1] = e;
         },
         G::Erro,
         "conta",
         {2},
         "mais de 99 operadores"},
        {"an interval of 0",
         [](Projeto& p) { p.trechos[0].intervalo = "0"; },
         G::Erro,
         "trecho",
         {},
         "o intervalo \"0\" é 0"},
        {"an empty interval cell",
         [](Projeto& p) { p.trechos[0].intervalo = " "; },
         G::Erro,
         "trecho",
         {},
         "\"Intervalo\" está vazia"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh clean model for each row, so the changes do not pile up.
        Projeto p = limpo();
        c.muda(p);
        const std::vector<Achado> achados = verifica(p);
        // Findings of other kinds are let through, since one change may cause several. The
        // pointers look into `achados`, which lives until the end of the turn.
        std::vector<const Achado*> doTipo;
        for (const Achado& a : achados)
            if (a.tipo == c.tipo) doTipo.push_back(&a);
        // A wrong count ends the whole test here, because the lines below read the first element;
        // the rows after it are then not tried.
        ASSERT_EQ(doTipo.size(), 1u) << achadosEmTexto(achados);
        EXPECT_EQ(doTipo[0]->gravidade, c.gravidade);
        EXPECT_EQ(doTipo[0]->blocos, c.blocos);
        EXPECT_THAT(doTipo[0]->mensagem, HasSubstr(c.trecho));
    }
}

TEST(Verificacao, TheMethodNoteIsForTheClassicSchemeOnly) {
    Projeto p = limpo();
    // The derivative reads X, the independent variable, which gives the "metodo" note and nothing
    // else; the second call shows that the other scheme does not give it.
    p.equacoes = {"D4Y = X - Y'"};
    p.ligacoes = {};
    p.titulos = {"Y"};
    EXPECT_EQ(verifica(p, true).size(), 1u);
    EXPECT_TRUE(verifica(p, false).empty()) << achadosEmTexto(verifica(p, false));
}

// Reading a differential output computed later gives its value at the step's start, as
// coupled equations need (the coupled scheme gives its stage value): no "ordem" finding in
// either scheme. Reading a later algebraic output is a lag in both.
TEST(Verificacao, OnlyALaterAlgebraicOutputIsReadLate) {
    Projeto p;
    // With T as the independent variable, X is free to be the output of a block.
    p.vi = "T";
    // There are no links, so the blocks run as written. Block 1 reads V from block 3, which comes
    // later but is differential. The algebraic outputs are read after they are computed: A from
    // block 2 by block 3, B from block 4 by block 5.
    p.equacoes = {"D4X = V", "A = -X'", "D4V = A", "B = V*2", "D4Z = B*Z'"};
    p.trechos = {{"1", ".1", {{"X", "1"}, {"V", "0"}, {"Z", "1"}}}};
    p.titulos = {"X", "V", "Z"};
    // Keeps the blocks of the "ordem" findings alone, so other notes on these models do not
    // disturb the comparison.
    auto ordens = [](const std::vector<Achado>& a) {
        std::vector<std::vector<int>> r;
        for (const Achado& f : a)
            if (f.tipo == "ordem") r.push_back(f.blocos);
        return r;
    };
    EXPECT_TRUE(ordens(verifica(p, true)).empty());
    EXPECT_TRUE(ordens(verifica(p, false)).empty());
    // Block 1 now also reads B, an algebraic output of block 4. The finding is {1, 4}, the reader
    // first; the late read of V still gives none.
    p.equacoes = {"D4X = V + B", "A = -X'", "D4V = A", "B = V*2"};
    p.trechos = {{"1", ".1", {{"X", "1"}, {"V", "0"}}}};
    p.titulos = {"X", "V"};
    EXPECT_EQ(ordens(verifica(p, true)), (std::vector<std::vector<int>>{{1, 4}}));
    EXPECT_EQ(ordens(verifica(p, false)), (std::vector<std::vector<int>>{{1, 4}}));
}

TEST(Verificacao, FindingsComeErrorsFirstAndWriteOneALineOrAsJson) {
    Projeto p = limpo();
    p.titulos = {"Y", ""};
    // With the empty heading above, this gives three findings at least: the heading, the open
    // parenthesis, and R, which has no value. The heading is the error and must come first,
    // although it concerns no block.
    p.equacoes[1] = "K = (2*R";
    const std::vector<Achado> a = verifica(p);
    ASSERT_GE(a.size(), 3u);
    EXPECT_EQ(a[0].gravidade, Achado::Gravidade::Erro);
    EXPECT_TRUE(exigeAtencao(a));
    const std::string texto = achadosEmTexto(a);
    EXPECT_THAT(texto, HasSubstr("erro\ttitulo\tresultados, coluna 2\to título da coluna 2"));
    EXPECT_THAT(texto, HasSubstr("aviso\tparenteses\tbloco 2\t"));
    const std::string json = achadosEmJson(a);
    EXPECT_THAT(json, HasSubstr("{\"gravidade\": \"erro\", \"tipo\": \"titulo\", \"blocos\": [], "
                                "\"celulas\": [{\"tabela\": \"resultados\", \"linha\": 0, "
                                "\"coluna\": 2}]"));
    EXPECT_FALSE(exigeAtencao({{Achado::Gravidade::Nota, "passo", {}, {}, "", ""}}));
}

TEST(Verificacao, TheOutlineListsTheOrderAndWhoGivesEachNameRead) {
    Projeto p = limpo();
    p.equacoes = {"D4Y = -K*Y' + X", "K = 2*R", "Z = Y*W"};
    p.ligacoes = {{2, 1}};  // no link 1 -> 3: Z after Y only by slot order
    // W gets its value from the segment and R gets none, so the three equations together cover all
    // four sources checked below.
    p.trechos[0].valores["W"] = "3";
    const EntradaSimulacao e = p.entrada();
    const TabelaTexto trechoplan = p.trechoplan(e);
    const TabelaTexto resultplan = p.resultplan();
    const std::vector<LinhaEstrutura> linhas = estruturaModelo({&e, &trechoplan, &resultplan});
    ASSERT_EQ(linhas.size(), 3u);
    using F = LinhaEstrutura::Leitura::Fonte;
    // Level 0: slots 2 and 3 in slot order; level 1: slot 1.
    EXPECT_EQ(linhas[0].slot, 2);
    EXPECT_EQ(linhas[1].slot, 3);
    EXPECT_EQ(linhas[2].slot, 1);
    EXPECT_EQ(linhas[2].nivel, 1);
    // The place in the run counts from 1, so the third line has order 3.
    EXPECT_EQ(linhas[2].ordem, 3);
    EXPECT_EQ(linhas[2].tipo, SaidaBloco::Tipo::RungeKutta4);
    ASSERT_EQ(linhas[0].le.size(), 1u);
    EXPECT_EQ(linhas[0].le[0].nome, "R");
    EXPECT_EQ(linhas[0].le[0].fonte, F::Ninguem);
    EXPECT_EQ(linhas[0].lidoPor, std::vector<int>{1});
    ASSERT_EQ(linhas[1].le.size(), 2u);
    EXPECT_EQ(linhas[1].le[0].nome, "Y");
    EXPECT_EQ(linhas[1].le[0].fonte, F::Bloco);
    // Y is computed after block 3 reads it, and block 1 is still named as its source.
    EXPECT_EQ(linhas[1].le[0].blocos, std::vector<int>{1});
    EXPECT_EQ(linhas[1].le[1].fonte, F::Trecho);
    ASSERT_EQ(linhas[2].le.size(), 3u);
    // The names read come in the order of the equation, -K*Y' + X, and Y' is listed as Y.
    EXPECT_EQ(linhas[2].le[0].nome, "K");
    EXPECT_EQ(linhas[2].le[1].nome, "Y");
    EXPECT_EQ(linhas[2].le[2].fonte, F::Independente);
    // Block 1 reads its own Y too, but a block is not listed among the readers of its own output.
    EXPECT_EQ(linhas[2].lidoPor, std::vector<int>{3});
}

}  // namespace
}  // namespace kiru
