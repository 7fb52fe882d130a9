// kiru-sim: the command-line face of the engine.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/linha_comando.h"

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::printf("uso: kiru-sim --help\n       %s\n", kiru::kUsoSimulacao);
        return argc < 2 ? 2 : 0;
    }
    if (argv[1][0] != '-' || std::strcmp(argv[1], "-o") == 0)
        return kiru::simulaLinhaDeComando(std::vector<std::string>(argv + 1, argv + argc), stdout,
                                          stderr);
    return 2;
}
