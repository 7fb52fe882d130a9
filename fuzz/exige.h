#pragma once
// A property of a fuzz target: when it does not hold, the input is a finding. abort() makes
// libFuzzer keep the input and report it like a crash.
#include <cstdio>
#include <cstdlib>

#define EXIGE(condicao, ...)                                                               \
    do {                                                                                   \
        if (!(condicao)) {                                                                 \
            std::fprintf(stderr, "propriedade violada: %s (%s:%d)\n", #condicao, __FILE__, \
                         __LINE__);                                                        \
            std::fprintf(stderr, "" __VA_ARGS__);                                          \
            std::fprintf(stderr, "\n");                                                    \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)
