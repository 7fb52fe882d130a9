#pragma once
// Arranging the project's windows inside the main window ("&Cascata", "&Lado a Lado"). Every
// shown, not minimised child window takes part, the graph window too.
class QMdiArea;

namespace arranjo {

// From the bottom of the stack to the top, each window one title bar further down and
// right, at its designed size: every title stays in sight, the active window in front.
void cascata(QMdiArea* area);

// Vertical tiling: each window a full-height strip, side by side, the active one first. An
// area too narrow for strips that show a window's controls gets as many as it holds per row,
// the rows sharing the height.
void ladoALado(QMdiArea* area);

// The arrangement a project opens with: where the area holds every window at its designed
// size side by side, none covering another, that row (the active window first); otherwise
// the cascade. It is laid out again as the area changes size (the main window's first
// sizes) until a window is moved or resized by other means.
void inicial(QMdiArea* area);

// Every window at its designed size in one row from the left, the active one first, if the
// area holds them so; false leaves every window where it was.
bool emFileira(QMdiArea* area);

}  // namespace arranjo
