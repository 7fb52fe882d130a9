#include "engine/avaliador.h"

#include <cmath>
#include <unordered_set>

#include "engine/caracteres.h"
#include "engine/operacao.h"

namespace kiru {

namespace {

using namespace caracteres;

char maiuscula(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether the reader may find a number at the start of `texto`: its first character that the
// reader does not skip is a sign, a digit or a point. Otherwise it reads 0 without a fault,
// so a name is told without reading it.
bool podeSerNumero(std::string_view texto) {
    for (char c : texto) {
        if (ehEspacoTabOuLinha(c)) continue;
        return c == '+' || c == '-' || c == '.' || ehDigito(c);
    }
    return false;
}

// The length of the function name that stands at `i` of `texto` (any case) with only blanks
// between it and a "(", and its marker in `marca`; 0 when there is none.
size_t funcaoEm(std::string_view texto, size_t i, char& marca) {
    for (const Funcao& f : kFuncoes) {
        const std::string_view nome = f.nome;
        if (i + nome.size() > texto.size()) continue;
        size_t j = 0;
        while (j < nome.size() && maiuscula(texto[i + j]) == nome[j]) ++j;
        if (j < nome.size()) continue;
        size_t k = i + j;
        while (k < texto.size() && ehEspacoOuTab(texto[k])) ++k;
        if (k < texto.size() && texto[k] == '(') {
            marca = f.marca;
            return nome.size();
        }
        return 0;  // no name is the start of another
    }
    return 0;
}

// A result that is not finite ends the evaluation; the message names the operation as typed,
// a function with its argument ("LN de -2").
void exigeFinito(double r, std::string_view esquerdo, char operador, std::string_view direito) {
    if (std::isfinite(r)) return;
    if (ehMarcaFuncao(operador)) {
        throw FalhaAritmetica(std::string(nomeDaFuncao(operador)) + " de " +
                              resumeTexto(aparaEspacosETabs(direito)));
    }
    const std::string operacao = operador == '&'
                                     ? "EXP(" + resumeTexto(direito) + ")"
                                     : resumeTexto(esquerdo) + operador + resumeTexto(direito);
    throw FalhaAritmetica("resultado não finito em " + operacao);
}

// The names of a prepared text, right to left, repeats included, each handed to `f` as a
// view into the text.
template <class F>
void paraCadaNome(std::string_view preparada, F f) {
    // 1. and 2. The texts between successive delimiters, from the last pair to the first;
    // the blanks around a text are not part of it.
    size_t seguinte = std::string_view::npos;  // the delimiter after the text
    for (size_t i = preparada.size(); i-- > 0;) {
        if (!ehDelimitador(preparada[i])) continue;
        if (seguinte != std::string_view::npos) {
            size_t inicio = i + 1;
            size_t fim = seguinte;
            while (inicio < fim && ehEspacoOuTab(preparada[inicio])) ++inicio;
            while (fim > inicio && ehEspacoOuTab(preparada[fim - 1])) --fim;
            if (inicio < fim) {
                const std::string_view texto = preparada.substr(inicio, fim - inicio);
                // 3. Numbers are skipped: a text that reads as nonzero or starts with "0". A
                // text too large to read faults here as it does wherever the reader meets it.
                const bool numero =
                    texto[0] == '0' || (podeSerNumero(texto) && textoParaNumero(texto) != 0);
                if (!numero) f(texto);
            }
        }
        seguinte = i;
    }
}

struct Grupo {
    size_t abre = 0;   // position of its "(" in the expression
    size_t fecha = 0;  // position of its ")"; 0 while not yet found
    bool fechado = false;
    std::string texto;   // the characters strictly between the two
    size_t tamanho = 0;  // length of that text as taken
    std::string valor;   // its value text
};

struct Operador {
    size_t posicao = 0;  // 1-based place in the group's value text
    int nivel = 0;
    char caractere = 0;
};

// The steps of calculaExpressao.

// 1. The groups of the expression (entry 0 unused: groups count from 1), each with its text;
// false when a ")" has no "(" or a "(" is never closed.
bool achaGrupos(const std::string& expressao, std::vector<Grupo>& grupos) {
    grupos.assign(1, Grupo{});
    int profundidade = 0;
    for (size_t i = 0; i < expressao.size(); ++i) {
        const char c = expressao[i];
        if (c == '(') {
            if (static_cast<int>(grupos.size()) > kMaxGrupos) {
                throw FalhaAritmetica("mais de 100 grupos na expressão");
            }
            Grupo g;
            g.abre = i;
            grupos.push_back(std::move(g));
            ++profundidade;
        } else if (c == ')') {
            if (profundidade == 0) return false;
            size_t k = grupos.size() - 1;
            while (grupos[k].fechado) --k;
            Grupo& g = grupos[k];
            g.fecha = i;
            g.fechado = true;
            g.texto = expressao.substr(g.abre + 1, i - g.abre - 1);
            --profundidade;
        }
    }
    return profundidade == 0;
}

// 3.1 Group g's text with its inner groups replaced by their values, scanning from the right
// so that the places still to be scanned keep their positions in the expression.
std::string substituiGruposInternos(const std::vector<Grupo>& grupos, int g) {
    const Grupo& grupo = grupos[g];
    std::string corpo = grupo.texto;
    for (size_t i = grupo.tamanho; i-- > 0;) {
        if (corpo[i] != ')') continue;
        const size_t noTexto = grupo.abre + 1 + i;
        int h = g + 1;
        while (grupos[h].fecha != noTexto) ++h;
        const size_t inicio = grupos[h].abre - grupo.abre - 1;
        corpo.replace(inicio, i - inicio + 1, grupos[h].valor);
        i = inicio;  // the loop steps to the character before the removed "("
    }
    return corpo;
}

// 3.2 The operators of a group's text, left to right; entry 0 and the entry after the last
// bound the operands.
void listaOperadores(std::string_view corpo, std::vector<Operador>& operadores) {
    operadores.clear();
    operadores.push_back({0, 0, 0});
    for (size_t i = 0; i < corpo.size(); ++i) {
        const char c = corpo[i];
        const int nivel = nivelOperador(c);
        if (nivel < 0 || (nivel == 3 && ehSinal(i, [&](size_t k) { return corpo[k]; }))) continue;
        if (static_cast<int>(operadores.size()) > kMaxOperadores) {
            throw FalhaAritmetica("mais de 99 operadores num grupo");
        }
        operadores.push_back({i + 1, nivel, c});
    }
    operadores.push_back({corpo.size() + 1, 0, 0});
}

// 3.4 Apply the operators level by level, each level from left to right: each operator and
// its two operands become the text of its result. A division by zero sets `erro`.
void aplicaOperadores(std::string& valor, std::vector<Operador>& operadores, bool& erro) {
    for (int nivel = 0; nivel <= 3; ++nivel) {
        size_t k = 1;
        while (k + 1 < operadores.size()) {
            const Operador op = operadores[k];
            if (op.nivel != nivel) {
                ++k;
                continue;
            }
            const size_t anterior = operadores[k - 1].posicao;
            const size_t seguinte = operadores[k + 1].posicao;
            const std::string_view v(valor);
            const std::string_view esquerdo = v.substr(anterior, op.posicao - anterior - 1);
            const std::string_view direito = v.substr(op.posicao, seguinte - op.posicao - 1);
            double x = textoParaNumero(esquerdo);
            const double y = textoParaNumero(direito);
            // A function takes the sign written before it; other text there is dropped.
            if (ehMarcaFuncao(op.caractere)) x = sinalAntesDaFuncao(esquerdo) < 0 ? -1 : 1;
            bool porZero = false;
            const double r =
                detalhe::aplicaOperacao(detalhe::operacaoDoOperador(op.caractere), x, y, porZero);
            erro = erro || porZero;
            exigeFinito(r, esquerdo, op.caractere, direito);
            const std::string resultado = numeroParaTexto(r);
            const long long desvio = static_cast<long long>(resultado.size()) -
                                     static_cast<long long>(esquerdo.size()) -
                                     static_cast<long long>(direito.size()) - 1;
            valor.replace(anterior, seguinte - 1 - anterior, resultado);
            operadores.erase(operadores.begin() + static_cast<std::ptrdiff_t>(k));
            for (size_t m = k; m < operadores.size(); ++m) {
                operadores[m].posicao =
                    static_cast<size_t>(static_cast<long long>(operadores[m].posicao) + desvio);
            }
        }
    }
}

}  // namespace

EquacaoDividida divideEquacao(std::string_view equacao) {
    const size_t igual = equacao.find('=');
    if (igual == std::string_view::npos) {
        return {std::string(equacao), std::string()};
    }
    return {std::string(equacao.substr(0, igual)), std::string(equacao.substr(igual + 1))};
}

std::string preparaExpressao(std::string_view expressao) {
    // 1. Leading and trailing spaces go.
    size_t inicio = expressao.find_first_not_of(' ');
    if (inicio == std::string_view::npos) inicio = expressao.size();
    size_t fim = expressao.size();
    while (fim > inicio && expressao[fim - 1] == ' ') --fim;
    const std::string_view aparada = expressao.substr(inicio, fim - inicio);

    // 2. One pair of parentheses around it; 3. every EXP, whatever its case, becomes "&";
    // a function name becomes its marker where it stands whole before a "(".
    std::string preparada;
    preparada.reserve(aparada.size() + 2);
    preparada += '(';
    char antes = '(';  // the last character written that is not a blank
    for (size_t i = 0; i < aparada.size(); ++i) {
        char c = aparada[i];
        size_t tamanho = 1;
        if (i + 3 <= aparada.size() && maiuscula(aparada[i]) == 'E' &&
            maiuscula(aparada[i + 1]) == 'X' && maiuscula(aparada[i + 2]) == 'P') {
            c = '&';
            tamanho = 3;
        } else if (ehDelimitador(antes)) {
            const size_t n = funcaoEm(aparada, i, c);
            if (n > 0) tamanho = n;
        }
        preparada += c;
        if (!ehEspacoOuTab(c)) antes = c;
        i += tamanho - 1;
    }
    preparada += ')';
    return preparada;
}

std::string escreveFuncoes(std::string_view preparada) {
    std::string texto;
    texto.reserve(preparada.size());
    for (char c : preparada) {
        if (ehMarcaFuncao(c)) {
            texto += nomeDaFuncao(c);
        } else {
            texto += c;
        }
    }
    return texto;
}

std::vector<std::string> nomesDaExpressao(std::string_view preparada) {
    std::vector<std::string> nomes;
    paraCadaNome(preparada, [&](std::string_view nome) { nomes.emplace_back(nome); });
    return nomes;
}

std::vector<std::string> nomesDistintosDaExpressao(std::string_view preparada) {
    std::vector<std::string> nomes;
    std::unordered_set<std::string_view> vistos;
    paraCadaNome(preparada, [&](std::string_view nome) {
        if (vistos.insert(nome).second) nomes.emplace_back(nome);
    });
    return nomes;
}

std::string substituiNome(std::string_view texto, std::string_view nome, std::string_view valor) {
    if (nome.empty()) return std::string(texto);
    // The text is made once from left to right: what lies before an occurrence is already
    // in `resultado` (with the values written in), what lies after it is still `texto`. So
    // each character is copied once, whatever the number of occurrences.
    std::string resultado;
    size_t copiado = 0;  // `texto` up to here is in `resultado`
    size_t pos = texto.find(nome);
    while (pos != std::string_view::npos) {
        resultado.append(texto, copiado, pos - copiado);
        copiado = pos;
        // Nearest non-blank character before it: a delimiter, or nothing but blanks.
        size_t j = resultado.size();
        while (j > 0 && ehEspacoOuTab(resultado[j - 1])) --j;
        bool conta = j == 0 || ehDelimitador(resultado[j - 1]);
        // Nearest non-blank character after it: one of - / ^ ( ) * +.
        if (conta) {
            size_t k = pos + nome.size();
            while (k < texto.size() && ehEspacoOuTab(texto[k])) ++k;
            conta = k < texto.size() && podeSeguirNome(texto[k]);
        }
        size_t proxima = pos + 1;
        if (conta) {
            resultado += valor;
            copiado = pos + nome.size();
            // The search goes on past the value written in, so a value that holds the name
            // is not replaced into itself without end; past an empty value it goes on one
            // character after the place where the name stood.
            proxima = valor.empty() ? copiado + 1 : copiado;
        }
        pos = proxima > texto.size() ? std::string_view::npos : texto.find(nome, proxima);
    }
    resultado.append(texto, copiado);
    return resultado;
}

std::string calculaExpressao(std::string_view texto) {
    const std::string expressao(texto);

    // 1. Find the groups; unbalanced parentheses give the input back.
    std::vector<Grupo> grupos;
    if (!achaGrupos(expressao, grupos)) return expressao;

    // 2. Length of each group's text as taken.
    const int numGrupos = static_cast<int>(grupos.size()) - 1;
    for (int g = 1; g <= numGrupos; ++g) grupos[g].tamanho = grupos[g].texto.size();

    // 3. Evaluate the groups from the last one opened to the first: inner groups come first.
    bool erro = false;
    std::vector<Operador> operadores;
    operadores.reserve(kMaxOperadores + 2);
    for (int g = numGrupos; g >= 1; --g) {
        std::string corpo = substituiGruposInternos(grupos, g);
        listaOperadores(corpo, operadores);
        const bool semOperadores = operadores.size() == 2;
        // 3.3 The value text starts as the text.
        std::string& valor = grupos[g].valor;
        valor = std::move(corpo);
        aplicaOperadores(valor, operadores, erro);
        if (semOperadores) valor = dobraSinais(std::move(valor));
    }

    // 4. The value of group 1 is the value of the whole expression.
    if (erro) return expressao;
    // A text without any group has an empty value.
    return numGrupos >= 1 ? grupos[1].valor : std::string();
}

}  // namespace kiru
