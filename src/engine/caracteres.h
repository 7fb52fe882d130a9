#pragma once
// Character classes and small text rules that the text evaluator and its compiled twin must
// share exactly: any drift between two copies would make the two paths disagree.
#include <string>
#include <string_view>

namespace kiru::caracteres {

// Capacity of the working tables of one evaluation (entries 1 to 100).
inline constexpr int kMaxGrupos = 100;
inline constexpr int kMaxOperadores = 99;

inline bool ehBranco(char c) { return c == ' ' || c == '\t'; }
inline bool ehDigito(char c) { return c >= '0' && c <= '9'; }

// Characters that end a name on either side.
inline bool ehDelimitador(char c) {
    switch (c) {
        case '&':
        case '-':
        case '/':
        case '^':
        case '(':
        case ')':
        case '*':
        case '+':
            return true;
        default:
            return false;
    }
}

// What may follow a name: the delimiters without "&", which only ever has an operand on
// its right.
inline bool podeSeguirNome(char c) { return c != '&' && ehDelimitador(c); }

// The level of an operator character (0 "&", 1 "^", 2 "*" "/", 3 "+" "-"), or -1 for any
// other character. A "+" or "-" is an operator only when the sign rule says it is not a sign.
inline int nivelOperador(char c) {
    switch (c) {
        case '&': return 0;
        case '^': return 1;
        case '*':
        case '/': return 2;
        case '+':
        case '-': return 3;
        default: return -1;
    }
}

// A group left without operators whose text opens with several signs gets them folded into
// one: "--2" becomes "2", "-+2" becomes "-2". Blanks among the leading signs belong to the run.
inline std::string dobraSinais(std::string texto) {
    size_t i = 0;
    int sinais = 0;
    bool negativo = false;
    for (; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '-') {
            negativo = !negativo;
            ++sinais;
        } else if (c == '+') {
            ++sinais;
        } else if (!ehBranco(c)) {
            break;
        }
    }
    if (sinais < 2) return texto;
    return (negativo ? "-" : "") + texto.substr(i);
}

}  // namespace kiru::caracteres
