#pragma once
// The pictures of the tool buttons and of the results window's two-face buttons, drawn
// in code so they stay sharp at every size.
#include <QIcon>

namespace icones {

QIcon novo();      // a blank page with a folded corner
QIcon abrir();     // an open folder
QIcon disquete();  // a diskette: saving a project or the results
QIcon imprimir();  // a printer
QIcon simular();   // a play triangle over a curve
QIcon grafico();   // a line chart with round markers

// The greyed copy a cover shows: the same picture, without colour and faded.
QIcon cinza(const QIcon& icone);

}  // namespace icones
