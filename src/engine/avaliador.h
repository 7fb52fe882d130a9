#pragma once
// The text-level expression evaluator. It works on text throughout: each group and then
// each operator is replaced by the number text of its result, so results carry the
// precision of the 15-digit number text. This is the reference every faster path must equal.
#include <string>
#include <string_view>
#include <vector>

#include "engine/numero.h"

namespace kiru {

struct EquacaoDividida {
    std::string saida;      // text before the first "=", untrimmed
    std::string expressao;  // text after it, untrimmed
};

// Splits at the first "="; without one the output is the whole text and the expression empty.
EquacaoDividida divideEquacao(std::string_view equacao);

// Trimmed, wrapped in "(" ")", every EXP (any case) turned into the marker "&", and each
// function name SIN COS TAN ATAN LN LOG SQRT ABS (any case) into its marker (caracteres.h)
// where it stands whole: the nearest character before it that is not a blank is a delimiter
// (or there is none), and only blanks stand between it and a "(".
std::string preparaExpressao(std::string_view expressao);

// A prepared text as a person reads it: each function marker written back as the function's
// name ("&" stays, as it always has). For a text shown or written anywhere.
std::string escreveFuncoes(std::string_view preparada);

// The names used by a prepared text, right to left, repeats included: each text between two
// delimiters (& - / ^ ( ) * +) without the blanks around it; numbers are skipped.
// A text too large to read throws FalhaAritmetica, as it does for the reader.
std::vector<std::string> nomesDaExpressao(std::string_view preparada);

// The same names, each once, in the order of their first place in that list: what a caller
// that drops repeats keeps, without the list of every occurrence.
std::vector<std::string> nomesDistintosDaExpressao(std::string_view preparada);

// Replaces every delimited occurrence of `nome` by `valor`: the nearest non-blank character
// before it is a delimiter (or there is none) and the nearest one after it is - / ^ ( ) * +.
std::string substituiNome(std::string_view texto, std::string_view nome, std::string_view valor);

// Evaluates a prepared, substituted text. On unbalanced parentheses or a division by zero
// it returns the input unchanged; arithmetic faults (a result that is not finite, a function's
// argument outside its domain, an operand
// too large to read, more than 100 groups or 99 operators in a group) throw FalhaAritmetica.
std::string calculaExpressao(std::string_view texto);

}  // namespace kiru
