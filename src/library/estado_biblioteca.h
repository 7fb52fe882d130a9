#pragma once
// The hand-over of a block between the flowchart and the block editor: two program-wide
// variables, owned by no window.
//
// - criterioBloco: the name of the block the editor should show when it opens and the
//   flowchart should show after the editor has closed. Holds the neutral lookup (one blank)
//   at start, when the flowchart window loads and after the flowchart found the library empty.
// - blocoEscolhido: set by the editor when it closes on a non-empty library; cleared at
//   start-up and by the flowchart once it has used criterioBloco.
#include <QString>

namespace kiru {

// The neutral lookup: the name made of one blank, which matches no block unless one is
// really called so.
QString criterioNeutro();

extern QString criterioBloco;
extern bool blocoEscolhido;

// Start-up state: criterioBloco neutral, blocoEscolhido false.
void iniciaEstadoBiblioteca();

}  // namespace kiru
