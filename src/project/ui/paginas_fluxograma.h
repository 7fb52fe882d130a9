#pragma once
// What the printout asks of the flowchart window: its drawing cut into pages. The window
// implements it, the main window hands it to the print window, and the print window knows
// nothing else of the flowchart window.
#include <QPixmap>
#include <QPointF>
#include <QSizeF>
#include <functional>
#include <vector>

namespace kiru {
class Fluxograma;
}

class PaginasFluxograma {
public:
    // Calls `pagina` with the image of each page of the drawing at the window's present size,
    // in the order of origensPaginas, showing the blocks' name and equation fields and the
    // links only (no tool bar, block panels, record bar, corner or scroll bars). The window
    // shows its parts again afterwards; the view stays on the last page.
    virtual void paginasImpressao(const std::function<void(const QPixmap&)>& pagina) = 0;

protected:
    ~PaginasFluxograma() = default;
};

// The view origins, in flowchart coordinates, of the pages a view of size `vista` needs to
// cover the scroll ranges: rows of pages from the top, each row from the left.
std::vector<QPointF> origensPaginas(const kiru::Fluxograma& fluxograma, QSizeF vista);

// Lets pending layouts and resizes happen before a window's image is taken.
void assentaJanelas();
