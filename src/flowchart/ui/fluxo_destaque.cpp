// Blocks the user is pointed at (a finding of the model check, the block a failed run
// names): a red frame on their panels and the first one scrolled into view.
#include <QScrollBar>
#include <algorithm>

#include "flowchart/fluxograma.h"
#include "flowchart/ui/elementos_bloco.h"
#include "flowchart/ui/fluxo.h"
#include "project/projeto.h"

void Fluxo::destacaBlocos(const std::vector<int>& blocos) {
    const kiru::Fluxograma& f = fluxo();
    destacados_.clear();
    for (int i : blocos)
        if (f.existeBloco(i) && f.bloco(i).visivel) destacados_.push_back(i);
    aplicaDestaques();
    if (!destacados_.empty()) trazParaVista(destacados_.front());
}

void Fluxo::aplicaDestaques() {
    for (size_t k = 0; k < elementos_.size(); ++k) {
        const int slot = static_cast<int>(k) + 1;
        elementos_[k].blocpan->defineDestaque(
            std::find(destacados_.begin(), destacados_.end(), slot) != destacados_.end());
    }
}
