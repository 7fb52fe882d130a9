/*
 * Checks how random inputs are drawn: a text such as normal:0:1 is read into a Distribuicao, a
 * seeded generator gives uniforms, and the quantile function turns each uniform into a value. Both
 * samplers return one flat vector, run after run, with one value per name in each run. The same
 * seed has to give the same vector, so many comparisons are exact.
 */
#include "engine/amostragem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace kiru {
namespace {

using ::testing::HasSubstr;

// A text that is refused marks the test as failed, with the reason, but the test goes on with the
// Distribuicao as it stands.
Distribuicao le(const std::string& t) {
    Distribuicao d;
    std::string erro;
    EXPECT_TRUE(leDistribuicao(t, d, erro)) << t << ": " << erro;
    return d;
}

TEST(Amostragem, TheGeneratorAndTheUniformsAreFixedForASeed) {
    // std::mt19937_64's 10000th value is fixed by the standard; the uniforms are its top 53
    // bits and a half.
    std::mt19937_64 g;
    // Skipping 9999 values makes the next one the 10000th.
    g.discard(9999);
    EXPECT_EQ(g(), 9981545732273789042ull);
    std::mt19937_64 h(1);
    const uint64_t x = std::mt19937_64(1)();
    // The divisor is 2^53. The added half keeps the result above 0 even when all 53 bits are 0,
    // which matters because the normal quantile has no finite value there.
    EXPECT_EQ(uniforme53(h), (static_cast<double>(x >> 11) + 0.5) / 9007199254740992.0);
    // What a seed gives, to the last bit, on every machine.
    const std::vector<double> v = amostraMonteCarlo({le("uniform:0:1"), le("normal:0:1")}, 2, 42);
    ASSERT_EQ(v.size(), 4u);
    const std::vector<double> w = amostraMonteCarlo({le("uniform:0:1"), le("normal:0:1")}, 2, 42);
    EXPECT_EQ(v, w);
    std::mt19937_64 r(42);
    // One generator serves all names in turn, so the first run takes the first uniform for name 0
    // and the second for name 1. Changing the order of the draws would change every seeded result.
    EXPECT_EQ(v[0], uniforme53(r));
    EXPECT_EQ(v[1], quantilNormal(uniforme53(r)));
}

TEST(Amostragem, InverseDistributionFunctions) {
    EXPECT_NEAR(quantilNormal(0.975), 1.959963984540054, 3e-9);
    EXPECT_NEAR(quantilNormal(0.01), -2.326347874040841, 3e-9);
    EXPECT_NEAR(quantilNormal(1e-10), -6.361340902404056, 1e-7);
    EXPECT_EQ(quantilNormal(0.5), 0.0);
    EXPECT_NEAR(quantilNormal(0.3), -quantilNormal(0.7), 1e-12);
    EXPECT_DOUBLE_EQ(quantil(le("uniform:2:4"), 0.25), 2.5);
    EXPECT_NEAR(quantil(le("normal:10:2"), 0.975), 10 + 2 * 1.959963984540054, 1e-8);
    EXPECT_NEAR(quantil(le("lognormal:0:1"), 0.5), 1.0, 1e-12);
    const Distribuicao t = le("triangular:0:1:4");
    EXPECT_NEAR(quantil(t, 0.25), 1.0, 1e-12);  // the mode at (M - A)/(B - A)
    // Near its ends the triangular quantile follows a square root: sqrt(1e-12 * 4 * 1) is 2e-6,
    // hence the wider tolerance.
    EXPECT_NEAR(quantil(t, 1e-12), 0.0, 1e-5);
    EXPECT_NEAR(quantil(t, 1 - 1e-12), 4.0, 1e-5);
}

TEST(Amostragem, BadDistributionsAreRefusedWithTheReason) {
    const struct {
        const char* texto;
        const char* motivo;
    } casos[] = {
        {"gauss:0:1", "distribuição desconhecida"}, {"uniform:0", "pede 2 parâmetros"},
        {"uniform:1:1", "B maior que A"},           {"normal:0:0", "DP maior que 0"},
        {"normal:0:x", "não é um número"},          {"lognormal:0:-1", "SIGMA maior que 0"},
        {"triangular:0:5:4", "A <= MODA <= B"},     {"triangular:0:1", "pede 3 parâmetros"},
    };
    for (const auto& c : casos) {
        Distribuicao d;
        std::string erro;
        EXPECT_FALSE(leDistribuicao(c.texto, d, erro)) << c.texto;
        EXPECT_THAT(erro, HasSubstr(c.motivo)) << c.texto;
    }
}

TEST(Amostragem, TheLatinHypercubePutsOneRunInEveryStratumOfEveryName) {
    const long long n = 50;
    const std::vector<double> v = amostraHipercubo({le("uniform:0:1"), le("uniform:10:20")}, n, 7);
    ASSERT_EQ(v.size(), 100u);
    for (int j = 0; j < 2; ++j) {
        std::vector<int> estratos(n, 0);
        for (long long r = 0; r < n; ++r) {
            // The second name is mapped from 10..20 back to 0..1, so that both are counted in the
            // same strata. With n = 50, u = 0.237 falls in stratum 11; the min keeps a product
            // rounded up to 50 inside the vector.
            const double u = j == 0 ? v[r * 2] : (v[r * 2 + 1] - 10) / 10;
            ++estratos[std::min<long long>(n - 1, static_cast<long long>(u * n))];
        }
        EXPECT_EQ(std::count(estratos.begin(), estratos.end(), 1), n) << j;
    }
    EXPECT_EQ(v, amostraHipercubo({le("uniform:0:1"), le("uniform:10:20")}, n, 7));
    EXPECT_NE(v, amostraHipercubo({le("uniform:0:1"), le("uniform:10:20")}, n, 8));
    // Monte Carlo gives no such promise, but its mean is near the middle.
    const std::vector<double> mc = amostraMonteCarlo({le("normal:5:1")}, 20000, 3);
    double soma = 0;
    for (double x : mc) soma += x;
    // The standard error is 1/sqrt(20000), about 0.007, so 0.05 leaves ample room, and the fixed
    // seed makes the outcome repeatable.
    EXPECT_NEAR(soma / 20000, 5.0, 0.05);
}

}  // namespace
}  // namespace kiru
