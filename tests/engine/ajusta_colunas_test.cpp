/*
 * Checks ajustaColunas, which lays out the columns after the four fixed ones from a list of
 * variable names. The first name is the independent variable and gets no column, and neither do
 * names with an apostrophe. Only the headings are rewritten: values belong to a column position,
 * not to a name, so a changed list can leave a value under another heading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/simulacao.h"

namespace kiru {
namespace {

// A segment table as the conditions window sets it up: fixed headings, one segment.
TabelaTexto tabelaDeTrechos(int segmentos) {
    // Needs at least one segment, because the start 0 is written into row 1.
    TabelaTexto t(segmentos + 1, 4);
    const char* titulos[] = {"Trecho", "Inicio", "Fim", "Intervalo"};
    for (int c = 0; c < 4; ++c) t.defineCelula(0, c, titulos[c]);
    for (int s = 1; s <= segmentos; ++s) t.defineCelula(s, 0, std::to_string(s));
    t.defineCelula(1, 1, "0");
    return t;
}

std::vector<std::string> titulos(const TabelaTexto& t) {
    std::vector<std::string> r;
    for (int c = 0; c < t.colunas(); ++c) r.emplace_back(t.celula(0, c));
    return r;
}

TEST(AjustaColunas, OneColumnPerVariableAfterTheIndependentOneSkippingPrimedNames) {
    struct Caso {
        std::vector<std::string> lista;
        std::vector<std::string> esperado;
    };
    const std::vector<std::string> fixos = {"Trecho", "Inicio", "Fim", "Intervalo"};
    auto com = [&](std::vector<std::string> resto) {
        std::vector<std::string> r = fixos;
        r.insert(r.end(), resto.begin(), resto.end());
        return r;
    };
    // The first name is passed over whatever it is, even when empty, and a name with a blank in it
    // still gets its column.
    const Caso casos[] = {
        {{"X"}, com({})},
        {{"X", "Y", "Z"}, com({"Y", "Z"})},
        {{"T", "Y", "Y'"}, com({"Y"})},
        {{"T", "Y'", "Y", "A'", "B"}, com({"Y", "B"})},
        {{"T", "A'", "B'"}, com({})},
        {{"", "MY VAR", "Z"}, com({"MY VAR", "Z"})},
    };
    for (const Caso& caso : casos) {
        TabelaTexto t = tabelaDeTrechos(1);
        ajustaColunas(t, caso.lista);
        EXPECT_EQ(titulos(t), caso.esperado) << caso.lista.size();
    }
}

TEST(AjustaColunas, TypedValuesKeepTheirColumnPositionsUnderNewHeadings) {
    TabelaTexto t = tabelaDeTrechos(2);
    ajustaColunas(t, {"X", "Y", "Z"});
    t.defineCelula(1, 2, "1");
    t.defineCelula(1, 3, ".1");
    t.defineCelula(1, 4, "5");
    t.defineCelula(2, 5, "7");
    // Putting W in front shifts Y and Z to columns 5 and 6, but the values stay where they were
    // typed.
    ajustaColunas(t, {"X", "W", "Y", "Z"});
    EXPECT_EQ(titulos(t),
              (std::vector<std::string>{"Trecho", "Inicio", "Fim", "Intervalo", "W", "Y", "Z"}));
    EXPECT_EQ(t.celula(1, 4), "5");  // typed under Y, now under W
    EXPECT_EQ(t.celula(2, 5), "7");
    EXPECT_EQ(t.celula(1, 2), "1");
    EXPECT_EQ(t.celula(1, 3), ".1");

    // A shorter list drops the columns beyond it with their values; growing brings them back
    // empty.
    ajustaColunas(t, {"X"});
    EXPECT_EQ(t.colunas(), 4);
    // The table is back to six columns, so both cells read below exist again and are really empty.
    ajustaColunas(t, {"X", "W", "Y"});
    EXPECT_EQ(t.celula(1, 4), "");
    EXPECT_EQ(t.celula(2, 5), "");
    EXPECT_EQ(t.celula(0, 1), "Inicio");
}

}  // namespace
}  // namespace kiru
