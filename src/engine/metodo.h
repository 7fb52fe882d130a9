#pragma once
// How a run advances its differential blocks. "classico" is the scheme every existing project
// and results file was made with: each step advances x first, then the blocks one at a time,
// each block's stages reading the others' values as they stand. "sistema" advances all
// differential blocks together as one system, every stage at its own time (metodo_sistema.h).
#include <optional>
#include <string_view>

namespace kiru {

enum class Metodo { Classico, Sistema };

// The names the project's settings file and kiru-sim use.
inline constexpr const char* nomeDoMetodo(Metodo m) {
    return m == Metodo::Sistema ? "sistema" : "classico";
}

inline std::optional<Metodo> metodoDoNome(std::string_view nome) {
    if (nome == "classico") return Metodo::Classico;
    if (nome == "sistema") return Metodo::Sistema;
    return std::nullopt;
}

}  // namespace kiru
