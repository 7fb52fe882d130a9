#pragma once
// The 15-digit rounding with a guess, for code built for processors with a fused multiply-add
// (see arredonda15(v, palpite)). Engine-internal: included only where that code is compiled.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/numero_rapido.h"

#if KIRU_COM_FMA

// The rounding takes every operation as written (a multiply-add onto kUnidade less kUnidade is
// not the product): a build that lets the compiler reorder them would round wrongly.
#ifdef __FAST_MATH__
#error "the 15-digit rounding needs IEEE arithmetic as written: build without -ffast-math"
#endif

namespace kiru::detalhe {

// Every power of ten 10^p with the decimals p of a guess, as two doubles each (the nearest
// double and the nearest double to what is left), and so its inverse 10^-p.
struct Escala {
    double potencia, potenciaResto;
    double inversa, inversaResto;
    // Whether n * 10^-p, n < 10^15, may lie close enough to a half between two doubles for the
    // two-double product to miss it: not for p from -22 to 19 (see tentaComFma).
    bool confere;
    // The power's small part not 0 (p beyond 0 to 22): a byte to test, not a compare of doubles.
    bool inexata;
};
inline constexpr int kMenorPalpite = -280;
inline constexpr int kMaiorPalpite = 280;
extern const std::array<Escala, kMaiorPalpite - kMenorPalpite + 1> kEscalas;

// What tentaComFma leaves: the decimals found from the value, the guess put right, and the
// exact rounding when a half is near.
double acertaComFma(double v, int& palpite);

// A multiply-add onto it rounds to a whole number: its last bit is a unit, for sums of size
// below 2^51 (the sum stays between 2^52 and 2^53); it is even, so a tie goes to the even one.
inline constexpr double kUnidade = 0x1.8p52;

namespace {

// v rounded to 15 digits with p decimals, when p is v's: t = v * 10^p, and n the nearest
// whole number to the exact product, ties to even (the digits' tie of x * .5 with an odd last
// digit, say), as one multiply-add onto kUnidade: no product near a half needs a test. With
// an inexact power (p beyond 0 to 22) its small part may move the product past a half: the
// rest in two doubles says whether n is still the nearest or its neighbour is (a rest within
// 10^-9 of a half is left to the exact path). Then n * 10^-p as one fused multiply-add of the
// two-double inverse, the small part's product taken with t so that it need not wait for n.
// That leaves q off the exact product x by under 2^-100.3 of it: |t - n| <= 9/16 (1/2, and
// half a unit of t below 10^15) times the small part (at most 2^-53 of the inverse), over
// n >= 10^14, and the two doubles' own error below 2^-106.
// For p from 0 to 19 no x comes that close to a half between doubles: x and such a half
// m = odd * 2^(e-53) (e x's binary exponent) differ by a nonzero multiple of 2^p over
// 10^p * 2^(53-e), at least 2^-54 * 5^-p of x (2^-98.1 for p = 19). For p from -22 to -1,
// 10^-p is a double and its small part 0, so the multiply-add rounds the exact x once, ties
// to even included. For the others the product is taken again with a margin of 2^-98 on
// either side, and both must round alike.
// Accepted, q is finite: n * 10^-p with n below 10^15 and |p| at most 280.
[[gnu::target(KIRU_ALVO_FMA), gnu::always_inline]] inline bool tentaComFma(double v,
                                                                           const Escala& e,
                                                                           double& q) {
    const double t = v * e.potencia;
    // The nearest whole number to the exact product v * 10^p, ties to even.
    double n = std::fma(v, e.potencia, kUnidade) - kUnidade;
    // 10^14 <= |t| < 10^15 - 1 (not for a NaN) as one compare of the bits without the sign.
    // Right at 10^14 (t a whole power of ten, or a hair below it) rounding with one decimal
    // more gives the same value.
    constexpr uint64_t k1E14 = std::bit_cast<uint64_t>(1e14) << 1;
    constexpr uint64_t kFaixa = (std::bit_cast<uint64_t>(1e15 - 1) << 1) - k1E14;
    if ((std::bit_cast<uint64_t>(t) << 1) - k1E14 >= kFaixa) return false;
    // The inverse's small part times t, not n: taken beside the rounding, not after it.
    double c = t * e.inversaResto;
    if (e.inexata) {
        const double resto = (t - n) + (std::fma(v, e.potencia, -t) + v * e.potenciaResto);
        const double r = std::fabs(resto);
        if (!(r < 0.5 - 1e-9)) {
            if (!(r > 0.5 + 1e-9)) return false;
            n += resto > 0 ? 1.0 : -1.0;
            c = n * e.inversaResto;
        }
    }
    q = std::fma(n, e.inversa, c);
    if (!e.confere) return true;
    const double margem = std::fabs(q) * 0x1p-98;
    return std::fma(n, e.inversa, c + margem) == std::fma(n, e.inversa, c - margem);
}

// The n significant digits of |v| (n = 7 or 15, menor = 10^(n-1), maior = 10^n) rounded
// half to even, when p is their decimals and no half is near, as tentaComFma finds them: D
// from 10^(n-1) to 10^n, |v| rounded being D * 10^-p.
[[gnu::target(KIRU_ALVO_FMA), gnu::always_inline]] inline bool digitosComFma(
    double v, const Escala& e, double menor, double maior, uint64_t& D) {
    const double a = std::fabs(v);
    const double t = a * e.potencia;
    const double n = std::nearbyint(t);
    const double resto = (t - n) + (std::fma(a, e.potencia, -t) + a * e.potenciaResto);
    const bool certo = (t >= menor) & (t < maior - 1) & (std::fabs(resto) < 0.5 - 1e-9);
    D = static_cast<uint64_t>(certo ? n : 0.0);  // n may be out of range for a wrong guess
    return certo;
}

[[gnu::target(KIRU_ALVO_FMA), gnu::always_inline]] inline double arredonda15ComFma(double v,
                                                                                   int& palpite) {
    const unsigned i = static_cast<unsigned>(palpite - kMenorPalpite);
    double q;
    if (i < kEscalas.size() && tentaComFma(v, kEscalas[i], q)) return q;
    return acertaComFma(v, palpite);
}

}  // namespace

}  // namespace kiru::detalhe

#endif  // KIRU_COM_FMA
