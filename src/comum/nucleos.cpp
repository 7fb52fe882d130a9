/*
 * Counts the cores in the process's affinity mask; should that call fail, hardware_concurrency
 * answers, its possible 0 raised to 1.
 */
#include "comum/nucleos.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace kiru {

int nucleosDisponiveis() {
    cpu_set_t conjunto;
    if (sched_getaffinity(0, sizeof conjunto, &conjunto) == 0)
        return std::max(1, CPU_COUNT(&conjunto));
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace kiru
