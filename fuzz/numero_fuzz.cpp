// The number reader on any text, and the writer on any double.
// Properties: the reader gives a finite value or FalhaAritmetica, nothing else; blanks
// anywhere do not change what a text reads; what the writer writes reads back to the same
// 15-digit (7-digit) value and is written again identically; the compiled evaluation's fast
// rounding and writers give the same bits and bytes as the text.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "engine/numero.h"
#include "engine/numero_rapido.h"
#include "exige.h"

namespace {

double arredondado(double valor, int digitos) {
    char buf[64];
    auto r =
        std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific, digitos - 1);
    double v = 0;
    // Rounded up beyond the range, the largest double's text stands for the largest double.
    if (std::from_chars(buf, r.ptr, v).ec == std::errc::result_out_of_range && std::fabs(valor) > 1)
        v = std::copysign(std::numeric_limits<double>::max(), valor);
    return v;
}

// nullopt: the reader reported FalhaAritmetica.
std::optional<double> le(std::string_view texto) {
    try {
        const double v = kiru::textoParaNumero(texto);
        EXIGE(std::isfinite(v), "texto \"%.*s\"", static_cast<int>(texto.size()), texto.data());
        return v;
    } catch (const kiru::FalhaAritmetica&) {
        return std::nullopt;
    }
}

bool mesmoValor(const std::optional<double>& a, const std::optional<double>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || *a == *b;  // 0 and -0 count as equal
}

void idaEVolta(double x) {
    if (!std::isfinite(x)) return;
    const std::string texto = kiru::numeroParaTexto(x);
    // The fast paths of the compiled evaluation must equal the text to the bit and the byte.
    EXIGE(kiru::numeroParaTextoRapido(x) == texto, "%.17g: %s", x, texto.c_str());
    EXIGE(texto.find(' ') == std::string::npos);
    const std::optional<double> lido = le(texto);
    EXIGE(lido.has_value(), "texto %s", texto.c_str());
    EXIGE(*lido == arredondado(x, 15), "texto %s lido %.17g", texto.c_str(), *lido);
    EXIGE(kiru::numeroParaTexto(*lido) == texto, "texto %s", texto.c_str());
    const double rapido = kiru::arredonda15(x);
    EXIGE(std::bit_cast<uint64_t>(rapido) == std::bit_cast<uint64_t>(*lido == 0 ? 0.0 : *lido),
          "%.17g: arredonda15 %.17g, texto %s", x, rapido, texto.c_str());

    const float f = static_cast<float>(x);
    if (std::isfinite(f)) {
        const std::string texto7 = kiru::numeroParaTexto7(f);
        EXIGE(kiru::numeroParaTexto7Rapido(f) == texto7, "%.9g: %s", f, texto7.c_str());
        const std::optional<double> lido7 = le(texto7);
        EXIGE(lido7.has_value() && *lido7 == arredondado(f, 7), "texto %s", texto7.c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
    const std::optional<double> valor = le(texto);

    // A blank put anywhere, or every blank taken out, reads the same.
    const size_t meio = tamanho == 0 ? 0 : dados[0] % (tamanho + 1);
    for (const char branco : {' ', '\t', '\n'}) {
        std::string com = texto;
        com.insert(meio, 1, branco);
        EXIGE(mesmoValor(le(com), valor), "branco na posição %zu", meio);
    }
    std::string sem;
    for (char c : texto)
        if (c != ' ' && c != '\t' && c != '\n') sem.push_back(c);
    EXIGE(mesmoValor(le(sem), valor), "sem brancos: %s", sem.c_str());

    if (valor) idaEVolta(*valor);
    if (tamanho >= sizeof(double)) {
        double x;
        std::memcpy(&x, dados, sizeof x);
        idaEVolta(x);
    }
    return 0;
}
