#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/avaliador.h"
#include "engine/compilado.h"
#include "engine/gerador_expressoes.h"
#include "engine/numero_rapido.h"

namespace kiru {
namespace {

using Faixas = unsigned (*)(const ExpressaoCompilada&, ContextoFaixas&,
                            std::vector<double>* const[], float, double[], bool[],
                            MemoriaArredondamento* const[]);

// Both builds of the lanes; the vector one only where the processor has it.
std::vector<std::pair<const char*, Faixas>> builds() {
    std::vector<std::pair<const char*, Faixas>> b = {{"uma a uma", avaliaFaixasUmaAUma}};
#if KIRU_COM_FMA
    if (detalhe::processadorTemFaixas()) b.push_back({"vetor", avaliaFaixasVetor});
#endif
    return b;
}

// kFaixas runs evaluated `vezes` times in a row (as the stages of a step, each lane's values
// moved a little between them), in lanes and each alone with its own context and memory:
// every lane must give the same answer, result, values and mark, to the bit.
struct Lanes {
    std::vector<double> valores[kFaixas];
};

std::string comparaFaixas(Faixas faixas, const ExpressaoCompilada& p, Lanes lanes, float h,
                          int saida, int vezes, teste::GeradorExpressoes* gerador) {
    Lanes sos = lanes;
    ContextoFaixas contexto;
    ContextoCompilado sozinho[kFaixas];
    MemoriaArredondamento memorias[kFaixas], memoriasSos[kFaixas];
    for (int i = 0; i < kFaixas; ++i) {
        memorias[i] = MemoriaArredondamento(lanes.valores[i].size());
        memoriasSos[i] = MemoriaArredondamento(lanes.valores[i].size());
    }
    for (int vez = 0; vez < vezes; ++vez) {
        std::vector<double>* v[kFaixas];
        MemoriaArredondamento* m[kFaixas];
        double resultado[kFaixas] = {};
        bool estado[kFaixas] = {};
        for (int i = 0; i < kFaixas; ++i) {
            v[i] = &lanes.valores[i];
            m[i] = &memorias[i];
        }
        const unsigned feitas = faixas(p, contexto, v, h, resultado, estado, m);
        for (int i = 0; i < kFaixas; ++i) {
            double r = 0;
            bool e = false;
            const bool ok = p.avalia(sozinho[i], sos.valores[i], h, r, e, &memoriasSos[i]);
            std::ostringstream o;
            o << "vez " << vez << ", faixa " << i << ": ";
            if (ok != static_cast<bool>(feitas & (1u << i))) {
                o << (ok ? "só a sozinha deu" : "só a faixa deu");
                return o.str();
            }
            if (ok && (std::bit_cast<uint64_t>(r) != std::bit_cast<uint64_t>(resultado[i]) ||
                       e != estado[i])) {
                o.precision(17);
                o << "resultado " << resultado[i] << " e não " << r;
                return o.str();
            }
            for (size_t k = 0; k < sos.valores[i].size(); ++k)
                if (std::bit_cast<uint64_t>(sos.valores[i][k]) !=
                    std::bit_cast<uint64_t>(lanes.valores[i][k])) {
                    o << "variável " << k;
                    return o.str();
                }
            // The stage after: the output moved by the result, as a differential block's is,
            // and now and then a value a decade or more away (the guesses then miss).
            if (ok && saida >= 0) {
                lanes.valores[i][saida] = r;
                sos.valores[i][saida] = r;
            }
            if (gerador) {
                const size_t k = gerador->sorteia(sos.valores[i].size());
                const double fator[] = {1, 1, 10, .1, 1e3, 1.0000001};
                const double novo = gerador->sorteia(4) == 0
                                        ? gerador->valor()
                                        : sos.valores[i][k] * fator[gerador->sorteia(6)];
                lanes.valores[i][k] = novo;
                sos.valores[i][k] = novo;
            }
        }
    }
    return {};
}

// Random programs and values, lanes of every kind side by side: all four alike but for a
// digit (one guess of decimals for all), of other decades, faulting, dividing by zero.
TEST(Faixas, EveryLaneGivesWhatOneEvaluationGives) {
    for (const auto& [nome, faixas] : builds()) {
        SCOPED_TRACE(nome);
        teste::GeradorExpressoes gerador(20261224);
        int traduzidos = 0, mistos = 0;
        const int kCasos = 6000;
        for (int caso = 0; caso < kCasos; ++caso) {
            const NomesExecucao nomes = nomesDaExecucao(gerador.nomes());
            const std::string expressao = gerador.expressao(nomes.nomes);
            const int saida = static_cast<int>(gerador.sorteia(nomes.nomes.size()));
            const bool envoltorio = gerador.sorteia(2) == 0;
            const ExpressaoCompilada p =
                ExpressaoCompilada::compila(preparaExpressao(expressao), envoltorio, nomes, saida);
            if (!p.valida()) continue;
            ++traduzidos;
            Lanes lanes;
            const bool parecidas = gerador.sorteia(2) == 0;
            for (size_t k = 0; k < nomes.nomes.size(); ++k) {
                const double base = gerador.valor();
                for (int i = 0; i < kFaixas; ++i)
                    lanes.valores[i].push_back(parecidas && gerador.sorteia(8) != 0
                                                   ? base * (1 + 1e-6 * static_cast<double>(i))
                                                   : gerador.valor());
            }
            mistos += !parecidas;
            const std::string falha =
                comparaFaixas(faixas, p, lanes, gerador.intervalo(), saida, 4, &gerador);
            ASSERT_TRUE(falha.empty()) << "caso " << caso << " (" << expressao << "): " << falha;
        }
        EXPECT_GT(traduzidos, kCasos * 7 / 10);
        EXPECT_GT(mistos, kCasos / 4);
    }
}

// Hand-picked lanes where one stops and the others go on.
TEST(Faixas, ALaneThatFaultsStopsAloneAndKeepsItsValues) {
    const NomesExecucao nomes = nomesDaExecucao({"T", "X", "Y", "X'"});
    const double inf = std::numeric_limits<double>::infinity();
    const double maior = std::numeric_limits<double>::max();
    struct Caso {
        const char* expressao;
        bool envoltorio;
        std::vector<double> faixas[4];  // T, X, Y, X' per lane, the others' in turn
    };
    const Caso casos[] = {
        {"X*Y + 1", false, {{0, 1, 2, 0}, {0, inf, 2, 0}, {0, 3, 4, 0}, {0, maior, 2, 0}}},
        {"X/Y", false, {{0, 1, 0, 0}, {0, 1, 3, 0}, {0, 0, 0, 0}, {0, -7, 1e-300, 0}}},
        {"10*(Y - X')", true, {{0, 1, 2, 0}, {0, 5, 2, 9}, {0, std::nan(""), 2, 0}, {0, 2, 2, 0}}},
        {"SQRT(X) + LN(Y)", false, {{0, 4, 1, 0}, {0, -1, 1, 0}, {0, 4, 0, 0}, {0, 2, 3, 0}}},
        {"X^Y - EXP(Y)", false, {{0, 2, 3, 0}, {0, 10, 400, 0}, {0, -8, .5, 0}, {0, 1.5, 2, 0}}},
        {"X*.1 + Y*1E-20",
         false,
         {{0, 123456.789, 1, 0},
          {0, 1.5e-300, 1e300, 0},
          {0, 0, -0.0, 0},
          {0, 9.99999999999999e14, 7, 0}}},
    };
    for (const auto& [nome, faixas] : builds()) {
        SCOPED_TRACE(nome);
        for (const Caso& c : casos) {
            const ExpressaoCompilada p =
                ExpressaoCompilada::compila(preparaExpressao(c.expressao), c.envoltorio, nomes, 1);
            ASSERT_TRUE(p.valida()) << c.expressao;
            Lanes lanes;
            // The lanes past the fourth take them backwards: each in another place.
            for (int i = 0; i < kFaixas; ++i)
                lanes.valores[i] = c.faixas[(i / 4) % 2 == 0 ? i % 4 : 3 - i % 4];
            const std::string falha = comparaFaixas(faixas, p, lanes, .01f, 1, 2, nullptr);
            EXPECT_TRUE(falha.empty()) << c.expressao << ": " << falha;
        }
    }
}

}  // namespace
}  // namespace kiru
