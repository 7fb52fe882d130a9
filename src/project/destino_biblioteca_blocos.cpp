/*
 * Queues each block in memory and hands the whole batch to the record set in one call when reading
 * ends.
 */
#include "project/destino_biblioteca_blocos.h"

#include "library/conjunto_blocos.h"

namespace kiru {

bool DestinoBibliotecaBlocos::acrescentaSeFaltar(const QString& nome, const QString& equacao) {
    pendentes_.push_back({nome, equacao});
    return true;
}

bool DestinoBibliotecaBlocos::conclui() {
    std::vector<BlocoBiblioteca> blocos;
    // The swap empties the queue before the library call, so a batch that fails is not sent again
    // by a later conclui().
    blocos.swap(pendentes_);
    if (blocos.empty()) return true;
    ConjuntoBlocos& conjunto = conjunto_ ? *conjunto_ : Blocosdad();
    const bool ok = conjunto.acrescentaFaltantes(blocos);
    // A later failure still returns false but leaves the earlier message in place.
    if (!ok && primeiroErro_.isEmpty()) primeiroErro_ = conjunto.ultimoErro();
    return ok;
}

}  // namespace kiru
