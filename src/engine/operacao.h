#pragma once
// The arithmetic of one operator, the same for the text evaluator, the translation (on
// constants) and both builds of the compiled loop. Engine-internal.
#include <cmath>
#include <cstdint>
#include <limits>

namespace kiru::detalhe {

enum class Operacao : uint8_t {
    Carrega,   // a variable's value (compiled programs only)
    Negativo,  // a sign folded onto a value (compiled programs only)
    Exponencial,
    Potencia,
    Vezes,
    Divide,
    Mais,
    Menos,
    // The functions, prefix operators like the exponential, in the order of their markers.
    Seno,
    Cosseno,
    Tangente,
    ArcoTangente,
    LogNatural,
    LogDecimal,
    Raiz,
    Absoluto
};

inline bool ehFuncao(Operacao op) {
    return op >= Operacao::Seno;
}
// The operations that take only the operand on their right.
inline bool ehPrefixo(Operacao op) {
    return op == Operacao::Exponencial || ehFuncao(op);
}

// The operation of an operator character: "&", a function marker (1 to 8), "^" "*" "/" "+" "-".
inline Operacao operacaoDoOperador(char c) {
    if (c >= 1 && c <= 8) return static_cast<Operacao>(static_cast<int>(Operacao::Seno) + c - 1);
    switch (c) {
        case '&':
            return Operacao::Exponencial;
        case '^':
            return Operacao::Potencia;
        case '*':
            return Operacao::Vezes;
        case '/':
            return Operacao::Divide;
        case '+':
            return Operacao::Mais;
        default:
            return Operacao::Menos;
    }
}

namespace {

// x * y, x / y, x + y or x - y, unrounded. A division by zero sets `porZero` and gives 0: the
// quotient counts as 0 from there on. Internal linkage, so each build of the compiled loop
// (with and without the fused multiply-add) has its own copy.
[[gnu::always_inline]] inline double aplicaAritmetica(Operacao op, double x, double y,
                                                      bool& porZero) {
    switch (op) {
        case Operacao::Vezes:
            return x * y;
        case Operacao::Divide:
            if (y != 0) return x / y;
            porZero = true;
            return 0;
        case Operacao::Mais:
            return x + y;
        default:
            return x - y;
    }
}

// A function of y, unrounded. Outside its domain (LN and LOG of y <= 0, SQRT of y < 0) the
// result is not finite, which makes it a fault as any result that is not finite is.
inline double aplicaFuncao(Operacao op, double y) {
    switch (op) {
        case Operacao::Seno:
            return std::sin(y);
        case Operacao::Cosseno:
            return std::cos(y);
        case Operacao::Tangente:
            return std::tan(y);
        case Operacao::ArcoTangente:
            return std::atan(y);
        case Operacao::LogNatural:
            return y > 0 ? std::log(y) : std::numeric_limits<double>::quiet_NaN();
        case Operacao::LogDecimal:
            return y > 0 ? std::log10(y) : std::numeric_limits<double>::quiet_NaN();
        case Operacao::Raiz:
            return y >= 0 ? std::sqrt(y) : std::numeric_limits<double>::quiet_NaN();
        default:
            return std::fabs(y);
    }
}

// Any operator's operation, unrounded: e raised to y (x is dropped), x raised to y, or the
// arithmetic above. A function's x is its sign (-1, or 1 when it has none; see
// sinalAntesDaFuncao).
[[gnu::always_inline]] inline double aplicaOperacao(Operacao op, double x, double y,
                                                    bool& porZero) {
    if (ehFuncao(op)) {
        const double f = aplicaFuncao(op, y);
        return x < 0 ? -f : f;
    }
    switch (op) {
        case Operacao::Exponencial:
            return std::exp(y);
        case Operacao::Potencia:
            return x == 0 && y == 0 ? 1 : std::pow(x, y);
        default:
            return aplicaAritmetica(op, x, y, porZero);
    }
}

}  // namespace

}  // namespace kiru::detalhe
