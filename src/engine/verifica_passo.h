#pragma once
// The step check: the project run with every segment's interval, with half of it and with a
// quarter of it; at the x values the three runs share, every result column is compared.
#include <string>

#include "engine/lote.h"

namespace kiru {

struct VerificacaoPasso {
    bool ok = true;         // false: one of the three runs failed
    std::string motivo;     // which one, and why
    std::string relatorio;  // one line per result column, after a heading
};

// Per column: the largest difference between h and h/2, between h/2 and h/4, the observed
// order log2 of their ratio ("n/a" when either difference is at the rounding floor or no
// block is a D4 or D3 block), and the verdict: the interval is small enough when the first
// difference is within `tolerancia` times the column's largest magnitude. Rows are compared
// only where the three runs' x agree exactly (x, a 32-bit value, is added to the copies as one
// more result column, whose 15 digits tell every 32-bit value apart).
VerificacaoPasso verificaPasso(const BaseLote& base, double tolerancia);

}  // namespace kiru
