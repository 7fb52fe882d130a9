#pragma once
// Small rules on the texts that fields, cells and project files hold. Texts are UTF-8.
#include <string>
#include <string_view>

namespace kiru {

// The numeric value of a typed field: the longest leading part that reads as a number, by
// the simulation's own number reader; 0 when there is none or it is too large to read.
double valorCampo(std::string_view texto);

// Empty, or blanks only: such a text is stored as "vz" in a project file.
bool textoEmBranco(std::string_view texto);

// Replaces the first comma by a point; the rest of the text stays as it is.
std::string trocaPrimeiraVirgula(std::string_view texto);

// A number in plain decimal notation: "68", "-1", "0.5"; no exponent, no blanks.
std::string numeroDecimal(double valor);

// A value assigned to a 16-bit counter or scroll limit: rounded half to even, saturated at
// the ends of long long (a not-finite value gives 0), so every caller finds an out-of-range
// value outside its own limits.
long long arredondaParSaturado(double valor);

// Drops the last character (a whole UTF-8 sequence) of `texto`, if it has any.
void apagaUltimoCaractere(std::string& texto);

// Appends the character `codigo` to `texto` in UTF-8.
void acrescentaCaractere(std::string& texto, char32_t codigo);

}  // namespace kiru
