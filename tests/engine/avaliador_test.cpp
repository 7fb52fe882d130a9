/*
 * Checks the evaluator, which works on text from the equation to the result. divideEquacao cuts at
 * the equals sign, preparaExpressao wraps the right side in parentheses and writes EXP as &, the
 * names are listed and replaced by values as text, and calculaExpressao reduces the groups to one
 * result. The order matters: text without a group gives an empty result, and a name not yet
 * replaced reads as 0. A division by zero hands back the input text, while overflows, impossible
 * powers and full tables throw FalhaAritmetica.
 */
#include "engine/avaliador.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kiru::calculaExpressao;
using kiru::divideEquacao;
using kiru::FalhaAritmetica;
using kiru::nomesDaExpressao;
using kiru::preparaExpressao;
using kiru::substituiNome;
using Nomes = std::vector<std::string>;

namespace {

// Set preparar to false when the text already has its outer parentheses, since preparing it would
// add another pair. The mostra text only explains the row in a failure message.
struct Calculo {
    const char* entrada;
    bool preparar;  // pass through preparaExpressao first
    const char* resultado;
    const char* mostra;
};

std::string calcula(const Calculo& c) {
    return calculaExpressao(c.preparar ? preparaExpressao(c.entrada) : std::string(c.entrada));
}

// The reference cases of the evaluator. Three rows show how far the sign rule reaches: a run
// of signs left alone in a group folds into one sign, a blank between an operator and a sign
// does not make the sign an operator, and a lower-case e right after a digit is an exponent
// letter like E.
TEST(CalculaExpressao, ReferenceCases) {
    // Inner groups are replaced by their result as text, which explains several rows. (5-(1-3))
    // becomes 5--2, where the second minus is a sign, giving 7. 2*EXP(1) doubles 2.71828182845905,
    // already cut to 15 digits, and so gives 5.4365636569181.
    const Calculo casos[] = {
        {"(2+3*4)", false, "14", "levels"},
        {"(2-3-4)", false, "-5", "left to right"},
        {"(8/2*2)", false, "8", "* and / share a level"},
        {"(2^3^2)", false, "64", "^ also left to right"},
        {"(-2^2)", false, "4", "a sign belongs to its number"},
        {"(2*-3)", false, "-6", "- after * is a sign"},
        {"(5-(1-3))", false, "7", "the inner -2 after - reads as a sign"},
        {"(-(1-3))", false, "2", "a sign run left alone in a group folds into one sign"},
        {"EXP(1)", true, "2.71828182845905", "the exponential"},
        {"2*EXP(1)", true, "5.4365636569181", "e is written with 15 digits first"},
        {"EXP(1)^2", true, "7.38905609893068", "the exponential binds tighter than ^"},
        {"EXP(-1)", true, ".367879441171442", "- after & is a sign"},
        {"3EXP(0)", true, "1", "the text left of & is dropped"},
        {"(1E-05*2)", false, "2E-05", "- after E is a sign"},
        {"(1/3)", false, ".333333333333333", "15 digits, no leading 0"},
        {"(10^20)", false, "1E+20", "exponent form"},
        {"(-0.25*1)", false, "-.25", "negative fraction"},
        {"(1/0)", false, "(1/0)", "division by zero returns the input"},
        {"((1)", false, "((1)", "a ( never closed"},
        {"(1))", false, "(1))", "a ) without its ("},
        {"()", false, "", "empty group"},
        {"(3)", false, "3", "a group without operators keeps its text"},
        // Further cases.
        {"(2* -3)", false, "-6", "a blank between * and - leaves the - a sign"},
        {"(4*(2 ))", false, "8", "inner value keeps its blank"},
        {"(1e-05*2)", false, "2E-05", "a lower-case e after a digit is an exponent letter"},
        {"EXP(1)+EXP(0)", true, "3.71828182845905", "every EXP is the exponential"},
        {"(*3)", false, "0", "empty left operand is 0"},
        {"(2*)", false, "0", "empty right operand is 0"},
    };
    // Results are compared as text, so .5 and 0.5 would not match.
    for (const auto& c : casos) {
        EXPECT_EQ(calcula(c), c.resultado) << c.entrada << ": " << c.mostra;
    }
}

TEST(CalculaExpressao, SignRunsBlanksExponentLettersGroupsAndDivisionByZero) {
    // In (3-(-(1-3))) the innermost group gives -2, the next one reads --2 and folds it to 2, and
    // 3-2 is 1. In (1/0*0+5) the quotient counts as 0 and the sum would be 5, but the error mark
    // set on the way makes the whole input come back.
    const Calculo casos[] = {
        {"(--2)", false, "2", "a sign run folds"},
        {"(-+2)", false, "-2", ""},
        {"(+-2)", false, "-2", ""},
        {"(---2)", false, "-2", ""},
        {"(- -2)", false, "2", "blanks inside the run"},
        {"( --2 )", false, "2 ", "blanks before the run go, those after the number stay"},
        {"(\t-2)", false, "\t-2", "one sign after a blank: the text stays"},
        {"(+2)", false, "+2", "a single sign stays as typed"},
        {"(-2)", false, "-2", ""},
        {"(3-(-(1-3)))", false, "1", "folded value used by the outer group"},
        {"(1E(--5))", false, "1E5", "folded inner value joins the exponent"},
        {"( -3*2)", false, "-6", "only blanks before a sign"},
        {"(2 - 3)", false, "-1", "a blank before a - after a number: subtraction"},
        {"(2 -3)", false, "-1", ""},
        {"(2^ -1)", false, ".5", ""},
        {"(2/ -4)", false, "-.5", ""},
        {"(1 - -1)", false, "2", ""},
        {"(1.e-2*3)", false, ".03", "e after a point"},
        {"(1.5e+2+1)", false, "151", ""},
        {"(Xe-1)", false, "-1", "e after a letter: - subtracts, Xe reads 0"},
        {"(1 e-2)", false, "-1", "e after a blank: - subtracts, 1 e reads 1"},
        {"(1/0*0+5)", false, "(1/0*0+5)", "the quotient counts 0; the input comes back"},
        {"(0/0)", false, "(0/0)", ""},
        {"((1/0)*5-1)", false, "((1/0)*5-1)", "the mark set in an inner group"},
        {"(0^0)", false, "1", "0^0 is 1"},
        {"(2+(3*(4-1)))", false, "11", "nested groups"},
        {"((2)(3))", false, "23", "neighbouring groups join as text"},
        {"(1)+5", false, "1", "text outside group 1 plays no part"},
        {"2+3", false, "", "no group at all: nothing is evaluated"},
        {"", false, "", ""},
        {"(X*2)", false, "0", "an unreplaced name reads 0"},
        {"(1E+20*2)", false, "2E+20", "+ after E is a sign"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(calcula(c), c.resultado) << c.entrada << ": " << c.mostra;
    }
}

TEST(CalculaExpressao, ArithmeticFaultsReachTheCaller) {
    // In (-8^(1/3)) the inner group has already become .333333333333333, so the power sees a
    // negative base with a fractional exponent. The row with 1/0 shows that evaluation goes on
    // after the mark, so a later overflow still throws instead of handing back the input.
    for (const char* t : {
             "(0^-1)",   // zero to a negative power
             "(-8^.5)",  // negative base, fractional exponent
             "(-8^(1/3))",
             "((1/0)+1E308*10)",  // the error mark does not stop later faults
             "(&1000)",           // e to a too large power
             "(10^400)",          // power overflow
             "(1E308*10)",        // product overflow
             "(1E308+1E308)",     // sum overflow
             "(-1E308-1E308)",    // difference overflow
             "(1E300/1E-300)",    // quotient overflow
             "(1E400*1)",         // an operand too large to read
             "(2*(1E308*10))",    // inside an inner group
         }) {
        EXPECT_THROW(calculaExpressao(t), FalhaAritmetica) << t;
    }
    // A text that is never read as an operand does not fault.
    EXPECT_EQ(calculaExpressao("(1E+400)"), "1E+400");
}

std::string repete(const std::string& parte, int vezes) {
    std::string s;
    for (int i = 0; i < vezes; ++i) s += parte;
    return s;
}

// The limits are 100 open groups and 99 operators in a group; one more throws rather than giving a
// wrong value. With signs, 1 plus 99 times -1 is -98. In the last check the inner group gives 100
// and 98 more ones make 198: 197 operators in all, but no group holds more than 99.
TEST(CalculaExpressao, TableCapacityIsAFault) {
    // 100 groups fit, 101 do not.
    EXPECT_EQ(calculaExpressao(repete("(", 100) + "7" + repete(")", 100)), "7");
    EXPECT_THROW(calculaExpressao(repete("(", 101) + "7" + repete(")", 101)), FalhaAritmetica);
    // 99 operators fit in one group, 100 do not.
    EXPECT_EQ(calculaExpressao("(1" + repete("+1", 99) + ")"), "100");
    EXPECT_THROW(calculaExpressao("(1" + repete("+1", 100) + ")"), FalhaAritmetica);
    // Signs are not operators and do not count.
    EXPECT_EQ(calculaExpressao("(1" + repete("+-1", 99) + ")"), "-98");
    // The limit is per group.
    EXPECT_EQ(calculaExpressao("((1" + repete("+1", 99) + ")" + repete("+1", 98) + ")"), "198");
}

TEST(PreparaExpressao, TrimsWrapsAndMarksEveryExp) {
    EXPECT_EQ(preparaExpressao("  2*X + 1  "), "(2*X + 1)");
    EXPECT_EQ(preparaExpressao("EXP(X)+exp(Y)+ExP(Z)"), "(&(X)+&(Y)+&(Z))");
    // Marks can stand side by side, and a broken start such as the EX in EXEXP stays in the text
    // while the EXP after it is still found.
    EXPECT_EQ(preparaExpressao("EXPEXP(1)"), "(&&(1))");
    EXPECT_EQ(preparaExpressao("EXEXP(1)"), "(EX&(1))");
    EXPECT_EQ(preparaExpressao("X*EXP"), "(X*&)") << "the last three letters too";
    // The missing operand reads as 0, so this is 2 times e^0, which is 2.
    EXPECT_EQ(calculaExpressao(preparaExpressao("2*exp")), "2") << "e to an empty operand";
    EXPECT_EQ(preparaExpressao(""), "()");
    // A text of blanks only is the same as an empty one. The empty group then evaluates to an
    // empty text, not to 0.
    EXPECT_EQ(preparaExpressao("   "), "()");
    EXPECT_EQ(preparaExpressao("\tX\t"), "(\tX\t)") << "only spaces are trimmed";
}

TEST(DivideEquacao, SplitsAtTheFirstEqualsSign) {
    auto d = divideEquacao(" Y = 2*X ");
    // Blanks are kept on both sides; those around the expression go later, in preparaExpressao.
    EXPECT_EQ(d.saida, " Y ");
    EXPECT_EQ(d.expressao, " 2*X ");
    d = divideEquacao("D4X=A=B");
    EXPECT_EQ(d.saida, "D4X");
    // Only the first equals sign splits, so a second one stays in the expression.
    EXPECT_EQ(d.expressao, "A=B");
    d = divideEquacao("=1");
    EXPECT_EQ(d.saida, "");
    EXPECT_EQ(d.expressao, "1");
}

TEST(NomesDaExpressao, ListsNamesRightToLeftAndSkipsNumbers) {
    // Names come from right to left and repeated ones are kept, as X*X shows. The sign in 1E+20
    // does not split the number, so no stray E is listed; 2X and 00A are skipped because they
    // start like numbers; and the Y after the closing parenthesis is not listed.
    const struct {
        const char* texto;
        Nomes nomes;
    } casos[] = {
        {"(A*B+C)", {"C", "B", "A"}},
        {"(2 * X)", {"X"}},
        {"( X )", {"X"}},
        {"(\tX\t+Y )", {"Y", "X"}},
        {"(MY VAR*2)", {"MY VAR"}},
        {"(X'+X)", {"X", "X'"}},
        {"(X*X)", {"X", "X"}},
        {"(2X+.5+0+00A)", {}},
        {"(E5+1)", {"E5"}},
        {"(1E+20*Y)", {"Y"}},
        {"(&(T)*K)", {"K", "T"}},
        {"(  *3)", {}},
        {"(X)Y", {"X"}},
        {"()", {}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(nomesDaExpressao(c.texto), c.nomes) << c.texto;
    }
    // EXP has become & by the time the names are read, so it is not taken for a variable.
    EXPECT_EQ(nomesDaExpressao(preparaExpressao("EXP(X)+EXP(Y)")), (Nomes{"Y", "X"}));
    // The number test reads each text, so one too large to read is an arithmetic fault.
    EXPECT_THROW(nomesDaExpressao("(1E999*Z)"), kiru::FalhaAritmetica);
    // Each name once, where it first comes in that list.
    EXPECT_EQ(kiru::nomesDistintosDaExpressao("(A*B+A*C+ B)"), (Nomes{"B", "C", "A"}));
    // The list without repeats reads the same texts, so a caller has to expect the fault from it
    // too.
    EXPECT_THROW(kiru::nomesDistintosDaExpressao("(1E999*Z)"), kiru::FalhaAritmetica);
}

TEST(SubstituiNome, ReplacesDelimitedOccurrencesOnly) {
    // A match must be a whole name between delimiters: X is not found in X1 or X', nor VAR in MY
    // VAR, nor E in 1E+20. A blank counts as an edge only next to an operator or parenthesis, so X
    // X is left alone as one name. Replacing A by -A gives a single -A, so the inserted text is
    // not searched again. An empty name changes nothing.
    const struct {
        const char* texto;
        const char* nome;
        const char* valor;
        const char* resultado;
    } casos[] = {
        {"(X1*X)", "X", "3", "(X1*3)"},
        {"(X*X+X)", "X", "-1", "(-1*-1+-1)"},
        {"(2 * X)", "X", "3", "(2 * 3)"},
        {"( X )", "X", "1", "( 1 )"},
        {"(X'+X)", "X", "3", "(X'+3)"},
        {"(X' +X)", "X'", "2", "(2 +X)"},
        {"(1E+20*E)", "E", "3", "(1E+20*3)"},
        {"(MY VAR*VAR)", "VAR", "2", "(MY VAR*2)"},
        {"(MY VAR*2)", "MY VAR", "5", "(5*2)"},
        {"(X X)", "X", "1", "(X X)"},
        {"(X&(1))", "X", "2", "(X&(1))"},
        {"(&(X))", "X", "2", "(&(2))"},
        {"(x*X)", "X", "2", "(x*2)"},
        {"X+1)", "X", "2", "2+1)"},
        {"(A*2)", "A", "-A", "(-A*2)"},
        {"(AA*A)", "A", "1", "(AA*1)"},
        {"(T*2)", "T", "1.5E-07", "(1.5E-07*2)"},
        {"(X*2)", "Y", "1", "(X*2)"},
        {"(X*2)", "", "1", "(X*2)"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(substituiNome(c.texto, c.nome, c.valor), c.resultado)
            << c.texto << " " << c.nome << "=" << c.valor;
    }
}

// Follows one expression through all the steps. The prepared text is (2 * X + &( -T )); with X = 3
// and T = 0 the group after & gives 0 and its exponential 1, so 2*3+1 is 7.
TEST(Avaliador, PrepareSubstituteEvaluate) {
    std::string t = preparaExpressao(" 2 * X + EXP( -T ) ");
    EXPECT_EQ(nomesDaExpressao(t), (Nomes{"T", "X"}));
    t = substituiNome(t, "X", "3");
    t = substituiNome(t, "T", "0");
    EXPECT_EQ(calculaExpressao(t), "7");

    // Values go in as plain text without parentheses, so -X with X = -2 becomes (--2). The folding
    // of sign runs is what makes this 2.
    t = substituiNome(preparaExpressao("-X"), "X", "-2");
    EXPECT_EQ(calculaExpressao(t), "2") << "unary minus on a negative value";
    // The result is still text, and textoParaNumero turns it into a number.
    EXPECT_DOUBLE_EQ(kiru::textoParaNumero(calculaExpressao(t)), 2);
}

}  // namespace
