/*
 * Splits the evaluation order into states and algebraic blocks and fixes the stage count, all of
 * which avanca then relies on.
 */
#include "engine/metodo_sistema.h"

namespace kiru {

void PassoSistema::prepara(const std::vector<SaidaBloco::Tipo>& tipos,
                           const std::vector<int>& saidas) {
    saidas_ = saidas;
    estadoDe_.assign(tipos.size(), -1);
    estados_.clear();
    algebricos_.clear();
    bool quarta = false;
    for (size_t i = 0; i < tipos.size(); ++i) {
        if (tipos[i] == SaidaBloco::Tipo::Algebrico) {
            algebricos_.push_back(static_cast<int>(i));
            continue;
        }
        quarta = quarta || tipos[i] == SaidaBloco::Tipo::RungeKutta4;
        // Read before the push, so it is the new state's index: D4, algebraic, D3 give 0, -1, 1.
        estadoDe_[i] = static_cast<int>(estados_.size());
        estados_.push_back({saidas[i]});
    }
    estagios_ = estados_.empty() ? 0 : quarta ? 4 : 3;
}

}  // namespace kiru
