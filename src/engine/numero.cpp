#include "engine/numero.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

#include "engine/caracteres.h"

namespace kiru {

namespace {

using caracteres::ehDigito;

// Exponents beyond this are far outside the double range whatever the mantissa; clamping
// keeps the arithmetic below from overflowing on absurd texts.
constexpr long long kExpoenteLimite = 1'000'000'000;

// Writes `valor` rounded to `digitos` significant digits in the program's form. The
// exponent form is used when the rounded magnitude is at least 10^limiteSuperior or below
// 1E-4 (the decimal exponent of the rounded value decides, so 999999999999999.9 with
// 15 digits becomes 1E+15).
std::string escreve(double valor, int digitos, int limiteSuperior) {
    if (!std::isfinite(valor)) {
        throw FalhaAritmetica("valor não finito não tem texto");
    }
    if (valor == 0) {
        return "0";
    }
    // Scientific form with digitos-1 decimals gives the correctly rounded significant digits
    // and the exponent of the rounded value: "d.ddddde±XX".
    char buf[64];
    auto [fim, ec] =
        std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific, digitos - 1);
    (void)ec;  // 64 bytes always suffice for at most 17 digits and a 3-digit exponent
    const char* p = buf;
    bool negativo = false;
    if (*p == '-') {
        negativo = true;
        ++p;
    }
    char algarismos[32];
    int n = 0;
    while (p < fim && *p != 'e') {
        if (*p != '.') algarismos[n++] = *p;
        ++p;
    }
    while (n > 1 && algarismos[n - 1] == '0') --n;  // no trailing zeros
    int expoente = 0;
    if (p < fim) {
        ++p;  // 'e'
        std::from_chars(*p == '+' ? p + 1 : p, fim, expoente);
    }

    std::string texto;
    texto.reserve(24);
    if (negativo) texto += '-';
    if (expoente >= limiteSuperior || expoente < -4) {
        texto += algarismos[0];
        if (n > 1) {
            texto += '.';
            texto.append(algarismos + 1, n - 1);
        }
        texto += 'E';
        texto += expoente < 0 ? '-' : '+';
        int magnitude = expoente < 0 ? -expoente : expoente;
        if (magnitude < 10) texto += '0';
        texto += std::to_string(magnitude);
    } else if (expoente >= 0) {
        // Whole part: the first expoente+1 digits, padded with zeros.
        for (int i = 0; i <= expoente; ++i) texto += i < n ? algarismos[i] : '0';
        if (n > expoente + 1) {
            texto += '.';
            texto.append(algarismos + expoente + 1, n - expoente - 1);
        }
    } else {
        // Below 1: no 0 before the point.
        texto += '.';
        texto.append(-expoente - 1, '0');
        texto.append(algarismos, n);
    }
    return texto;
}

// Whether the significant digits d1d2d3..., taken as 0.d1d2d3..., are at most those of the
// largest double's 15-digit text, 0.179769313486232.
bool ateMaiorTexto(std::string_view algarismos) {
    constexpr std::string_view kMaior = "179769313486232";
    for (size_t i = 0; i < std::max(algarismos.size(), kMaior.size()); ++i) {
        const char a = i < algarismos.size() ? algarismos[i] : '0';
        const char b = i < kMaior.size() ? kMaior[i] : '0';
        if (a != b) return a < b;
    }
    return true;
}

}  // namespace

double textoParaNumero(std::string_view texto) {
    // Blanks are ignored wherever they stand, so the text is read through a cursor that
    // skips them.
    size_t i = 0;
    const size_t tamanho = texto.size();
    auto proximo = [&]() -> char {
        while (i < tamanho && caracteres::ehEspacoTabOuLinha(texto[i])) ++i;
        return i < tamanho ? texto[i] : '\0';
    };

    // A run of signs folds into one.
    bool negativo = false;
    for (char c = proximo(); c == '+' || c == '-'; c = proximo()) {
        if (c == '-') negativo = !negativo;
        ++i;
    }

    // Mantissa: digits with at most one point. The normalised text handed to from_chars
    // holds the significant digits only; the point's place goes into the exponent.
    std::string numero;
    numero.reserve(32);
    if (negativo) numero += '-';
    bool temDigito = false;
    bool temPonto = false;
    bool significativo = false;  // a nonzero digit has been taken
    long long deslocamento = 0;  // decimal exponent contributed by the point's place
    for (char c = proximo();; c = proximo()) {
        if (ehDigito(c)) {
            temDigito = true;
            if (c != '0' || significativo) {
                significativo = true;
                numero += c;
                if (!temPonto) ++deslocamento;
            } else if (temPonto) {
                --deslocamento;  // leading zero after the point
            }
            ++i;
        } else if (c == '.' && !temPonto) {
            temPonto = true;
            ++i;
        } else {
            break;
        }
    }
    if (!temDigito) return 0;
    if (!significativo) return negativo ? -0.0 : 0.0;

    // Exponent part: E or e, one optional sign, digits; incomplete, it is not part of the
    // number ("1E" reads 1).
    long long expoente = 0;
    char c = proximo();
    if (c == 'E' || c == 'e') {
        size_t salvo = i;
        ++i;
        bool expNegativo = false;
        c = proximo();
        if (c == '+' || c == '-') {
            expNegativo = c == '-';
            ++i;
            c = proximo();
        }
        if (ehDigito(c)) {
            for (; ehDigito(c); c = proximo()) {
                if (expoente < kExpoenteLimite) expoente = expoente * 10 + (c - '0');
                ++i;
            }
            if (expNegativo) expoente = -expoente;
        } else {
            i = salvo;
        }
    }

    // Value = 0.d1d2d3... * 10^expoenteTotal, handed over as d1d2d3...e(expoenteTotal - n).
    const long long expoenteTotal = deslocamento + expoente;
    const long long algarismos = static_cast<long long>(numero.size()) - (negativo ? 1 : 0);
    const bool ateMaiorEscrito =
        expoenteTotal == 309 && ateMaiorTexto(std::string_view(numero).substr(negativo ? 1 : 0));
    numero += 'e';
    numero += std::to_string(expoenteTotal - algarismos);

    double valor = 0;
    auto [fim, ec] = std::from_chars(numero.data(), numero.data() + numero.size(), valor);
    (void)fim;
    if (ec == std::errc::result_out_of_range) {
        // The first significant digit stands at 10^(expoenteTotal-1): a positive place
        // means too large, a negative one too small (which reads as 0).
        if (expoenteTotal > 0) {
            // The writer rounds the largest doubles up to 1.79769313486232E+308, just beyond
            // the range: up to that text the reader gives the largest double, so whatever the
            // writer writes reads back.
            if (ateMaiorEscrito) {
                return negativo ? -std::numeric_limits<double>::max()
                                : std::numeric_limits<double>::max();
            }
            throw FalhaAritmetica("número grande demais: " + caracteres::resumeTexto(texto));
        }
        return negativo ? -0.0 : 0.0;
    }
    return valor;
}

std::string numeroParaTexto(double valor) {
    return escreve(valor, 15, 15);
}

std::string numeroParaTexto7(float valor) {
    // The float widens exactly, so rounding the double to 7 digits rounds the float itself.
    return escreve(static_cast<double>(valor), 7, 7);
}

}  // namespace kiru
