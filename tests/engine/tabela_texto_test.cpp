#include "engine/tabela_texto.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/numero.h"
#include "engine/simulacao.h"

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

// The run's rows kept as numbers read as the writers write them: 7 digits for x, 15 for the
// values, a 0 before a leading point; cell by cell, joined, and joined row after row with the
// writers' guesses carried from one row to the next (values of very different sizes in turn).
TEST(TabelaTexto, RowsOfNumbersReadAsTheWritersTexts) {
    const double valores[] = {0.0,
                              -0.0,
                              0.5,
                              -0.25,
                              0.1,
                              1.0 / 3,
                              -2.0 / 3,
                              1e-4,
                              9.99999999999999e-5,
                              -1.5e-7,
                              123.456,
                              0.95,
                              0.9999999999999999,
                              999999999999999.0,
                              999999999999999.5,
                              1e15,
                              -1e16,
                              1.2345678901234567e300,
                              -1e-300,
                              5e-324,
                              std::numeric_limits<double>::max(),
                              -std::numeric_limits<double>::max(),
                              100000.0000000001,
                              0.000123456789012345};
    const float xs[] = {0.0f,    0.1f,          0.5f,   -0.25f,      1e7f,      16777216.0f,
                        1.5e-7f, 3.4028235e38f, 1e-45f, 0.99999994f, 99999.99f, 9.9999e-5f};
    const int n = static_cast<int>(std::size(valores));
    TabelaTexto t(1, 4);
    t.defineCelula(0, 0, "X");
    t.defineLinhas(n + 1);
    std::vector<std::vector<std::string>> esperadas;
    for (int i = 0; i < n; ++i) {
        const float x = xs[static_cast<size_t>(i) % std::size(xs)];
        const double v[] = {valores[i], valores[(i + 7) % n], -valores[(i + 13) % n]};
        t.defineLinhaNumeros(i + 1, x, v);
        esperadas.push_back({kiru::textoDeResultado(kiru::numeroParaTexto7(x))});
        for (double d : v)
            esperadas.back().push_back(kiru::textoDeResultado(kiru::numeroParaTexto(d)));
    }
    std::vector<int> palpites;
    int palpiteLido = 0;
    std::vector<std::pair<double, double>> comparados;  // (value compared, the text's value)
    std::string seguidas;
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        std::string unidas;
        for (int c = 0; c < 4; ++c) {
            ASSERT_EQ(t.celula(i + 1, c), esperadas[i][c]) << "column " << c;
            if (c > 0) unidas += '\0';
            unidas += esperadas[i][c];
        }
        EXPECT_EQ(t.celulasUnidas(i + 1), unidas);
        // A value compared without its text orders as the text's value does, where that
        // reads as 0 or a normal double (x's cell is always left to its text).
        double valor = 0;
        EXPECT_FALSE(t.valorParaComparar(i + 1, 0, valor, palpiteLido));
        for (int c = 1; c < 4; ++c) {
            const std::string& texto = esperadas[i][static_cast<size_t>(c)];
            double porTexto = 0;
            const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), porTexto);
            const bool legivel = r.ec == std::errc() && (porTexto == 0 || std::isnormal(porTexto));
            EXPECT_EQ(t.valorParaComparar(i + 1, c, valor, palpiteLido), legivel) << texto;
            if (legivel) comparados.push_back({valor, porTexto});
        }
        seguidas.clear();
        t.acrescentaCelulasUnidas(i + 1, seguidas, palpites);
        EXPECT_EQ(seguidas, unidas);
    }
    for (const auto& [a, textoA] : comparados)
        for (const auto& [b, textoB] : comparados)
            if (textoA < textoB) {
                EXPECT_LT(a, b) << textoA << " < " << textoB;
            }
    EXPECT_EQ(t.celula(0, 0), "X");
}

// A column's smallest and largest values read in place give the first rows a comparison cell
// by cell gives, across the table's pieces of rows, with ties and both zeros; a value that
// does not compare as kept, or a row turned into texts, leaves it to the cells.
TEST(TabelaTexto, ColumnExtremesReadInPlaceAgreeWithTheCells) {
    const int n = 10000;
    TabelaTexto t(n + 1, 3);
    t.defineLinha(0, {"X", "A", "B"});
    for (int r = 1; r <= n; ++r) {
        const double a = std::sin(r * 0.37) * 1e5;
        const double b =
            r % 97 == 0 ? -0.0 : (r % 89 == 0 ? 0.0 : std::floor((r * 7919) % 1000 / 10.0));
        t.defineLinhaNumeros(r, static_cast<float>(r), std::vector<double>{a, b});
    }
    auto celulaACelula = [&](int coluna, int de, int ate, int& menor, int& maior) {
        double vMenor = 0, vMaior = 0;
        int palpite = 0;
        menor = maior = -1;
        for (int r = de; r <= ate; ++r) {
            double v = 0;
            ASSERT_TRUE(t.valorParaComparar(r, coluna, v, palpite));
            if (menor < 0 || v < vMenor) vMenor = v, menor = r;
            if (maior < 0 || v > vMaior) vMaior = v, maior = r;
        }
    };
    const std::pair<int, int> faixas[] = {{1, n}, {1, 1}, {4090, 4100}, {4096, 8193}, {5, 4}};
    for (int coluna : {1, 2})
        for (const auto& [de, ate] : faixas) {
            SCOPED_TRACE(std::to_string(coluna) + ": " + std::to_string(de) + ".." +
                         std::to_string(ate));
            int menor = 0, maior = 0, menorEsperado = 0, maiorEsperado = 0;
            ASSERT_TRUE(t.extremosDaColuna(coluna, de, ate, menor, maior));
            celulaACelula(coluna, de, ate, menorEsperado, maiorEsperado);
            EXPECT_EQ(menor, menorEsperado);
            EXPECT_EQ(maior, maiorEsperado);
        }
    int menor = 0, maior = 0;
    EXPECT_FALSE(t.extremosDaColuna(0, 1, n, menor, maior));  // x's column
    t.defineCelula(7000, 2, "texto");
    EXPECT_FALSE(t.extremosDaColuna(2, 1, n, menor, maior));
    TabelaTexto minusculo(4, 2);
    for (int r = 1; r <= 3; ++r)
        minusculo.defineLinhaNumeros(r, 0.0f, std::vector<double>{r == 2 ? 1e-310 : r * 1.0});
    EXPECT_FALSE(minusculo.extremosDaColuna(1, 1, 3, menor, maior));
    EXPECT_TRUE(minusculo.extremosDaColuna(1, 3, 3, menor, maior));
    EXPECT_EQ(menor, 3);
}

// A row of numbers among texts: what the run leaves beyond its columns stays, a typed cell
// turns its row into texts with the same numbers' texts, and reshaping, copying and moving
// keep every text; a row that does not follow the numbers is written as the same texts.
TEST(TabelaTexto, RowsOfNumbersUnderEditsReshapesAndCopies) {
    auto x7 = [](float x) { return kiru::textoDeResultado(kiru::numeroParaTexto7(x)); };
    auto v15 = [](double v) { return kiru::textoDeResultado(kiru::numeroParaTexto(v)); };
    auto valores = [](int r) { return std::vector<double>{r / 3.0, -r * 0.1}; };
    TabelaTexto t(2, 4);
    t.defineLinha(0, {"X", "A", "B", "nota"});
    t.defineCelula(1, 3, "fica");
    t.defineLinhaNumeros(1, 0.0f, valores(1));
    t.defineLinhas(7);
    t.defineCelula(4, 3, "adiante");
    for (int r = 2; r < 7; ++r) t.defineLinhaNumeros(r, r * 0.1f, valores(r));
    auto confere = [&](const TabelaTexto& u, int r) {
        EXPECT_EQ(u.celula(r, 0), r == 1 ? "0" : x7(r * 0.1f)) << r;
        EXPECT_EQ(u.celula(r, 1), v15(valores(r)[0])) << r;
        EXPECT_EQ(u.celula(r, 2), v15(valores(r)[1])) << r;
    };
    for (int r = 1; r < 7; ++r) confere(t, r);
    EXPECT_EQ(t.celula(1, 3), "fica");
    EXPECT_EQ(t.celula(4, 3), "adiante");
    EXPECT_EQ(t.celula(2, 3), "");

    t.defineCelula(3, 1, "digitado");
    EXPECT_EQ(t.celula(3, 1), "digitado");
    EXPECT_EQ(t.celula(3, 2), v15(valores(3)[1]));
    EXPECT_EQ(t.celula(3, 0), x7(0.3f));

    // Rewriting a row already written, and a row with other values, go through texts.
    t.defineLinhaNumeros(2, 5.0f, valores(5));
    EXPECT_EQ(t.celula(2, 0), "5");
    EXPECT_EQ(t.celula(2, 1), v15(valores(5)[0]));
    t.defineLinhas(8);
    t.defineLinhaNumeros(7, 0.7f, std::vector<double>{7.0});
    EXPECT_EQ(t.celulasUnidas(7), std::string("0.7\0"
                                              "7\0\0",
                                              7));

    TabelaTexto copia(t);
    TabelaTexto movida(std::move(t));
    for (const TabelaTexto* u : {&copia, &movida}) {
        confere(*u, 4);
        EXPECT_EQ(u->celula(3, 1), "digitado");
        EXPECT_EQ(u->celula(1, 3), "fica");
    }

    copia.defineColunas(2);
    copia.defineColunas(4);
    EXPECT_EQ(copia.celula(4, 2), "") << "a dropped column of numbers comes back empty";
    EXPECT_EQ(copia.celula(4, 1), v15(valores(4)[0]));
    EXPECT_EQ(copia.celula(1, 3), "");
    EXPECT_EQ(copia.celulasUnidas(5), x7(0.5f) + '\0' + v15(valores(5)[0]) + '\0' + '\0');

    movida.defineLinhas(5);
    movida.defineLinhas(8);
    confere(movida, 4);
    EXPECT_EQ(movida.celulasUnidas(5), std::string(3, '\0')) << "rows cut and grown back are empty";
    EXPECT_EQ(movida.celula(6, 1), "");
    movida.defineLinhaNumeros(5, 0.5f, valores(5));
    confere(movida, 5);
    movida.defineLinhas(1);
    EXPECT_EQ(movida.celula(0, 3), "nota");
    EXPECT_EQ(movida.celula(1, 0), "");
}

// A run after a run, as the run cuts the table back to row 1 first: with fewer values, row
// 1 keeps the former run's texts beyond them; with more, every new cell is the new number.
TEST(TabelaTexto, ARunOverAFormerRunsRowsWithAnotherCountOfValues) {
    auto v15 = [](double v) { return kiru::textoDeResultado(kiru::numeroParaTexto(v)); };
    TabelaTexto t(2, 4);
    auto roda = [&](std::vector<double> valores, int linhas) {
        t.defineLinhas(2);
        t.defineLinhaNumeros(1, 0.0f, valores);
        t.defineLinhas(linhas);
        for (int r = 2; r < linhas; ++r) {
            for (double& v : valores) v += 1;
            t.defineLinhaNumeros(r, r * 0.5f, valores);
        }
    };
    auto unidas = [](std::vector<std::string> celulas) {
        std::string u;
        for (size_t c = 0; c < celulas.size(); ++c)
            u += (c > 0 ? std::string(1, '\0') : "") + celulas[c];
        return u;
    };
    roda({0.5, 0.25, 0.125}, 5);
    EXPECT_EQ(t.celulasUnidas(4), unidas({"2", "3.5", "3.25", "3.125"}));
    roda({-0.5}, 4);
    EXPECT_EQ(t.celulasUnidas(1), unidas({"0", "-0.5", "0.25", "0.125"}));
    EXPECT_EQ(t.celulasUnidas(3), unidas({"1.5", "1.5", "", ""}));
    roda({1, 2, 3}, 4);
    for (int c = 1; c < 4; ++c) EXPECT_EQ(t.celula(3, c), v15(c + 2.0)) << c;
    EXPECT_EQ(t.celula(1, 3), "3");
}
