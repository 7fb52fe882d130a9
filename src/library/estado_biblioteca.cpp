/*
 * Defines the block hand-over variables, which start neutral even before iniciaEstadoBiblioteca()
 * is called.
 */
#include "library/estado_biblioteca.h"

namespace kiru {

QString criterioNeutro() {
    return QStringLiteral(" ");
}

QString criterioBloco = QStringLiteral(" ");
bool blocoEscolhido = false;

void iniciaEstadoBiblioteca() {
    criterioBloco = criterioNeutro();
    blocoEscolhido = false;
}

}  // namespace kiru
