// The loop of a compiled step built for processors with a fused multiply-add.
#include "engine/numero_rapido.h"

#if KIRU_COM_FMA

// Everything the loop uses from the standard library is declared before the target changes,
// so no copy of it built for this target can stand in for the ordinary one.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/compilado.h"
#include "engine/numero.h"
#include "engine/passo_compilado.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("fma,sse4.1"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("fma,sse4.1")  // KIRU_ALVO_FMA
#endif

#include "engine/arredonda_fma.h"

namespace kiru {
namespace {
struct ArredondaFma {
    [[gnu::always_inline]] static double arredonda(double v, int& palpite) {
        return detalhe::arredonda15ComFma(v, palpite);
    }
    // v rounded with the instruction's guess and scale; false when q is not finite, which
    // only the slow path can give. It puts the scale right when it moves the guess (always
    // to one in the table).
    [[gnu::always_inline]] static bool arredondaFinito(double v, detalhe::GuiaPasso& g, double& q) {
        if (detalhe::tentaComFma(v, *g.escala, q)) [[likely]]
            return true;
        // A value that passed a power of ten tries the next decade's scale here, as
        // acertaComFma's first tries do, without the call.
        const double a = std::fabs(v * g.escala->potencia);
        const int p = a >= 1e13 && a < 1e14   ? g.palpite + 1
                      : a >= 1e15 && a < 1e16 ? g.palpite - 1
                                              : 0;
        if (p != 0 && p >= detalhe::kMenorPalpite && p <= detalhe::kMaiorPalpite) {
            const detalhe::Escala& e =
                detalhe::kEscalas[static_cast<size_t>(p - detalhe::kMenorPalpite)];
            if (detalhe::tentaComFma(v, e, q)) {
                g.palpite = p;
                g.escala = &e;
                return true;
            }
        }
        q = detalhe::acertaComFma(v, g.palpite);
        g.escala = &detalhe::kEscalas[static_cast<size_t>(g.palpite - detalhe::kMenorPalpite)];
        return std::isfinite(q);
    }
};
}  // namespace
}  // namespace kiru

#include "engine/passo_compilado_execucao.h"

namespace kiru {

int executaPassoComFma(PassoCompilado& p, double* valores, float h, MemoriaArredondamento& memoria,
                       int de) {
    return p.executaCom<ArredondaFma>(valores, h, memoria, de);
}

}  // namespace kiru

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif  // KIRU_COM_FMA
