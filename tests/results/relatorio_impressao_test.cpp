/*
 * Checks the plain-text reports of the conditions and of the results, which are built as lists of
 * lines. linhaColunasFixas() lays the cells of one row out in columns of fixed width, and the rows
 * of both reports show that same layout. Each report opens with a blank line, its title and two
 * more blank lines.
 */
#include "results/relatorio_impressao.h"

#include <gtest/gtest.h>

#include "conditions/condicoes.h"
#include "results/resultados.h"

namespace kiru {
namespace {

TEST(RelatorioImpressao, FixedColumns) {
    struct Caso {
        QStringList celulas;
        QString linha;
    };
    // The first cell is padded to 10 characters and later ones to 11, so cells start at columns 1,
    // 11 and 22. Blanks at the end of a line are dropped, and an accented letter counts as one
    // character.
    const Caso casos[] = {
        {{}, ""},
        {{"Trecho", "1", "2"}, "Trecho    1          2"},
        // 10 characters in the first place touch the next cell, at column 11.
        {{"ABCDEFGHIJ", "K"}, "ABCDEFGHIJK"},
        // Later cells keep one blank between them.
        {{"a", "ABCDEFGHIJ", "L"}, "a         ABCDEFGHIJ L"},
        // Longer cells are cut to their first 10 characters.
        {{"0123456789abc", "x"}, "0123456789x"},
        {{"", "", "z"}, QString(21, u' ') + "z"},
        {{"Intervalo", "0.5", ""}, "Intervalo 0.5"},
        {{"ação", "é"}, "ação      é"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(linhaColunasFixas(c.celulas), c.linha) << c.celulas.join('|').toStdString();
}

TEST(RelatorioImpressao, ConditionsOnTheirSide) {
    Condicoes cond;
    cond.defineVitexto("X");
    cond.defineTreTexto("2");
    // The first index is the stretch, the second the row: 1 for Inicio, 2 for Fim, 3 for
    // Intervalo. Cell (1, 1) is not set here, yet the report shows 0 for it.
    cond.defineCelula(1, 2, "10");
    cond.defineCelula(1, 3, "0.5");
    cond.defineCelula(2, 1, "10");
    cond.defineCelula(2, 2, "20");
    cond.defineCelula(2, 3, "1");
    const QStringList esperado{"",
                               "Condições de Simulação",
                               "",
                               "",
                               "Variável independente: X",
                               "",
                               "Trecho    1          2",
                               "Inicio    0          10",
                               "Fim       10         20",
                               "Intervalo 0.5        1"};
    EXPECT_EQ(relatorioCondicoes(cond), esperado);
}

TEST(RelatorioImpressao, ResultsDropTheMark) {
    Resultados r;
    r.defineVariTexto("3");
    r.defineCabecalhoIndependente("X");
    r.defineCabecalho(1, "Y<G>");
    // The mark comes off before the cut to 10 characters. In the other order this heading would
    // lose its last three letters.
    r.defineCabecalho(2, "Velocidade<G>");
    // The mark is taken as the last three characters, where the window appends it.
    r.defineCabecalho(3, "Z<G>ab");
    TabelaTexto& t = r.resultplanEditavel();
    t.defineLinhas(3);
    t.defineLinha(1, {"0", "1", "2", "3"});
    t.defineLinha(2, {"0.5", "1.23456789012345", "-2.5", "3"});
    const QStringList esperado{"",
                               "Resultados",
                               "",
                               "",
                               "X         Y          Velocidade Z<G",
                               "0         1          2          3",
                               "0.5       1.23456789 -2.5       3"};
    EXPECT_EQ(relatorioResultados(r), esperado);
}

}  // namespace
}  // namespace kiru
