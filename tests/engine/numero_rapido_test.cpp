#include "engine/numero_rapido.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/arredonda_fma.h"
#include "engine/numero.h"
#include "engine/potencias10.h"

namespace kiru {
namespace {

uint64_t bits(double v) {
    return std::bit_cast<uint64_t>(v);
}

double viaTexto(double v) {
    try {
        return textoParaNumero(numeroParaTexto(v));
    } catch (const FalhaAritmetica&) {
        return std::copysign(HUGE_VAL, v);
    }
}

TEST(Arredonda15, EqualsWritingTheTextAndReadingItBack) {
    // Exact ties of the 15th digit go to even, as the writer rounds them.
    const double casos[] = {0.0,
                            -0.0,
                            1,
                            0.1,
                            1.0 / 3,
                            2 * 2.71828182845905,
                            12345678901234.25,
                            12345678901234.75,
                            99999999999999.95,
                            999999999999999.9,
                            1e15,
                            1e-8,
                            9.99999999999999e-9,
                            1e22,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min(),
                            -5e-324,
                            1.79769313486231e308};
    for (double v : casos) EXPECT_EQ(bits(arredonda15(v)), bits(viaTexto(v))) << v;
    EXPECT_EQ(bits(arredonda15(-0.0)), bits(0.0));
    EXPECT_EQ(arredonda15(std::numeric_limits<double>::max()), std::numeric_limits<double>::max());

    std::mt19937_64 g(15);
    int diferentes = 0;
    for (int i = 0; i < 200000; ++i) {
        double v;
        if (i % 3 == 0) {
            v = std::bit_cast<double>(g());
            if (!std::isfinite(v)) continue;
        } else if (i % 3 == 1) {
            v = std::ldexp(1.0 + static_cast<double>(g() >> 12) * 0x1p-52,
                           static_cast<int>(g() % 100) - 50);
        } else {
            // Exact ties: an odd multiple of 5^p over 2^(p+1) has p+1 decimals ending in 5.
            const int p = static_cast<int>(g() % 22) + 1;
            const double u = static_cast<double>((g() >> 14) | 1);
            v = std::ldexp(u, -(p + 1));
            for (int j = 0; j < p && v < 1e15; ++j) v *= 5;
        }
        if (bits(arredonda15(v)) != bits(viaTexto(v))) ++diferentes;
    }
    EXPECT_EQ(diferentes, 0);
}

// The guess only spares work: a wrong one, or one left by a value of another size, never
// changes the result. Values near halves and decades, where the fast path must give way.
TEST(Arredonda15ComPalpite, EqualsTheTextWhateverTheGuess) {
    std::mt19937_64 g(16);
    int palpite = 0;
    int diferentes = 0;
    for (int i = 0; i < 300000; ++i) {
        double v = std::ldexp(1.0 + static_cast<double>(g() >> 12) * 0x1p-52,
                              static_cast<int>(g() % 1400) - 700);
        if (i % 2) v = -v;
        if (i % 5 == 0) v = textoParaNumero(numeroParaTexto(v)) * 1.5;  // a 16th digit 5, or near
        if (i % 7 == 0) palpite = static_cast<int>(g() % 800) - 400;
        if (i % 11 == 0) v = std::pow(10.0, static_cast<int>(g() % 600) - 300);
        if (bits(arredonda15(v, palpite)) != bits(viaTexto(v))) ++diferentes;
    }
    EXPECT_EQ(diferentes, 0);
    // 2^47 * 10^23 and its kin lie exactly halfway between two doubles (5^23 needs 54 bits):
    // the reader's tie to even, and the values next to them.
    for (const char* t : {"1.40737488355328E+37", "2.81474976710656E+37", "5.62949953421312E+37"}) {
        double v = textoParaNumero(t);
        for (int k = 0; k < 3; ++k, v = std::nextafter(v, HUGE_VAL)) {
            palpite = -23;
            EXPECT_EQ(bits(arredonda15(v, palpite)), bits(viaTexto(v))) << t << " " << k;
        }
    }
    for (double v : {0.0, -0.0, std::numeric_limits<double>::denorm_min(),
                     std::numeric_limits<double>::max(), 1e300, 1e-300}) {
        for (int p : {-1000, 0, 14, 300}) {
            palpite = p;
            EXPECT_EQ(bits(arredonda15(v, palpite)), bits(viaTexto(v))) << v << " " << p;
        }
    }
}

// The power tables agree with the reader: the 128 leading bits of 10^p rounded to a double's
// 53 give what the reader makes of "1E<p>", and so does the table of nearest doubles. (The
// tables themselves come from scripts/gera_potencias10.py, which a test reruns.)
TEST(Potencias10, TheTablesHoldWhatTheReaderReads) {
    for (int p = potencias10::kMenor; p <= potencias10::kMaior; ++p) {
        const potencias10::Potencia& t = potencias10::kTabela[p - potencias10::kMenor];
        ASSERT_TRUE(t.alto >> 63) << p;     // 2^127 <= T
        if (p < -307 || p > 308) continue;  // beyond the normal doubles
        // T's 53 leading bits, rounded to nearest: a tie needs every lower bit.
        uint64_t m = t.alto >> 11;
        const uint64_t resto = t.alto & 0x7FF;
        if (resto == 0x400 && t.baixo == 0) continue;  // undecided without the remainder r
        if (resto > 0x400 || (resto == 0x400 && t.baixo != 0)) ++m;
        const double v = std::ldexp(static_cast<double>(m), t.binario + 64 + 11);
        EXPECT_EQ(bits(v), bits(textoParaNumero("1E" + std::to_string(p)))) << p;
        // 2^127 / T, within half a unit of the last place.
        const double T = std::ldexp(static_cast<double>(t.alto), 64);
        EXPECT_NEAR(t.inverso, 0x1p127 / T, 0x1p-52) << p;
    }
    constexpr int kDecimais = sizeof potencias10::kDecimal / sizeof potencias10::kDecimal[0];
    for (int i = 0; i < kDecimais; ++i) {
        const int k = potencias10::kMenorDecimal + i;
        EXPECT_EQ(bits(potencias10::kDecimal[i]), bits(textoParaNumero("1E" + std::to_string(k))))
            << k;
    }
}

#if KIRU_COM_FMA
// The two-double powers the fast path rests on: the high part is the double nearest 10^p (as
// the reader reads "1E<p>"), and the rest brings it closer still.
TEST(Arredonda15ComPalpite, PowerTableHoldsTheNearestDoubles) {
    for (int p = detalhe::kMenorPalpite; p <= detalhe::kMaiorPalpite; ++p) {
        const detalhe::Escala& e = detalhe::kEscalas[p - detalhe::kMenorPalpite];
        const std::string potencia = "1E" + std::to_string(p);
        const std::string inversa = "1E" + std::to_string(-p);
        EXPECT_EQ(bits(e.potencia), bits(textoParaNumero(potencia))) << p;
        EXPECT_EQ(bits(e.inversa), bits(textoParaNumero(inversa))) << p;
        EXPECT_LE(std::fabs(e.potenciaResto), std::fabs(e.potencia) * 0x1p-53) << p;
        EXPECT_LE(std::fabs(e.inversaResto), std::fabs(e.inversa) * 0x1p-53) << p;
        if (p >= 0 && p <= 22) {
            EXPECT_EQ(e.potenciaResto, 0) << p;
        } else if (p > 22) {
            EXPECT_NE(e.potenciaResto, 0) << p;
        }
    }
}

// The fast path with the scale of p (false where it gives way to the exact path).
[[gnu::target(KIRU_ALVO_FMA)]] bool rapido(double v, int p, double& q) {
    return detalhe::tentaComFma(v, detalhe::kEscalas[p - detalhe::kMenorPalpite], q);
}

// The fast path with the right guess takes a near-half on its own when the exact product
// lies clearly to one side of the half the rounded product fell on, and with an exact power
// the digits' exact tie:
// x * .5 and x * .005 of 15-digit values x (a 16th or 18th digit 5), and the doubles either
// side of them, over exact and two-double powers. What it accepts is the text's value, and so
// is the rounding with that guess.
TEST(Arredonda15ComPalpite, FastPathSettlesNearHalvesBothWays) {
    if (!detalhe::temFma) GTEST_SKIP() << "no fused multiply-add";
    std::mt19937_64 g(17);
    int diferentes = 0, aceitos = 0, alemDoMeio = 0, empates = 0;
    for (int i = 0; i < 200000; ++i) {
        const int decada = static_cast<int>(g() % 61) - 30;
        const double x = textoParaNumero(std::to_string(100000000000000 + g() % 900000000000000) +
                                         "E" + std::to_string(decada - 14));
        double v = x * (i % 2 ? .5 : .005);
        for (int k = static_cast<int>(g() % 5); k-- > 2;) v = std::nextafter(v, HUGE_VAL);
        for (int k = static_cast<int>(g() % 5); k-- > 2;) v = std::nextafter(v, -HUGE_VAL);
        if (i % 3 == 0) v = -v;
        const double certo = viaTexto(v);
        const int p = 14 - static_cast<int>(std::floor(std::log10(std::fabs(certo))));
        double q;
        if (rapido(v, p, q)) {
            ++aceitos;
            if (bits(q) != bits(certo)) ++diferentes;
            // Accepted with the rounded product on a half: the exact one's side (or, in a tie,
            // the even neighbour) was taken.
            const detalhe::Escala& e = detalhe::kEscalas[p - detalhe::kMenorPalpite];
            const double t = v * e.potencia;
            if (std::fabs(t - std::nearbyint(t)) == 0.5) {
                ++alemDoMeio;
                empates += e.potenciaResto == 0 && std::fma(v, e.potencia, -t) == 0;
            }
        }
        int palpite = p;
        if (bits(arredonda15(v, palpite)) != bits(certo)) ++diferentes;
    }
    EXPECT_EQ(diferentes, 0);
    EXPECT_GT(alemDoMeio, 1000);
    EXPECT_GT(empates, 500);
    EXPECT_GT(aceitos, 100000);
}

// The decade the fast path accepts ends just below 10^15 - 1 and starts at 10^14: the
// doubles around both ends (and the exact ends), for guesses either side, are accepted only
// with the text's value; a value of another decade is never accepted.
TEST(Arredonda15ComPalpite, FastPathKeepsToItsDecade) {
    if (!detalhe::temFma) GTEST_SKIP() << "no fused multiply-add";
    int diferentes = 0, aceitos = 0;
    for (int p : {-40, -23, -5, 0, 7, 14, 21, 22, 30}) {
        const double potencia = detalhe::kEscalas[p - detalhe::kMenorPalpite].inversa;
        for (double borda : {1e14, 1e15 - 1, 1e15, 1e13, 1e16, 999999999999998.5}) {
            double v = borda * potencia;
            for (int k = 0; k < 4; ++k) v = std::nextafter(v, -HUGE_VAL);
            for (int k = 0; k < 9; ++k, v = std::nextafter(v, HUGE_VAL)) {
                for (int palpite : {p - 1, p, p + 1}) {
                    double q;
                    if (!rapido(v, palpite, q)) continue;
                    ++aceitos;
                    const double t =
                        std::fabs(v * detalhe::kEscalas[palpite - detalhe::kMenorPalpite].potencia);
                    if (bits(q) != bits(viaTexto(v)) || t < 1e14 || t >= 1e15 - 1) ++diferentes;
                }
            }
        }
    }
    EXPECT_EQ(diferentes, 0);
    EXPECT_GT(aceitos, 50);
}
#endif

// Values over every magnitude, ties of the 15th and 7th digits among them.
double amostra(std::mt19937_64& g, int i) {
    switch (i % 4) {
        case 0: {
            const double v = std::bit_cast<double>(g());
            return std::isfinite(v) ? v : 1.5;
        }
        case 1:
            return std::ldexp(1.0 + static_cast<double>(g() >> 12) * 0x1p-52,
                              static_cast<int>(g() % 200) - 100);
        case 2: {
            const int p = static_cast<int>(g() % 22) + 1;
            double v = std::ldexp(static_cast<double>((g() >> 14) | 1), -(p + 1));
            for (int j = 0; j < p && v < 1e15; ++j) v *= 5;
            return v;
        }
        default:
            return static_cast<double>(g() % 100000) / 1024.0 - 40;
    }
}

TEST(NumeroParaTextoRapido, WritesTheWritersTextsToTheByte) {
    const double casos[] = {0.0,
                            -0.0,
                            1,
                            -1,
                            .5,
                            -.25,
                            0.1,
                            1.0 / 3,
                            1e15,
                            1e-5,
                            1e-4,
                            1e14,
                            9.99999999999999e14,
                            999999999999999.9,
                            1e100,
                            1e-100,
                            1.5e-7,
                            123456789012345.5,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min()};
    for (double v : casos) EXPECT_EQ(numeroParaTextoRapido(v), numeroParaTexto(v)) << v;
    const float casos7[] = {0.0f,           .1f,   .8000001f, 1e7f,    9999999.0f, 1e-5f,
                            0.00048828125f, -3.0f, 1e-45f,    3.4e38f, 16777216.0f};
    for (float v : casos7) EXPECT_EQ(numeroParaTexto7Rapido(v), numeroParaTexto7(v)) << v;

    // With a column's guess too: the same texts whatever the guess was.
    auto comPalpite = [](double v, int& palpite) {
        char texto[32];
        return std::string(texto, escreveNumero(v, texto, palpite));
    };
    auto comPalpite7 = [](float v, int& palpite) {
        char texto[32];
        return std::string(texto, escreveNumero7(v, texto, palpite));
    };
    int palpite = 0, palpite7 = 0;
    for (double v : casos) EXPECT_EQ(comPalpite(v, palpite), numeroParaTexto(v)) << v;
    for (float v : casos7) EXPECT_EQ(comPalpite7(v, palpite7), numeroParaTexto7(v)) << v;

    std::mt19937_64 g(7);
    int diferentes = 0;
    for (int i = 0; i < 200000; ++i) {
        const double v = amostra(g, i);
        if (i % 13 == 0) palpite = palpite7 = static_cast<int>(g() % 600) - 300;
        const std::string certo = numeroParaTexto(v);
        if (numeroParaTextoRapido(v) != certo || comPalpite(v, palpite) != certo) ++diferentes;
        const float f = static_cast<float>(v);
        if (!std::isfinite(f)) continue;
        const std::string certo7 = numeroParaTexto7(f);
        if (numeroParaTexto7Rapido(f) != certo7 || comPalpite7(f, palpite7) != certo7) ++diferentes;
    }
    EXPECT_EQ(diferentes, 0);
}

}  // namespace
}  // namespace kiru
