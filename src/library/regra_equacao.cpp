#include "library/regra_equacao.h"

namespace kiru {

bool equacaoPodeSerTestada(const QString& equacao) {
    // indexOf counts from 0: index 1 is position 2.
    return equacao.indexOf(QLatin1Char('=')) >= 1;
}

}  // namespace kiru
