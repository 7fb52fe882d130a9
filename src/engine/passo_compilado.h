#pragma once
// One step of the classic scheme as one compiled program: every block of the order, each
// evaluation of a differential block's stages and the stages' updates, one after another in
// one loop over one set of registers. It does exactly what the run's step does block by block
// with ExpressaoCompilada::avalia (the same operations, roundings and updates in the same
// order), without a call, a set-up and a return for every evaluation. A block with no
// compiled program, or an evaluation that sees a possible fault, is handed back: its output
// is put back as it was at the block's start and the caller evaluates that block its own way;
// the step then goes on from the next block.
#include <cstdint>
#include <vector>

#include "engine/compilado.h"
#include "engine/simulacao.h"

namespace kiru {

// What the step needs of one block of the order.
struct BlocoDoPasso {
    SaidaBloco::Tipo tipo = SaidaBloco::Tipo::Algebrico;
    int saida = 0;                                 // its output's index in the variable list
    const ExpressaoCompilada* programa = nullptr;  // none, or not valid: handed back
    bool* estado = nullptr;                        // the run's flag of its state variable
};

namespace detalhe {
struct Escala;  // arredonda_fma.h

enum class OrdemPasso : uint8_t {
    Carrega,                  // R[d] = V[a] rounded
    CarregaAnterior,          // the same, V[a] being the last result
    CarregaSoUltimo,          // V[a] rounded as the last result only: no one reads R[d]
    CarregaAnteriorSoUltimo,  // both
    Copia,                    // V[d] = V[a]: a primed name takes its base's value
    Verifica,                 // V[a] must be finite
    Negativo,
    Exponencial,
    Potencia,
    Funcao,  // `funcao` says which
    // Each operation of two operands ten times (kVariantes): any operands, with or without a
    // kept result (the first); then R[a] op R[b], the last result op R[b] and R[a] op the last
    // result, these three again for a result only the next instruction reads (not in R[d]),
    // and again with a kept result.
    Vezes,
    VezesRR,
    VezesAR,
    VezesRA,
    VezesRRSoUltimo,
    VezesARSoUltimo,
    VezesRASoUltimo,
    VezesRRLembrado,
    VezesARLembrado,
    VezesRALembrado,
    Divide,
    DivideRR,
    DivideAR,
    DivideRA,
    DivideRRSoUltimo,
    DivideARSoUltimo,
    DivideRASoUltimo,
    DivideRRLembrado,
    DivideARLembrado,
    DivideRALembrado,
    Mais,
    MaisRR,
    MaisAR,
    MaisRA,
    MaisRRSoUltimo,
    MaisARSoUltimo,
    MaisRASoUltimo,
    MaisRRLembrado,
    MaisARLembrado,
    MaisRALembrado,
    Menos,
    MenosRR,
    MenosAR,
    MenosRA,
    MenosRRSoUltimo,
    MenosARSoUltimo,
    MenosRASoUltimo,
    MenosRRLembrado,
    MenosARLembrado,
    MenosRALembrado,
    Guarda,     // R[d] = V[a], unrounded (y0, s0)
    Move,       // R[d] = R[a]
    Marca,      // the block's output becomes its state variable (`bloco`)
    Algebrico,  // V[d] = R[a]; with `arredondado`, the run's memory learns it
    // The stages' updates take their stage's k from R[b] (or the last result) and keep it
    // in R[k] for the last update.
    Meio,     // if `bloco`'s state is marked: V[d] = R[a] + k / 2
    Soma,     // if marked: V[d] = R[a] + k
    Kutta3,   // if marked: V[d] = s0 + 2 * k2 - k1 (R[a] y0, R[a+1] s0, R[a+2] k1; k2 the k)
    Fim4,     // V[d] = y0 + (k1 + 2 * (k2 + k3) + k4) / 6 (R[a] y0, R[a+2..a+4] k1..k3)
    Fim3,     // V[d] = y0 + (k1 + 4 * k2 + k3) / 6
    Sozinho,  // the block `bloco` has no program: handed back
    Fim,
    // The step's first code starts: its group keeps its blocks' state marks (and the Guarda
    // instructions after it the values a fault puts back).
    Grupo,
    // R[a], an algebraic output read again in the step, must be 0 or a normal value (its
    // rounding is then itself): else the group goes back.
    ConfereNormal,
    // Algebrico with the ConfereNormal of its R[a] (first code only: there a fault anywhere
    // puts the whole group back, so the check can be made where the output is written).
    AlgebricoConfere,
    // Lanes only (PassoFaixas): block `bloco` ends; lanes that met a fault are handed back
    // with their output V[d] put back from R[a].
    FimBloco
};

// The variants of each operation of two operands, in the order above.
inline constexpr int kVariantes = 10;

// The decimals of a program operation's last rounded result, shared by the stages' copies of
// it, with their scale (with a fused multiply-add): the rounding of the loads and of the
// operations of two operands reads it without a look-up in the table.
struct GuiaPasso {
    int palpite = 0;
    const Escala* escala = nullptr;
};

struct InstrucaoPasso {
    OrdemPasso ordem;
    Operacao funcao = Operacao::Carrega;
    bool aAnterior = false, bAnterior = false;
    bool negativo = false;
    bool arredondado = false;
    uint32_t d = 0, a = 0, b = 0;
    uint32_t lembrado = 0;  // 1 + index of the kept result, or 0
    uint32_t bloco = 0;     // the block of the order, for the stages' updates
    uint32_t k = 0;         // a stage's update: the register its stage's k is kept in
    // A stage's update of a block whose program marks its state (at the first stage: then
    // the update is made without looking), and the first one makes the mark.
    bool marcado = false, marca = false;
    // The program operation it comes from, one number per block's operation: the stages'
    // copies of one operation share it (their values are much alike, and so their decimals).
    uint32_t origem = 0;
    int palpite = 0;  // the first guess of decimals (its operation's guide keeps the later)
    // Where the loop that runs it goes for `ordem` (filled in by that loop on its first run).
    const void* rotulo = nullptr;
    // Its operation's guide (in the step's guides), set with `rotulo`.
    GuiaPasso* guia = nullptr;
};
}  // namespace detalhe

class PassoCompilado {
public:
    PassoCompilado() = default;
    // Its instructions point into its own guides: moved, never copied.
    PassoCompilado(PassoCompilado&&) = default;
    PassoCompilado& operator=(PassoCompilado&&) = default;
    PassoCompilado(const PassoCompilado&) = delete;
    PassoCompilado& operator=(const PassoCompilado&) = delete;
    // The step of `blocos` (the run's order). `blocos` point into the run, which outlives it.
    // `primeiroCodigo`: with the step's first code (see grupo_); the lanes take the
    // block-by-block code only.
    explicit PassoCompilado(const std::vector<BlocoDoPasso>& blocos, bool primeiroCodigo = true);

    // Whether any block has a valid program: otherwise the step has nothing to gain.
    bool util() const { return util_; }

    // The blocks from `de` on, over the run's values with interval h and its rounding memory.
    // Returns -1 when the step is done, else the index of a block handed back (its output as
    // at its start): the caller evaluates it and calls again from the next one.
    int executa(double* valores, float h, MemoriaArredondamento& memoria, int de);

private:
    friend class PassoFaixas;
    friend int executaPassoComFma(PassoCompilado&, double*, float, MemoriaArredondamento&, int);
    friend int executaPassoSemFma(PassoCompilado&, double*, float, MemoriaArredondamento&, int);
    template <class Arredonda>
    int executaCom(double* valores, float h, MemoriaArredondamento& memoria, int de);

    // Builds the step's first code ahead of the block-by-block one (see grupo_).
    void intercala();
    // The operations' guides and the stores no instruction needs, for the code as it is.
    void preparaCodigo();
    // What the first code already has, left out of it; whether anything was.
    bool enxuga(std::vector<detalhe::InstrucaoPasso>& codigo);
    // The instruction as it reads with no operand from the last result.
    static detalhe::InstrucaoPasso semAnterior(detalhe::InstrucaoPasso i);
    // The handler of an operation of two operands of the family `geral` for where its
    // operands are (the family's first reads them from the instruction) and its kept result.
    static detalhe::OrdemPasso deDois(detalhe::OrdemPasso geral, const detalhe::InstrucaoPasso& o);

    struct Bloco {
        uint32_t inicio = 0;  // its first instruction
        SaidaBloco::Tipo tipo = SaidaBloco::Tipo::Algebrico;
        int saida = 0;
        uint32_t y0 = 0;      // the register that keeps its output as at its start
        int emAnterior = -1;  // the variable the last result holds as it starts, or -1
        bool* estado = nullptr;
    };
    std::vector<detalhe::InstrucaoPasso> codigo_;
    std::vector<double> registros_;
    std::vector<detalhe::Lembrado> lembrados_;
    std::vector<Bloco> blocos_;
    // The step's first code, ahead of the block-by-block code: the blocks that neither read
    // nor write what the others do taken side by side (the processor overlaps their chains
    // of dependent operations), and what the step already has not taken again. It is one
    // group: a fault there puts back what a block of it would read as it was, and hands
    // back the first block; the step goes on in the code block by block. After
    // kFalhasAgrupado such faults the run's steps start block by block.
    struct Grupo {
        std::vector<std::pair<uint32_t, uint32_t>> restauros;  // variable, register
        std::vector<bool*> estados;  // its blocks' state marks, as they were at its start
        std::vector<char> salvos;
    };
    Grupo grupo_;
    uint32_t inicioSequencial_ = 0;  // 0: no group, the step starts block by block
    static constexpr int kFalhasAgrupado = 4;
    int falhasAgrupado_ = 0;
    static constexpr int kPassosAntesDoPrimeiroCodigo = 64;
    bool primeiroCodigo_ = false;  // the first code is still to be made
    int passos_ = 0;
    // The table of the loop whose places the instructions hold, or null.
    const void* const* rotulosDe_ = nullptr;
    uint32_t registroIntervalo_ = 0;
    bool temIntervalo_ = false;
    float intervalo_ = 0;
    bool util_ = false;
    uint32_t origens_ = 0;                   // how many operations the blocks' programs have in all
    std::vector<detalhe::GuiaPasso> guias_;  // per program operation (`origem`)
};

int executaPassoComFma(PassoCompilado&, double*, float, MemoriaArredondamento&, int);
int executaPassoSemFma(PassoCompilado&, double*, float, MemoriaArredondamento&, int);

}  // namespace kiru
