#pragma once
// Random samples that are the same on any machine and compiler for the same seed: the
// generator is std::mt19937_64 (its output is fixed by the standard), uniforms are made from
// its top 53 bits by hand, and each distribution is the inverse of its distribution function
// written here (the standard library's distributions promise no particular values).
//
//   u = (floor(x / 2^11) + 0.5) / 2^53           in (0, 1), never 0 or 1
//   uniform(A, B)        A + (B - A) u
//   normal(MEAN, SD)     MEAN + SD z, z = the normal quantile of u (Acklam's rational
//                        approximation, relative error below 1.2E-9)
//   lognormal(MU, SIGMA) exp(MU + SIGMA z)
//   triangular(A, M, B)  A + sqrt(u (B - A)(M - A)) for u < (M - A)/(B - A),
//                        else B - sqrt((1 - u)(B - A)(B - M))
//
// Monte Carlo: one generator seeded with the seed; for run 1, 2, ... and within a run for each
// sampled name in the order given, one uniform. Latin hypercube of N runs: for each name in
// order, a permutation of 0..N-1 (Fisher-Yates from the last place down, place i swapped with
// an index drawn uniformly in 0..i by rejection from the generator's 64 bits); then for run
// r and each name in order, u = (permutation[r - 1] + a fresh uniform) / N.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace kiru {

struct Distribuicao {
    enum class Tipo { Uniforme, Normal, Lognormal, Triangular };
    Tipo tipo = Tipo::Uniforme;
    double a = 0, b = 0,
           c = 0;  // uniform A B; normal MEAN SD; lognormal MU SIGMA; triangular A MODE B
};

// Reads "uniform:A:B", "normal:MEAN:SD", "lognormal:MU:SIGMA", "triangular:A:MODE:B"; false with
// the reason on anything else (unknown kind, a parameter that is not a number, B <= A, SD or
// SIGMA <= 0, a mode outside A..B).
bool leDistribuicao(const std::string& texto, Distribuicao& d, std::string& erro);

// The value of the distribution at the uniform u in (0, 1).
double quantil(const Distribuicao& d, double u);
double quantilNormal(double u);

// The generator's next value as a uniform in (0, 1).
double uniforme53(std::mt19937_64& gerador);

// Values of N runs for the distributions, run after run: run r's value of distribution j at
// (r - 1) * ds.size() + j.
std::vector<double> amostraMonteCarlo(const std::vector<Distribuicao>& ds, long long n,
                                      uint64_t semente);
std::vector<double> amostraHipercubo(const std::vector<Distribuicao>& ds, long long n,
                                     uint64_t semente);

}  // namespace kiru
