#pragma once
// Character classes and small text rules that the text evaluator and its compiled twin must
// share exactly: any drift between two copies would make the two paths disagree.
#include <string>
#include <string_view>

namespace kiru::caracteres {

// Capacity of the working tables of one evaluation (entries 1 to 100).
inline constexpr int kMaxGrupos = 100;
inline constexpr int kMaxOperadores = 99;

// The blanks of names, operands and fields: a space or a tab.
inline bool ehEspacoOuTab(char c) {
    return c == ' ' || c == '\t';
}
// The blanks the number reader skips wherever they stand: a space, a tab or a line feed.
inline bool ehEspacoTabOuLinha(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
inline bool ehDigito(char c) {
    return c >= '0' && c <= '9';
}

// `t` without its leading and trailing spaces and tabs.
inline std::string_view aparaEspacosETabs(std::string_view t) {
    while (!t.empty() && ehEspacoOuTab(t.front())) t.remove_prefix(1);
    while (!t.empty() && ehEspacoOuTab(t.back())) t.remove_suffix(1);
    return t;
}

// A text as a message quotes it: whole up to 80 bytes, a longer one as its first and last
// 36 bytes around "…" (cut between whole UTF-8 characters), so a message never repeats a
// whole megabyte of equation.
inline std::string resumeTexto(std::string_view t) {
    constexpr size_t kInteiro = 80, kPonta = 36;
    if (t.size() <= kInteiro) return std::string(t);
    auto continuacao = [&](size_t i) { return (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80; };
    size_t inicio = kPonta;
    while (inicio > 0 && continuacao(inicio)) --inicio;
    size_t fim = t.size() - kPonta;
    while (fim < t.size() && continuacao(fim)) ++fim;
    return std::string(t.substr(0, inicio)) + "…" + std::string(t.substr(fim));
}

// The functions beside EXP and the one-character markers preparaExpressao writes for them:
// control characters, which no equation field lets a user type. Each is a level-0 prefix
// operator, as "&" is.
struct Funcao {
    const char* nome;
    char marca;
};
inline constexpr Funcao kFuncoes[] = {{"SIN", '\x01'},  {"COS", '\x02'}, {"TAN", '\x03'},
                                      {"ATAN", '\x04'}, {"LN", '\x05'},  {"LOG", '\x06'},
                                      {"SQRT", '\x07'}, {"ABS", '\x08'}};
inline bool ehMarcaFuncao(char c) {
    return c >= '\x01' && c <= '\x08';
}
// The name of a function marker.
inline const char* nomeDaFuncao(char marca) {
    return kFuncoes[marca - 1].nome;
}
// A prefix operator: "&" or a function marker.
inline bool ehPrefixo(char c) {
    return c == '&' || ehMarcaFuncao(c);
}

// Characters that end a name on either side.
inline bool ehDelimitador(char c) {
    if (ehMarcaFuncao(c)) return true;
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

// What may follow a name: the delimiters without the prefix operators, which only ever have
// an operand on their right.
inline bool podeSeguirNome(char c) {
    return !ehPrefixo(c) && ehDelimitador(c);
}

// The level of an operator character (0 "&" and the function markers, 1 "^", 2 "*" "/",
// 3 "+" "-"), or -1 for any other character. A "+" or "-" is an operator only when the sign
// rule says it is not a sign.
inline int nivelOperador(char c) {
    if (ehMarcaFuncao(c)) return 0;
    switch (c) {
        case '&':
            return 0;
        case '^':
            return 1;
        case '*':
        case '/':
            return 2;
        case '+':
        case '-':
            return 3;
        default:
            return -1;
    }
}

// Whether the "+" or "-" at `pos` of a group's text is the sign of the number after it
// rather than an operator: only blanks before it, or the nearest non-blank character before
// it is an operator, a sign, a prefix operator or an exponent letter ("E", or "e" right after
// a digit or point).
// `em(i)` gives the text's character at i (the compiled path gives a value's place as a digit,
// the last character of every value's text).
template <class CaractereEm>
bool ehSinal(size_t pos, CaractereEm em) {
    size_t j = pos;
    while (j > 0 && ehEspacoOuTab(em(j - 1))) --j;
    if (j == 0) return true;
    if (ehMarcaFuncao(em(j - 1))) return true;
    switch (em(j - 1)) {
        case '^':
        case '*':
        case '/':
        case '+':
        case '-':
        case 'E':
        case '&':
            return true;
        case 'e':
            return j >= 2 && (ehDigito(em(j - 2)) || em(j - 2) == '.');
        default:
            return false;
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
        } else if (!ehEspacoOuTab(c)) {
            break;
        }
    }
    if (sinais < 2) return texto;
    return (negativo ? "-" : "") + texto.substr(i);
}

// The sign a function's left operand gives its result: -1 or 1 when that text is made only of
// signs and blanks (an odd or even number of "-"), 0 when it holds anything else and is dropped
// as the left operand of "&" is.
inline int sinalAntesDaFuncao(std::string_view esquerdo) {
    int sinal = 1;
    for (char c : esquerdo) {
        if (c == '-') {
            sinal = -sinal;
        } else if (c != '+' && !ehEspacoOuTab(c)) {
            return 0;
        }
    }
    return sinal;
}

}  // namespace kiru::caracteres
