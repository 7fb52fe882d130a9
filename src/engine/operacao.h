#pragma once
// The arithmetic of one operator, the same for the text evaluator, the translation (on
// constants) and both builds of the compiled loop. Engine-internal.
#include <cmath>
#include <cstdint>

namespace kiru::detalhe {

enum class Operacao : uint8_t {
    Carrega,   // a variable's value (compiled programs only)
    Negativo,  // a sign folded onto a value (compiled programs only)
    Exponencial,
    Potencia,
    Vezes,
    Divide,
    Mais,
    Menos
};

// The operation of an operator character: "&" "^" "*" "/" "+" "-".
inline Operacao operacaoDoOperador(char c) {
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

// Any operator's operation, unrounded: e raised to y (x is dropped), x raised to y, or the
// arithmetic above.
[[gnu::always_inline]] inline double aplicaOperacao(Operacao op, double x, double y,
                                                    bool& porZero) {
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
