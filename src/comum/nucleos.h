#pragma once
// How many threads a batch should use when none is asked for.

namespace kiru {

// The cores this process may run on (its affinity, as a scheduler or taskset left it), at
// least 1.
int nucleosDisponiveis();

}  // namespace kiru
