/*
 * Turns a seed and a list of distributions into sample values. A text is parsed into a
 * Distribuicao, generator draws become uniforms, and quantil maps each uniform through the inverse
 * of the distribution function. Both samplers return one flat vector, run after run; they differ
 * in whether the uniforms are drawn freely or spread one to each slice of the range. The values
 * hang on the exact order of generator calls, so reordering loops or adding a draw changes the
 * results of a given seed.
 */
#include "engine/amostragem.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>

#include "engine/lote.h"
#include "engine/numero.h"

namespace kiru {

namespace {

// Empty parts are kept and there is at least one part, so p[0] exists even for an empty text;
// "uniform::2" gives "uniform", "" and "2".
std::vector<std::string> partes(const std::string& texto) {
    std::vector<std::string> r(1);
    for (char c : texto) {
        if (c == ':')
            r.emplace_back();
        else
            r.back() += c;
    }
    return r;
}

// An index uniform in 0..n-1, by rejection so that no index is favoured.
uint64_t indiceUniforme(std::mt19937_64& g, uint64_t n) {
    // Unsigned wrap makes 0 - n equal 2^64 - n. For n = 3 the limit is 1: only x = 0 is dropped,
    // and the values left are a multiple of 3. n must not be 0.
    const uint64_t limite = (0 - n) % n;  // 2^64 mod n: the values below it are dropped
    for (;;) {
        const uint64_t x = g();
        if (x >= limite) return x % n;
    }
}

}  // namespace

// Needs `erro` empty on entry, because the last step judges success by it. On failure `d` may
// already hold the new kind or parameters, so it is usable only after true.
bool leDistribuicao(const std::string& texto, Distribuicao& d, std::string& erro) {
    const std::vector<std::string> p = partes(texto);
    const std::string& tipo = p[0];
    size_t esperados = 0;
    if (tipo == "uniform") {
        d.tipo = Distribuicao::Tipo::Uniforme, esperados = 2;
    } else if (tipo == "normal") {
        d.tipo = Distribuicao::Tipo::Normal, esperados = 2;
    } else if (tipo == "lognormal") {
        d.tipo = Distribuicao::Tipo::Lognormal, esperados = 2;
    } else if (tipo == "triangular") {
        d.tipo = Distribuicao::Tipo::Triangular, esperados = 3;
    } else {
        erro = "distribuição desconhecida \"" + tipo +
               "\" (uniform:A:B, normal:MEDIA:DP, lognormal:MU:SIGMA, triangular:A:MODA:B)";
        return false;
    }
    // The kind itself is one of the parts: a triangular text has 4.
    if (p.size() != esperados + 1) {
        erro = "a distribuição " + tipo + " pede " + std::to_string(esperados) + " parâmetros";
        return false;
    }
    double v[3] = {0, 0, 0};
    for (size_t i = 0; i < esperados; ++i) {
        if (!leTextoNumerico(p[i + 1], v[i])) {
            erro = "o parâmetro \"" + p[i + 1] + "\" da distribuição " + tipo + " não é um número";
            return false;
        }
    }
    d.a = v[0], d.b = v[1], d.c = v[2];
    switch (d.tipo) {
        case Distribuicao::Tipo::Uniforme:
            // Written as a negation so that a NaN is refused too; equal bounds are refused as
            // well.
            if (!(d.b > d.a)) erro = "uniform:A:B pede B maior que A";
            break;
        case Distribuicao::Tipo::Normal:
            if (!(d.b > 0)) erro = "normal:MEDIA:DP pede DP maior que 0";
            break;
        case Distribuicao::Tipo::Lognormal:
            if (!(d.b > 0)) erro = "lognormal:MU:SIGMA pede SIGMA maior que 0";
            break;
        case Distribuicao::Tipo::Triangular:
            // The mode may lie on either end, but A < B must hold since quantil divides by the
            // width.
            if (!(d.c > d.a) || d.b < d.a || d.b > d.c)
                erro = "triangular:A:MODA:B pede A < B e A <= MODA <= B";
            break;
    }
    return erro.empty();
}

double uniforme53(std::mt19937_64& gerador) {
    // The added half keeps the result off 0, whose logarithm quantilNormal could not use: a draw
    // of 0 gives 2^-54.
    return (static_cast<double>(gerador() >> 11) + 0.5) * 0x1p-53;
}

// Uses one rational function in the middle, from 0.02425 to 0.97575, and another in the tails,
// where p enters as sqrt(-2 ln p). At p = 0.5 the middle one gives exactly 0.
double quantilNormal(double p) {
    static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,
                                   -2.759285104469687e+02, 1.383577518672690e+02,
                                   -3.066479806614716e+01, 2.506628277459239e+00};
    static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02,
                                   -1.556989798598866e+02, 6.680131188771972e+01,
                                   -1.328068155288572e+01};
    static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01,
                                   -2.400758277161838e+00, -2.549732539343734e+00,
                                   4.374664141464968e+00,  2.938163982698783e+00};
    static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01,
                                   2.445134137142996e+00, 3.754408661907416e+00};
    constexpr double baixo = 0.02425;
    auto cauda = [&](double q) {
        return (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
               ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    };
    if (p < baixo) return cauda(std::sqrt(-2 * std::log(p)));
    // By symmetry the upper tail is the lower one negated: p = 0.99 gives minus the value at 0.01.
    if (p > 1 - baixo) return -cauda(std::sqrt(-2 * std::log(1 - p)));
    const double q = p - 0.5;
    const double r = q * q;
    return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
           (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
}

double quantil(const Distribuicao& d, double u) {
    switch (d.tipo) {
        case Distribuicao::Tipo::Uniforme:
            return d.a + (d.b - d.a) * u;
        case Distribuicao::Tipo::Normal:
            return d.a + d.b * quantilNormal(u);
        case Distribuicao::Tipo::Lognormal:
            return std::exp(d.a + d.b * quantilNormal(u));
        case Distribuicao::Tipo::Triangular: {
            // With A = 0, mode 1 and B = 4 the branches meet at u = 0.25: u = 0.0625 gives
            // sqrt(0.25) = 0.5, and u = 0.25 gives 4 - sqrt(9) = 1, the mode. A mode equal to A
            // leaves only the second branch.
            const double largura = d.c - d.a;
            if (u < (d.b - d.a) / largura) return d.a + std::sqrt(u * largura * (d.b - d.a));
            return d.c - std::sqrt((1 - u) * largura * (d.c - d.b));
        }
    }
    return 0;
}

// A longer sample begins with the values of a shorter one for the same seed and distributions. A
// negative n gives an empty result.
std::vector<double> amostraMonteCarlo(const std::vector<Distribuicao>& ds, long long n,
                                      uint64_t semente) {
    std::mt19937_64 g(semente);
    std::vector<double> v;
    v.reserve(static_cast<size_t>(std::max(0LL, n)) * ds.size());
    for (long long r = 0; r < n; ++r)
        for (const Distribuicao& d : ds) v.push_back(quantil(d, uniforme53(g)));
    return v;
}

// Cuts 0..1 into n equal slices and uses each slice once per distribution, in shuffled order. All
// permutations are drawn before the first uniform, so another n changes every draw's role. Indices
// are 32-bit, which bounds n.
std::vector<double> amostraHipercubo(const std::vector<Distribuicao>& ds, long long n,
                                     uint64_t semente) {
    std::mt19937_64 g(semente);
    const size_t m = ds.size();
    const size_t total = static_cast<size_t>(std::max(0LL, n));
    std::vector<std::vector<uint32_t>> permutacoes(m);
    for (std::vector<uint32_t>& p : permutacoes) {
        p.resize(total);
        std::iota(p.begin(), p.end(), 0u);
        // i runs from the last place down to 1, so the index is drawn from at least two places; 0
        // or 1 runs need no swap.
        for (size_t i = total; i-- > 1;) std::swap(p[i], p[indiceUniforme(g, i + 1)]);
    }
    std::vector<double> v;
    v.reserve(total * m);
    for (size_t r = 0; r < total; ++r)
        for (size_t j = 0; j < m; ++j) {
            // The sum can round up to the next whole number: u stays below 1.
            const double u =
                std::min((permutacoes[j][r] + uniforme53(g)) / static_cast<double>(total),
                         std::nextafter(1.0, 0.0));
            v.push_back(quantil(ds[j], u));
        }
    return v;
}

}  // namespace kiru
