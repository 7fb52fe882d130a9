#pragma once
// Number texts: how a text becomes a number and back. Every value of the program lives
// as text between two operations, so these two routines fix its precision.
#include <stdexcept>
#include <string>
#include <string_view>

namespace kiru {

// An arithmetic fault (overflow, NaN, a number text too large to read, a table beyond
// its capacity). The run stops on it; the evaluator never hides it behind a value.
struct FalhaAritmetica : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the longest leading number of `texto`; blanks (space, tab, line feed) anywhere are
// ignored, a run of signs folds ("--2" is 2), the exponent letter is E or e with one optional
// sign. A text without a leading number reads 0, one too small reads 0; one too large to
// read throws FalhaAritmetica, except up to 1.79769313486232E+308 (the writer's text of the
// largest double), which reads as the largest double.
double textoParaNumero(std::string_view texto);

// 15 significant digits, correctly rounded: ".5", "-.25", "1E+20", "1.5E-07", "0". The
// exponent form is used from 1E15 on and below 1E-4. A value that is not finite throws
// FalhaAritmetica.
std::string numeroParaTexto(double valor);

// The same form with 7 significant digits, for the 32-bit independent variable and interval.
std::string numeroParaTexto7(float valor);

}  // namespace kiru
