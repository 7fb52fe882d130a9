/*
 * Runs small projects through executaSimulacao and compares the results table cell by cell as
 * text, so number formatting is tested along with the arithmetic. Most tests fill a Projeto, and
 * roda turns it into the run's input and its two tables, runs it and hands back the outcome with
 * both tables as the run left them. Tests that need an extra setting, or tables that outlive one
 * run, build those pieces themselves. Others call analisaFluxograma directly to check evaluation
 * order, levels and the variable list. In a results table row 0 holds the headings, row 1 the
 * starting values and row 1 + n the state after step n, which is where the expected row counts
 * come from.
 */
#include "engine/simulacao.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/avaliador.h"
#include "engine/compilado.h"
#include "engine/projeto_teste.h"

namespace kiru {
namespace {

using teste::Projeto;
using teste::Trecho;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Linha = std::vector<std::string>;

// The outcome of one run together with both tables after it. Cells are copied out as std::string
// so that they can be compared with literals and matched as whole rows.
struct Saida {
    ResultadoSimulacao resultado;
    TabelaTexto trechoplan;
    TabelaTexto resultplan;
    int linhas() const { return resultplan.linhas(); }
    Linha linha(int r) const {
        Linha l;
        for (int c = 0; c < resultplan.colunas(); ++c) l.emplace_back(resultplan.celula(r, c));
        return l;
    }
    std::string celula(int r, int c) const { return std::string(resultplan.celula(r, c)); }
};

// The input is built first because trechoplan reads its blocks and links to lay out the variable
// columns. The run then writes into the tables held by s. Both are built anew on each call, so no
// rows carry over from one call to the next.
Saida roda(const Projeto& p, const ProgressoSimulacao& progresso = {}) {
    EntradaSimulacao e = p.entrada();
    Saida s{{}, p.trechoplan(e), p.resultplan()};
    s.resultado = executaSimulacao(e, s.trechoplan, s.resultplan, progresso);
    return s;
}

TEST(Simulacao, AlgebraicBlockOverOneSegmentWritesThe32BitStepsAndTheirValues) {
    Projeto p;
    p.equacoes = {"Y = 2*X"};
    p.trechos = {{"1", ".1"}};
    p.titulos = {"X", "Y"};
    Saida s = roda(p);
    ASSERT_TRUE(s.resultado.ok()) << s.resultado.motivo;
    ASSERT_EQ(s.linhas(), 12);  // heading, row 1, ten steps
    // The first X is the independent variable's own column, which is there whatever the headings;
    // the second is the X asked for in titulos.
    EXPECT_THAT(s.linha(0), ElementsAre("X", "X", "Y"));
    EXPECT_THAT(s.linha(1), ElementsAre("0", "0", "0"));
    // Column 0 shows X with the seven digits of a 32-bit value, while a result column shows the
    // same value widened to 64 bits: the 32-bit number nearest 0.1 is 0.100000001490116 to 15
    // digits, and Y is twice that.
    EXPECT_THAT(s.linha(2), ElementsAre("0.1", "0.100000001490116", "0.200000002980232"));
    // X is summed step by step in 32 bits, so rounding builds up and shows at the eighth and ninth
    // steps. Computing X as n times the interval in 64 bits would not give these texts.
    const char* x[] = {"0.1", "0.2", "0.3",       "0.4",       "0.5",
                       "0.6", "0.7", "0.8000001", "0.9000001", "1"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s.celula(2 + i, 0), x[i]) << i;
    // Ten 32-bit additions of 0.1 end one unit in the last place above 1, that is 1 + 2^-23.
    // Column 0 rounds this to "1".
    EXPECT_EQ(s.celula(11, 1), "1.00000011920929");
}

// With Y' = -Y, Y = 1 and h = .1, a fourth-order step gives 1 - .1 + .005 - .001/6 + .0001/24 =
// 0.9048375, and a third-order step stops before the last term at 0.904833333333333. The exact
// texts also show that the stages use .1 in 64 bits, unlike the summed X. The case with blanks
// around D4 must be read as the same block.
TEST(Simulacao, FourthAndThirdOrderBlocksAdvanceTheirOwnOutput) {
    struct Caso {
        const char* equacao;
        const char* fim;
        // The row of the last step, so the table has one row more than this: an end of 1 at steps
        // of .1 makes ten steps, the last in row 11.
        int linha;
        const char* y;
    };
    const Caso casos[] = {
        {"D4Y = -Y'", ".1", 2, "0.9048375"},
        {"D4Y = -Y'", "1", 11, "0.367879774412498"},
        {"  D4 Y = -Y'", ".1", 2, "0.9048375"},
        {"D3Y = -Y'", ".1", 2, "0.904833333333333"},
    };
    for (const Caso& caso : casos) {
        Projeto p;
        p.equacoes = {caso.equacao};
        p.trechos = {{caso.fim, ".1", {{"Y", "1"}}}};
        p.titulos = {"Y"};
        Saida s = roda(p);
        ASSERT_TRUE(s.resultado.ok()) << s.resultado.motivo;
        EXPECT_EQ(s.celula(1, 1), "1") << caso.equacao;
        EXPECT_EQ(s.celula(caso.linha, 1), caso.y) << caso.equacao << " " << caso.fim;
        EXPECT_EQ(s.linhas(), caso.linha + 1);
    }
}

// The start cell counts only for the number of steps: (6 - 5) / .1 = 10. X itself runs from 0 to
// 1, not from 5 to 6.
TEST(Simulacao, TheIndependentVariableStartsAtZeroWhateverTheFirstStart) {
    Projeto p;
    p.equacoes = {"Y = 2*X"};
    p.trechos = {{"6", ".1", {}, "5"}};
    p.titulos = {"X"};
    Saida s = roda(p);
    ASSERT_TRUE(s.resultado.ok()) << s.resultado.motivo;
    ASSERT_EQ(s.linhas(), 12);
    EXPECT_EQ(s.celula(1, 0), "0");
    EXPECT_EQ(s.celula(2, 0), "0.1");
    EXPECT_EQ(s.celula(11, 0), "1");
}

// Z = Z + 1 reads its own last value and so counts steps, which makes a reset easy to tell from a
// continuation: 10, 11, 12, then -.5 + 1 = 0.5. A reset gets no row of its own; it shows only
// through the step that follows it. Row 1 holds the values given, before any block is evaluated.
TEST(Simulacao, SegmentsContinueXAndResetOnlyTheVariablesWhoseCellsAreFilled) {
    Projeto p;
    p.equacoes = {"D4Y = -Y'", "Z = Z + 1"};
    p.trechos = {{".1", ".1", {{"Y", "1"}, {"Z", "10"}}},
                 {".2", ".1", {{"Y", " "}, {"Z", "\t"}}},  // blanks only: no new value
                 {".3", ".1", {{"Y", "1"}, {"Z", "-.5"}}}};
    p.titulos = {"Y", "Z"};
    Saida s = roda(p);
    ASSERT_TRUE(s.resultado.ok()) << s.resultado.motivo;
    ASSERT_EQ(s.linhas(), 5);
    EXPECT_THAT(s.linha(1), ElementsAre("0", "1", "10"));
    EXPECT_THAT(s.linha(2), ElementsAre("0.1", "0.9048375", "11"));
    EXPECT_EQ(s.celula(3, 0), "0.2");
    EXPECT_EQ(s.celula(3, 2), "12");                                  // continued
    EXPECT_NE(s.celula(3, 1), "0.9048375");                           // continued from 0.9048375
    EXPECT_THAT(s.linha(4), ElementsAre("0.3", "0.9048375", "0.5"));  // both reset
}

TEST(Simulacao, TheNewRowCountIsRoundedHalfToEven) {
    // 3 steps make 5 rows; 2.5 more make 7.5 rows, rounded to 8: 3 steps, not 2.
    Projeto p;
    p.equacoes = {"Y = X"};
    p.trechos = {{"1.5", ".5"}, {"2.75", ".5"}, {"3.25", ".5"}};
    p.titulos = {"Y"};
    Saida s = roda(p);
    ASSERT_TRUE(s.resultado.ok()) << s.resultado.motivo;
    // 8 + 1 = 9 rows (the third segment's single step).
    ASSERT_EQ(s.linhas(), 9);
    // X moves by whole intervals from where it stands, not from the segment's start cell, so after
    // the extra half step in segment 2 it ends at 3.5 although the last end is 3.25.
    const char* x[] = {"0.5", "1", "1.5", "2", "2.5", "3", "3.5"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(s.celula(2 + i, 0), x[i]);
}

TEST(Simulacao, AStepCountThatRoundsToZeroAddsNoRows) {
    Projeto p;
    p.equacoes = {"Y = X"};
    p.trechos = {{".04", ".1"}, {".14", ".1"}};
    p.titulos = {"Y"};
    Saida s = roda(p);
    ASSERT_TRUE(s.resultado.ok()) << s.resultado.motivo;
    EXPECT_EQ(s.linhas(), 3);
    EXPECT_THAT(s.linha(2), ElementsAre("0.1", "0.100000001490116"));
}

// A heading is matched to a variable by its text before "<G>", with blanks trimmed: " Y <G>" finds
// Y, and "Z<G>abc" finds Z despite the tail. The heading cell itself keeps what was typed.
TEST(Simulacao, ResultCellsCarryALeadingZeroAndHeadingsAreTrimmedAndMarked) {
    Projeto p;
    p.equacoes = {"Y = -X/4", "Z = X/100000"};
    p.trechos = {{"1", "1"}};
    p.titulos = {" Y <G>", "Z<G>abc"};
    Saida s = roda(p);
    ASSERT_TRUE(s.resultado.ok()) << s.resultado.motivo;
    EXPECT_THAT(s.linha(2), ElementsAre("1", "-0.25", "1E-05"));
    EXPECT_THAT(s.linha(0), ElementsAre("X", " Y <G>", "Z<G>abc"));  // headings untouched
}

// The zero goes in after a minus sign, if there is one. Points that already follow a digit and
// numbers in E-notation pass through unchanged.
TEST(TextoDeResultado, ZeroBeforeALeadingPointOnly) {
    const std::pair<const char*, const char*> casos[] = {
        {".5", "0.5"},
        {"-.25", "-0.25"},
        {"0", "0"},
        {"12.5", "12.5"},
        {"-3", "-3"},
        {"2E-05", "2E-05"},
        {"1.5E-07", "1.5E-07"},
        {".8000001", "0.8000001"},
    };
    for (auto [entrada, esperado] : casos) EXPECT_EQ(textoDeResultado(entrada), esperado);
}

// No block sets Z and no cell gives it a value, so it stays 0. The division makes the whole block
// 0, not just the quotient: Y is 0 and not X's 0.1. W is then evaluated from that 0 in the same
// step.
TEST(Simulacao, DivisionByZeroGivesZeroAndTheRunGoesOn) {
    Projeto p;
    p.equacoes = {"Y = 1/Z + X", "W = Y + 1"};
    p.trechos = {{".2", ".1"}};
    p.titulos = {"Y", "W"};
    Saida s = roda(p);
    ASSERT_TRUE(s.resultado.ok()) << s.resultado.motivo;
    EXPECT_THAT(s.linha(2), ElementsAre("0.1", "0", "1"));
    EXPECT_THAT(s.linha(3), ElementsAre("0.2", "0", "1"));
}

TEST(Simulacao, AChainLinkedAgainstTheFlowIsEvaluatedInOrderFromTheFirstRun) {
    // Slot 1 needs slot 2, which needs slot 3; the link 2->1 was drawn before 3->2.
    Projeto p;
    p.equacoes = {"C = B + 1", "B = A*2", "A = X"};
    p.ligacoes = {{2, 1}, {3, 2}};
    p.trechos = {{".2", ".1"}};
    p.titulos = {"A", "B", "C"};
    EntradaSimulacao e = p.entrada();
    // A link puts its target at least one level above its source. One pass over the links as drawn
    // leaves both C and B at level 1, where slot order would evaluate C before B; the second pass
    // raises C to 2.
    AnaliseFluxograma a = analisaFluxograma(e.blocos, e.ligacoes, e.vitexto);
    EXPECT_THAT(a.ordemBlocos, ElementsAre(3, 2, 1));
    EXPECT_EQ(a.maxNivel, 2);
    for (int vez = 0; vez < 2; ++vez) {  // the same results every run
        Saida s = roda(p);
        ASSERT_TRUE(s.resultado.ok()) << s.resultado.motivo;
        // C is 2 * 0.1 + 1 already at the first step. Evaluated before B, it would have seen B's
        // starting 0 and given 1.
        EXPECT_THAT(s.linha(2), ElementsAre("0.1", "0.100000001490116", "0.200000002980232",
                                            "1.20000000298023"));
    }
}

TEST(AnalisaFluxograma, LevelsSettleOverRepeatedPassesAndCyclesStopAfterNumBlocosPasses) {
    std::vector<BlocoSimulado> blocos = {{true, "A = B"}, {true, "B = A"}, {true, "C = 1"}};
    // A cycle 1 -> 2 -> 1: two passes (three slots would allow three).
    blocos.resize(2);
    // Each pass follows the links in order. The first puts block 2 at level 1 and block 1 at 2,
    // the second puts them at 3 and 4. Slots count from 1, so element 0 of nivelBloco is unused.
    // Without the limit on passes the levels of a cycle would rise for ever.
    AnaliseFluxograma a = analisaFluxograma(blocos, {{true, 1, 2}, {true, 2, 1}}, "T");
    EXPECT_THAT(a.nivelBloco, ElementsAre(0, 4, 3));
    EXPECT_EQ(a.maxNivel, 4);
    EXPECT_THAT(a.ordemBlocos, ElementsAre(2, 1));

    // Hidden links raise nothing, hidden blocks are left out; same level keeps slot order.
    blocos = {{true, "A = 1"}, {false, "B = A"}, {true, "C = A"}, {true, "D = C"}};
    // Only the link 1->3 has an effect on the order, so slot 4 stays at level 0 and comes before
    // slot 3. The variable list follows the evaluation order, which is why D stands before C.
    a = analisaFluxograma(blocos, {{true, 1, 3}, {false, 3, 4}, {true, 1, 2}}, "T");
    EXPECT_THAT(a.ordemBlocos, ElementsAre(1, 4, 3));
    EXPECT_THAT(a.listaVariaveis, ElementsAre("T", "A", "D", "C"));
}

TEST(AnalisaFluxograma, VariableListOrderAndNames) {
    std::vector<BlocoSimulado> blocos = {
        {true, "Y = A*B + C'"},
        {true, "D4 W = -W' + Y * EXP(T)"},
        {true, "  Z  = 2 * X + 3Q + .5 + 0 + Y"},
        {true, "D3V=V'"},
        {true, "d4U = U"},
    };
    AnaliseFluxograma a = analisaFluxograma(blocos, {{true, 1, 2}}, "  T ");
    ASSERT_TRUE(a.ok) << a.motivo;
    EXPECT_THAT(a.ordemBlocos, ElementsAre(1, 3, 4, 5, 2));
    // Each block, in evaluation order, adds its output and then the new names on its right side
    // from last to first: A*B + C' gives C', B, A. Numbers, 3Q and the function EXP add nothing. A
    // primed name is an entry apart from the plain one. A lower-case d4 is no prefix, so d4U is
    // itself the variable's name.
    EXPECT_THAT(a.listaVariaveis,
                ElementsAre("T", "Y", "C'", "B", "A", "Z", "X", "V", "V'", "d4U", "U", "W", "W'"));
    EXPECT_EQ(saidaDoBloco("D4 W = 1").tipo, SaidaBloco::Tipo::RungeKutta4);
    EXPECT_EQ(saidaDoBloco(" D3V=1").tipo, SaidaBloco::Tipo::Kutta3);
    EXPECT_EQ(saidaDoBloco("d4U = U").tipo, SaidaBloco::Tipo::Algebrico);

    // The list stops at the block that fails: Y from block 1 is in it, W from block 3 is not.
    a = analisaFluxograma({{true, "Y = 1"}, {true, "Z 2"}, {true, "W = 1"}}, {}, "X");
    EXPECT_FALSE(a.ok);
    EXPECT_THAT(a.motivo, HasSubstr("bloco 2"));
    EXPECT_THAT(a.listaVariaveis, ElementsAre("X", "Y"));
}

TEST(AnalisaFluxograma, MoreThanAHundredVariablesIsAFailure) {
    std::string soma = "0";
    for (int i = 1; i <= 98; ++i) soma += "+V" + std::to_string(i);
    EXPECT_TRUE(analisaFluxograma({{true, "Y = " + soma}}, {}, "X").ok);  // X, Y, 98 more
    // V99 is the 101st name, counting X and Y; exactly 100 is still accepted above.
    AnaliseFluxograma a = analisaFluxograma({{true, "Y = " + soma + "+V99"}}, {}, "X");
    EXPECT_FALSE(a.ok);
    EXPECT_THAT(a.motivo, HasSubstr("100"));
}

TEST(Simulacao, OnlyTheBlocksOwnOutputIsMovedByTheStages) {
    // Z' reads Z but makes neither Z nor Y a state variable of the D4 block (Y is not primed):
    // Z stays X's value, and Y advances by h times Z + Y, its stages all equal.
    Projeto p;
    p.equacoes = {"Z = X", "D4Y = Z' + Y"};
    p.ligacoes = {{1, 2}};
    p.trechos = {{".2", ".1"}};
    p.titulos = {"X", "Z", "Y"};
    Saida s = roda(p);
    ASSERT_TRUE(s.resultado.ok()) << s.resultado.motivo;
    EXPECT_THAT(s.linha(2),
                ElementsAre("0.1", "0.100000001490116", "0.100000001490116", "0.0100000001490116"));
    // Since Y is not primed, the stages all see the Y from the start of the step, and the result
    // is a plain Euler step: 0.0100000001490116 + .1 * (0.200000002980232 + 0.0100000001490116).
    EXPECT_THAT(s.linha(3),
                ElementsAre("0.2", "0.200000002980232", "0.200000002980232", "0.031000000461936"));
}

TEST(Simulacao, EveryExpInADifferentialBlockIsTheExponential) {
    Projeto p;
    p.equacoes = {"D4Y = EXP(0) + exp(0)"};
    p.trechos = {{".1", ".1"}};
    p.titulos = {"Y"};
    Saida s = roda(p);
    ASSERT_TRUE(s.resultado.ok()) << s.resultado.motivo;
    // Both spellings give 1, so the slope is a constant 2 and one step of .1 adds 0.2.
    EXPECT_EQ(s.celula(2, 1), "0.2");
}

// Each case alters one thing in a project that would otherwise run to six rows: heading, starting
// row and two steps in each of two segments. The final row count tells how far the run came: 2 is
// before any segment, 4 is after the first. An empty reason marks a case that must succeed.
TEST(Simulacao, FailuresStopWithTheMessageAndAReasonKeepingTheRowsWritten) {
    struct Caso {
        const char* nome;
        Projeto projeto;
        const char* motivo;  // a part of the reason
        int linhas;          // rows of the results table after the failure
    };
    auto base = [] {
        Projeto p;
        p.equacoes = {"Y = 2*X"};
        p.trechos = {{".2", ".1"}, {".4", ".1"}};
        p.titulos = {"Y"};
        return p;
    };
    std::vector<Caso> casos;
    // Each case starts from a fresh base(), so changes never add up. The parameter muda is auto
    // because each lambda has a type of its own.
    auto caso = [&](const char* nome, auto muda, const char* motivo, int linhas) {
        Projeto p = base();
        muda(p);
        casos.push_back({nome, p, motivo, linhas});
    };
    // Failures before the table is cut back keep the two rows it has.
    caso(
        "empty heading", [](Projeto& p) { p.titulos = {" <G>"}; }, "coluna 1", 2);
    caso(
        "heading naming nothing", [](Projeto& p) { p.titulos = {"Q"}; }, "\"Q\"", 2);
    caso(
        "empty independent variable", [](Projeto& p) { p.vi = " "; }, "variável independente", 2);
    // Nothing is left for a name once the D4 prefix is taken off.
    caso(
        "empty output name", [](Projeto& p) { p.equacoes = {"D4 = 1"}; }, "bloco 1", 2);
    caso(
        "equation without =", [](Projeto& p) { p.equacoes = {"Y 2*X"}; }, "\"=\"", 2);
    // With one heading the table has two columns, X's and Y's; a count of 2 would need a third.
    caso(
        "K beyond the columns", [](Projeto& p) { p.variTexto = "2"; }, "colunas", 2);
    caso(
        "segment count not a number", [](Projeto& p) { p.treTexto = "abc"; }, "trechos", 2);
    caso(
        "segment count beyond the table", [](Projeto& p) { p.treTexto = "3"; }, "trechos", 2);
    // 2.5 rounds to 2, the number of segments there are. Rounding halves up would give 3 and fail
    // like the case above.
    caso(
        "segment count half to even", [](Projeto& p) { p.treTexto = "2.5"; }, "", 6);
    caso(
        "segment count trimmed", [](Projeto& p) { p.treTexto = " 2 "; }, "", 6);
    caso(
        "segment count 1.5 rounds to 2", [](Projeto& p) { p.treTexto = "1.5"; }, "", 6);
    caso(
        "segment count with a tail", [](Projeto& p) { p.treTexto = "2x"; }, "trechos", 2);
    caso(
        "negative interval", [](Projeto& p) { p.trechos[1].intervalo = "-.1"; },
        "trecho 2: o fim \".4\" fica antes do início \".2\" no sentido do intervalo", 4);
    caso(
        "segment count 3.5 rounds to 4", [](Projeto& p) { p.treTexto = "3.5"; }, "trechos", 2);
    // Failures in segment 2 keep segment 1's rows.
    caso(
        "empty interval", [](Projeto& p) { p.trechos[1].intervalo = " "; },
        "trecho 2, coluna \"Intervalo\"", 4);
    caso(
        "interval of a tab", [](Projeto& p) { p.trechos[1].intervalo = "\t"; },
        "trecho 2, coluna \"Intervalo\"", 4);
    // 1E39 fits a 64-bit number but is beyond the largest 32-bit one, about 3.4E38, and X is
    // advanced in 32 bits.
    caso(
        "interval beyond 32 bits", [](Projeto& p) { p.trechos[1].intervalo = "1E39"; }, "trecho 2",
        4);
    caso(
        "empty end", [](Projeto& p) { p.trechos[1].fim = ""; }, "trecho 2, coluna \"Fim\"", 4);
    caso(
        "empty start", [](Projeto& p) { p.trechos[1].inicio = " "; }, "trecho 2, coluna \"Inicio\"",
        4);
    caso(
        "interval 0", [](Projeto& p) { p.trechos[1].intervalo = "0"; }, "trecho 2: o intervalo é 0",
        4);
    caso(
        "end before start", [](Projeto& p) { p.trechos[1].fim = "0"; },
        "trecho 2: o fim \"0\" fica antes do início \".2\"", 4);
    // Zero steps is a valid segment, unlike an end on the wrong side of the start.
    caso(
        "end equal to start: no step, no row", [](Projeto& p) { p.trechos[1].fim = ".2"; }, "", 4);
    caso(
        "unreadable value cell",
        [](Projeto& p) {
            // The cell is beyond the range of a 64-bit number. It is read only when segment 2
            // begins, so the rows of segment 1 are already written.
            p.trechos[1].valores = {{"Y", "1E+999"}};
        },
        "trecho 2, coluna \"Y\"", 4);
    // An arithmetic fault at the 4th step: the row count set for the segment stays.
    caso(
        "arithmetic fault",
        [](Projeto& p) {
            // X = .1, .2 and .3 give EXP(200), EXP(400) and EXP(600), all within 64 bits; EXP(800)
            // at .4 overflows. The reason counts steps within the segment, hence step 2. Segment 2
            // had already taken its four rows: 4 + 4 = 8.
            p.equacoes = {"Y = EXP(X*2000)"};
            p.trechos = {{".2", ".1"}, {".6", ".1"}};
        },
        "trecho 2, passo 2, bloco 1", 8);
    caso(
        "more than 50 result columns", [](Projeto& p) { p.titulos.assign(51, "Y"); }, "50", 2);

    for (Caso& c : casos) {
        Saida s = roda(c.projeto);
        if (std::string(c.motivo).empty()) {
            EXPECT_TRUE(s.resultado.ok()) << c.nome << ": " << s.resultado.motivo;
        } else {
            EXPECT_EQ(s.resultado.estado, ResultadoSimulacao::Estado::Falhou) << c.nome;
            EXPECT_EQ(s.resultado.mensagem, "Verifique se todos os dados estão corretos");
            EXPECT_THAT(s.resultado.motivo, HasSubstr(c.motivo)) << c.nome;
        }
        EXPECT_EQ(s.linhas(), c.linhas) << c.nome;
        // Wherever segment 1 was completed, its X values must have survived what came after,
        // failure or not.
        if (s.linhas() >= 4) {
            EXPECT_EQ(s.celula(2, 0), "0.1") << c.nome;
            EXPECT_EQ(s.celula(3, 0), "0.2") << c.nome;
        }
    }
}

// The rows a run would take are weighed against its memory budget before they are taken: a
// segment that would pass it fails, naming the budget, and the rows before it stay.
TEST(Simulacao, ARunPastItsMemoryBudgetFailsBeforeTheSegmentThatWouldPassIt) {
    Projeto p;
    p.equacoes = {"Y = 2*X"};
    p.trechos = {{".2", ".1"}, {"10", ".1"}};
    p.titulos = {"Y"};
    struct Caso {
        size_t limite;
        bool ok;
        const char* motivo;
        int linhas;
    };
    // Four rows of a value each, and 102 after the second segment.
    const size_t porLinha = TabelaTexto::bytesPorLinhaNumeros(1);
    // The budget covers the table's total rows, not those a segment adds, and may be met exactly.
    // The second segment takes (10 - .2) / .1 = 98 steps, so 4 + 98 = 102 rows fit in 102 rows'
    // bytes but not in one byte less. Three rows' bytes cannot hold the first segment's four, so
    // only the two original rows remain.
    const Caso casos[] = {
        {102 * porLinha, true, "", 102},
        {102 * porLinha - 1, false, "trecho 2: a tabela de resultados passaria do limite de", 4},
        {3 * porLinha, false, "trecho 1: a tabela de resultados passaria do limite de 36 bytes", 2},
        {size_t{3} << 20, true, "", 102},
    };
    for (const Caso& c : casos) {
        EntradaSimulacao e = p.entrada();
        e.memoriaResultados = c.limite;
        TabelaTexto trechoplan = p.trechoplan(e), resultplan = p.resultplan();
        const ResultadoSimulacao r = executaSimulacao(e, trechoplan, resultplan);
        EXPECT_EQ(r.ok(), c.ok) << c.limite << ": " << r.motivo;
        EXPECT_THAT(r.motivo, HasSubstr(c.motivo)) << c.limite;
        EXPECT_EQ(resultplan.linhas(), c.linhas) << c.limite;
        if (!c.ok) {
            EXPECT_EQ(r.mensagem, kMensagemFalhaSimulacao);
        }
        if (c.linhas >= 4) {
            EXPECT_EQ(resultplan.celula(3, 1), "0.400000005960464");
        }
    }
    EXPECT_GT(memoriaDoSistema(), size_t{0});
}

// A 1 MB equation, Y=2*X+X+...+1: preparing, listing, substituting and translating it, and a
// run on either path (which fails: one group holds more than 99 operators) take time in
// proportion to its length, and the reason quotes it shortened. The only timed test: with an
// erase and an insert per occurrence this took tens of seconds, and only time shows it.
TEST(Simulacao, AMegabyteEquationIsPreparedInLinearTimeAndQuotedShortened) {
    std::string equacao = "Y=2*X";
    while (equacao.size() < (1u << 20)) equacao += "+X";
    equacao += "+1";
    // Started once the equation is built, so that building it is not timed.
    const auto inicio = std::chrono::steady_clock::now();
    const std::string preparada = preparaExpressao(divideEquacao(equacao).expressao);
    // The 7 bytes are "Y=2*X" and "+1". Each "+X" between them is two bytes and one name, and the
    // last 1 added is the X of "2*X". The list therefore keeps repeats.
    EXPECT_EQ(nomesDaExpressao(preparada).size(), (equacao.size() - 7) / 2 + 1);  // every X
    // "3" is as long as "X", so an equal size shows that substituting adds nothing around the
    // value.
    EXPECT_EQ(substituiNome(preparada, "X", "3").size(), preparada.size());
    EXPECT_FALSE(
        ExpressaoCompilada::compila(preparada, false, nomesDaExecucao({"X", "Y"}), 1).valida());
    // Both evaluators must give the same reason word for word, so a user cannot tell from a
    // failure which one ran.
    for (bool texto : {false, true}) {
        Projeto p;
        p.equacoes = {equacao};
        p.trechos = {{".1", ".1"}};
        p.titulos = {"Y"};
        EntradaSimulacao e = p.entrada();
        e.avaliadorTexto = texto;
        TabelaTexto trechos = p.trechoplan(e);
        TabelaTexto resultados = p.resultplan();
        const ResultadoSimulacao r = executaSimulacao(e, trechos, resultados);
        EXPECT_EQ(r.estado, ResultadoSimulacao::Estado::Falhou);
        // The first and last 36 bytes of the equation around "…".
        EXPECT_EQ(r.motivo,
                  "trecho 1, passo 1, bloco 1 (equação \"Y=2*X+X+X+X+X+X+X+X+X+X+X+X+X+X+X+X+…"
                  "+X+X+X+X+X+X+X+X+X+X+X+X+X+X+X+X+X+1\"): falha aritmética, mais de 99 "
                  "operadores num grupo");
    }
    const auto segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    // About half a second on an idle machine; the quadratic way took about a minute. The
    // bound leaves room for a loaded machine running every test at once, and holds only for
    // optimised builds without sanitizers.
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(segundos, 10.0);
#else
    (void)segundos;
#endif
}

// A failure that names one place says where, for the windows to point at it.
TEST(Simulacao, AFailurePointsAtTheBlockOrCellItNames) {
    using T = LocalFalha::Tabela;
    // The place is given as block, table, row and column. Blocks count from 1 and 0 means none.
    // Rows and columns are those of the table: row 0 is the heading, so segment 2 is row 2, and
    // column 3 is "Intervalo". In the results table column 0 belongs to X, so titulos[1] is column
    // 2.
    struct Caso {
        const char* nome;
        void (*muda)(Projeto&);
        const char* motivo;
        LocalFalha local;
    };
    const Caso casos[] = {
        {"an arithmetic fault",
         [](Projeto& p) { p.equacoes[1] = "Z = 1E300*1E300"; },
         "bloco 2",
         {2, T::Nenhuma, 0, 0}},
        {"an equation without \"=\"",
         [](Projeto& p) { p.equacoes[1] = "Z 2"; },
         "bloco 2",
         {2, T::Nenhuma, 0, 0}},
        {"an empty interval cell",
         [](Projeto& p) { p.trechos[1].intervalo = " "; },
         "trecho 2, coluna \"Intervalo\": a célula está vazia",
         {0, T::Condicoes, 2, 3}},
        {"an interval that is no number, named as typed",
         [](Projeto& p) { p.trechos[1].intervalo = "abc"; },
         "trecho 2: o intervalo \"abc\" não é um número",
         {0, T::Condicoes, 2, 3}},
        {"an end before the start",
         [](Projeto& p) { p.trechos[1].fim = "-5"; },
         "trecho 2: o fim \"-5\"",
         {0, T::Condicoes, 2, 2}},
        {"an empty heading",
         [](Projeto& p) { p.titulos[1] = " "; },
         "coluna 2 dos resultados: o título está vazio",
         {0, T::Resultados, 0, 2}},
        {"the segment count, a field",
         [](Projeto& p) { p.treTexto = "x"; },
         "a quantidade de trechos",
         {0, T::Nenhuma, 0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Projeto p;
        p.equacoes = {"Y = 2*X", "Z = Y+1"};
        p.trechos = {{"1", ".1"}, {"2", ".1"}};
        p.titulos = {"Y", "Z"};
        c.muda(p);
        const Saida s = roda(p);
        ASSERT_EQ(s.resultado.estado, ResultadoSimulacao::Estado::Falhou);
        EXPECT_THAT(s.resultado.motivo, HasSubstr(c.motivo));
        // The parts that do not apply are compared too, so a failure that names a cell must not
        // also point at a block.
        EXPECT_EQ(s.resultado.local.bloco, c.local.bloco);
        EXPECT_EQ(s.resultado.local.tabela, c.local.tabela);
        EXPECT_EQ(s.resultado.local.linha, c.local.linha);
        EXPECT_EQ(s.resultado.local.coluna, c.local.coluna);
    }
}

TEST(Simulacao, AFailedRunBeforeTheCutKeepsTheEarlierRunsRows) {
    Projeto p;
    p.equacoes = {"Y = 2*X"};
    p.trechos = {{".2", ".1"}};
    p.titulos = {"Y"};
    EntradaSimulacao e = p.entrada();
    TabelaTexto trechos = p.trechoplan(e);
    TabelaTexto resultados = p.resultplan();
    ASSERT_TRUE(executaSimulacao(e, trechos, resultados).ok());
    ASSERT_EQ(resultados.linhas(), 4);
    // Q names no variable, so the second run fails on its headings, before the table is cut back
    // to two rows.
    resultados.defineCelula(0, 1, "Q");
    EXPECT_FALSE(executaSimulacao(e, trechos, resultados).ok());
    EXPECT_EQ(resultados.linhas(), 4);
    EXPECT_EQ(resultados.celula(3, 1), "0.400000005960464");
}

TEST(Simulacao, TheRunLaysTheSegmentColumnsOutFromTheFlowchart) {
    Projeto p;
    p.equacoes = {"Y = A + B'"};
    p.trechos = {{".1", ".1"}};
    p.titulos = {"Y"};
    EntradaSimulacao e = p.entrada();
    // Built by hand instead of with trechoplan, so the headings of columns 4 and 5 can only come
    // from the run. The value typed in column 5 must stay in place when that column becomes A's: Y
    // = 3 + 0, as B' has no value.
    TabelaTexto trechos(2, 4);
    trechos.defineCelula(1, 1, "0");
    trechos.defineCelula(1, 2, ".1");
    trechos.defineCelula(1, 3, ".1");
    trechos.defineColunas(6);
    trechos.defineCelula(1, 5, "3");  // where A's column will be: Y, A (B' has none)
    TabelaTexto resultados = p.resultplan();
    ASSERT_TRUE(executaSimulacao(e, trechos, resultados).ok());
    EXPECT_EQ(trechos.colunas(), 6);
    EXPECT_EQ(trechos.celula(0, 4), "Y");
    EXPECT_EQ(trechos.celula(0, 5), "A");
    EXPECT_EQ(resultados.celula(2, 1), "3");
}

TEST(Simulacao, TheProgressCallbackCanCancelAndTheRowsWrittenStay) {
    Projeto p;
    p.equacoes = {"Y = 2*X"};
    p.trechos = {{"1000", ".1"}};
    p.titulos = {"Y"};
    long long chamadas = 0, ultimoTotal = 0, ultimosFeitos = 0;
    Saida s = roda(p, [&](long long feitos, long long total) {
        ++chamadas;
        ultimoTotal = total;
        ultimosFeitos = feitos;
        // Returning false cancels the run, so ultimosFeitos holds the number of steps done when it
        // stopped.
        return feitos < 5000;
    });
    EXPECT_EQ(s.resultado.estado, ResultadoSimulacao::Estado::Cancelada);
    EXPECT_EQ(ultimoTotal, 10000);
    EXPECT_GE(ultimosFeitos, 5000);
    EXPECT_LT(chamadas, 100);  // now and then, not every step
    // All rows of the segment, 2 + 1000 / .1, are taken before its first step, and a cancel does
    // not give them back. Those past the last step done stay blank, as the two checks below show
    // on either side of that step.
    EXPECT_EQ(s.linhas(), 10002);
    EXPECT_FALSE(s.celula(1 + ultimosFeitos, 0).empty());
    EXPECT_TRUE(s.celula(2 + ultimosFeitos, 0).empty());

    // This callback never returns false, so the run must finish, still reporting more than once on
    // the way.
    chamadas = 0;
    Saida completa = roda(p, [&](long long, long long) { return ++chamadas > 0; });
    EXPECT_TRUE(completa.resultado.ok());
    EXPECT_GT(chamadas, 1);
}

}  // namespace
}  // namespace kiru
