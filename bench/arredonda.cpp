// The fast 15-digit rounding against std::to_chars + std::from_chars.
//
// BM_Prova compares arredonda15, with and without a guess (left as the values set it, now and
// then wrong), with arredonda15PorTexto on a few hundred million values spread over every way
// a difference could hide: random bit patterns over the whole double range, every binary
// magnitude with random mantissas, exact ties of the 15th digit, values
// next to ties and to powers of two and ten, and 16- and 17-digit decimals read back. The
// counter "diferentes" must be 0; "valores" is how many were compared. BM_ProvaPeloLeitor
// compares a smaller sample with the literal writer and reader (numeroParaTexto, then
// textoParaNumero). BM_ProvaEscritores compares the fast writers of the results table with
// numeroParaTexto and numeroParaTexto7 (the value taken as a float) text for text, with and
// without a guess. The other
// benchmarks time one rounding.
//
//   build/bench/bench_arredonda --benchmark_filter=Prova
#include <benchmark/benchmark.h>

#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "engine/numero.h"
#include "engine/numero_rapido.h"

namespace {

// The value number i of a stream: its kind cycles so every thread sees all of them.
double amostra(std::mt19937_64& g, uint64_t i) {
    const uint64_t b = g();
    switch (i % 8) {
        case 0: {  // any bit pattern
            return std::bit_cast<double>(b);
        }
        case 1:
        case 2: {  // any binary magnitude, random mantissa
            const int e = static_cast<int>(g() % 2046) - 1022;
            return std::ldexp(1.0 + static_cast<double>(b >> 12) * 0x1p-52, e) * ((b & 1) ? -1 : 1);
        }
        case 3: {  // the magnitudes that occur in practice
            const int e = static_cast<int>(g() % 200) - 100;
            return std::ldexp(1.0 + static_cast<double>(b >> 12) * 0x1p-52, e);
        }
        case 4: {  // exact ties: u / 2^(p+1) with u an odd multiple of 5^p
            const int p = static_cast<int>(g() % 23);
            double u = static_cast<double>((b >> 14) | 1);
            double v = std::ldexp(u, -(p + 1));
            for (int j = 0; j < p && v < 1e15; ++j) v *= 5;
            return v * std::ldexp(1.0, static_cast<int>(g() % 7) - 3);
        }
        case 5: {  // a 16- or 17-digit decimal, often next to a tie, read back
            char texto[40];
            const uint64_t digitos = 1000000000000000ull + b % 9000000000000000ull;
            const uint64_t d = (g() & 1) ? digitos - digitos % 10 + 5 : digitos;
            const int e = static_cast<int>(g() % 600) - 300;
            auto fim = std::to_chars(texto, texto + 24, d).ptr;
            *fim++ = 'e';
            fim = std::to_chars(fim, texto + 40, e).ptr;
            double v = 0;
            std::from_chars(texto, fim, v);
            return v;
        }
        case 6: {  // next to a power of two
            const int e = static_cast<int>(g() % 2040) - 1020;
            return std::nextafter(std::ldexp(1.0, e), (b & 1) ? 0.0 : HUGE_VAL) *
                   (1 + static_cast<double>(b % 64) * 0x1p-52);
        }
        default: {  // next to a power of ten, a few units away
            const int e = static_cast<int>(g() % 600) - 300;
            double v = std::pow(10.0, e);
            for (uint64_t k = b % 8; k > 0; --k) v = std::nextafter(v, (b & 8) ? 0.0 : HUGE_VAL);
            return v;
        }
    }
}

// The proofs' common run: `total` values of amostra spread over every thread, each thread with
// its own seed and its own checker (a Verificador made per thread, whose confere(g, i, v) gives
// the differences it found for value number i). Counters "valores" and "diferentes".
template <class Verificador>
void prova(benchmark::State& state, uint64_t semente, const char* erro) {
    const uint64_t total = static_cast<uint64_t>(state.range(0)) * 1'000'000;
    const unsigned fios = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<uint64_t> diferentes{0}, valores{0};
    for (auto _ : state) {
        std::vector<std::thread> t;
        for (unsigned f = 0; f < fios; ++f) {
            t.emplace_back([&, f] {
                std::mt19937_64 g(semente + f);
                Verificador verificador;
                uint64_t d = 0, n = 0;
                for (uint64_t i = f; i < total; i += fios) {
                    const double v = amostra(g, i);
                    if (!std::isfinite(v)) continue;
                    ++n;
                    d += verificador.confere(g, i, v);
                }
                diferentes += d;
                valores += n;
            });
        }
        for (auto& x : t) x.join();
    }
    state.counters["valores"] = static_cast<double>(valores.load());
    state.counters["diferentes"] = static_cast<double>(diferentes.load());
    if (diferentes.load() != 0) state.SkipWithError(erro);
}

bool iguais(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// arredonda15, with and without a guess, against to_chars/from_chars. The guess is left as the
// last value set it, and now and then wrong.
struct PeloTexto {
    int palpite = 0;
    uint64_t confere(std::mt19937_64& g, uint64_t i, double v) {
        if (i % 61 == 0) palpite = static_cast<int>(g() % 700) - 350;
        const double certo = kiru::arredonda15PorTexto(v);
        return !iguais(kiru::arredonda15(v), certo) + !iguais(kiru::arredonda15(v, palpite), certo);
    }
};

void BM_Prova(benchmark::State& state) {
    prova<PeloTexto>(state, 0x6b69727531355ull, "arredonda15 difere de to_chars/from_chars");
}
BENCHMARK(BM_Prova)->Arg(400)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// arredonda15 against the literal writer and reader.
struct PeloLeitor {
    uint64_t confere(std::mt19937_64&, uint64_t, double v) {
        double r;
        try {
            r = kiru::textoParaNumero(kiru::numeroParaTexto(v));
        } catch (const kiru::FalhaAritmetica&) {
            r = std::copysign(HUGE_VAL, v);
        }
        return !iguais(kiru::arredonda15(v), r);
    }
};

void BM_ProvaPeloLeitor(benchmark::State& state) {
    prova<PeloLeitor>(state, 0x6c6569746f72ull, "arredonda15 difere do escritor e do leitor");
}
BENCHMARK(BM_ProvaPeloLeitor)->Arg(40)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The fast writers, with and without a column's guess (now and then wrong), against the
// literal ones.
struct Escritores {
    int palpite = 0, palpite7 = 0;
    char texto[32];
    uint64_t confere(std::mt19937_64& g, uint64_t i, double v) {
        if (i % 61 == 0) palpite = palpite7 = static_cast<int>(g() % 700) - 350;
        const std::string certo = kiru::numeroParaTexto(v);
        uint64_t d = (kiru::numeroParaTextoRapido(v) != certo) +
                     (std::string_view(texto, kiru::escreveNumero(v, texto, palpite)) != certo);
        const float x = static_cast<float>(v);
        if (!std::isfinite(x)) return d;
        const std::string certo7 = kiru::numeroParaTexto7(x);
        d += (kiru::numeroParaTexto7Rapido(x) != certo7) +
             (std::string_view(texto, kiru::escreveNumero7(x, texto, palpite7)) != certo7);
        return d;
    }
};

void BM_ProvaEscritores(benchmark::State& state) {
    prova<Escritores>(state, 0x657363726576ull, "um escritor rápido difere");
}
BENCHMARK(BM_ProvaEscritores)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

double comPalpite(double v) {
    static int palpite = 0;
    return kiru::arredonda15(v, palpite);
}

template <double (*F)(double)>
void BM_Arredonda(benchmark::State& state) {
    double x = std::pow(10.0, static_cast<double>(state.range(0))) * 1.2345678901234567;
    const double y = x;
    for (auto _ : state) {
        x = F(x * 1.0000001);
        if (x > y * 1e6) x = y;
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK_TEMPLATE(BM_Arredonda, kiru::arredonda15)->Arg(-40)->Arg(0)->Arg(5)->Arg(100);
BENCHMARK_TEMPLATE(BM_Arredonda, comPalpite)->Arg(-40)->Arg(0)->Arg(5)->Arg(100);
BENCHMARK_TEMPLATE(BM_Arredonda, kiru::arredonda15PorTexto)->Arg(-40)->Arg(0)->Arg(5)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
