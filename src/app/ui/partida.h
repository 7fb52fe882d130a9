#pragma once
// What kiru does at start-up with a project named on its command line.
#include <QString>

class Simula;

// Opens `arquivo` (a path as typed, relative to the current folder or full) in `janela`
// once the event loop runs, so after the start-up windows are on screen; through the same
// command as "Abrir Projeto...", with its messages for a file it cannot read.
void abreNaPartida(Simula& janela, const QString& arquivo);
