// Inputs the fuzz targets found (tests/data/fuzz/numero), replayed as ordinary tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "engine/avaliador.h"
#include "engine/numero.h"

namespace kiru {
namespace {

std::string leFixture(const char* nome) {
    std::ifstream f(std::string(KIRU_TEST_DATA "/fuzz/numero/") + nome, std::ios::binary);
    EXPECT_TRUE(f) << nome;
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The largest doubles round up to 1.79769313486232E+308 with 15 digits, beyond the range:
// the reader must take that text back as the largest double, not refuse what the writer wrote.
TEST(FuzzRegressao, TheLargestDoublesTextReadsBack) {
    const double maior = std::numeric_limits<double>::max();
    const std::string bytes = leFixture("perto_do_maior_double");
    ASSERT_GE(bytes.size(), sizeof(double));
    double achado;
    std::memcpy(&achado, bytes.data(), sizeof achado);
    for (const double x : {achado, maior, -maior, std::nextafter(maior, 0.0)}) {
        const std::string texto = numeroParaTexto(x);
        EXPECT_EQ(textoParaNumero(texto), x < 0 ? -maior : maior) << texto;
        EXPECT_EQ(numeroParaTexto(textoParaNumero(texto)), texto);
    }
    EXPECT_EQ(textoParaNumero("1.79769313486232E+308"), maior);
    EXPECT_EQ(textoParaNumero("-1.797693134862320000E+308"), -maior);
    EXPECT_EQ(textoParaNumero(".179769313486232E+309"), maior);
    // Beyond the writer's own text a number is still too large to read.
    EXPECT_THROW(textoParaNumero("1.797693134862321E+308"), FalhaAritmetica);
    EXPECT_THROW(textoParaNumero("1.8E+308"), FalhaAritmetica);
    // In an expression the value goes on as the largest double; one step further is a fault.
    EXPECT_EQ(calculaExpressao("(1.79769313486232E+308*1)"), "1.79769313486232E+308");
    EXPECT_THROW(calculaExpressao("(1.79769313486232E+308*2)"), FalhaAritmetica);
}

}  // namespace
}  // namespace kiru
