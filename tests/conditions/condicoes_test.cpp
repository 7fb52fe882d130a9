/*
 * Drives a Condicoes object through the calls a window would make (set the segment count, choose
 * the current cell, send keys, report clicks and selections) and reads the outcome from its text
 * table, trechoplan(). Row 0 of that table holds the headings and row n holds segment n, so the
 * row count is the segment count plus one. Keys go to the current cell, and an end typed in column
 * 2 also becomes the start in column 1 of the row below. State carries over from step to step
 * within a test, so the order of the calls is part of what is checked.
 */
#include "conditions/condicoes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiru {
namespace {

// Sends one key per code point to the current cell, so defineCelulaAtual has to come first.
// Editing keys such as \b and \r travel in the same string as the letters.
void digitaTexto(Condicoes& c, const std::u32string& teclas) {
    for (char32_t t : teclas) c.digita(t);
}

// Entry 0 is the heading and the size is linhas(). Comparing a whole column also catches a write
// to a row that the test did not aim at.
std::vector<std::string> coluna(const Condicoes& c, int col) {
    std::vector<std::string> r;
    for (int i = 0; i < c.trechoplan().linhas(); ++i) r.emplace_back(c.trechoplan().celula(i, col));
    return r;
}

using V = std::vector<std::string>;

TEST(Condicoes, FreshWindow) {
    Condicoes c;
    EXPECT_EQ(c.vitexto(), "");
    EXPECT_EQ(c.treTexto(), "1");
    EXPECT_TRUE(c.habilitada());
    ASSERT_EQ(c.trechoplan().linhas(), 2);
    ASSERT_EQ(c.trechoplan().colunas(), 4);
    EXPECT_EQ(coluna(c, 0), (V{"Trecho", "1"}));
    EXPECT_EQ(coluna(c, 1), (V{"Inicio", "0"}));
    EXPECT_EQ(coluna(c, 2), (V{"Fim", ""}));
    EXPECT_EQ(coluna(c, 3), (V{"Intervalo", ""}));
    EXPECT_FALSE(c.preencheSelecao());
}

TEST(Condicoes, SegmentCountReshapesNumbersAndChainsStarts) {
    Condicoes c;
    // With one segment there is no row below to take the 5. It is picked up when the count grows:
    // row 2 starts at 5, and row 3 stays empty because row 2 has no end yet.
    c.defineCelulaAtual(1, 2);
    digitaTexto(c, U"5");
    c.defineTreTexto("3");
    EXPECT_EQ(coluna(c, 0), (V{"Trecho", "1", "2", "3"}));
    EXPECT_EQ(coluna(c, 1), (V{"Inicio", "0", "5", ""})) << "starts copy the ends above";

    c.defineCelula(3, 3, "x");
    c.defineTreTexto("2");
    EXPECT_EQ(c.trechoplan().linhas(), 3);
    // Row 2 is the last row here, so its end, 8, shows up as a start only once row 3 is made
    // again.
    c.defineCelula(2, 2, "8");
    c.defineTreTexto("3");
    EXPECT_EQ(c.trechoplan().celula(3, 3), "") << "a dropped row comes back empty";
    EXPECT_EQ(c.trechoplan().celula(3, 0), "3");
    EXPECT_EQ(c.trechoplan().celula(3, 1), "8");

    c.defineTreTexto("2.5");
    EXPECT_EQ(c.trechoplan().linhas(), 3) << "the integer part counts";

    // A count under 1 drops segment 1 with its fixed cells; they come back with it.
    c.defineTreTexto("0.5");
    // The integer part of 0.5 is 0, so only the heading row is left.
    EXPECT_EQ(c.trechoplan().linhas(), 1);
    c.defineTreTexto("2");
    EXPECT_EQ(coluna(c, 0), (V{"Trecho", "1", "2"}));
    // The end 5 went away with segment 1, so segment 2 starts empty, while the fixed 0 of segment
    // 1 returns.
    EXPECT_EQ(coluna(c, 1), (V{"Inicio", "0", ""}));
    EXPECT_EQ(Condicoes::teclaCampo(U','), U'.');
}

TEST(Condicoes, NonPositiveOrUnreadableCountDisablesAndKeepsRows) {
    // A count that is a plain number but far too large is refused like an unreadable one. The 4
    // rows expected below are the heading and the 3 segments set just before.
    for (const char* t : {"0", "-2", "abc", "", "  ", "99999999"}) {
        Condicoes c;
        c.defineTreTexto("3");
        c.defineTreTexto(t);
        EXPECT_FALSE(c.habilitada()) << t;
        EXPECT_EQ(c.trechoplan().linhas(), 4) << t;
        c.defineTreTexto("1");
        EXPECT_TRUE(c.habilitada()) << t;
        EXPECT_EQ(c.trechoplan().linhas(), 2) << t;
    }
    Condicoes c;
    c.defineTreTexto("3");
    // A blank counts as empty when the window is left, so the count goes back to 1 and the table
    // shrinks from 4 rows to 2.
    c.defineTreTexto(" ");
    c.desativada();
    EXPECT_EQ(c.treTexto(), "1") << "leaving with an empty count";
    EXPECT_EQ(c.trechoplan().linhas(), 2);
    EXPECT_TRUE(c.habilitada());
}

TEST(Condicoes, TypingEditsOnlySegmentCellsOfEditableColumns) {
    struct Caso {
        int linha, coluna;
        std::u32string teclas;
        std::string celula;        // the current cell afterwards
        std::string inicioAbaixo;  // start cell of the next row afterwards
    };
    // For the ignored cells the expected text is what the table already held, such as the heading
    // Fim or the segment number 1.
    const std::vector<Caso> casos = {
        {1, 2, U"10", "10", "10"},        // the end is copied to the next start at once
        {1, 2, U"0,5", "0.5", "0.5"},     // comma taken as a point
        {1, 2, U"12\b", "1", "1"},        // Backspace
        {1, 2, U"\b", "", ""},            // Backspace on empty does nothing
        {1, 2, U"7\r", "7", "7"},         // Enter adds nothing
        {1, 2, U"a\tb\x1b", "ab", "ab"},  // other control characters are dropped
        {1, 3, U"0,1", "0.1", ""},        // interval: nothing copied
        {3, 2, U"9", "9", ""},            // last row: no row below
        {0, 2, U"9", "Fim", "0"},         // heading row: ignored
        {1, 0, U"9", "1", ""},            // number column: ignored
        {1, 1, U"9", "0", ""},            // start column: ignored
        {1, 2, U"çã\b", "ç", "ç"},        // Backspace removes a whole character
    };
    for (const Caso& caso : casos) {
        Condicoes c;
        c.defineTreTexto("3");
        c.defineCelulaAtual(caso.linha, caso.coluna);
        digitaTexto(c, caso.teclas);
        EXPECT_EQ(c.trechoplan().celula(caso.linha, caso.coluna), caso.celula)
            << caso.linha << "," << caso.coluna;
        // For row 3 this reads row 4, which a table of three segments does not have; such a read
        // gives an empty text. For the heading row it reads the fixed 0 of segment 1.
        EXPECT_EQ(c.trechoplan().celula(caso.linha + 1, 1), caso.inicioAbaixo)
            << caso.linha << "," << caso.coluna;
        EXPECT_EQ(c.linhaAtual(), caso.linha) << "the current cell stays";
    }
}

TEST(Condicoes, FillBySelectionOnlyWhileArmed) {
    Condicoes c;
    c.defineTreTexto("4");
    c.defineCelulaAtual(1, 3);
    digitaTexto(c, U"5");

    c.selecaoMudou(1, 3, 4, 3);
    EXPECT_EQ(coluna(c, 3), (V{"Intervalo", "5", "", "", ""})) << "not armed: nothing copied";

    c.cliqueTabela();
    c.selecaoMudou(1, 3, 4, 3);
    EXPECT_EQ(coluna(c, 3), (V{"Intervalo", "5", "5", "5", "5"}));
    EXPECT_EQ(c.linhaAtual(), 4);
    EXPECT_EQ(c.colunaAtual(), 3) << "the current cell is the range's last";

    // Filling the end column does not update the next starts; fixed cells are never filled.
    c.defineCelulaAtual(1, 3);
    // The text copied is that of the current cell, the 5 at (1, 3), even though that cell lies
    // outside the range. Of the nine cells in the range only (1, 2) and (2, 2) take it, the others
    // being headings or fixed columns.
    c.selecaoMudou(0, 0, 2, 2);
    EXPECT_EQ(coluna(c, 2), (V{"Fim", "5", "5", "", ""}));
    EXPECT_EQ(coluna(c, 1), (V{"Inicio", "0", "", "", ""}));
    EXPECT_EQ(c.trechoplan().celula(0, 0), "Trecho");

    // Losing the focus disarms the fill, and so does activating the window, which is checked last.
    // Each needs a new click on the table to arm it again.
    c.tabelaPerdeuFoco();
    c.defineCelulaAtual(1, 3);
    c.selecaoMudou(1, 2, 4, 2);
    EXPECT_EQ(c.trechoplan().celula(4, 2), "");
    c.cliqueTabela();
    c.ativada();
    EXPECT_FALSE(c.preencheSelecao());
}

TEST(Condicoes, VariableColumnsFollowTheVariableList) {
    Condicoes c;
    c.defineTreTexto("2");
    c.ajustaColunas({"X", "Y", "Z"});
    ASSERT_EQ(c.trechoplan().colunas(), 6);
    EXPECT_EQ(c.trechoplan().celula(0, 4), "Y");
    EXPECT_EQ(c.trechoplan().celula(0, 5), "Z");
    c.defineCelula(1, 5, "3");
    // X is the independent variable and Y' is skipped, so A and B take columns 4 and 5. The 3
    // typed under Z now stands under B.
    c.ajustaColunas({"X", "Y'", "A", "B"});
    ASSERT_EQ(c.trechoplan().colunas(), 6) << "a name with an apostrophe gets no column";
    EXPECT_EQ(c.trechoplan().celula(0, 4), "A");
    EXPECT_EQ(c.trechoplan().celula(1, 5), "3") << "typed values keep their place";
    EXPECT_EQ(c.trechoplan().celula(0, 3), "Intervalo");
}

TEST(Condicoes, SignalsTellWhatChanged) {
    Condicoes c;
    int forma = 0, celulas = 0, habilitacoes = 0;
    QObject::connect(&c, &Condicoes::formaMudou, [&] { ++forma; });
    QObject::connect(&c, &Condicoes::celulaMudou, [&] { ++celulas; });
    QObject::connect(&c, &Condicoes::habilitadaMudou, [&] { ++habilitacoes; });
    c.defineTreTexto("3");
    EXPECT_EQ(forma, 1);
    c.defineCelulaAtual(1, 2);
    c.digita(U'4');
    // Setting the count to 3 raised no cell signal, so both counted here come from the one key.
    EXPECT_EQ(celulas, 2) << "the end and the next start";
    c.defineTreTexto("0");
    EXPECT_EQ(habilitacoes, 1);
    // A count of 0 only disables the table; its rows stay, so no change of shape is told.
    EXPECT_EQ(forma, 1);
}

// The paste counts 5 cells: 5, 0.5 and 2 in row 1, then 7 and 1 in row 2. The empty text pasted
// over an empty cell is not counted, nor is the start that follows from the end above.
TEST(Condicoes, PastedCellsGoOnlyWhereTypingGoes) {
    Condicoes c;
    c.defineTreTexto("2");
    c.ajustaColunas({"X", "Y"});
    ASSERT_EQ(c.trechoplan().colunas(), 5);
    // From the start column: the start is not the user's; what passes the last column or
    // row is dropped; commas become points and control characters go, as in typing.
    EXPECT_EQ(c.cola(1, Condicoes::kColunaInicio,
                     {{"9", "5", "0,5", "2", "extra"}, {"x", "7", "1\x01", ""}, {"a", "b"}}),
              5);
    // This refers to the live table, so the reads after limpa see the emptied cells.
    const TabelaTexto& t = c.trechoplan();
    EXPECT_EQ(t.celula(1, Condicoes::kColunaInicio), "0");
    EXPECT_EQ(t.celula(1, Condicoes::kColunaFim), "5");
    EXPECT_EQ(t.celula(1, Condicoes::kColunaIntervalo), "0.5");
    EXPECT_EQ(t.celula(1, 4), "2");
    EXPECT_EQ(t.celula(2, Condicoes::kColunaInicio), "5") << "an end is the next start";
    EXPECT_EQ(t.celula(2, Condicoes::kColunaFim), "7");
    EXPECT_EQ(t.celula(2, Condicoes::kColunaIntervalo), "1");
    EXPECT_EQ(t.linhas(), 3);
    // The headings row takes nothing; emptying a rectangle empties only editable cells.
    EXPECT_EQ(c.cola(0, Condicoes::kColunaFim, {{"Z"}}), 0);
    // The corners may come in reverse order. Rows 1 to 2 by columns 0 to 4 hold six editable
    // cells, but (2, 4) is already empty, so 5 are counted.
    EXPECT_EQ(c.limpa(2, 4, 1, Condicoes::kColunaTrecho), 5);
    EXPECT_EQ(t.celula(1, Condicoes::kColunaFim), "");
    // Emptying the end of row 1 empties this start too, although the start cannot be edited
    // itself.
    EXPECT_EQ(t.celula(2, Condicoes::kColunaInicio), "");
    EXPECT_EQ(t.celula(1, Condicoes::kColunaTrecho), "1");
}

}  // namespace
}  // namespace kiru
