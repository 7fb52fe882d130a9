// The flowchart window's pages for the printout.
#include <QPointer>
#include <QScrollBar>
#include <utility>
#include <vector>

#include "flowchart/fluxograma.h"
#include "flowchart/ui/elementos_bloco.h"
#include "flowchart/ui/fluxo.h"

namespace {

// Hides widgets for the printout and gives each back the visibility it had.
class Ocultos {
public:
    void oculta(QWidget* w) {
        if (!w) return;
        lista_.push_back({w, w->isVisibleTo(w->parentWidget())});
        w->hide();
    }
    ~Ocultos() {
        for (auto& [w, visivel] : lista_)
            if (w) w->setVisible(visivel);
    }

private:
    std::vector<std::pair<QPointer<QWidget>, bool>> lista_;
};

}  // namespace

void Fluxo::paginasImpressao(const std::function<void(const QPixmap&)>& pagina) {
    kiru::Fluxograma& f = fluxo();
    const std::vector<QPointF> origens = origensPaginas(f, size());
    // The tool bar, the block panels, the record bar, the corner and the scroll bars go;
    // the blocks' name and equation fields and the links stay.
    Ocultos ocultos;
    ocultos.oculta(barrapan_);
    ocultos.oculta(blocdad_);
    ocultos.oculta(canto_);
    ocultos.oculta(Hbarra_);
    ocultos.oculta(Vbarra_);
    std::vector<QWidget*> paineis;
    for (const Elementos& e : elementos_) {
        ocultos.oculta(e.blocpan);
        paineis.push_back(e.blocpan);
    }
    for (const QPointF& origem : origens) {
        f.defineOrigemVista(origem);
        // The window shows its blocks again as it scrolls: hide the panels anew.
        for (QWidget* painel : paineis) painel->hide();
        assentaJanelas();
        pagina(grab());
    }
}
