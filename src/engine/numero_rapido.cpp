#include "engine/numero_rapido.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

#include "engine/arredonda_fma.h"
#include "engine/numero.h"
#include "engine/potencias10.h"

namespace kiru {

namespace {

using u128 = unsigned __int128;
using detalhe::Escala;
using detalhe::kMaiorPalpite;
using detalhe::kMenorPalpite;

constexpr uint64_t kPotencia5[] = {
    1ull,
    5ull,
    25ull,
    125ull,
    625ull,
    3125ull,
    15625ull,
    78125ull,
    390625ull,
    1953125ull,
    9765625ull,
    48828125ull,
    244140625ull,
    1220703125ull,
    6103515625ull,
    30517578125ull,
    152587890625ull,
    762939453125ull,
    3814697265625ull,
    19073486328125ull,
    95367431640625ull,
    476837158203125ull,
    2384185791015625ull,
};

// Powers of ten that a double holds exactly (up to 1E22).
constexpr double kPotencia10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr int kMaxCasas = 22;

constexpr uint64_t k1E14 = 100'000'000'000'000ull;
constexpr uint64_t k1E15 = 1'000'000'000'000'000ull;

double arredondaNormal(double v, uint64_t bits, int e2, uint64_t M, int p);

// The 15 digits of a normal v = M * 2^(e2-52) in exact integer arithmetic from a guess p of
// their decimals one off at most, ties included (the table for p beyond 0..22).
double exatoDesde(double v, uint64_t bits, int e2, uint64_t M, int p) {
    for (;;) {
        if (p < 0 || p > kMaxCasas) return arredondaNormal(v, bits, e2, M, p);
        // |v| * 10^p = M * 5^p * 2^(e2 - 52 + p), exact in 128 bits: M < 2^53, 5^22 < 2^52.
        // In this range the shift stays below 64, so the remainder fits in 64 bits.
        const int deslocamento = 52 - e2 - p;
        if (deslocamento <= 0 || deslocamento >= 64) return arredondaNormal(v, bits, e2, M, p);
        const u128 produto = static_cast<u128>(M) * kPotencia5[p];
        const uint64_t inteiro = static_cast<uint64_t>(produto >> deslocamento);
        if (inteiro >= k1E15) {
            --p;
            continue;
        }
        if (inteiro < k1E14) {
            ++p;
            continue;
        }
        // Round the 15 digits half to even on the exact remainder: an odd last digit lifts
        // an exact half over the bar.
        const uint64_t resto = static_cast<uint64_t>(produto) & ((1ull << deslocamento) - 1);
        const uint64_t metade = 1ull << (deslocamento - 1);
        const uint64_t m = inteiro + (resto + (inteiro & 1) > metade ? 1 : 0);
        // m < 2^53 and 10^p are exact doubles: one division rounds as the reader does.
        const double q = static_cast<double>(static_cast<int64_t>(m)) / kPotencia10[p];
        return (bits >> 63) ? -q : q;
    }
}

// floor(log10|v|) for a normal v of binary exponent e2: floor(e2 * log10(2)), plus one when
// |v| reaches the next power of ten (a guess still one off is put right by the callers).
int expoenteDecimal(double v, int e2) {
    const int estimativa = (e2 * 78913) >> 18;
    return estimativa +
           (std::fabs(v) >= potencias10::kDecimal[estimativa + 1 - potencias10::kMenorDecimal]);
}

// 2^e as a double, for e from -1074 to 1023.
double escala(int e) {
    if (e >= -1022) return std::bit_cast<double>(static_cast<uint64_t>(e + 1023) << 52);
    return std::bit_cast<double>(1ull << (e + 1074));
}

// Whether x (|x| < 100) lies within 1E-9 of a half-integer.
bool pertoDeMeio(double x) {
    const double y = x + 128.5;  // positive; its whole part is floor(x + 1/2) + 128
    const double resto = y - static_cast<double>(static_cast<int64_t>(y));
    return resto < 1e-9 || resto > 1 - 1e-9;
}

// The double nearest to +-m * 2^b, m < 2^128 (ties to even), for a result in the normal range.
constexpr double duplo(u128 m, int b, bool negativo) {
    if (m == 0) return 0.0;
    int alto = 127;
    while (!((m >> alto) & 1)) --alto;
    uint64_t mantissa;
    if (alto <= 52) {
        mantissa = static_cast<uint64_t>(m << (52 - alto));
        b -= 52 - alto;
    } else {
        const int corte = alto - 52;
        mantissa = static_cast<uint64_t>(m >> corte);
        const u128 resto = m & ((static_cast<u128>(1) << corte) - 1);
        const u128 metade = static_cast<u128>(1) << (corte - 1);
        if (resto > metade || (resto == metade && (mantissa & 1))) ++mantissa;
        b += corte;
        if (mantissa == (1ull << 53)) {
            mantissa >>= 1;
            ++b;
        }
    }
    const uint64_t expoente = static_cast<uint64_t>(b + 52 + 1023);
    return std::bit_cast<double>((negativo ? 1ull << 63 : 0) | (expoente << 52) |
                                 (mantissa & ((1ull << 52) - 1)));
}

// 10^p as the nearest double and the nearest double to the rest, from its 128 leading bits
// (what the table leaves out is below 2^-127 of the power).
constexpr void duasPartes(int p, double& alta, double& resto) {
    const potencias10::Potencia& t = potencias10::kTabela[p - potencias10::kMenor];
    const u128 T = (static_cast<u128>(t.alto) << 64) | t.baixo;  // 2^127 <= T < 2^128
    alta = duplo(T, t.binario, false);
    const u128 baixos = T & ((static_cast<u128>(1) << 75) - 1);
    const u128 metade = static_cast<u128>(1) << 74;
    const bool subiu = baixos > metade || (baixos == metade && ((T >> 75) & 1));
    resto = subiu ? duplo((static_cast<u128>(1) << 75) - baixos, t.binario, true)
                  : duplo(baixos, t.binario, false);
}

constexpr std::array<Escala, kMaiorPalpite - kMenorPalpite + 1> escalas() {
    std::array<Escala, kMaiorPalpite - kMenorPalpite + 1> e{};
    for (int p = kMenorPalpite; p <= kMaiorPalpite; ++p) {
        Escala& x = e[static_cast<size_t>(p - kMenorPalpite)];
        duasPartes(p, x.potencia, x.potenciaResto);
        duasPartes(-p, x.inversa, x.inversaResto);
        x.confere = p < -22 || p > 19;
        x.inexata = x.potenciaResto != 0;
    }
    return e;
}

}  // namespace

namespace detalhe {

const std::array<Escala, kMaiorPalpite - kMenorPalpite + 1> kEscalas = escalas();

#if KIRU_COM_FMA
namespace {

// v near a half with p its decimals (t = v * 10^p between 10^14 and 10^15 - 1): which whole
// number t rounds to, from the parts of t. For p from 0 to 22 the power is exact and so are
// d = t' - n (t' the product rounded, n its nearest whole number) and the product's error e:
// with |d| < 1/2, n is right (e is below half a unit of t', and d a whole number of units
// away from 1/2); with d = +-1/2 the sign of e decides, and e = 0 is a tie that n, even,
// already settles. For the other p the parts are known to about 10^-16: a t that close to a
// half goes to the exact path.
[[gnu::target(KIRU_ALVO_FMA)]] double meioComFma(double v, const Escala& e) {
    const double t = v * e.potencia;
    const double n = std::nearbyint(t);
    const double d = t - n;
    const double erro = std::fma(v, e.potencia, -t);
    double m = n;
    if (e.potenciaResto == 0) {
        if (std::fabs(d) == 0.5 && erro != 0 && (d > 0) == (erro > 0)) m = n + (d > 0 ? 1 : -1);
    } else {
        const double r = d + (erro + v * e.potenciaResto);
        if (std::fabs(std::fabs(r) - 0.5) < 1e-15) return arredonda15(v);
        if (r > 0.5) m = n + 1;
        if (r < -0.5) m = n - 1;
    }
    const double c = m * e.inversaResto;
    const double q = std::fma(m, e.inversa, c);
    if (e.confere) {
        const double margem = std::fabs(q) * 0x1p-100;
        if (std::fma(m, e.inversa, c + margem) != std::fma(m, e.inversa, c - margem))
            return arredonda15(v);
    }
    return q;
}

}  // namespace

[[gnu::target(KIRU_ALVO_FMA)]] double acertaComFma(double v, int& palpite) {
    // The guess right (v is near a half) or a decade off, as when a value grows or shrinks.
    int p = palpite;
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        if (p < kMenorPalpite || p > kMaiorPalpite) break;
        const Escala& e = kEscalas[static_cast<size_t>(p - kMenorPalpite)];
        const double a = std::fabs(v * e.potencia);
        if (a >= 1e14 && a < 1e15 - 1) {
            palpite = p;
            double q;
            if (tentativa > 0 && tentaComFma(v, e, q)) return q;
            return meioComFma(v, e);
        }
        if (a >= 1e13 && a < 1e14) {
            ++p;
        } else if (a >= 1e15 && a < 1e16) {
            --p;
        } else {
            break;  // farther off, at the 15 digits' very end, zero or not finite
        }
    }
    // Else the decimals from the value.
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    const int expoenteBinario = static_cast<int>((bits >> 52) & 0x7ff);
    if (expoenteBinario == 0 || expoenteBinario == 0x7ff) return arredonda15(v);
    p = 14 - expoenteDecimal(v, expoenteBinario - 1023);
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        if (p < kMenorPalpite || p > kMaiorPalpite) break;
        const Escala& e = kEscalas[static_cast<size_t>(p - kMenorPalpite)];
        const double a = std::fabs(v * e.potencia);
        if (a < 1e14) {
            ++p;
            continue;
        }
        if (a > 1e15 - 1) {
            if (a < 1e15) break;  // right by the 15 digits' very end
            --p;
            continue;
        }
        palpite = p;
        double q;
        if (tentaComFma(v, e, q)) return q;
        return meioComFma(v, e);
    }
    return arredonda15(v);
}

namespace {
[[gnu::target(KIRU_ALVO_FMA)]] double arredondaComFma(double v, int& palpite) {
    return arredonda15ComFma(v, palpite);
}

double arredondaSemFma(double v, int&) {
    return arredonda15(v);
}
}  // namespace

bool processadorTemFma() {
    // KIRU_SEM_FMA=1 runs the code for processors without one (the tests run both).
    const char* semFma = std::getenv("KIRU_SEM_FMA");
    if (semFma && *semFma && std::string_view(semFma) != "0") return false;
    __builtin_cpu_init();  // may run before the library's own initialisers
    return __builtin_cpu_supports("fma") && __builtin_cpu_supports("sse4.1");
}

const bool temFma = processadorTemFma();
#else
namespace {
double arredondaSemFma(double v, int&) {
    return arredonda15(v);
}
}  // namespace
bool processadorTemFma() {
    return false;
}
const bool temFma = false;
#endif

double (*const arredonda15ComPalpite)(double, int&) =
#if KIRU_COM_FMA
    processadorTemFma() ? arredondaComFma :
#endif
                        arredondaSemFma;

const Escala* escalaDoPalpite(int& palpite) {
#if KIRU_COM_FMA
    palpite = palpite < kMenorPalpite ? kMenorPalpite : std::min(palpite, kMaiorPalpite);
    return &kEscalas[static_cast<size_t>(palpite - kMenorPalpite)];
#else
    return nullptr;
#endif
}

}  // namespace detalhe

double arredonda15PorTexto(double v) {
    if (v == 0) return 0.0;
    char buf[40];
    const auto escrito = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    double q = 0;
    const auto lido = std::from_chars(buf, escrito.ptr, q);
    if (lido.ec == std::errc::result_out_of_range) {
        // Only a magnitude next to the largest double rounds beyond it; the reader reads that
        // text as the largest double.
        return std::copysign(std::numeric_limits<double>::max(), v);
    }
    return q;
}

double arredonda15(double v) {
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    const int expoenteBinario = static_cast<int>((bits >> 52) & 0x7ff);
    if (expoenteBinario == 0) {
        if ((bits << 1) == 0) return 0.0;  // both zeros write "0"
        return arredonda15PorTexto(v);     // subnormal
    }
    if (expoenteBinario == 0x7ff) return v;

    // |v| = M * 2^(e2 - 52) with 2^e2 <= |v| < 2^(e2+1).
    const int e2 = expoenteBinario - 1023;
    const uint64_t M = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    // The first guess of the number of decimals p that puts 15 digits before the point:
    // 14 - floor(log10|v|), floor(e2 * log10(2)) standing for floor(log10|v|).
    int p = 14 - expoenteDecimal(v, e2);
    if (p < 0 || p > kMaxCasas) return arredondaNormal(v, bits, e2, M, p);
    {
        // In floating point first: |v| * 10^p is off the exact product by at most 1/16 (its
        // half unit below 2^50), so unless it lies near a half, or near the ends of the 15
        // digits, its nearest whole number is the exact product's.
        const double t = std::fabs(v) * kPotencia10[p];
        if (t > 1e14 + 1 && t < 1e15 - 1) {
            const double inteiro = (t + 0x1p52) - 0x1p52;  // nearest whole number
            if (std::fabs(t - inteiro) < 0.4) {
                const double q = inteiro / kPotencia10[p];
                return (bits >> 63) ? -q : q;
            }
        }
    }
    return exatoDesde(v, bits, e2, M, p);
}

namespace {

// M * 2^E * 10^p from the 128 leading bits of 10^p (short of the exact product by less than
// two units of its last bit): H = floor(M * T / 2^64), the product being H * 2^-fracao. False
// when p is beyond the table or the fraction's place beyond what follows can read.
struct ProdutoPelaTabela {
    const potencias10::Potencia* potencia;
    int fracao;
    uint64_t inteiro;  // the whole part
    uint64_t F;        // the fraction's 60 leading bits, all the decisions need
};
bool produtoPelaTabela(uint64_t M, int E, int p, ProdutoPelaTabela& r) {
    if (p < potencias10::kMenor || p > potencias10::kMaior) return false;
    const potencias10::Potencia& t = potencias10::kTabela[p - potencias10::kMenor];
    const u128 baixo = static_cast<u128>(M) * t.baixo;
    const u128 H = static_cast<u128>(M) * t.alto + (baixo >> 64);
    r.potencia = &t;
    r.fracao = -(64 + E + t.binario);
    if (r.fracao < 64 || r.fracao > 120) return false;
    r.inteiro = static_cast<uint64_t>(H >> r.fracao);
    r.F = static_cast<uint64_t>(H >> (r.fracao - 60)) & ((1ull << 60) - 1);
    return true;
}

constexpr uint64_t kUmF = 1ull << 60;
constexpr uint64_t kMetadeF = kUmF >> 1;

// Whether a fraction F so read is clear, by a margin far above the table's shortfall, of the
// next whole number (which the exact product may reach) and of a half.
bool longeDoArredondamento(uint64_t F) {
    constexpr uint64_t kMargem = 1ull << 20;
    return F + kMargem < kUmF && (F > kMetadeF ? F - kMetadeF : kMetadeF - F) >= kMargem;
}

// A normal v = M * 2^E, 2^52 <= M < 2^53: |v| * 10^p from the 128 leading bits of 10^p
// falls short of the exact product by less than two units of its last bit, far below the
// margin kept around every rounding boundary. Digits that close to a half (an exact tie among
// them) go to the text.
double arredondaNormal(double v, uint64_t bits, int e2, uint64_t M, int p) {
    const int E = e2 - 52;
    // Next to the ends of the normal range the result could be rounded twice.
    if (e2 <= -1021 || e2 >= 1022) return arredonda15PorTexto(v);
    // p: a guess of the decimals that put 15 digits before the point, one off at most (the
    // caller's); a guess one off is put right below.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        ProdutoPelaTabela produto;
        if (!produtoPelaTabela(M, E, p, produto)) break;
        if (produto.inteiro >= k1E15) {
            --p;
            continue;
        }
        if (produto.inteiro < k1E14) {
            ++p;
            continue;
        }
        if (!longeDoArredondamento(produto.F)) break;
        const uint64_t F = produto.F;
        const int fracao = produto.fracao;
        // f = |v| * 10^p - D, D the 15 digits rounded; D * 10^-p = |v| * (1 - f / (|v| * 10^p))
        // is M - c units of 2^E with c = f * M / (|v| * 10^p) = f * 2^-E * 10^-p, |c| < 46.
        const double fr = static_cast<double>(static_cast<int64_t>(F)) * 0x1p-60;
        const double f = F > kMetadeF ? fr - 1 : fr;
        const double c = f * (produto.potencia->inverso * escala(fracao - 63));
        // One subtraction rounds M - c to the nearest double, in whichever binary range it
        // lands, as long as c is not next to one of that range's rounding boundaries.
        if (pertoDeMeio(c)) break;
        if (M < (1ull << 52) + 64 && pertoDeMeio(2 * c)) break;
        if (M > (1ull << 53) - 64 && pertoDeMeio(c / 2 - static_cast<double>(M & 1) / 2)) break;
        const double q = (static_cast<double>(static_cast<int64_t>(M)) - c) * escala(E);
        return (bits >> 63) ? -q : q;
    }
    return arredonda15PorTexto(v);
}

// The n significant digits (n = 7 or 15) of a finite nonzero |v|, rounded half to even,
// as D with 10^(n-1) <= D <= 10^n, and the decimals p: |v| rounded is D * 10^-p. False when
// the digits lie too close to a rounding boundary for the table's precision.
bool digitos(double v, int n, uint64_t& D, int& p) {
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    const int expoenteBinario = static_cast<int>((bits >> 52) & 0x7ff);
    if (expoenteBinario == 0 || expoenteBinario == 0x7ff) return false;
    const int e2 = expoenteBinario - 1023;
    const uint64_t M = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    const uint64_t menor = n == 15 ? k1E14 : 1'000'000ull;
    const uint64_t maior = n == 15 ? k1E15 : 10'000'000ull;
    p = n - 1 - expoenteDecimal(v, e2);
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        const int deslocamento = 52 - e2 - p;
        if (p >= 0 && p <= kMaxCasas && deslocamento > 0 && deslocamento < 128) {
            // Exact, ties included.
            const u128 produto = static_cast<u128>(M) * kPotencia5[p];
            const uint64_t inteiro = static_cast<uint64_t>(produto >> deslocamento);
            if (inteiro >= maior) {
                --p;
                continue;
            }
            if (inteiro < menor) {
                ++p;
                continue;
            }
            const u128 resto = produto & ((static_cast<u128>(1) << deslocamento) - 1);
            const u128 metade = static_cast<u128>(1) << (deslocamento - 1);
            D = inteiro + ((resto > metade || (resto == metade && (inteiro & 1))) ? 1 : 0);
            return true;
        }
        ProdutoPelaTabela produto;
        if (!produtoPelaTabela(M, e2 - 52, p, produto)) return false;
        if (produto.inteiro >= maior) {
            --p;
            continue;
        }
        if (produto.inteiro < menor) {
            ++p;
            continue;
        }
        if (!longeDoArredondamento(produto.F)) return false;
        D = produto.inteiro + (produto.F > kMetadeF ? 1 : 0);
        return true;
    }
    return false;
}

// The writers' form (see numero.cpp): no trailing zeros, no 0 before the point, exponent
// form with "E", a sign and two digits at least when the exponent reaches limiteSuperior or
// falls below -4.
// Writes into `texto` (room for 32 characters) and gives the length.
// The 8 decimal digits of x < 10^8 as byte values 0..9, the first in the lowest byte: the
// halves, quarters and digits of every piece at once, in lanes of one integer.
[[gnu::always_inline]] inline uint64_t oitoAlgarismos(uint32_t x) {
    uint64_t v = (x / 10000) | (static_cast<uint64_t>(x % 10000) << 32);
    const uint64_t centenas = ((v * 10486) >> 20) & 0x0000007F0000007Full;  // lane / 100
    v = centenas | ((v - centenas * 100) << 16);
    const uint64_t dezenas = ((v * 103) >> 10) & 0x000F000F000F000Full;  // lane / 10
    return dezenas | ((v - dezenas * 10) << 8);
}

constexpr uint64_t kZeros = 0x3030303030303030ull;  // eight '0'

void guarda(char* destino, u128 texto) {
    std::memcpy(destino, &texto, 16);
}

[[gnu::always_inline]] inline size_t formata(bool negativo, uint64_t D, int n, int p,
                                             int limiteSuperior, char* texto) {
    const uint64_t potencia = n == 15 ? k1E15 : 10'000'000ull;
    int expoente = n - 1 - p;
    if (D >= potencia) {  // rounded up to the next power of ten
        D /= 10;
        ++expoente;
    }
    // The digits as characters in one 128-bit integer, the first in the lowest byte and '0's
    // after the last, and k, how many count (up to the last that is not 0; the first never is).
    u128 algarismos;
    int k;
    if (n == 15) {
        const uint64_t alto = oitoAlgarismos(static_cast<uint32_t>(D / 100'000'000)) >> 8;
        const uint64_t baixo = oitoAlgarismos(static_cast<uint32_t>(D % 100'000'000));
        // alto's top byte is always 0
        k = baixo ? 15 - __builtin_clzll(baixo) / 8 : 8 - __builtin_clzll(alto) / 8;
        algarismos = ((static_cast<u128>(baixo) << 56) | alto) +
                     ((static_cast<u128>(kZeros) << 64) | kZeros);
    } else {
        const uint64_t todos = oitoAlgarismos(static_cast<uint32_t>(D)) >> 8;
        k = 8 - __builtin_clzll(todos) / 8;  // its top byte is always 0
        algarismos = todos + ((static_cast<u128>(kZeros) << 64) | (kZeros >> 8));
    }
    // The same with a point after the first i digits (the 16th character lost, never used).
    auto comPonto = [&algarismos](int i) {
        const u128 mascara = (static_cast<u128>(1) << (8 * i)) - 1;
        return (algarismos & mascara) | (static_cast<u128>('.') << (8 * i)) |
               ((algarismos & ~mascara) << 8);
    };
    char* o = texto;
    if (negativo) *o++ = '-';
    if (expoente >= limiteSuperior || expoente < -4) {
        if (k > 1) {
            guarda(o, comPonto(1));
            o += k + 1;
        } else {
            *o++ = static_cast<char>(algarismos);
        }
        *o++ = 'E';
        *o++ = expoente < 0 ? '-' : '+';
        const int magnitude = expoente < 0 ? -expoente : expoente;
        if (magnitude >= 100) *o++ = static_cast<char>('0' + magnitude / 100);
        *o++ = static_cast<char>('0' + magnitude / 10 % 10);
        *o++ = static_cast<char>('0' + magnitude % 10);
    } else if (expoente >= 0) {
        // The whole part ('0's past the digits), then the fraction after a point.
        const int inteiros = expoente + 1;
        if (k > inteiros) {
            guarda(o, comPonto(inteiros));
            o += k + 1;
        } else {
            guarda(o, algarismos);
            o += inteiros;
        }
    } else {
        std::memcpy(o, ".000", 4);
        o += -expoente;
        guarda(o, algarismos);
        o += k;
    }
    return static_cast<size_t>(o - texto);
}

size_t copia(const std::string& s, char* destino) {
    s.copy(destino, s.size());
    return s.size();
}

#if KIRU_COM_FMA
// digitos with the decimals guessed first, as arredonda15 guesses them.
[[gnu::target(KIRU_ALVO_FMA), gnu::always_inline]] inline bool digitosComPalpite(double v, int n,
                                                                                 uint64_t& D,
                                                                                 int& p,
                                                                                 int& palpite) {
    const unsigned i = static_cast<unsigned>(palpite - kMenorPalpite);
    if (i < detalhe::kEscalas.size() &&
        detalhe::digitosComFma(v, detalhe::kEscalas[i], n == 15 ? 1e14 : 1e6, n == 15 ? 1e15 : 1e7,
                               D)) {
        p = palpite;
        return true;
    }
    if (!digitos(v, n, D, p)) return false;
    palpite = p;
    return true;
}
#endif

}  // namespace

namespace {
#if KIRU_COM_FMA
// The writers with a guess, in one piece for processors with a fused multiply-add.
[[gnu::target(KIRU_ALVO_FMA)]] size_t escreveComFma(double v, int n, char* destino, int& palpite) {
    uint64_t D;
    int p;
    if (v == 0 || !digitosComPalpite(v, n, D, p, palpite))
        return copia(n == 15 ? numeroParaTexto(v) : numeroParaTexto7(static_cast<float>(v)),
                     destino);
    return formata(std::signbit(v), D, n, p, n, destino);
}
#endif
}  // namespace

size_t escreveNumero(double valor, char* destino, int& palpite) {
#if KIRU_COM_FMA
    if (detalhe::temFma) return escreveComFma(valor, 15, destino, palpite);
#endif
    (void)palpite;
    return escreveNumero(valor, destino);
}

size_t escreveNumero7(float valor, char* destino, int& palpite) {
#if KIRU_COM_FMA
    if (detalhe::temFma) return escreveComFma(static_cast<double>(valor), 7, destino, palpite);
#endif
    (void)palpite;
    return escreveNumero7(valor, destino);
}

size_t escreveNumero(double valor, char* destino) {
    uint64_t D;
    int p;
    if (valor == 0 || !digitos(valor, 15, D, p)) return copia(numeroParaTexto(valor), destino);
    return formata(std::signbit(valor), D, 15, p, 15, destino);
}

size_t escreveNumero7(float valor, char* destino) {
    uint64_t D;
    int p;
    const double v = static_cast<double>(valor);
    if (v == 0 || !digitos(v, 7, D, p)) return copia(numeroParaTexto7(valor), destino);
    return formata(std::signbit(v), D, 7, p, 7, destino);
}

std::string numeroParaTextoRapido(double valor) {
    char texto[32];
    return std::string(texto, escreveNumero(valor, texto));
}

std::string numeroParaTexto7Rapido(float valor) {
    char texto[32];
    return std::string(texto, escreveNumero7(valor, texto));
}

}  // namespace kiru
