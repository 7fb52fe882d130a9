#include "comum/texto_campo.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "engine/numero.h"

namespace kiru {

double valorCampo(std::string_view texto) {
    // The same reader as the simulation's, so a count means the same to both.
    try {
        const double valor = textoParaNumero(texto);
        return std::isfinite(valor) ? valor : 0.0;
    } catch (const FalhaAritmetica&) {
        return 0.0;  // a number too large to read: no usable count
    }
}

bool textoEmBranco(std::string_view texto) {
    for (char c : texto)
        if (c != ' ' && c != '\t') return false;
    return true;
}

std::string trocaPrimeiraVirgula(std::string_view texto) {
    std::string r(texto);
    size_t p = r.find(',');
    if (p != std::string::npos) r[p] = '.';
    return r;
}

std::string numeroDecimal(double valor) {
    if (valor == 0.0 || !std::isfinite(valor)) return "0";
    char buf[400];
    auto [fim, erro] = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed);
    if (erro != std::errc()) return "0";
    return std::string(buf, fim);
}

long long arredondaParSaturado(double valor) {
    if (!std::isfinite(valor)) return 0;
    const double r = std::nearbyint(valor);  // default rounding: half to even
    // Beyond long long the value saturates (a file may say 1E+200): every caller then finds
    // it outside its own limits.
    if (r >= 0x1p63) return LLONG_MAX;
    if (r < -0x1p63) return LLONG_MIN;
    return static_cast<long long>(r);
}

void apagaUltimoCaractere(std::string& texto) {
    if (texto.empty()) return;
    size_t p = texto.size() - 1;
    while (p > 0 && (static_cast<unsigned char>(texto[p]) & 0xC0) == 0x80) --p;
    texto.erase(p);
}

void acrescentaCaractere(std::string& texto, char32_t c) {
    if (c < 0x80) {
        texto.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        texto.push_back(static_cast<char>(0xC0 | (c >> 6)));
        texto.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        texto.push_back(static_cast<char>(0xE0 | (c >> 12)));
        texto.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        texto.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x110000) {
        texto.push_back(static_cast<char>(0xF0 | (c >> 18)));
        texto.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        texto.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        texto.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace kiru
