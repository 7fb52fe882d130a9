// The coupled scheme against the classic one: the same numbers where the classic scheme is
// already the textbook method, the orders of convergence where it is not, stage values for the
// algebraic blocks, segment resets and failures as the classic run has them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/modelos_desempenho.h"
#include "engine/numero.h"
#include "engine/simulacao.h"

namespace kiru {
namespace {

struct Rodada {
    ResultadoSimulacao resultado;
    TabelaTexto resultplan;

    double valor(int linha, int coluna) const {
        return textoParaNumero(resultplan.celula(linha, coluna));
    }
    // The last row's value of result column c.
    double final(int coluna) const { return valor(resultplan.linhas() - 1, coluna); }
};

teste::ModeloDesempenho modelo(std::vector<const char*> equacoes, std::vector<std::string> titulos,
                               std::vector<std::pair<std::string, std::string>> iniciais = {}) {
    teste::ModeloDesempenho m;
    m.nome = equacoes.front();
    for (const char* e : equacoes) m.entrada.blocos.push_back({true, e});
    m.titulos = std::move(titulos);
    m.iniciais = std::move(iniciais);
    m.blocos = static_cast<int>(equacoes.size());
    return m;
}

// One segment from 0 to `fim`; `segundo` adds a second segment to `fim2` resetting the
// variables given.
Rodada roda(const teste::ModeloDesempenho& m, Metodo metodo, const std::string& fim, const char* h,
            bool texto = false, const std::string& fim2 = "",
            const std::vector<std::pair<std::string, std::string>>& segundo = {}) {
    teste::TabelasDesempenho t = teste::tabelas(m, fim, h);
    EntradaSimulacao e = teste::entradaDe(m, texto);
    e.metodo = metodo;
    if (!fim2.empty()) {
        e.treTexto = "2";
        t.trechoplan.defineLinhas(3);
        t.trechoplan.defineCelula(2, 0, "2");
        t.trechoplan.defineCelula(2, 1, fim);
        t.trechoplan.defineCelula(2, 2, fim2);
        t.trechoplan.defineCelula(2, 3, h);
        for (const auto& [titulo, valor] : segundo)
            for (int c = 4; c < t.trechoplan.colunas(); ++c)
                if (t.trechoplan.celula(0, c) == titulo) t.trechoplan.defineCelula(2, c, valor);
    }
    Rodada r{executaSimulacao(e, t.trechoplan, t.resultplan), std::move(t.resultplan)};
    EXPECT_TRUE(r.resultado.ok()) << m.nome << ": " << r.resultado.motivo;
    return r;
}

bool mesmaTabela(const TabelaTexto& a, const TabelaTexto& b) {
    if (a.linhas() != b.linhas() || a.colunas() != b.colunas()) return false;
    for (int r = 0; r < a.linhas(); ++r)
        for (int c = 0; c < a.colunas(); ++c)
            if (a.celula(r, c) != b.celula(r, c)) return false;
    return true;
}

TEST(MetodoSistema, AutonomousSingleEquationsAndAlgebraicModelsGiveTheClassicTables) {
    const teste::ModeloDesempenho modelos[] = {
        modelo({"D4Y = -Y'"}, {"Y"}, {{"Y", "1"}}),
        modelo({"D3Y = -.5*Y' + 1"}, {"Y"}, {{"Y", "2"}}),
        modelo({"D4Y = .1*Y'*(2 - Y') + EXP(-Y')"}, {"Y"}, {{"Y", ".3"}}),
        modelo({"A = T^2 + 1", "B = A/3 - T"}, {"A", "B"}),
    };
    for (const teste::ModeloDesempenho& m : modelos) {
        const Rodada classico = roda(m, Metodo::Classico, "3", ".1");
        const Rodada sistema = roda(m, Metodo::Sistema, "3", ".1");
        EXPECT_TRUE(mesmaTabela(classico.resultplan, sistema.resultplan)) << m.nome;
        EXPECT_EQ(sistema.resultplan.linhas(), 32) << m.nome;
    }
}

// y' = y - t^2 + 1, y(0) = 0.5: y = (t + 1)^2 - e^t / 2; and the oscillator x'' = -x as a
// pair, x = cos t. Errors at the end for h and h/2 (the intervals exactly representable).
TEST(MetodoSistema, ErrorsFallWithTheOrderOfTheMethodWhereTheClassicSchemeIsFirstOrder) {
    struct Caso {
        std::vector<const char*> equacoes;
        std::vector<std::pair<std::string, std::string>> iniciais;
        const char* fim;
        double exato;
        Metodo metodo;
        double razaoMinima, razaoMaxima;
    };
    const double tEUm = std::pow(3.0, 2) - std::exp(2.0) / 2;
    const Caso casos[] = {
        {{"D4Y = Y' - T^2 + 1"}, {{"Y", ".5"}}, "2", tEUm, Metodo::Sistema, 13, 19},
        {{"D3Y = Y' - T^2 + 1"}, {{"Y", ".5"}}, "2", tEUm, Metodo::Sistema, 6.5, 9.5},
        {{"D4Y = Y' - T^2 + 1"}, {{"Y", ".5"}}, "2", tEUm, Metodo::Classico, 1.7, 2.3},
        {{"D3Y = Y' - T^2 + 1"}, {{"Y", ".5"}}, "2", tEUm, Metodo::Classico, 1.7, 2.3},
        {{"D4Y = V", "D4V = -Y"},
         {{"Y", "1"}, {"V", "0"}},
         "4",
         std::cos(4.0),
         Metodo::Sistema,
         13,
         19},
        {{"D3Y = V", "D3V = -Y"},
         {{"Y", "1"}, {"V", "0"}},
         "4",
         std::cos(4.0),
         Metodo::Sistema,
         6.5,
         9.5},
        {{"D4Y = V'", "D4V = -Y'"},
         {{"Y", "1"}, {"V", "0"}},
         "4",
         std::cos(4.0),
         Metodo::Classico,
         1.7,
         2.3},
    };
    for (const Caso& c : casos) {
        const teste::ModeloDesempenho m = modelo(c.equacoes, {"Y"}, c.iniciais);
        std::vector<double> erros;
        for (const char* h : {".125", ".0625", ".03125"})
            erros.push_back(std::abs(roda(m, c.metodo, c.fim, h).final(1) - c.exato));
        for (size_t i = 1; i < erros.size(); ++i) {
            const double razao = erros[i - 1] / erros[i];
            EXPECT_GT(razao, c.razaoMinima) << m.nome << " " << nomeDoMetodo(c.metodo) << " " << i;
            EXPECT_LT(razao, c.razaoMaxima) << m.nome << " " << nomeDoMetodo(c.metodo) << " " << i;
        }
    }
}

// Fourth-order tables of two textbook exercises. y' = t e^(3t) - 2y, y(0) = 0, h = 0.5: met to
// the seven decimals printed. y' = y - t^2 + 1, y(0) = 0.5, h = 0.2: the run's x is the 32-bit
// sum of the 32-bit h (2.00000024 at the end), which moves the values by up to 1E-6; the
// classic scheme ends 18 % away.
TEST(MetodoSistema, MeetsTextbookFourthOrderTables) {
    {
        const teste::ModeloDesempenho m = modelo({"D4Y = T*EXP(3*T) - 2*Y'"}, {"Y"}, {{"Y", "0"}});
        const Rodada sistema = roda(m, Metodo::Sistema, "1", ".5");
        ASSERT_EQ(sistema.resultplan.linhas(), 4);
        EXPECT_NEAR(sistema.valor(2, 1), 0.2969975, 5e-8);
        EXPECT_NEAR(sistema.valor(3, 1), 3.3143118, 5e-8);
    }
    const double tabela[] = {0.8292933, 1.2140762, 1.6489220, 2.1272027, 2.6408227,
                             3.1798942, 3.7323401, 4.2834095, 4.8150857, 5.3053630};
    const teste::ModeloDesempenho m = modelo({"D4Y = Y' - T^2 + 1"}, {"Y"}, {{"Y", ".5"}});
    const Rodada sistema = roda(m, Metodo::Sistema, "2", ".2");
    ASSERT_EQ(sistema.resultplan.linhas(), 12);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(sistema.valor(2 + i, 1), tabela[i], 1.2e-6) << "t = " << (i + 1) / 5.0;
    const Rodada classico = roda(m, Metodo::Classico, "2", ".2");
    EXPECT_GT(std::abs(classico.final(1) - tabela[9]) / tabela[9], 0.15);
}

// Y = t, A = 2Y, Z' = A: with A at the stage values Z is t^2 exactly at every row.
TEST(MetodoSistema, AnAlgebraicBlockBetweenDifferentialBlocksSeesTheStageValues) {
    const teste::ModeloDesempenho m = modelo({"D4Y = 1", "A = Y*2", "D4Z = A"}, {"Y", "A", "Z"});
    const Rodada sistema = roda(m, Metodo::Sistema, "1", ".25");
    ASSERT_EQ(sistema.resultplan.linhas(), 6);
    for (int r = 2; r < 6; ++r) {
        const double t = .25 * (r - 1);
        EXPECT_EQ(sistema.valor(r, 1), t) << r;
        // The row's algebraic value is evaluated again at the row's x.
        EXPECT_EQ(sistema.valor(r, 2), 2 * t) << r;
        EXPECT_EQ(sistema.valor(r, 3), t * t) << r;
    }
    // The classic scheme gives Z from A as it stood: a step behind.
    EXPECT_NE(roda(m, Metodo::Classico, "1", ".25").final(3), 1.0);
}

TEST(MetodoSistema, ASegmentStartResetsTheStateAndTheStagesContinueX) {
    // Y = t^2 / 2 from the reset Y = 0 at t = 1: ((1 + h)^2 - 1) / 2 one step later.
    const teste::ModeloDesempenho m =
        modelo({"D4Y = T", "D4W = -W'"}, {"Y", "W"}, {{"Y", "0"}, {"W", "1"}});
    const Rodada r = roda(m, Metodo::Sistema, "1", ".25", false, "2", {{"Y", "0"}, {"W", "1"}});
    ASSERT_EQ(r.resultplan.linhas(), 10);
    EXPECT_EQ(r.valor(5, 1), .5);
    EXPECT_EQ(r.valor(6, 1), (1.25 * 1.25 - 1) / 2);
    EXPECT_EQ(r.valor(9, 1), 1.5);
    EXPECT_EQ(r.resultplan.celula(6, 2), r.resultplan.celula(2, 2));
}

// The failure's reason names the segment, the step and the block, as in the classic scheme,
// on both evaluation paths; the rows before the failing step stay.
TEST(MetodoSistema, FailuresInAStageCarryTheClassicReasons) {
    const teste::ModeloDesempenho casos[] = {
        modelo({"D4Y = Y'*Y'"}, {"Y"}, {{"Y", "1E200"}}),
        modelo({"A = 10^(T*1000)", "D4Y = A"}, {"Y"}),
        modelo({"D3Y = 1", "B = 1E300*Y*Y*10^(T*300)"}, {"Y"}),
    };
    for (const teste::ModeloDesempenho& m : casos) {
        teste::TabelasDesempenho tc = teste::tabelas(m, "2", ".5");
        EntradaSimulacao e = teste::entradaDe(m, false);
        const ResultadoSimulacao classico = executaSimulacao(e, tc.trechoplan, tc.resultplan);
        ASSERT_FALSE(classico.ok()) << m.nome;
        EXPECT_NE(classico.motivo.find("falha aritmética"), std::string::npos) << m.nome;
        std::string motivoCompilado;
        for (bool texto : {false, true}) {
            teste::TabelasDesempenho ts = teste::tabelas(m, "2", ".5");
            EntradaSimulacao s = teste::entradaDe(m, texto);
            s.metodo = Metodo::Sistema;
            const ResultadoSimulacao sistema = executaSimulacao(s, ts.trechoplan, ts.resultplan);
            EXPECT_EQ(sistema.estado, classico.estado) << m.nome;
            EXPECT_EQ(sistema.mensagem, classico.mensagem) << m.nome;
            // The same words up to the operation that failed, whose operands differ.
            const size_t fim = classico.motivo.find("falha aritmética, ");
            EXPECT_EQ(sistema.motivo.substr(0, fim), classico.motivo.substr(0, fim)) << m.nome;
            if (texto) {
                EXPECT_EQ(sistema.motivo, motivoCompilado) << m.nome;
            }
            motivoCompilado = sistema.motivo;
            EXPECT_TRUE(mesmaTabela(ts.resultplan, tc.resultplan)) << m.nome;
        }
    }
}

}  // namespace
}  // namespace kiru
