#pragma once
// The last resort for memory exhaustion: an exception nobody caught ends the program with a
// message on stderr and exit status 2, never with an abort and a core dump.
namespace kiru {

// Installs the handler for `programa` (the name the message starts with). Call it first
// thing in main.
void instalaFimSemMemoria(const char* programa);

// The message for memory exhaustion, for programs that report it themselves.
inline constexpr const char* kSemMemoria =
    "memória insuficiente: a operação foi interrompida antes do fim";

}  // namespace kiru
