#include "engine/tabela_texto.h"

#include <gtest/gtest.h>

using kiru::TabelaTexto;

TEST(TabelaTexto, ReshapingKeepsCellsInPlaceAndDropsTheRest) {
    TabelaTexto t(2, 2);
    t.defineCelula(0, 0, "V.Ind.");
    t.defineCelula(1, 1, "7");
    t.defineColunas(4);
    t.defineCelula(1, 3, "x");
    EXPECT_EQ(t.celula(0, 0), "V.Ind.");
    EXPECT_EQ(t.celula(1, 1), "7");
    EXPECT_EQ(t.celula(1, 2), "");
    EXPECT_EQ(t.celula(1, 3), "x");
    t.defineColunas(2);
    t.defineColunas(4);
    EXPECT_EQ(t.celula(1, 3), "") << "a dropped column comes back empty";
    t.defineLinhas(1);
    t.defineLinhas(3);
    EXPECT_EQ(t.celula(1, 1), "");
    EXPECT_EQ(t.celula(0, 0), "V.Ind.");
}

TEST(TabelaTexto, OutOfRangeReadsEmptyAndWritesNothing) {
    TabelaTexto t(1, 1);
    t.defineCelula(5, 0, "a");
    t.defineCelula(0, -1, "a");
    EXPECT_EQ(t.celula(5, 0), "");
    EXPECT_EQ(t.celula(0, 0), "");
    t.defineLinhas(-3);
    EXPECT_EQ(t.linhas(), 0);
}

TEST(TabelaTexto, WholeRowsAndEmbeddedNulsStayInTheirCells) {
    TabelaTexto t(2, 3);
    t.defineLinha(1, {"0.1", "", "2E-05", "extra"});
    EXPECT_EQ(t.celula(1, 0), "0.1");
    EXPECT_EQ(t.celula(1, 1), "");
    EXPECT_EQ(t.celula(1, 2), "2E-05");
    t.defineCelula(1, 1, std::string("a\0b", 3));
    EXPECT_EQ(t.celula(1, 1), "ab");
    EXPECT_EQ(t.celula(1, 2), "2E-05");
}

TEST(TabelaTexto, RowsAsJoinedCellsForBulkReadersAndWriters) {
    using namespace std::string_literals;
    TabelaTexto t(3, 3);
    t.defineLinha(1, {"0.1", "", "2E-05"});
    EXPECT_EQ(t.celulasUnidas(1), "0.1\0\0002E-05"s);
    EXPECT_EQ(t.celulasUnidas(3), "");
    t.defineCelulasUnidas(2, "a\0b\0c"s);
    EXPECT_EQ(t.celula(2, 1), "b");
    // Another number of separators: the texts between them, as defineLinha takes texts.
    t.defineCelulasUnidas(2, "x\0y\0z\0w"s);
    EXPECT_EQ(t.celulasUnidas(2), "x\0y\0z"s);
    t.defineCelulasUnidas(1, "solo");
    EXPECT_EQ(t.celulasUnidas(1), "solo\0\0"s);
}

// Rows rewritten again and again (their old texts left behind and copied away in time), a cell
// copied from another row of the same table, copies and moves: every cell keeps its text.
TEST(TabelaTexto, RewritesCopiesAndMovesKeepEveryCell) {
    TabelaTexto t(101, 3);
    auto texto = [](int r, int volta) {
        return std::to_string(r * 7 + volta) +
               std::string(static_cast<size_t>(r % 5 + volta % 40), 'x');
    };
    for (int volta = 0; volta < 300; ++volta)
        for (int r = 1; r <= 100; ++r)
            t.defineLinha(r, {texto(r, volta), "", std::to_string(volta)});
    for (int r = 1; r <= 100; ++r) {
        ASSERT_EQ(t.celula(r, 0), texto(r, 299)) << r;
        ASSERT_EQ(t.celula(r, 2), "299") << r;
    }
    t.defineCelula(1, 1, t.celula(2, 0));
    EXPECT_EQ(t.celula(1, 1), texto(2, 299));
    t.defineCelulasUnidas(3, t.celulasUnidas(1));
    EXPECT_EQ(t.celula(3, 1), texto(2, 299));

    TabelaTexto copia(t);
    t.defineCelula(1, 0, "mudou");
    EXPECT_EQ(copia.celula(1, 0), texto(1, 299));
    TabelaTexto movida(std::move(t));
    EXPECT_EQ(movida.celula(1, 0), "mudou");
    EXPECT_EQ(t.linhas(), 0);
    EXPECT_EQ(t.colunas(), 0);
    t.defineColunas(2);
    t.defineLinhas(2);
    t.defineCelula(1, 1, "de novo");
    EXPECT_EQ(t.celulasUnidas(1), std::string("\0de novo", 8));
    copia = movida;
    EXPECT_EQ(copia.celula(1, 0), "mudou");
    EXPECT_EQ(copia.celula(100, 2), "299");
}
