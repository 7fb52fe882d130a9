/*
 * Checks the conversions between numbers and their text in both directions. Fixed tables pin down
 * the reader's leniency and the exact characters the two writers produce, at fifteen digits for a
 * double and seven for a float. A long random run then joins them: each value is written and read
 * back, and the result is compared with a rounding done by the standard library alone, so an error
 * shared by reader and writer would still show.
 */
#include "engine/numero.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using kiru::FalhaAritmetica;
using kiru::numeroParaTexto;
using kiru::numeroParaTexto7;
using kiru::textoParaNumero;

namespace {

struct Leitura {
    const char* texto;
    double valor;
};

TEST(TextoParaNumero, ReadsTheLeadingNumberAndIgnoresBlanks) {
    // Blanks count for nothing even inside a number, so "1 E 5" reads as 1E5. Reading stops at the
    // first character that cannot continue the number, and when nothing numeric came before it the
    // result is 0, not a failure.
    const Leitura casos[] = {
        {"2", 2},
        {"2 ", 2},
        {" 2", 2},
        {"1 000", 1000},
        {"\t3\n", 3},
        {"2X", 2},
        {".5", 0.5},
        {"-.25", -0.25},
        {"+7", 7},
        {"1.5E+3", 1500},
        {"1.5e3", 1500},
        {"2E-05", 2e-05},
        {"1 E 5", 100000},
        {"1E", 1},  // an exponent without digits is not part of the number
        {"1E+", 1},
        {"1E+X", 1},
        {"1.2.3", 1.2},
        {"12abc", 12},
        {"5.", 5},
        {"X", 0},
        {"E5", 0},
        {"", 0},
        {".", 0},
        {"-", 0},
        {"(", 0},
        {"(2)", 0},
        {"0.000", 0},
        {"007", 7},
        {"0.1000000000000000055511151231257827", 0.1},
        {"1E-400", 0},  // too small reads as 0
        {"4.94065645841247E-324", 4.94065645841247E-324},
        {"1.79769313486231E+308", 1.79769313486231E+308},
        // A run of signs folds.
        {"--2", 2},
        {"-+2", -2},
        {"+-2", -2},
        {"---2", -2},
        {"- -2", 2},
        {"--X", 0},
        // The exponent takes one sign only.
        {"1E--5", 1},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(textoParaNumero(c.texto), c.valor) << '"' << c.texto << '"';
    }
}

TEST(TextoParaNumero, NegativeZeroAndZeroBothReadZero) {
    // The comparison takes -0.0 and 0.0 as equal, so the sign of the zero is not checked here.
    EXPECT_EQ(textoParaNumero("-0"), 0.0);
    EXPECT_EQ(textoParaNumero("-1E-400"), 0.0);
}

TEST(TextoParaNumero, ATextTooLargeToReadIsAFault) {
    // Overflow throws where underflow quietly reads as 0. In "99999999999999999999E300" digits and
    // exponent each fit a double, but together they make about 1E320.
    for (const char* t :
         {"1E+400", "-1E309", "1.8E308", "99999999999999999999E300", "1E99999999999999999999999"}) {
        EXPECT_THROW(textoParaNumero(t), FalhaAritmetica) << t;
    }
    // Just inside the range, and a long run of leading zeros that keeps it inside.
    EXPECT_NO_THROW(textoParaNumero("1.7976931348623157E308"));
    // The exponent alone would overflow, but 1E-10 times 1E310 is 1E300, so the limit applies to
    // the whole value.
    EXPECT_EQ(textoParaNumero("0.0000000001E+310"), 1e300);
}

struct Escrita {
    double valor;
    const char* texto;
};

TEST(NumeroParaTexto, WritesFifteenDigitsInTheProgramsForm) {
    // Rounding to fifteen digits comes before the choice of form: 999999999999999.9 rounds to 1E15
    // and so takes the exponent form.
    const Escrita casos[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-3, "-3"},
        {14, "14"},
        {0.5, ".5"},
        {-0.25, "-.25"},
        {1.0 / 3, ".333333333333333"},
        {-2.0 / 3, "-.666666666666667"},
        {2.0 / 3 * 10, "6.66666666666667"},
        {0.1 + 0.2, ".3"},
        {std::exp(1.0), "2.71828182845905"},
        {std::exp(-1.0), ".367879441171442"},
        {5.4365636569181, "5.4365636569181"},
        {1500, "1500"},
        // Switch-over points: exponent form from 1E15 on and below 1E-4.
        {999999999999999, "999999999999999"},
        {999999999999999.9, "1E+15"},
        {1e15, "1E+15"},
        {-1e15, "-1E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e20, "1E+20"},
        {1e100, "1E+100"},
        {1.5e-07, "1.5E-07"},
        {0.0001, ".0001"},
        {0.00012345, ".00012345"},
        {0.00001, "1E-05"},
        {2e-05, "2E-05"},
        {0.00009999999999999999, ".0001"},  // rounds up to the plain form
        {0.00009999999, "9.999999E-05"},
        {-1.5e-300, "-1.5E-300"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {100, "100"},
        {123.456, "123.456"},
        {0.1, ".1"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(numeroParaTexto(c.valor), c.texto) << c.valor;
    }
}

TEST(NumeroParaTexto, NonFiniteValuesHaveNoText) {
    EXPECT_THROW(numeroParaTexto(std::numeric_limits<double>::infinity()), FalhaAritmetica);
    EXPECT_THROW(numeroParaTexto(-std::numeric_limits<double>::infinity()), FalhaAritmetica);
    EXPECT_THROW(numeroParaTexto(std::nan("")), FalhaAritmetica);
}

// Seven digits hide the float's binary tail: 1.1f is about 1.10000002 and is still written "1.1".
TEST(NumeroParaTexto7, WritesSevenDigitsWithTheSwitchAtOneE7) {
    const struct {
        float valor;
        const char* texto;
    } casos[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.1f, ".1"},
        {-0.25f, "-.25"},
        {1.0f / 3, ".3333333"},
        {2.0f / 3, ".6666667"},
        {1.1f, "1.1"},
        {100.5f, "100.5"},
        {9999999.0f, "9999999"},
        {10000000.0f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {0.0001f, ".0001"},
        {0.00001f, "1E-05"},
        {1.5e-07f, "1.5E-07"},
        {3.0e38f, "3E+38"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(numeroParaTexto7(c.valor), c.texto) << c.valor;
    }
    EXPECT_THROW(numeroParaTexto7(std::numeric_limits<float>::infinity()), FalhaAritmetica);
}

// The value rounded to `digitos` significant digits, as the nearest double.
double arredondado(double valor, int digitos) {
    char buf[64];
    // The precision counts the digits after the point and one more stands before it, so fifteen
    // digits need 14.
    auto r =
        std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific, digitos - 1);
    // On a result out of range from_chars leaves its target untouched, so v needs a starting
    // value.
    double v = 0;
    std::from_chars(buf, r.ptr, v);
    return v;
}

TEST(NumeroParaTexto, ReaderGivesBackTheWrittenValue) {
    std::mt19937_64 gerador(20261221);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    // With a mantissa below 10 in size the product stays under 1E301, so this range can underflow
    // but never overflow.
    std::uniform_int_distribution<int> expoente(-320, 300);
    std::uniform_int_distribution<int> casas(0, 20);
    for (int i = 0; i < 200000; ++i) {
        double x;
        switch (i % 4) {
            case 0: {  // any finite bit pattern
                uint64_t bits = gerador();
                std::memcpy(&x, &bits, sizeof x);
                // The continue belongs to the for loop: infinities and NaNs have no text, so the
                // round is skipped.
                if (!std::isfinite(x)) continue;
                break;
            }
            case 1:  // wide magnitudes
                x = mantissa(gerador) * std::pow(10.0, expoente(gerador));
                break;
            case 2:  // around the switch-over points and short decimals
                // Whole numbers up to 1E7 scaled by 1E-10 to 1E10 reach 1E17, which covers both
                // changes of form, at 1E-4 and 1E15.
                x = std::round(mantissa(gerador) * 1e6) * std::pow(10.0, casas(gerador) - 10);
                break;
            default:  // values already of 15 digits
                x = arredondado(mantissa(gerador) * std::pow(10.0, casas(gerador) - 10), 15);
                break;
        }
        const std::string texto = numeroParaTexto(x);
        const double lido = textoParaNumero(texto);
        ASSERT_EQ(lido, arredondado(x, 15)) << texto;
        // Writing again must change nothing, since fifteen digits survive the trip through a
        // double.
        ASSERT_EQ(numeroParaTexto(lido), texto);
        ASSERT_EQ(texto.find(' '), std::string::npos);

        const float f = static_cast<float>(x);
        // A double beyond the float range narrows to infinity, for which the writer throws.
        if (std::isfinite(f)) {
            const std::string texto7 = numeroParaTexto7(f);
            ASSERT_EQ(textoParaNumero(texto7), arredondado(f, 7)) << texto7;
        }
    }
}

}  // namespace
