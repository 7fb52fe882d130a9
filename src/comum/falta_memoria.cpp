#include "comum/falta_memoria.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace kiru {

namespace {

const char* nomePrograma = "kiru";

[[noreturn]] void terminaSemMemoria() {
    const char* causa = "uma exceção não tratada";
    if (const std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::bad_alloc&) {
            causa = kSemMemoria;
        } catch (...) {
        }
    }
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", nomePrograma, causa);
    std::fflush(stderr);
    // Nothing more may be allocated or run: destructors could need the memory that is gone.
    std::_Exit(2);
}

}  // namespace

void instalaFimSemMemoria(const char* programa) {
    nomePrograma = programa;
    std::set_terminate(terminaSemMemoria);
}

}  // namespace kiru
