#pragma once
// The compiled evaluation of a run. At the start of a run each block's prepared expression
// (or its differential wrapper) is translated once into a short program over the variables'
// values that gives exactly what substituting the values as texts and evaluating the text
// would give: the same groups, operator levels and left-to-right order, every operand and
// every result rounded as its 15-digit text reads back, the same sign rule. A text whose
// result could depend on how the values happen to be written (a group or a name written right
// against another operand, an operand that mixes letters and a value...) is not translated:
// its block stays on the text path. The text path's substitution lives here too, so both
// paths share one list of names.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/operacao.h"

namespace kiru {

// The variable list of a run as the substitution sees it.
struct NomesExecucao {
    std::vector<std::string> nomes;
    // For a primed name (ending in "'" once trailing blanks are off): the first variable
    // whose trimmed name is the name without its apostrophe, trimmed; else -1.
    std::vector<int> base;
    // Every name can be told apart from a value written as text: no delimiter in it, not
    // starting with a digit or a point, not empty. Otherwise nothing is translated.
    bool seguros = true;
};
NomesExecucao nomesDaExecucao(std::vector<std::string> nomes);

// The variables whose names can ever occur in `preparada` or in its wrapper once values are
// written in: the others need no search at any evaluation.
std::vector<int> candidatosDoTexto(std::string_view preparada, const NomesExecucao& nomes);

// The text path's substitution: for each variable of `candidatos` (in list order) whose name
// occurs in `t`, a primed one first takes the value of its base (marking `estado` when that
// base is the block's output `saida`), then every delimited occurrence of the name is
// replaced by the value's 15-digit text.
std::string substituiVariaveis(std::string t, const NomesExecucao& nomes,
                               const std::vector<int>& candidatos, std::vector<double>& valores,
                               int saida, bool& estado);

// Rounded values kept between evaluations: a variable read again with the same value is not
// rounded again. One per run, sized to the variable list.
struct MemoriaArredondamento {
    explicit MemoriaArredondamento(size_t variaveis = 0);
    std::vector<double> entrada;
    std::vector<double> saida;
    // The last power and exponential computed, rounded: blocks of one step often repeat
    // them (T^2 in every block of a chain, the stages of a fourth-order block).
    double base = 0, expoente = 0, potencia = 0;
    bool temPotencia = false;
    double argumento = 0, exponencial = 0;
    bool temExponencial = false;
};

namespace detalhe {
// One operation of a compiled program.
struct Instrucao {
    Operacao operacao;
    uint32_t destino;
    uint32_t a;  // Carrega: the variable's index
    uint32_t b;
    // 1 + index of the result kept from the last evaluation, for an operation the stages
    // of a differential block repeat with the same operands; 0 for none.
    uint32_t lembrado = 0;
    // The decimals of the last result's 15 digits (results of one operation keep their size
    // from step to step): written by the evaluation in its context's copy only.
    int palpite = 0;
    // An operand that is the result of the operation just before.
    bool aAnterior = false, bAnterior = false;
    // A function whose result takes the sign written before it.
    bool negativo = false;
};
// A result kept with the bits of its operands.
struct Lembrado {
    uint64_t x = 0, y = 0;
    double resultado = 0;
    bool tem = false;
};
}  // namespace detalhe

// What evaluating a compiled program changes, kept apart so that the program itself never
// changes: one program can be evaluated by several threads at once, each with its own
// context. One context per program and per thread; a context made for another program (or a
// new one) is set up for this one at its first evaluation. What it keeps only saves work:
// results never depend on it.
struct ContextoCompilado {
    uint64_t programa = 0;          // serial number of the program it is set up for, or 0
    std::vector<double> registros;  // the program's constants filled in, the rest scratch
    std::vector<double> salvos;     // the primed names' values, for an undo
    std::vector<detalhe::Lembrado> lembrados;
    // A copy of the program's instructions, each with its own guess of decimals: the loop
    // reads a guess beside its operation.
    std::vector<detalhe::Instrucao> codigo;
    // The last interval given (its 7-digit text's value is in its register).
    bool temIntervalo = false;
    float intervalo = 0;
};

// Runs evaluated side by side, one per lane of the vector unit where the processor has one.
inline constexpr int kFaixas = 8;

namespace detalhe {
// Memory for the lanes' vectors on a cache line's start: a vector that straddles two lines
// costs two loads, and one just stored is not handed on to the load that reads it.
template <class T>
struct AlocadorFaixas {
    using value_type = T;
    static constexpr std::align_val_t kAlinhamento{64};
    AlocadorFaixas() = default;
    template <class U>
    AlocadorFaixas(const AlocadorFaixas<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kAlinhamento)); }
    void deallocate(T* p, size_t) { ::operator delete(p, kAlinhamento); }
    friend bool operator==(const AlocadorFaixas&, const AlocadorFaixas&) { return true; }
};
}  // namespace detalhe
// kFaixas doubles a place, lane after lane: each place's eight a cache line of its own.
using ValoresFaixas = std::vector<double, detalhe::AlocadorFaixas<double>>;

namespace detalhe {
// One instruction's guesses of decimals in every lane, with the scales they stand for, kept
// side by side so that the lanes read each scale as one vector (a cache line each).
struct alignas(64) GuiaFaixas {
    double potencia[kFaixas], potenciaResto[kFaixas];
    double inversa[kFaixas], inversaResto[kFaixas];
    int palpite[kFaixas];
    unsigned confere, fora;  // lanes whose scale needs the product checked; out of the table
    bool exatas;             // every lane's power of ten a double (its small part 0)
};
}  // namespace detalhe

// What evaluating one program for kFaixas runs at once changes, as ContextoCompilado: one per
// program and per thread, never read by the results.
struct ContextoFaixas {
    uint64_t programa = 0;
    ValoresFaixas registros;                 // kFaixas per register, lane after lane
    std::vector<detalhe::GuiaFaixas> guias;  // per instruction
    std::vector<double> salvos;              // kFaixas per primed copy
    // Per instruction, a load's or a kept operation's last operands (kFaixas each) and its
    // rounded result: the stages of a step read most of them again unchanged.
    ValoresFaixas guardados;
    std::vector<char> temGuardado;
    bool temIntervalo = false;
    float intervalo = 0;
    // For the build that evaluates the lanes one after another.
    ContextoCompilado faixa[kFaixas];
};

class ExpressaoCompilada {
public:
    ExpressaoCompilada() = default;

    // Translates `preparada`, or with `envoltorio` the differential wrapper
    // "(" h "*" preparada ")" whose interval is given at each evaluation. `saida` is the
    // index of the block's output in the variable list.
    static ExpressaoCompilada compila(std::string_view preparada, bool envoltorio,
                                      const NomesExecucao& nomes, int saida);

    // False when the text could not be translated with a guarantee; motivo() says why.
    bool valida() const { return valida_; }
    const std::string& motivo() const { return motivo_; }

    // Evaluates a valid program with the current values, doing the primed names' copies as
    // the substitution does. `h` is the interval (only a wrapper reads it). Returns false,
    // leaving `valores` untouched, when a fault may arise (a value or a result that is not
    // finite or too large to read back): the caller then repeats the evaluation on the text
    // path, which raises the fault with its own words or gives the value. Changes nothing but
    // `contexto`, `valores`, the outputs and `memoria`.
    inline bool avalia(ContextoCompilado& contexto, std::vector<double>& valores, float h,
                       double& resultado, bool& estado,
                       MemoriaArredondamento* memoria = nullptr) const;

    // avalia for kFaixas runs of the same program at once: lane i reads and writes
    // valores[i] (one list per lane, never shared), memorias[i] (or none) and gives
    // resultado[i] and estado[i]. Returns the lanes (bit i for lane i) that gave their result,
    // each exactly as avalia gives it; a lane left out has its values untouched, as when
    // avalia returns false, and goes to the text path.
    inline unsigned avaliaFaixas(ContextoFaixas& contexto, std::vector<double>* const valores[],
                                 float h, double resultado[], bool estado[],
                                 MemoriaArredondamento* const memorias[]) const;

    // Whether every result comes out of a 15-digit text (not a literal kept at its own
    // precision): writing it again would not change it.
    bool resultadoArredondado() const { return !resultadoConstante_; }

    // Whether both programs take the same operations on the same registers and variables,
    // their constants aside: one program over the constants of each (the blocks of a sweep
    // of a constant block).
    bool mesmaFormaQue(const ExpressaoCompilada& outra) const;

private:
    using Operacao = detalhe::Operacao;
    using Instrucao = detalhe::Instrucao;
    friend class Tradutor;
    friend class PassoCompilado;
    friend bool avaliaComFma(const ExpressaoCompilada&, ContextoCompilado&, std::vector<double>&,
                             float, double&, bool&, MemoriaArredondamento*);
    friend bool avaliaSemFma(const ExpressaoCompilada&, ContextoCompilado&, std::vector<double>&,
                             float, double&, bool&, MemoriaArredondamento*);
    friend unsigned avaliaFaixasVetor(const ExpressaoCompilada&, ContextoFaixas&,
                                      std::vector<double>* const[], float, double[], bool[],
                                      MemoriaArredondamento* const[]);
    // The evaluation with the rounding of Arredonda::arredonda(v, palpite).
    template <class Arredonda>
    bool executa(ContextoCompilado& contexto, std::vector<double>& valores, float h,
                 double& resultado, bool& estado, MemoriaArredondamento* memoria) const;
    void preparaContexto(ContextoCompilado& contexto) const;

    bool valida_ = false;
    uint64_t serie_ = 0;  // tells the contexts of two programs apart; copies share it
    std::string motivo_;
    std::vector<Instrucao> codigo_;
    std::vector<std::pair<int, int>> copias_;  // (primed variable, its base) in list order
    std::vector<int> verificados_;             // variables whose value must be finite
    bool marca_ = false;                       // the output becomes this block's state variable
    bool usaIntervalo_ = false;
    uint32_t registroIntervalo_ = 0;
    bool resultadoConstante_ = false;
    double constante_ = 0;
    uint32_t registroResultado_ = 0;
    bool resultadoNoFim_ = false;    // the last operation gives the result
    std::vector<double> registros_;  // a context's registers as they start
    uint32_t lembrados_ = 0;         // how many results a context keeps
};

// The evaluation loop built with and without a fused multiply-add.
bool avaliaComFma(const ExpressaoCompilada&, ContextoCompilado&, std::vector<double>&, float,
                  double&, bool&, MemoriaArredondamento*);
bool avaliaSemFma(const ExpressaoCompilada&, ContextoCompilado&, std::vector<double>&, float,
                  double&, bool&, MemoriaArredondamento*);

// The lanes in the vector unit (built for processors with AVX2 and a fused multiply-add) and
// one after another with avalia, for any processor.
unsigned avaliaFaixasVetor(const ExpressaoCompilada&, ContextoFaixas&, std::vector<double>* const[],
                           float, double[], bool[], MemoriaArredondamento* const[]);
unsigned avaliaFaixasUmaAUma(const ExpressaoCompilada&, ContextoFaixas&,
                             std::vector<double>* const[], float, double[], bool[],
                             MemoriaArredondamento* const[]);

namespace detalhe {
// The evaluation built for the processor at hand, chosen once.
extern bool (*const avaliaCompilada)(const ExpressaoCompilada&, ContextoCompilado&,
                                     std::vector<double>&, float, double&, bool&,
                                     MemoriaArredondamento*);
// Whether the processor has the vector unit the lanes are built for (and KIRU_SEM_FMA is not
// set: that build needs the fused multiply-add too).
bool processadorTemFaixas();
extern unsigned (*const avaliaFaixas)(const ExpressaoCompilada&, ContextoFaixas&,
                                      std::vector<double>* const[], float, double[], bool[],
                                      MemoriaArredondamento* const[]);
}  // namespace detalhe

bool ExpressaoCompilada::avalia(ContextoCompilado& contexto, std::vector<double>& valores, float h,
                                double& resultado, bool& estado,
                                MemoriaArredondamento* memoria) const {
    return detalhe::avaliaCompilada(*this, contexto, valores, h, resultado, estado, memoria);
}

unsigned ExpressaoCompilada::avaliaFaixas(ContextoFaixas& contexto,
                                          std::vector<double>* const valores[], float h,
                                          double resultado[], bool estado[],
                                          MemoriaArredondamento* const memorias[]) const {
    return detalhe::avaliaFaixas(*this, contexto, valores, h, resultado, estado, memorias);
}

}  // namespace kiru
