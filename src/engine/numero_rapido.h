#pragma once
// The value a number keeps after it is written as its 15-digit text and read back, without
// making the text. The compiled evaluation rounds every operand and every result this way.
#include <cstddef>
#include <string>

// x86-64 processors differ in having a fused multiply-add; the code that uses one is built
// beside the code that does not, and the run picks one.
#if defined(__x86_64__) && defined(__GNUC__)
#define KIRU_COM_FMA 1
// What that code is built for: a fused multiply-add, and a rounding to a whole number in one
// instruction (every processor with the first has the second).
#define KIRU_ALVO_FMA "fma,sse4.1"
#else
#define KIRU_COM_FMA 0
#endif

namespace kiru {

// textoParaNumero(numeroParaTexto(v)) for a finite v: the double nearest to v rounded to 15
// significant digits (ties to even, as the writer rounds), 0 for 0 and -0. When the 15-digit
// text lies beyond the largest double (1.79769313486232E+308) the result is the largest
// double of v's sign, as the reader reads that text. Magnitudes from 1E-8 up to 1E15 are
// scaled by an exact power of ten in floating point when the product is clearly away from a
// half, else done exactly in 128-bit integer arithmetic (ties included); other normal ones
// from a table of 128-bit powers of ten with a safety margin around every rounding boundary;
// what is left (subnormals, digits right at a boundary) goes through std::to_chars /
// std::from_chars.
double arredonda15(double v);

// The same for a caller that rounds values of much the same size over and over (one operation
// of a compiled program, step after step): `palpite` keeps the decimals the last value needed,
// and a value of the same decade is then rounded in a few dependent floating-point operations
// (a fused multiply-add among them, where the processor has one). Any int does as a first
// guess; the result is arredonda15(v) always.
namespace detalhe {
// Whether the processor has a fused multiply-add; the code built for one runs only then.
// (processadorTemFma asks the processor, for initialisers that cannot wait for temFma's.)
bool processadorTemFma();
extern const bool temFma;
// Chosen once for the processor at hand.
extern double (*const arredonda15ComPalpite)(double v, int& palpite);
// The table's scale of a guess (see arredonda_fma.h), the guess first brought into the table's
// range: any guess gives the same roundings. Null without a fused multiply-add.
struct Escala;
const Escala* escalaDoPalpite(int& palpite);
}  // namespace detalhe
inline double arredonda15(double v, int& palpite) {
    return detalhe::arredonda15ComPalpite(v, palpite);
}

// The same through std::to_chars / std::from_chars only: the reference arredonda15 is held to.
double arredonda15PorTexto(double v);

// numeroParaTexto and numeroParaTexto7 to the byte, with the digits made in integer
// arithmetic as above (what those cannot settle goes to the writers themselves). For the
// results table, written once per step and column.
std::string numeroParaTextoRapido(double valor);
std::string numeroParaTexto7Rapido(float valor);
// The same texts written into `destino` (room for 32 characters); the length is returned.
size_t escreveNumero(double valor, char* destino);
size_t escreveNumero7(float valor, char* destino);
// The same for a column written row after row: `palpite` as for arredonda15.
size_t escreveNumero(double valor, char* destino, int& palpite);
size_t escreveNumero7(float valor, char* destino, int& palpite);

}  // namespace kiru
