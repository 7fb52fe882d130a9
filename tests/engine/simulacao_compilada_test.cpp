// Whole runs on both evaluation paths: the results tables must be the same text for text,
// and a failed run must fail the same way with the same reason.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/fluxograma_aleatorio.h"
#include "engine/gerador_expressoes.h"
#include "engine/modelos_desempenho.h"
#include "engine/numero.h"
#include "engine/simulacao.h"

namespace kiru {
namespace {

struct Rodada {
    ResultadoSimulacao resultado;
    TabelaTexto resultplan;
};

Rodada roda(const teste::ModeloDesempenho& m, bool texto, const std::string& fim, const char* h,
            Metodo metodo) {
    teste::TabelasDesempenho t = teste::tabelas(m, fim, h);
    EntradaSimulacao e = teste::entradaDe(m, texto);
    e.metodo = metodo;
    Rodada r{executaSimulacao(e, t.trechoplan, t.resultplan), std::move(t.resultplan)};
    return r;
}

// Returns the number of rows written when the run completed, else 0.
int comparaCaminhos(const teste::ModeloDesempenho& m, const std::string& fim, const char* h,
                    Metodo metodo = Metodo::Classico) {
    SCOPED_TRACE(m.nome + " " + nomeDoMetodo(metodo));
    const Rodada texto = roda(m, true, fim, h, metodo);
    const Rodada compilado = roda(m, false, fim, h, metodo);
    EXPECT_EQ(texto.resultado.estado, compilado.resultado.estado);
    EXPECT_EQ(texto.resultado.motivo, compilado.resultado.motivo);
    EXPECT_EQ(texto.resultplan.linhas(), compilado.resultplan.linhas());
    EXPECT_EQ(texto.resultplan.colunas(), compilado.resultplan.colunas());
    for (int r = 0; r < texto.resultplan.linhas(); ++r)
        for (int c = 0; c < texto.resultplan.colunas(); ++c)
            if (texto.resultplan.celula(r, c) != compilado.resultplan.celula(r, c)) {
                ADD_FAILURE() << "linha " << r << ", coluna " << c << ": "
                              << texto.resultplan.celula(r, c)
                              << " != " << compilado.resultplan.celula(r, c);
                return 0;
            }
    return compilado.resultado.ok() ? compilado.resultplan.linhas() : 0;
}

TEST(SimulacaoCompilada, TheBenchmarkModelsGiveTheSameTablesOnBothPaths) {
    for (Metodo metodo : {Metodo::Classico, Metodo::Sistema}) {
        EXPECT_EQ(comparaCaminhos(teste::decaimento(), "5", ".01", metodo), 502);
        EXPECT_EQ(comparaCaminhos(teste::lorenz(), "3", ".01", metodo), 302);
        EXPECT_EQ(comparaCaminhos(teste::misto40(), "1", ".01", metodo), 102);
        EXPECT_EQ(comparaCaminhos(teste::cadeia100(), ".5", ".01", metodo), 52);
    }
}

TEST(SimulacaoCompilada, OddBlocksFaultsAndFallbacksGiveTheSameTablesOnBothPaths) {
    struct Caso {
        const char* nome;
        std::vector<const char*> equacoes;
        std::vector<std::string> titulos;
        std::vector<std::pair<std::string, std::string>> iniciais;
        const char* fim;
        const char* h;
    };
    const Caso casos[] = {
        // Division by zero on some steps, a block the translation refuses (a group against a
        // name), EXP in any case, signs and blanks, a third-order block.
        {"mistura",
         {"A = 1/(T - .5) + 2(T)", "B = exp(-A) * -  A ^ 2", "D3C = B - C'/(T-.3)",
          "D = -(-(C)) + --T", "D4E = -E'*MY RATE", "MY RATE = 1E-05*B+.5"},
         {"A", "B", "C", "D", "E"},
         {{"E", "2"}, {"C", "1"}},
         "1",
         ".1"},
        // The growth overflows: both paths stop at the same step with the same reason.
        {"estouro", {"D4Y = Y'*Y'*1E10"}, {"Y"}, {{"Y", "1E50"}}, "10", ".5"},
        // A negative base with a fractional exponent from the fourth step on.
        {"potencia", {"Y = (.35 - T)^.5"}, {"Y"}, {}, "1", ".1"},
        // A primed name of another block's variable, and a state read through two names.
        // (a results column may show a primed name: the value its last copy left).
        {"primos",
         {"D4X = -Y' + X'", "Y = X' * 2 + X", "D3Z = Z' - X'*Y'"},
         {"X", "Y", "X'", "Y'", "Z'"},
         {{"X", "1"}, {"Z", ".5"}},
         "1",
         ".1"},
        // A division by zero at the second stage only (Y' = -1 there): the stage is
        // evaluated again from the block's start.
        {"meio passo", {"D4Y = -4/(Y'+1)", "D3Z = -4/(Z'+1)"}, {"Y", "Z"}, {}, "2", ".5"},
        // Blocks independent of a fourth-order one go side by side with its stages (once a
        // run has taken a few dozen steps); a division by zero among them at T = 3.5 and a
        // fault that stops the run at T = 4.2.
        {"lado a lado",
         {"D4Y = -Y'*.3 + A/100", "B = 1/(T - 3.5)", "C = B*2 + LN(4.2 - T)", "D4Z = -Z'*.5 + C",
          "A = T*3", "E = A + .5"},
         {"Y", "B", "C", "Z", "E"},
         {{"Y", "1"}, {"Z", "2"}},
         "5",
         ".05"},
        // Values the step takes once for every block that reads them (T, T^2, an algebraic
        // output), among them outputs a load does not give back as they are (a subnormal
        // value, -0).
        {"repetidos",
         {"A = T*1E-310", "B = A*2 + T^2", "C = A*3 + T^2 + B", "N = -(T - T)", "M = N + 1",
          "P = N*2 + M + T^2", "D4Y = -Y'*.5 + C*1E300"},
         {"A", "B", "C", "N", "P", "Y"},
         {{"Y", "1"}},
         "8",
         ".1"},
        // Tiny and huge values, E-notation, unbalanced parentheses.
        {"extremos",
         {"A = 1E-300*T*1E-10", "B = A*1E+300 + (T", "C = 1.5E+3*T^20 - 12345678901234567890",
          "D4G = -G'*1e-05*2"},
         {"A", "B", "C", "G"},
         {{"G", "3"}},
         "2",
         ".25"},
    };
    for (const Caso& c : casos) {
        teste::ModeloDesempenho m;
        m.nome = c.nome;
        for (const char* e : c.equacoes) m.entrada.blocos.push_back({true, e});
        m.titulos = c.titulos;
        m.iniciais = c.iniciais;
        m.blocos = static_cast<int>(c.equacoes.size());
        for (Metodo metodo : {Metodo::Classico, Metodo::Sistema}) {
            const int linhas = comparaCaminhos(m, c.fim, c.h, metodo);
            EXPECT_EQ(linhas == 0,
                      m.nome == "estouro" || m.nome == "potencia" || m.nome == "lado a lado")
                << m.nome;
        }
    }
}

// A fixed-seed sample of small flowcharts of random equations, algebraic and differential, on
// both schemes (the classic one's step is one compiled program, with the blocks it hands back
// and the faults it meets mid-step): both paths give the same tables, or fail the same way.
TEST(SimulacaoCompilada, RandomFlowchartsGiveTheSameTablesOnBothPaths) {
    for (Metodo metodo : {Metodo::Sistema, Metodo::Classico}) {
        teste::GeradorExpressoes gerador(20261224);
        int completas = 0;
        const int kCasos = 300;
        for (int i = 0; i < kCasos; ++i) {
            std::vector<std::string> saidas;
            teste::ModeloDesempenho m =
                teste::fluxogramaAleatorio(gerador, "caso " + std::to_string(i), saidas);
            if (saidas.empty()) continue;
            for (const std::string& s : saidas) {
                const double v = gerador.valor();
                if (gerador.sorteia(2) == 0 && std::isfinite(v))
                    m.iniciais.push_back({s, numeroParaTexto(v)});
            }
            // The classic scheme's runs long enough for the step's first code.
            completas +=
                comparaCaminhos(m, metodo == Metodo::Classico ? "20" : "2", ".25", metodo) > 0;
            if (::testing::Test::HasFailure()) break;
        }
        // The sample must run through, not only fail.
        EXPECT_GT(completas, kCasos / 3);
    }
}

// Runs that share their blocks' programs (as a batch's runs on one thread do) give what each
// gives alone: the same equation over another variable list (its names' places moved), a
// constant changed, the text path and back.
TEST(SimulacaoCompilada, ProgramsKeptBetweenRunsGiveWhatEachRunGivesAlone) {
    teste::ModeloDesempenho comR = teste::lorenz();
    comR.entrada.blocos = {{true, "R = 28"},
                           {true, "D4X = 10*(Y - X')"},
                           {true, "D4Y = X*(R - Z) - Y'"},
                           {true, "D4Z = X*Y - 8/3*Z'"}};
    teste::ModeloDesempenho outroR = comR;
    outroR.entrada.blocos[0].equacao = "R = 21.5";
    // "A" comes first in the variable list: every other name's place moves.
    teste::ModeloDesempenho maisUm = comR;
    maisUm.entrada.blocos.insert(maisUm.entrada.blocos.begin(), {true, "A = 2"});
    maisUm.entrada.blocos[3].equacao = "D4Y = X*(R - Z) - Y' + A";
    struct Caso {
        const teste::ModeloDesempenho* modelo;
        bool texto;
    };
    const Caso casos[] = {{&comR, false}, {&outroR, false}, {&maisUm, false}, {&comR, true},
                          {&comR, false}, {&outroR, false}, {&maisUm, false}, {&comR, false}};
    ProgramasGuardados programas;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo->entrada.blocos[0].equacao + (c.texto ? " texto" : ""));
        const Rodada sozinha = roda(*c.modelo, c.texto, "2", ".01", Metodo::Classico);
        teste::TabelasDesempenho t = teste::tabelas(*c.modelo, "2", ".01");
        EntradaSimulacao e = teste::entradaDe(*c.modelo, c.texto);
        e.programas = &programas;
        const ResultadoSimulacao r = executaSimulacao(e, t.trechoplan, t.resultplan);
        ASSERT_TRUE(sozinha.resultado.ok()) << sozinha.resultado.motivo;
        ASSERT_TRUE(r.ok()) << r.motivo;
        ASSERT_EQ(t.resultplan.linhas(), sozinha.resultplan.linhas());
        for (int l = 0; l < t.resultplan.linhas(); ++l)
            for (int k = 0; k < t.resultplan.colunas(); ++k)
                ASSERT_EQ(t.resultplan.celula(l, k), sozinha.resultplan.celula(l, k))
                    << "linha " << l << ", coluna " << k;
    }
}
}  // namespace
}  // namespace kiru
