#include "project/destino_biblioteca_blocos.h"

#include "library/conjunto_blocos.h"

namespace kiru {

bool DestinoBibliotecaBlocos::acrescentaSeFaltar(const QString& nome, const QString& equacao) {
    QString erro;
    ConjuntoBlocos& conjunto = conjunto_ ? *conjunto_ : Blocosdad();
    const bool ok = kiru::acrescentaSeFaltar(conjunto, nome, equacao, &erro);
    if (!ok && primeiroErro_.isEmpty()) primeiroErro_ = erro;
    return ok;
}

}  // namespace kiru
