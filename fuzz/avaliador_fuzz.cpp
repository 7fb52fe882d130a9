// The evaluator on any text: preparaExpressao, nomesDaExpressao, substituiNome and
// calculaExpressao as the run chains them, and calculaExpressao on the raw text; the
// functions' names written back over their markers.
// Properties: FalhaAritmetica is the only fault; a failure gives back the input unchanged
// and a success a text without parentheses; names are non-empty texts without delimiters;
// every step is deterministic.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/avaliador.h"
#include "engine/numero.h"
#include "exige.h"

namespace {

// With the function markers (1 to 8), delimiters like "&".
constexpr std::string_view kDelimitadores = "&-/^()*+\x01\x02\x03\x04\x05\x06\x07\x08";
constexpr std::string_view kMarcas = "\x01\x02\x03\x04\x05\x06\x07\x08";

// nullopt: FalhaAritmetica.
std::optional<std::string> calcula(const std::string& texto) {
    try {
        return kiru::calculaExpressao(texto);
    } catch (const kiru::FalhaAritmetica&) {
        return std::nullopt;
    }
}

void avalia(const std::string& texto) {
    const std::optional<std::string> r = calcula(texto);
    EXIGE(calcula(texto) == r, "não determinístico");
    if (!r || *r == texto) return;
    EXIGE(r->find_first_of("()") == std::string::npos, "resultado \"%s\"", r->c_str());
    try {
        (void)kiru::textoParaNumero(*r);
    } catch (const kiru::FalhaAritmetica&) {
    }
}

// Values the run would substitute: number texts of the writer, chosen by the input.
const double kValores[] = {
    0,   1, -1, 2, .5, -.25, 3.14159265358979, 1e20, 1.5e-7, -1e300, 7, 1e-300, 123456789012345.,
    -2.5};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
    avalia(texto);

    const std::string preparada = kiru::preparaExpressao(texto);
    EXIGE(preparada.size() >= 2 && preparada.front() == '(' && preparada.back() == ')');
    EXIGE(preparada.size() <= texto.size() + 2);

    // The functions' names written back hold no marker and, for a text without marker bytes of
    // its own, prepare again to the same text inside one more pair of parentheses.
    const std::string escrita = kiru::escreveFuncoes(preparada);
    EXIGE(escrita.find_first_of(kMarcas) == std::string::npos);
    if (texto.find_first_of(kMarcas) == std::string::npos)
        EXIGE(kiru::preparaExpressao(escrita) == "(" + preparada + ")", "\"%s\"", escrita.c_str());

    // A number text too large to read faults here too, as wherever the reader meets it.
    std::vector<std::string> nomes;
    try {
        nomes = kiru::nomesDaExpressao(preparada);
    } catch (const kiru::FalhaAritmetica&) {
        return 0;
    }
    EXIGE(kiru::nomesDaExpressao(preparada) == nomes, "não determinístico");
    std::vector<std::string> distintos;
    for (const std::string& nome : nomes) {
        EXIGE(!nome.empty());
        EXIGE(nome.find_first_of(kDelimitadores) == std::string::npos, "nome \"%s\"", nome.c_str());
        EXIGE(preparada.find(nome) != std::string::npos, "nome \"%s\"", nome.c_str());
        if (std::find(distintos.begin(), distintos.end(), nome) == distintos.end())
            distintos.push_back(nome);
    }

    std::string t = preparada;
    for (size_t i = 0; i < distintos.size(); ++i) {
        const double v = kValores[(i + (tamanho ? dados[0] : 0)) % std::size(kValores)];
        const std::string valor = kiru::numeroParaTexto(v);
        const std::string antes = t;
        t = kiru::substituiNome(t, distintos[i], valor);
        EXIGE(kiru::substituiNome(antes, distintos[i], valor) == t, "não determinístico");
    }
    avalia(t);
    return 0;
}
