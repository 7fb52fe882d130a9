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
    if (destacados_.empty()) return;

    // The first block into view, a corner square away from the edges of the drawing area
    // (under the tool bar, left of and above the scroll bars), within the scroll ranges.
    const kiru::BlocoSlot& b = f.bloco(destacados_.front());
    const QSizeF bloco = f.tamanhoBloco();
    QPointF o = f.origemVista();
    const double esquerda = o.x(), direita = o.x() + width() - u_;
    const double topo = o.y() + h_, base = o.y() + height() - u_;
    if (b.left < esquerda || b.left + bloco.width() > direita) o.setX(b.left - u_);
    if (b.top < topo || b.top + bloco.height() > base) o.setY(b.top - h_ - u_);
    const kiru::FaixaRolagem fh = f.faixaHorizontal();
    const kiru::FaixaRolagem fv = f.faixaVertical();
    o.setX(std::clamp<double>(o.x(), fh.minimo, fh.maximo));
    o.setY(std::clamp<double>(o.y(), fv.minimo, fv.maximo));
    if (o != f.origemVista()) fluxo().defineOrigemVista(o);
}

void Fluxo::aplicaDestaques() {
    for (size_t k = 0; k < elementos_.size(); ++k) {
        const int slot = static_cast<int>(k) + 1;
        elementos_[k].blocpan->defineDestaque(
            std::find(destacados_.begin(), destacados_.end(), slot) != destacados_.end());
    }
}
