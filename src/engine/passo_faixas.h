#pragma once
// The compiled step of kFaixas runs of the same equations at once, one run per lane of the
// vector unit: the very instructions of PassoCompilado, each taking the runs' values
// side by side, every lane rounding exactly as one run's step does (the scalar code does in a
// lane what the vector cannot settle). A lane that meets a possible fault, or a block that
// is not compiled alike for every run, is handed back at the block's end with the block's
// output put back as at its start: each such run evaluates that block its own way.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/compilado.h"
#include "engine/passo_compilado.h"

namespace kiru {

class PassoFaixas {
public:
    PassoFaixas() = default;
    // `passos[l]` is the step of run l's blocks, every block whose programs differ between
    // the runs in more than their constants left without one (so the steps are alike but
    // for the constants, each lane's own); `estados[b][l]` is run l's flag of block b's
    // state variable.
    PassoFaixas(const std::array<PassoCompilado, kFaixas>& passos,
                std::vector<std::array<bool*, kFaixas>> estados);

    // Whether the processor has the lanes and the step has any compiled block.
    bool util() const { return util_; }

    // The blocks from `de` on over `valores` (kFaixas per variable, lane after lane) for the
    // lanes in `vivas`. Returns -1 when the step is done, else the block whose lanes in
    // `devolvidas` are handed back (their output as at the block's start); call again from
    // the next block once they are done.
    int executa(double* valores, float h, int de, unsigned vivas, unsigned& devolvidas);

private:
    friend int executaPassoFaixas(PassoFaixas&, double*, float, int, unsigned, unsigned&);
    struct Bloco {
        uint32_t inicio = 0;
        int emAnterior = -1;  // as PassoCompilado's
    };
    std::vector<detalhe::InstrucaoPasso> codigo_;
    ValoresFaixas registros_;  // kFaixas per register
    size_t lembrados_ = 0;
    std::vector<Bloco> blocos_;
    std::vector<std::array<bool*, kFaixas>> estados_;
    uint32_t registroIntervalo_ = 0;
    // What the loop keeps between calls, set up at its first one.
    std::vector<detalhe::GuiaFaixas> guias_;  // per program operation (`origem`)
    uint32_t origens_ = 0;
    ValoresFaixas guardados_;  // per instruction: operands and result, kFaixas each
    std::vector<char> temGuardado_;
    bool temIntervalo_ = false;
    float intervalo_ = 0;
    bool util_ = false;
    const void* const* rotulosDe_ = nullptr;  // the loop whose places the instructions hold
};

int executaPassoFaixas(PassoFaixas&, double*, float, int, unsigned, unsigned&);

}  // namespace kiru
