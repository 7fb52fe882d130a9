// The functions beside EXP: what preparaExpressao makes of their names, their values on both
// evaluation paths, their signs and domain faults, and a forced oscillator run against its
// known solution.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/avaliador.h"
#include "engine/caracteres.h"
#include "engine/compilado.h"
#include "engine/gerador_expressoes.h"
#include "engine/modelos_desempenho.h"
#include "engine/numero.h"
#include "engine/simulacao.h"

namespace kiru {
namespace {

// The variables every case may read: X, and a variable named like a function.
const NomesExecucao& nomesDosCasos() {
    static const NomesExecucao n = nomesDaExecucao({"T", "X", "LN", "SIN"});
    return n;
}

struct Avaliacao {
    std::string texto;  // the text path's result text, or the fault's message
    bool falha = false;
};

// `expressao` with X given as `x` (LN as 4, SIN as 5) on the text path; the compiled path
// must give the same (checked here), plain and inside a differential wrapper.
Avaliacao avalia(const std::string& expressao, double x) {
    const NomesExecucao& nomes = nomesDosCasos();
    std::vector<double> valores = {0.5, x, 4, 5};
    Avaliacao a;
    try {
        std::vector<double> v = valores;
        bool estado = false;
        a.texto = calculaExpressao(
            substituiVariaveis(preparaExpressao(expressao), nomes, {0, 1, 2, 3}, v, 0, estado));
    } catch (const FalhaAritmetica& f) {
        a.texto = f.what();
        a.falha = true;
    }
    for (bool envoltorio : {false, true}) {
        MemoriaArredondamento memoria(nomes.nomes.size());
        const teste::Comparacao c =
            teste::compara(expressao, nomes, valores, 1, envoltorio, 0.1f, &memoria, -x);
        EXPECT_TRUE(c.igual) << c.descricao;
        EXPECT_TRUE(c.traduzido) << expressao;
    }
    return a;
}

struct Caso {
    const char* expressao;
    double x;
    const char* resultado;
};

void confere(const std::vector<Caso>& casos) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.expressao);
        const Avaliacao a = avalia(c.expressao, c.x);
        EXPECT_FALSE(a.falha) << a.texto;
        EXPECT_EQ(a.texto, c.resultado) << "X = " << c.x;
    }
}

TEST(Funcoes, Sin) {
    confere({{"SIN(X)", 1, ".841470984807897"},
             {"SIN(X)", 0, "0"},
             {"SIN(X)", 3.14159265358979, "3.23108914886517E-15"},
             {"sin(X)", -1, "-.841470984807897"},
             {"SIN(1E22)", 0, "-.852200849767189"},
             {"2 * SIN ( X )", 1, "1.68294196961579"}});
}

TEST(Funcoes, Cos) {
    confere({{"COS(X)", 0, "1"},
             {"COS(X)", 1, ".54030230586814"},
             {"Cos(-X)", 1, ".54030230586814"},
             {"COS(1E300)", 0, "-.575386111957549"}});
}

TEST(Funcoes, TanAndAtan) {
    confere({{"TAN(X)", 1, "1.5574077246549"},
             {"TAN(-X)", 1, "-1.5574077246549"},
             {"TAN(1.5707963267949)", 0, "-286411383293069"},
             {"ATAN(X)*4", 1, "3.14159265358979"},
             {"atan(1E300)", 0, "1.5707963267949"},
             {"ATAN(TAN(X))", .5, ".5"}});
}

TEST(Funcoes, LnAndLog) {
    confere({{"LN(X)", 2, ".693147180559945"},
             {"LN(X)", 1, "0"},
             {"LN(1E-300)", 0, "-690.775527898214"},
             {"LN(4.94065645841247E-324)", 0, "-744.440071921381"},
             {"LOG(.001)", 0, "-3"},
             {"log(X)", 2, ".301029995663981"},
             {"LOG(1E-320)", 0, "-320.000004834948"},
             {"EXP(LN(X))", 2, "2"},
             {"LN(EXP(2))", 0, "2"}});
}

TEST(Funcoes, SqrtAndAbs) {
    confere({{"SQRT(X)", 2, "1.4142135623731"},
             {"Sqrt(X)", 0, "0"},
             {"SQRT(1E-300)", 0, "1E-150"},
             {"SQRT(-0)", 0, "0"},
             {"ABS(X)", -2.5, "2.5"},
             {"abs(X)", 3, "3"},
             {"SQRT(ABS(LN(X)))", .5, ".832554611157698"}});
}

// A sign written before a function belongs to its result, as a sign belongs to its number;
// one written inside belongs to the argument. EXP keeps its old rule: the text before "&",
// signs included, is dropped.
TEST(Funcoes, Signs) {
    confere({{"-SIN(X)", 1, "-.841470984807897"},
             {"SIN(-X)", 1, "-.841470984807897"},
             {"- -SIN(X)", 1, ".841470984807897"},
             {"2*-SQRT(4)", 0, "-4"},
             {"3-SIN(X)", 1, "2.1585290151921"},
             {"3--SIN(X)", 1, "3.8414709848079"},
             {"-ABS(-3)", 0, "-3"},
             {"2^-ABS(X)", 1, ".5"},
             {"-SIN(X)^2", 1, ".708073418273572"},  // as (-2^2) is 4
             {"SIN(X)^2", 1, ".708073418273572"},
             {"SQRT(4)*3+1", 0, "7"},
             {"-EXP(0)", 0, "1"},
             {"(1)SIN(X)", 1, ".841470984807897"}});  // a value before it is dropped
}

TEST(Funcoes, DomainFaultsNameTheFunctionAndItsArgument) {
    const Caso casos[] = {
        {"LN(-2)", 0, "LN de -2"},      {"ln(-X)", 2, "LN de -2"},
        {"LN(X)", 0, "LN de 0"},        {"LOG(X)", -1E-300, "LOG de -1E-300"},
        {"SQRT(X)", -1, "SQRT de -1"},  {"2*SQRT( X )", -4, "SQRT de -4"},
        {"SIN(LN(X))", -1, "LN de -1"}, {"ABS(EXP(1000))", 0, "resultado não finito em EXP(1000)"},
    };
    for (const Caso& c : casos) {
        const Avaliacao a = avalia(c.expressao, c.x);
        EXPECT_TRUE(a.falha) << c.expressao;
        EXPECT_EQ(a.texto, c.resultado) << c.expressao;
    }
}

// A function name counts only standing whole before a "(": names that contain one, and a
// variable named like one used without a parenthesis, stay names.
TEST(Funcoes, PreparingTurnsOnlyWholeNamesBeforeAParenthesisIntoMarkers) {
    struct Preparo {
        const char* expressao;
        const char* preparada;
    };
    const Preparo casos[] = {
        {"SIN(X)", "(\x01(X))"},
        {"cos(X)+Tan(X)", "(\x02(X)+\x03(X))"},
        {"ATAN(X)*LN(X)", "(\x04(X)*\x05(X))"},
        {"LOG(X)-SQRT(X)/ABS(X)", "(\x06(X)-\x07(X)/\x08(X))"},
        {"SIN (X)", "(\x01 (X))"},
        {"2* SIN\t(X)", "(2* \x01\t(X))"},
        {"EXP(SIN(X))", "(&(\x01(X)))"},
        {"SINAL(X)", "(SINAL(X))"},
        {"XLN(2)", "(XLN(2))"},
        {"COST(1)", "(COST(1))"},
        {"A SIN(1)", "(A SIN(1))"},
        {"2SIN(1)", "(2SIN(1))"},
        {"LN*2+SIN", "(LN*2+SIN)"},
        {"SIN X", "(SIN X)"},
        {"SINEXP(1)", "(SIN&(1))"},  // EXP keeps its rule: anywhere
    };
    for (const Preparo& c : casos) EXPECT_EQ(preparaExpressao(c.expressao), c.preparada);

    // A function's name is no name of the expression; a variable named like one is.
    EXPECT_EQ(nomesDaExpressao(preparaExpressao("SIN(X)+LN*COS(Y)")),
              (std::vector<std::string>{"Y", "LN", "X"}));
    EXPECT_EQ(nomesDaExpressao(preparaExpressao("SINAL(X)*XLN")),
              (std::vector<std::string>{"XLN", "X", "SINAL"}));
    // The variables LN (4) and SIN (5) beside the functions.
    confere({{"LN*2", 0, "8"},
             {"LN(LN)", 0, "1.38629436111989"},
             {"SIN+SIN(0)", 0, "5"},
             {"LN - SIN(X)", 0, "4"}});
}

// The analysis lists no function among the variables, so none gets a conditions column.
TEST(Funcoes, AreNoVariablesOfTheAnalysis) {
    const std::vector<BlocoSimulado> blocos = {{true, "Y = SIN(W*T) + ln (ABS(X))"},
                                               {true, "Z = LN*SQRT(Y)"}};
    EXPECT_EQ(analisaFluxograma(blocos, {}, "T").listaVariaveis,
              (std::vector<std::string>{"T", "Y", "X", "W", "Z", "LN"}));
}

// The functions on the text path inside a group of operators count against the group's 99.
TEST(Funcoes, MarkersAreOperatorsOfTheirGroup) {
    std::string e = "1";
    for (int i = 0; i < 49; ++i) e += "+SIN(0)";
    EXPECT_EQ(calculaExpressao(preparaExpressao(e)), "1");  // 98 operators
    EXPECT_THROW(calculaExpressao(preparaExpressao(e + "+SIN(0)")), FalhaAritmetica);
}

// x'' + x = 3 sin 2t from rest: x = 2 sin t - sin 2t. Each block is advanced with the other
// block's value of the step before and the forcing at the step's end, so the run follows the
// solution to within a first-order error: halving the interval halves it. Both paths give the
// same table.
TEST(Funcoes, AForcedOscillatorFollowsItsKnownSolution) {
    const teste::ModeloDesempenho m = teste::oscilador();
    auto erroMaximo = [&](const char* h) {
        teste::TabelasDesempenho texto = teste::tabelas(m, "10", h);
        teste::TabelasDesempenho compilado = teste::tabelas(m, "10", h);
        EXPECT_TRUE(
            executaSimulacao(teste::entradaDe(m, true), texto.trechoplan, texto.resultplan).ok());
        EXPECT_TRUE(
            executaSimulacao(teste::entradaDe(m, false), compilado.trechoplan, compilado.resultplan)
                .ok());
        EXPECT_GT(texto.resultplan.linhas(), 100);
        double erro = 0;
        for (int r = 1; r < texto.resultplan.linhas(); ++r) {
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(texto.resultplan.celula(r, c), compilado.resultplan.celula(r, c))
                    << "linha " << r;
            const double t = textoParaNumero(texto.resultplan.celula(r, 0));
            const double x = textoParaNumero(texto.resultplan.celula(r, 1));
            const double v = textoParaNumero(texto.resultplan.celula(r, 2));
            erro = std::max(erro, std::abs(x - (2 * std::sin(t) - std::sin(2 * t))));
            erro = std::max(erro, std::abs(v - (2 * std::cos(t) - 2 * std::cos(2 * t))));
        }
        return erro;
    };
    const double grosso = erroMaximo(".02");
    const double fino = erroMaximo(".01");
    EXPECT_LT(grosso, 10 * .02);
    EXPECT_LT(fino, 10 * .01);
    EXPECT_NEAR(grosso / fino, 2, .2);
}

}  // namespace
}  // namespace kiru
