#include "engine/compilado.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/avaliador.h"
#include "engine/gerador_expressoes.h"
#include "engine/numero.h"

namespace kiru {
namespace {

uint64_t bits(double v) {
    return std::bit_cast<uint64_t>(v);
}

// The compiled path on fixed texts: what the evaluator gives for them, and which texts it
// leaves to the text path.
TEST(ExpressaoCompilada, GivesTheTextPathsResults) {
    const NomesExecucao nomes = nomesDaExecucao({"T", "X", "Y", "Y'", "MY VAR", "E"});
    struct Caso {
        const char* expressao;
        bool traduzida;
    };
    const Caso casos[] = {
        {"2+3*4", true},
        {"2-3-4", true},
        {"8/2*2", true},
        {"2^3^2", true},
        {"-2^2", true},
        {"2*-3", true},
        {"5-(1-3)", true},
        {"-(1-3)", true},
        {"EXP(1)", true},
        {"2*EXP(1)", true},
        {"EXP(X)+EXP(Y)", true},
        {"3EXP(0)", true},
        {"1E-05*2", true},
        {"1e-05*2", true},
        {"1/3", true},
        {"10^20", true},
        {"-0.25*1", true},
        {"1/0", true},
        {"1/0*0+5", true},
        {"", true},
        {"2* -3", true},
        {"4*(2 )", true},
        {"*3", true},
        {"2*", true},
        {"-X", true},
        {"-(-X)", true},
        {"--X*2", true},
        // A sign change taken into the next operation.
        {"-X*.3", true},
        {".3*-X", true},
        {"-X/7", true},
        {"7/-X", true},
        {"Y+-X", true},
        {"Y--X", true},
        {"-X*-Y", true},
        {"-X/0", true},
        {"-X*Y", true},
        {"2 * X", true},
        {"MY VAR * Y' - E", true},
        {"X^Y", true},
        {"(X", true},
        {"X)", true},
        {"1E-X", false},
        {"2(X)", false},
        {"(X)Y", false},
        {"X(1)", false},
        {"(1+2)X", false},
        {"1E999", false},
    };
    const double valoresBase[] = {0.5, -3, 2, 7, 1e-300, 1e20};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.expressao);
        const std::string preparada = preparaExpressao(c.expressao);
        const ExpressaoCompilada p = ExpressaoCompilada::compila(preparada, false, nomes, 2);
        EXPECT_EQ(p.valida(), c.traduzida) << p.motivo();
        if (!p.valida()) continue;
        ContextoCompilado contexto;
        for (double x : {-3.0, 0.0, 2.5, -1e-9}) {
            std::vector<double> v(std::begin(valoresBase), std::end(valoresBase));
            v[1] = x;
            std::vector<double> vt = v;
            bool estadoT = false;
            std::vector<int> todos = {0, 1, 2, 3, 4, 5};
            const double esperado = textoParaNumero(
                calculaExpressao(substituiVariaveis(preparada, nomes, todos, vt, 2, estadoT)));
            double r = 0;
            bool estado = false;
            ASSERT_TRUE(p.avalia(contexto, v, 0.1f, r, estado));
            EXPECT_EQ(bits(r), bits(esperado)) << x;
            EXPECT_EQ(v, vt);
            EXPECT_EQ(estado, estadoT);
        }
    }
}

TEST(ExpressaoCompilada, MarksAndCopiesThePrimedNamesAsTheSubstitutionDoes) {
    const NomesExecucao nomes = nomesDaExecucao({"T", "Y", "Y'", "A", "A'"});
    const ExpressaoCompilada p =
        ExpressaoCompilada::compila(preparaExpressao("-Y'*.3 + A'/100"), true, nomes, 1);
    ASSERT_TRUE(p.valida()) << p.motivo();
    std::vector<double> v = {0.1, 2, 0, 5, 0};
    ContextoCompilado contexto;
    double r = 0;
    bool estado = false;
    ASSERT_TRUE(p.avalia(contexto, v, 0.1f, r, estado));
    EXPECT_TRUE(estado);  // Y' reads the block's own output
    EXPECT_EQ(v[2], 2);
    EXPECT_EQ(v[4], 5);
    EXPECT_EQ(numeroParaTexto(r), "-.055");  // .1*(-2*.3+5/100)
}

// Programs alike but for their constants can run as one over each one's constants.
TEST(ExpressaoCompilada, TellsProgramsAlikeButForTheirConstants) {
    const NomesExecucao nomes = nomesDaExecucao({"T", "X", "Y", "R"});
    auto programa = [&](const char* texto) {
        return ExpressaoCompilada::compila(preparaExpressao(texto), false, nomes, 3);
    };
    struct Caso {
        const char* a;
        const char* b;
        bool mesma;
    };
    const Caso casos[] = {
        {"28", "28.5", true},
        {"X*(28 - Y)", "X*(20.01 - Y)", true},
        {"X*2", "Y*2", false},
        {"X*2", "X/2", false},
        {"28", "2*14", false},
        {"X*(28 - Y)", "X*28 - Y", false},
        {"SIN(X)*2", "COS(X)*2", false},
        {"1/(X - 1)", "1/(X - 2)", true},
    };
    for (const Caso& c : casos) {
        const ExpressaoCompilada a = programa(c.a), b = programa(c.b);
        ASSERT_TRUE(a.valida() && b.valida()) << c.a << " / " << c.b;
        EXPECT_EQ(a.mesmaFormaQue(b), c.mesma) << c.a << " / " << c.b;
    }
    EXPECT_FALSE(ExpressaoCompilada().mesmaFormaQue(ExpressaoCompilada()));
}

TEST(ExpressaoCompilada, LeavesValuesUntouchedWhenAFaultMayArise) {
    const NomesExecucao nomes = nomesDaExecucao({"T", "Y", "Y'"});
    const ExpressaoCompilada p =
        ExpressaoCompilada::compila(preparaExpressao("Y'^1000"), false, nomes, 1);
    ASSERT_TRUE(p.valida());
    std::vector<double> v = {0, 1e10, 0};
    ContextoCompilado contexto;
    double r = 0;
    bool estado = false;
    EXPECT_FALSE(p.avalia(contexto, v, 0.1f, r, estado));
    EXPECT_EQ(v, (std::vector<double>{0, 1e10, 0}));
    EXPECT_FALSE(estado);
    // Not finite before any text is made: the writer refuses it too.
    v = {0, std::numeric_limits<double>::infinity(), 0};
    EXPECT_FALSE(p.avalia(contexto, v, 0.1f, r, estado));
}

// One program evaluated by several threads at once, each with its own context and values:
// every thread gets what a lone evaluation gives (a program that kept its registers or its
// remembered results in itself would mix the threads' values).
TEST(ExpressaoCompilada, OneProgramServesSeveralThreadsWithTheirOwnContexts) {
    const NomesExecucao nomes = nomesDaExecucao({"T", "Y", "Y'", "A"});
    const ExpressaoCompilada p = ExpressaoCompilada::compila(
        preparaExpressao("-Y'*.3 + A/7 + EXP(-A) + A^2"), true, nomes, 1);
    ASSERT_TRUE(p.valida()) << p.motivo();
    auto sozinho = [&](double a, float h) {
        ContextoCompilado contexto;
        std::vector<double> v = {0, 1, 0, a};
        double r = 0;
        bool estado = false;
        EXPECT_TRUE(p.avalia(contexto, v, h, r, estado));
        return r;
    };
    constexpr int kFios = 4;
    constexpr int kVezes = 20000;
    std::vector<double> esperado;
    for (int f = 0; f < kFios; ++f) esperado.push_back(sozinho(f + 0.25, 0.1f * (f + 1)));
    std::vector<int> erradas(kFios, 0);
    std::vector<std::thread> fios;
    for (int f = 0; f < kFios; ++f) {
        fios.emplace_back([&, f] {
            ContextoCompilado contexto;
            MemoriaArredondamento memoria(nomes.nomes.size());
            for (int i = 0; i < kVezes; ++i) {
                std::vector<double> v = {0, 1, 0, f + 0.25};
                double r = 0;
                bool estado = false;
                if (!p.avalia(contexto, v, 0.1f * (f + 1), r, estado, &memoria) ||
                    bits(r) != bits(esperado[f]))
                    ++erradas[f];
            }
        });
    }
    for (std::thread& t : fios) t.join();
    for (int f = 0; f < kFios; ++f) EXPECT_EQ(erradas[f], 0) << "fio " << f;
}

// The capacity of one group is the text path's: 99 operators are translated and give the
// text path's value, 100 are left to the text path, which faults on them.
TEST(ExpressaoCompilada, AGroupOfAHundredOperatorsIsLeftToTheTextPathsFault) {
    const NomesExecucao nomes = nomesDaExecucao({"T", "Y", "X"});
    auto texto = [](int operadores) {
        std::string t = "X";
        for (int i = 0; i < operadores; ++i) t += i % 2 ? "*X" : "+X";
        return preparaExpressao(t);
    };
    const ExpressaoCompilada p99 = ExpressaoCompilada::compila(texto(99), false, nomes, 1);
    ASSERT_TRUE(p99.valida()) << p99.motivo();
    ContextoCompilado contexto;
    std::vector<double> v = {0, 0, 1.5};
    double r = 0;
    bool estado = false;
    ASSERT_TRUE(p99.avalia(contexto, v, 0.1f, r, estado));
    std::vector<double> vt = {0, 0, 1.5};
    const std::vector<int> todos = {0, 1, 2};
    EXPECT_EQ(numeroParaTexto(r),
              calculaExpressao(substituiVariaveis(texto(99), nomes, todos, vt, 1, estado)));

    const ExpressaoCompilada p100 = ExpressaoCompilada::compila(texto(100), false, nomes, 1);
    EXPECT_FALSE(p100.valida());
    EXPECT_THROW(calculaExpressao(substituiVariaveis(texto(100), nomes, todos, vt, 1, estado)),
                 FalhaAritmetica);
}

TEST(ExpressaoCompilada, NamesThatLookLikeNumbersKeepTheTextPath) {
    for (const char* estranho : {"5", "2Y", ".5", "A+B", "F(1)"}) {
        const NomesExecucao nomes = nomesDaExecucao({"T", "X", estranho});
        EXPECT_FALSE(nomes.seguros) << estranho;
        EXPECT_FALSE(
            ExpressaoCompilada::compila(preparaExpressao("X*2"), false, nomes, 1).valida());
    }
}

// A fixed-seed sample of random expressions and values: the compiled path gives the text
// path's result bit for bit (or asks for the text path on a possible fault), copies the same
// primed values and marks the same state variable; the text path with its occurrence tests
// made once per run gives the same as the full one.
TEST(ExpressaoCompilada, RandomExpressionsGiveTheTextPathsResults) {
    teste::GeradorExpressoes gerador(20261222);
    int traduzidos = 0;
    int falhasTexto = 0;
    int pedidosSemFalha = 0;
    const int kCasos = 40000;
    for (int i = 0; i < kCasos; ++i) {
        const NomesExecucao nomes = nomesDaExecucao(gerador.nomes());
        const std::string expressao = gerador.expressao(nomes.nomes);
        std::vector<double> valores;
        for (size_t k = 0; k < nomes.nomes.size(); ++k) valores.push_back(gerador.valor());
        const int saida = static_cast<int>(gerador.sorteia(nomes.nomes.size()));
        const bool envoltorio = gerador.sorteia(2) == 0;
        const float h = gerador.intervalo();
        MemoriaArredondamento nova(nomes.nomes.size());
        const teste::Comparacao c =
            teste::compara(expressao, nomes, valores, saida, envoltorio, h, &nova, gerador.valor());
        ASSERT_TRUE(c.igual) << "caso " << i << ": " << c.descricao;
        traduzidos += c.traduzido;
        falhasTexto += c.falhaTexto;
        pedidosSemFalha += c.falhaCompilada && !c.falhaTexto;
    }
    // The sample must exercise the compiled path and the faults, not only the refusals.
    EXPECT_GT(traduzidos, kCasos * 8 / 10);
    EXPECT_GT(falhasTexto, kCasos / 100);
    EXPECT_LT(pedidosSemFalha, kCasos / 100);
}

}  // namespace
}  // namespace kiru
