// kiru-sim: the command-line face of the engine.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::puts("uso: kiru-sim --help");
        return argc < 2 ? 2 : 0;
    }
    return 2;
}
