#pragma once
// A window's controls on a page that scrolls: the page fills the window while the window is
// large enough, so the controls stay at their designed places; a window made smaller than
// the controls need shows scroll bars instead of cutting them off.
#include <QHash>
#include <QScrollArea>
#include <functional>

class QLabel;

class PaginaRolavel : public QScrollArea {
public:
    // Fills `janela` (through a layout without margins); the controls go on `pagina()`.
    explicit PaginaRolavel(QWidget* janela);

    QWidget* pagina() const { return widget(); }

    // The smallest page that shows every control of the page other than `elastico` whole,
    // with `margem` pixels to the right and below, and `elastico` at its place with at least
    // `minimoElastico`. `elastico` (a grid) takes what is left of the page beyond that.
    void defineMinimo(const QWidget* elastico, QSize minimoElastico, int margem);

    // A window of a fixed design (its controls at designed places, no layout) that the
    // screen it opens on cannot hold: its controls move onto a scrolling page of the designed
    // size and the window takes what the screen holds, placed inside it. A window that fits
    // is left as it is. Returns whether the window was changed.
    static bool cabeNaTela(QWidget* janela);

    // A window that can be resized, opened larger than its screen holds: made smaller (its
    // layout and scroll bars take care of the rest) and placed inside the screen.
    static void limitaATela(QWidget* janela);

    // Called with the page's new size whenever it changes (to lay the grid out).
    void aoRedimensionar(std::function<void(QSize)> f) { aoRedimensionar_ = std::move(f); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // A caption wider than the page's visible part could never be seen whole, however far
    // the page scrolls: it wraps onto more lines, as narrow as the visible part, and gets its
    // designed place back once the page is shown wide enough.
    void ajustaRotulos();

    std::function<void(QSize)> aoRedimensionar_;
    QHash<QLabel*, QRect> projetados_;
};
