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
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

    // Evaluates with the current values, doing the primed names' copies as the substitution
    // does. `h` is the interval (only a wrapper reads it). Returns false, leaving `valores`
    // untouched, when a fault may arise (a value or a result that is not finite or too large
    // to read back): the caller then repeats the evaluation on the text path, which raises
    // the fault with its own words or gives the value.
    inline bool avalia(std::vector<double>& valores, float h, double& resultado, bool& estado,
                       MemoriaArredondamento* memoria = nullptr) const;

    // Whether every result comes out of a 15-digit text (not a literal kept at its own
    // precision): writing it again would not change it.
    bool resultadoArredondado() const { return !resultadoConstante_; }

private:
    enum class Operacao : uint8_t {
        Carrega,
        Negativo,
        Exponencial,
        Potencia,
        Vezes,
        Divide,
        Mais,
        Menos
    };
    struct Instrucao {
        Operacao operacao;
        uint32_t destino;
        uint32_t a;  // Carrega: the variable's index
        uint32_t b;
        // 1 + index of the result kept from the last evaluation, for an operation the stages
        // of a differential block repeat with the same operands; 0 for none.
        uint32_t lembrado = 0;
        // The decimals of the last result's 15 digits: results of one operation keep their
        // size from step to step.
        mutable int palpite = 0;
        // An operand that is the result of the operation just before.
        bool aAnterior = false, bAnterior = false;
    };
    struct Lembrado {
        uint64_t x = 0, y = 0;
        double resultado = 0;
        bool tem = false;
    };
    friend class Tradutor;
    friend bool avaliaComFma(const ExpressaoCompilada&, std::vector<double>&, float, double&,
                             bool&, MemoriaArredondamento*);
    friend bool avaliaSemFma(const ExpressaoCompilada&, std::vector<double>&, float, double&,
                             bool&, MemoriaArredondamento*);
    // The evaluation with the rounding of Arredonda::arredonda(v, palpite).
    template <class Arredonda>
    bool executa(std::vector<double>& valores, float h, double& resultado, bool& estado,
                 MemoriaArredondamento* memoria) const;

    bool valida_ = false;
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
    bool resultadoNoFim_ = false;  // the last operation gives the result
    mutable std::vector<double> registros_;  // constants filled in, the rest scratch
    mutable std::vector<double> salvos_;
    mutable std::vector<Lembrado> lembrados_;
    // The last interval given (its 7-digit text's value is in its register).
    mutable bool temIntervalo_ = false;
    mutable float intervalo_ = 0;
};

// The evaluation loop built with and without a fused multiply-add.
bool avaliaComFma(const ExpressaoCompilada&, std::vector<double>&, float, double&, bool&,
                  MemoriaArredondamento*);
bool avaliaSemFma(const ExpressaoCompilada&, std::vector<double>&, float, double&, bool&,
                  MemoriaArredondamento*);

namespace detalhe {
// The evaluation built for the processor at hand, chosen once.
extern bool (*const avaliaCompilada)(const ExpressaoCompilada&, std::vector<double>&, float,
                                     double&, bool&, MemoriaArredondamento*);
}  // namespace detalhe

bool ExpressaoCompilada::avalia(std::vector<double>& valores, float h, double& resultado,
                                bool& estado, MemoriaArredondamento* memoria) const {
    return detalhe::avaliaCompilada(*this, valores, h, resultado, estado, memoria);
}

}  // namespace kiru
