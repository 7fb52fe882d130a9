#include "engine/numero_rapido.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace kiru {

namespace {

using u128 = unsigned __int128;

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

constexpr uint64_t k1E14 = 100'000'000'000'000ull;
constexpr uint64_t k1E15 = 1'000'000'000'000'000ull;
constexpr int kMaxCasas = 22;

}  // namespace

double arredonda15PorTexto(double v) {
    if (v == 0) return 0.0;
    char buf[40];
    const auto escrito =
        std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    double q = 0;
    const auto lido = std::from_chars(buf, escrito.ptr, q);
    if (lido.ec == std::errc::result_out_of_range) {
        // Only a magnitude next to the largest double rounds beyond it; the reader refuses it.
        return std::copysign(HUGE_VAL, v);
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
    int p = 14 - ((e2 * 78913) >> 18);
    for (;;) {
        if (p < 0 || p > kMaxCasas) return arredonda15PorTexto(v);
        // |v| * 10^p = M * 5^p * 2^(e2 - 52 + p), exact in 128 bits: M < 2^53, 5^22 < 2^52.
        const int deslocamento = 52 - e2 - p;
        if (deslocamento <= 0 || deslocamento >= 128) return arredonda15PorTexto(v);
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
        // Round the 15 digits half to even on the exact remainder.
        const u128 resto = produto & ((static_cast<u128>(1) << deslocamento) - 1);
        const u128 metade = static_cast<u128>(1) << (deslocamento - 1);
        const uint64_t m =
            inteiro + ((resto > metade || (resto == metade && (inteiro & 1))) ? 1 : 0);
        // m < 2^53 and 10^p are exact doubles: one division rounds as the reader does.
        const double q = static_cast<double>(m) / kPotencia10[p];
        return (bits >> 63) ? -q : q;
    }
}

}  // namespace kiru
