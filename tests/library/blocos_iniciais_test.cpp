// The starter library must give a new user blocks that really compute: each equation is run
// through the evaluator with known inputs, as the simulation does for one step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/avaliador.h"
#include "engine/simulacao.h"
#include "library/conjunto_blocos.h"
#include "library/regra_equacao.h"

namespace {

// Matches the exact name, case and accents included. The pointer goes into the list that
// blocosIniciais() returns, so that list must outlive the call.
const kiru::BlocoBiblioteca* blocoInicial(const QString& nome) {
    for (const auto& b : kiru::blocosIniciais()) {
        if (b.nome == nome) return &b;
    }
    return nullptr;
}

}  // namespace

TEST(BlocosIniciais, EachComputesWhatItsNameSays) {
    struct Caso {
        const char* nome;
        const char* saida;
        kiru::SaidaBloco::Tipo tipo;
        std::map<std::string, std::string> entradas;
        double esperado;  // the output, or its derivative for a differential block
    };
    using T = kiru::SaidaBloco::Tipo;
    // Inputs are text because substituiNome() pastes them into the expression; negative values and
    // ".5" show that such forms survive the pasting. The primed names carry the state of a
    // differential block. Logistic growth gives .5*20*(1-20/100) = 8, the first-order lag
    // (1-.25)/2 = .375, and cooling -.1*(80-20) = -6.
    const Caso casos[] = {
        {"GANHO", "Y", T::Algebrico, {{"K", "2"}, {"U", "3"}}, 6},
        {"SOMA", "Y", T::Algebrico, {{"U1", "1.5"}, {"U2", "-4"}}, -2.5},
        {"PRODUTO", "Y", T::Algebrico, {{"U1", "3"}, {"U2", "-2"}}, -6},
        {"RETA", "Y", T::Algebrico, {{"A", "2"}, {"X", "-3"}, {"B", "1"}}, -5},
        {"EXPONENCIAL", "Y", T::Algebrico, {{"A", "2"}, {"B", "-1"}, {"X", "1"}}, 2 * std::exp(-1)},
        {"DECAIMENTO EXPONENCIAL", "Y", T::RungeKutta4, {{"K", ".5"}, {"Y'", "2"}}, -1},
        {"CRESCIMENTO LOGÍSTICO",
         "N",
         T::RungeKutta4,
         {{"R", ".5"}, {"N'", "20"}, {"NMAX", "100"}},
         8},
        {"ATRASO DE PRIMEIRA ORDEM",
         "Y",
         T::RungeKutta4,
         {{"U", "1"}, {"Y'", ".25"}, {"TAU", "2"}},
         .375},
        {"RESFRIAMENTO", "T", T::Kutta3, {{"K", ".1"}, {"T'", "80"}, {"TAMB", "20"}}, -6},
    };
    // A starter block added or removed without its case here fails at once.
    ASSERT_EQ(std::size(casos), kiru::blocosIniciais().size());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto* bloco = blocoInicial(QString::fromUtf8(caso.nome));
        ASSERT_NE(bloco, nullptr);
        const std::string equacao = bloco->equacao.toStdString();
        EXPECT_TRUE(kiru::equacaoPodeSerTestada(bloco->equacao));
        // Output name and method both come from the left side: "D4Y = -K*Y'" gives Y and
        // RungeKutta4.
        const auto saida = kiru::saidaDoBloco(equacao);
        EXPECT_EQ(saida.nome, caso.saida);
        EXPECT_EQ(saida.tipo, caso.tipo);

        // The names are collected before the first substitution, because the loop below overwrites
        // them in the text with their values.
        std::string texto = kiru::preparaExpressao(kiru::divideEquacao(equacao).expressao);
        const auto nomes = kiru::nomesDaExpressao(texto);
        std::set<std::string> usados(nomes.begin(), nomes.end());
        std::set<std::string> dados;
        for (const auto& [nome, valor] : caso.entradas) dados.insert(nome);
        EXPECT_EQ(usados, dados);  // no stray blank or letter turned into a name
        for (const auto& [nome, valor] : caso.entradas) {
            texto = kiru::substituiNome(texto, nome, valor);
        }
        EXPECT_NEAR(kiru::textoParaNumero(kiru::calculaExpressao(texto)), caso.esperado, 1e-12);
    }
}

// Names are folded because ConjuntoBlocos::procura() ignores case and stops at the first match, so
// of two names differing only in case the second could not be looked up.
TEST(BlocosIniciais, NamesAreDistinct) {
    std::set<QString> nomes;
    for (const auto& b : kiru::blocosIniciais()) nomes.insert(b.nome.toCaseFolded());
    EXPECT_EQ(nomes.size(), kiru::blocosIniciais().size());
}
