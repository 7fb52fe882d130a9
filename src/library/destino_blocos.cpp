/*
 * Adds one block through the chosen record set, keeping the failure's cause in erro_.
 */
#include "library/destino_blocos.h"

namespace kiru {

bool DestinoBlocos::acrescentaSeFaltar(const QString& nome, const QString& equacao) {
    erro_.clear();
    return kiru::acrescentaSeFaltar(conjunto_ ? *conjunto_ : Blocosdad(), nome, equacao, &erro_);
}

}  // namespace kiru
