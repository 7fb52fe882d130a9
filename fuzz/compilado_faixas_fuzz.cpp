// The compiled program in lanes on any text and any values: the first bytes give each lane's
// values (raw doubles, so every exponent and every digit comes), one more the interval and
// whether the text is a differential block's, the rest is the expression. Property: every
// lane, over a few evaluations in a row, gives what one evaluation of its own gives, to the
// bit (its answer, result, values and mark), in the build the processor runs and in the one
// that takes the lanes one after another.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/avaliador.h"
#include "engine/compilado.h"
#include "engine/numero_rapido.h"
#include "exige.h"

namespace {

const std::vector<std::string> kNomes = {"T", "X", "Y", "Z", "X'", "VEL"};
constexpr size_t kVariaveis = 6;
const float kIntervalos[] = {0.01f, 0.1f, 1.0f, 1e-5f, -0.25f, 3e7f, 0.3f, 1e-30f};

using Faixas = unsigned (*)(const kiru::ExpressaoCompilada&, kiru::ContextoFaixas&,
                            std::vector<double>* const[], float, double[], bool[],
                            kiru::MemoriaArredondamento* const[]);

void confere(Faixas faixas, const kiru::ExpressaoCompilada& p,
             const std::vector<double> (&iniciais)[kiru::kFaixas], float h, int saida) {
    std::vector<double> valores[kiru::kFaixas], sos[kiru::kFaixas];
    kiru::ContextoFaixas contexto;
    kiru::ContextoCompilado sozinho[kiru::kFaixas];
    std::vector<kiru::MemoriaArredondamento> memorias(kiru::kFaixas,
                                                      kiru::MemoriaArredondamento(kVariaveis));
    std::vector<kiru::MemoriaArredondamento> memoriasSos = memorias;
    for (int i = 0; i < kiru::kFaixas; ++i) valores[i] = sos[i] = iniciais[i];
    for (int vez = 0; vez < 3; ++vez) {
        std::vector<double>* v[kiru::kFaixas];
        kiru::MemoriaArredondamento* m[kiru::kFaixas];
        double resultado[kiru::kFaixas] = {};
        bool estado[kiru::kFaixas] = {};
        for (int i = 0; i < kiru::kFaixas; ++i) v[i] = &valores[i], m[i] = &memorias[i];
        const unsigned feitas = faixas(p, contexto, v, h, resultado, estado, m);
        for (int i = 0; i < kiru::kFaixas; ++i) {
            double r = 0;
            bool e = false;
            const bool ok = p.avalia(sozinho[i], sos[i], h, r, e, &memoriasSos[i]);
            EXIGE(ok == static_cast<bool>(feitas & (1u << i)), "vez %d, faixa %d", vez, i);
            if (ok) {
                EXIGE(std::bit_cast<uint64_t>(r) == std::bit_cast<uint64_t>(resultado[i]),
                      "vez %d, faixa %d: %.17g e não %.17g", vez, i, resultado[i], r);
                EXIGE(e == estado[i]);
            }
            for (size_t k = 0; k < kVariaveis; ++k)
                EXIGE(std::bit_cast<uint64_t>(sos[i][k]) == std::bit_cast<uint64_t>(valores[i][k]));
            // The next stage reads the result in the output, a decade up in one lane.
            if (ok) {
                const double novo = i == vez ? r * 10 : r;
                valores[i][saida] = novo;
                sos[i][saida] = novo;
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    constexpr size_t kValores = kiru::kFaixas * kVariaveis * sizeof(double);
    if (tamanho < kValores + 1) return 0;
    std::vector<double> iniciais[kiru::kFaixas];
    for (int i = 0; i < kiru::kFaixas; ++i) {
        iniciais[i].resize(kVariaveis);
        std::memcpy(iniciais[i].data(), dados + i * kVariaveis * sizeof(double),
                    kVariaveis * sizeof(double));
    }
    const uint8_t escolha = dados[kValores];
    const float h = kIntervalos[escolha & 7];
    const bool envoltorio = escolha & 8;
    const int saida = static_cast<int>((escolha >> 4) % kVariaveis);
    const std::string texto(reinterpret_cast<const char*>(dados + kValores + 1),
                            tamanho - kValores - 1);

    const kiru::NomesExecucao nomes = kiru::nomesDaExecucao(kNomes);
    const kiru::ExpressaoCompilada p =
        kiru::ExpressaoCompilada::compila(kiru::preparaExpressao(texto), envoltorio, nomes, saida);
    if (!p.valida()) return 0;
    confere(kiru::avaliaFaixasUmaAUma, p, iniciais, h, saida);
#if KIRU_COM_FMA
    if (kiru::detalhe::processadorTemFaixas())
        confere(kiru::avaliaFaixasVetor, p, iniciais, h, saida);
#endif
    return 0;
}
