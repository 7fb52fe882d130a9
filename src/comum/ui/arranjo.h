#pragma once
// Arranging the project's windows inside the main window ("&Cascata", "&Lado a Lado"). Every
// shown, not minimised child window takes part, the graph window too.
class QMdiArea;

namespace arranjo {

// From the bottom of the stack to the top, each window one title bar further down and
// right, at its designed size: every title stays in sight, the active window in front.
void cascata(QMdiArea* area);

// Vertical tiling: each window a full-height strip, side by side, the active one first.
void ladoALado(QMdiArea* area);

}  // namespace arranjo
