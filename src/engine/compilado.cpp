#include "engine/compilado.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "engine/avaliador.h"
#include "engine/caracteres.h"
#include "engine/compilado_execucao.h"
#include "engine/numero.h"
#include "engine/numero_rapido.h"

namespace kiru {

namespace {

using namespace caracteres;

// Characters a value's text (or the interval's) is made of.
bool ehDeNumero(char c) {
    return ehDigito(c) || c == '.' || c == 'E' || c == '+' || c == '-';
}

}  // namespace

NomesExecucao nomesDaExecucao(std::vector<std::string> nomes) {
    NomesExecucao n;
    n.nomes = std::move(nomes);
    n.base.assign(n.nomes.size(), -1);
    for (size_t k = 0; k < n.nomes.size(); ++k) {
        std::string_view nome = n.nomes[k];
        while (!nome.empty() && ehEspacoOuTab(nome.back())) nome.remove_suffix(1);
        if (!nome.empty() && nome.back() == '\'') {
            const std::string_view base = aparaEspacosETabs(nome.substr(0, nome.size() - 1));
            for (size_t m = 0; m < n.nomes.size(); ++m) {
                if (aparaEspacosETabs(n.nomes[m]) == base) {
                    n.base[k] = static_cast<int>(m);
                    break;
                }
            }
        }
        // A value's text is bounded by delimiters and starts with a digit, a point or "-":
        // such a name can neither be found across one nor be replaced inside one.
        const std::string_view todo = n.nomes[k];
        bool seguro = !todo.empty() && !ehDigito(todo[0]) && todo[0] != '.' &&
                      !ehEspacoOuTab(todo.front()) && !ehEspacoOuTab(todo.back());
        for (char c : todo)
            if (ehDelimitador(c)) seguro = false;
        if (!seguro) n.seguros = false;
    }
    return n;
}

std::vector<int> candidatosDoTexto(std::string_view preparada, const NomesExecucao& nomes) {
    // Substitution only ever writes value texts (and the wrapper its parentheses, "*" and the
    // interval) into the text: a name without any of those characters that does not occur in
    // the prepared text can never occur.
    std::vector<int> candidatos;
    for (size_t k = 0; k < nomes.nomes.size(); ++k) {
        const std::string& nome = nomes.nomes[k];
        bool pode = preparada.find(nome) != std::string_view::npos;
        for (char c : nome)
            if (ehDeNumero(c) || c == '(' || c == ')' || c == '*') pode = true;
        if (pode) candidatos.push_back(static_cast<int>(k));
    }
    return candidatos;
}

std::string substituiVariaveis(std::string t, const NomesExecucao& nomes,
                               const std::vector<int>& candidatos, std::vector<double>& valores,
                               int saida, bool& estado) {
    for (int k : candidatos) {
        const std::string& nome = nomes.nomes[k];
        if (t.find(nome) == std::string::npos) continue;
        const int m = nomes.base[k];
        if (m >= 0) {
            valores[k] = valores[m];
            // Only the block's own output is its state variable: another block's variable is
            // read, never moved by the stages.
            if (m == saida) estado = true;
        }
        t = substituiNome(t, nome, numeroParaTexto(valores[k]));
    }
    return t;
}

MemoriaArredondamento::MemoriaArredondamento(size_t variaveis)
    : entrada(variaveis, std::numeric_limits<double>::quiet_NaN()), saida(variaveis, 0.0) {}

// The translation: the text is held as tokens, a character (0-255) or a value piece (256 +
// register) standing for a number text that only the evaluation knows.
class Tradutor {
public:
    using Programa = ExpressaoCompilada;

    Tradutor(const NomesExecucao& nomes, int saida) : nomes_(nomes), saida_(saida) {}

    Programa traduz(std::string_view preparada, bool envoltorio);

private:
    static constexpr int kPeca = 256;
    static bool ehPeca(int t) { return t >= kPeca; }
    static bool ehCaractere(int t, char c) { return t == static_cast<unsigned char>(c); }
    static bool brancoT(int t) { return t < kPeca && ehEspacoOuTab(static_cast<char>(t)); }
    static char caractere(int t) { return static_cast<char>(t); }

    struct Falha {
        std::string motivo;
    };
    [[noreturn]] static void recusa(std::string motivo) { throw Falha{std::move(motivo)}; }

    uint32_t novoRegistro(double inicial = 0, bool constante = false, bool variante = false) {
        p_.registros_.push_back(inicial);
        constante_.push_back(constante);
        variante_.push_back(variante);
        return static_cast<uint32_t>(p_.registros_.size() - 1);
    }
    // `negativo`: a function's result takes the sign "-" (its a is not read).
    uint32_t emite(ExpressaoCompilada::Operacao op, uint32_t a, uint32_t b, bool negativo = false);
    // Marks the operands that the operation just before gives, and leaves out of the finite
    // check the variables a load checks anyway.
    void finaliza();
    void tiraNegativos();

    size_t acha(const std::vector<int>& t, const std::string& nome, size_t de) const;
    void substitui(std::vector<int>& t);
    bool ehSinal(const std::vector<int>& corpo, size_t pos) const;
    // The value of an operand's tokens: a constant register or a value piece's register.
    uint32_t operando(const std::vector<int>& corpo, size_t inicio, size_t fim);
    // Splits tokens around their single piece: the number of "-" signs before it, or -1 when
    // the tokens are anything else than blanks and signs, the piece, blanks.
    static int sinaisEmVolta(const std::vector<int>& corpo, size_t inicio, size_t fim,
                             size_t& peca);
    std::string literal(const std::vector<int>& corpo, size_t inicio, size_t fim) const;

    // The steps of the translation, named as calculaExpressao's steps.
    struct Grupo {
        size_t abre = 0;
        size_t fecha = 0;
        bool fechado = false;
        std::vector<int> valor;  // literal characters, or one piece
    };
    struct Operador {
        size_t posicao;  // in the group's tokens
        int nivel;
        char c;
    };
    // The tokens of the prepared text, or of its wrapper with the interval's piece.
    std::vector<int> tokens(std::string_view preparada);
    // 1. The groups (entry 0 unused); false when the parentheses are unbalanced.
    bool achaGrupos(const std::vector<int>& t, std::vector<Grupo>& grupos) const;
    // 3.1 A group's tokens with its inner groups replaced by their values.
    std::vector<int> substituiGruposInternos(const std::vector<int>& t,
                                             const std::vector<Grupo>& grupos, int g) const;
    // A value's text holds no operator only when a sign's place stands before it.
    void recusaValoresEncostados(const std::vector<int>& corpo) const;
    // 3.2 The operators, left to right.
    std::vector<Operador> listaOperadores(const std::vector<int>& corpo) const;
    // 3.3 The value of a group without operators: its text with its signs folded, or its
    // single piece with its sign.
    std::vector<int> valorSemOperadores(const std::vector<int>& corpo);
    // 3.4 The operations of a group, level by level, each level from left to right: the
    // register of its value.
    uint32_t traduzOperadores(const std::vector<int>& corpo, std::vector<Operador> ops);
    // 4. Group 1's value is the result.
    void defineResultado(const std::vector<int>& valor);

    const NomesExecucao& nomes_;
    int saida_;
    bool envoltorio_ = false;
    Programa p_;
    std::vector<int> registroDaVariavel_;
    std::vector<char> constante_;  // per register: a value known while translating
    std::vector<char> variante_;   // per register: moves between the stages of one step
};

uint32_t Tradutor::emite(ExpressaoCompilada::Operacao op, uint32_t a, uint32_t b, bool negativo) {
    using Op = ExpressaoCompilada::Operacao;
    if (op == Op::Carrega) {
        // A stage moves the block's output, and so every name that reads it.
        const bool variante =
            envoltorio_ && (static_cast<int>(a) == saida_ || nomes_.base[a] == saida_);
        const uint32_t d = novoRegistro(0, false, variante);
        p_.codigo_.push_back({op, d, a, b});
        return d;
    }
    if (op == Op::Negativo) {
        if (constante_[a]) return novoRegistro(-p_.registros_[a], true);
        const uint32_t d = novoRegistro(0, false, variante_[a]);
        p_.codigo_.push_back({op, d, a, b});
        return d;
    }
    // The exponential and the functions drop their left operand.
    const bool usaA = !detalhe::ehPrefixo(op);
    if (constante_[b] && (!usaA || constante_[a])) {
        // Operands known now: the result is known too, unless it is a fault or a division
        // by zero, which stay for the evaluation.
        bool erro = false;
        const double x = detalhe::ehFuncao(op) ? (negativo ? -1.0 : 1.0) : p_.registros_[a];
        const double v = detalhe::aplicaOperacao(op, x, p_.registros_[b], erro);
        if (!erro && std::isfinite(v)) {
            const double q = arredonda15(v);
            if (std::isfinite(q)) return novoRegistro(q, true);
        }
    }
    const bool variante = variante_[b] || (usaA && variante_[a]);
    const uint32_t d = novoRegistro(0, false, variante);
    ExpressaoCompilada::Instrucao in{op, d, a, b};
    in.negativo = negativo;
    if (envoltorio_ && !variante) {
        in.lembrado = ++p_.lembrados_;
    }
    p_.codigo_.push_back(in);
    return d;
}

void Tradutor::finaliza() {
    using Op = ExpressaoCompilada::Operacao;
    std::vector<ExpressaoCompilada::Instrucao>& codigo = p_.codigo_;
    tiraNegativos();
    for (size_t i = 1; i < codigo.size(); ++i) {
        ExpressaoCompilada::Instrucao& in = codigo[i];
        const uint32_t antes = codigo[i - 1].destino;
        if (in.operacao == Op::Carrega) continue;  // its a is a variable
        in.aAnterior = !detalhe::ehPrefixo(in.operacao) && in.a == antes;
        in.bAnterior = in.operacao != Op::Negativo && in.b == antes;
    }
    p_.resultadoNoFim_ = !codigo.empty() && codigo.back().destino == p_.registroResultado_;
    std::vector<int>& verificados = p_.verificados_;
    verificados.erase(std::remove_if(verificados.begin(), verificados.end(),
                                     [&](int k) { return registroDaVariavel_[k] != 0; }),
                      verificados.end());
}

// A sign change read only by the next operation goes into it where that gives the same bits:
// (-x) * c = x * (-c) and (-x) / c = x / (-c) for a constant c (the product or quotient is
// the same double, and so its rounding), c / (-x) = (-c) / x, a + (-x) = a - x and
// a - (-x) = a + x. One operation fewer on the way of every evaluation.
void Tradutor::tiraNegativos() {
    using Op = ExpressaoCompilada::Operacao;
    std::vector<ExpressaoCompilada::Instrucao>& codigo = p_.codigo_;
    std::vector<int> leituras(p_.registros_.size(), 0);
    for (const ExpressaoCompilada::Instrucao& in : codigo) {
        if (in.operacao == Op::Carrega) continue;  // its a is a variable
        if (!detalhe::ehPrefixo(in.operacao)) ++leituras[in.a];
        if (in.operacao != Op::Negativo) ++leituras[in.b];
    }
    if (!p_.resultadoConstante_) ++leituras[p_.registroResultado_];
    std::vector<ExpressaoCompilada::Instrucao> novo;
    novo.reserve(codigo.size());
    for (size_t i = 0; i < codigo.size(); ++i) {
        const ExpressaoCompilada::Instrucao& neg = codigo[i];
        if (neg.operacao == Op::Negativo && i + 1 < codigo.size() && leituras[neg.destino] == 1) {
            ExpressaoCompilada::Instrucao seguinte = codigo[i + 1];
            const uint32_t x = neg.a, r = neg.destino;
            const Op op = seguinte.operacao;
            auto negaConstante = [&](uint32_t c) { return novoRegistro(-p_.registros_[c], true); };
            bool feito = true;
            if ((op == Op::Vezes || op == Op::Divide) && seguinte.a == r && seguinte.b != r &&
                constante_[seguinte.b]) {
                seguinte.a = x;
                seguinte.b = negaConstante(seguinte.b);
            } else if ((op == Op::Vezes || op == Op::Divide) && seguinte.b == r &&
                       seguinte.a != r && constante_[seguinte.a]) {
                seguinte.a = negaConstante(seguinte.a);
                seguinte.b = x;
            } else if ((op == Op::Mais || op == Op::Menos) && seguinte.b == r && seguinte.a != r) {
                seguinte.operacao = op == Op::Mais ? Op::Menos : Op::Mais;
                seguinte.b = x;
            } else {
                feito = false;
            }
            if (feito) {
                novo.push_back(seguinte);
                ++i;
                continue;
            }
        }
        novo.push_back(neg);
    }
    codigo = std::move(novo);
}

size_t Tradutor::acha(const std::vector<int>& t, const std::string& nome, size_t de) const {
    if (nome.empty()) return std::string::npos;
    for (size_t i = de; i + nome.size() <= t.size(); ++i) {
        size_t j = 0;
        while (j < nome.size() && t[i + j] == static_cast<unsigned char>(nome[j])) ++j;
        if (j == nome.size()) return i;
    }
    return std::string::npos;
}

void Tradutor::substitui(std::vector<int>& t) {
    registroDaVariavel_.assign(nomes_.nomes.size(), 0);
    for (size_t k = 0; k < nomes_.nomes.size(); ++k) {
        const std::string& nome = nomes_.nomes[k];
        bool numero = !nome.empty();
        for (char c : nome)
            if (!ehDeNumero(c)) numero = false;
        size_t pos = acha(t, nome, 0);
        if (pos == std::string::npos) {
            // A name made only of a number's characters may still be found inside a value
            // text, and its value is then written (which fails when it is not finite).
            if (numero) p_.verificados_.push_back(static_cast<int>(k));
            continue;
        }
        p_.verificados_.push_back(static_cast<int>(k));
        const int m = nomes_.base[k];
        if (m >= 0) {
            p_.copias_.push_back({static_cast<int>(k), m});
            if (m == saida_) p_.marca_ = true;
        }
        // The tokens are made again from left to right, as the text path's substitution
        // makes its text: each token is copied once, whatever the number of occurrences.
        std::vector<int> u;
        u.reserve(t.size());
        size_t copiado = 0;  // t up to here is in u
        while (pos != std::string::npos) {
            u.insert(u.end(), t.begin() + static_cast<std::ptrdiff_t>(copiado),
                     t.begin() + static_cast<std::ptrdiff_t>(pos));
            copiado = pos;
            size_t j = u.size();
            while (j > 0 && brancoT(u[j - 1])) --j;
            if (j > 0 && ehPeca(u[j - 1])) recusa("um nome encostado num valor");
            bool conta = j == 0 || ehDelimitador(caractere(u[j - 1]));
            if (conta) {
                size_t f = pos + nome.size();
                while (f < t.size() && brancoT(t[f])) ++f;
                if (f < t.size() && ehPeca(t[f])) recusa("um nome encostado num valor");
                conta = f < t.size() && podeSeguirNome(caractere(t[f]));
            }
            size_t proxima = pos + 1;
            if (conta) {
                if (registroDaVariavel_[k] == 0) {
                    registroDaVariavel_[k] =
                        emite(ExpressaoCompilada::Operacao::Carrega, static_cast<uint32_t>(k), 0);
                }
                u.push_back(kPeca + static_cast<int>(registroDaVariavel_[k]));
                copiado = pos + nome.size();
                proxima = copiado;  // past the value written in
            }
            pos = acha(t, nome, proxima);
        }
        u.insert(u.end(), t.begin() + static_cast<std::ptrdiff_t>(copiado), t.end());
        t = std::move(u);
    }
}

bool Tradutor::ehSinal(const std::vector<int>& corpo, size_t pos) const {
    // A value's text ends with a digit.
    return caracteres::ehSinal(
        pos, [&](size_t i) { return ehPeca(corpo[i]) ? '0' : caractere(corpo[i]); });
}

std::string Tradutor::literal(const std::vector<int>& corpo, size_t inicio, size_t fim) const {
    std::string s;
    for (size_t i = inicio; i < fim; ++i) s.push_back(caractere(corpo[i]));
    return s;
}

int Tradutor::sinaisEmVolta(const std::vector<int>& corpo, size_t inicio, size_t fim,
                            size_t& peca) {
    int menos = 0;
    size_t i = inicio;
    for (; i < fim && !ehPeca(corpo[i]); ++i) {
        const int t = corpo[i];
        if (ehCaractere(t, '-')) {
            ++menos;
        } else if (!ehCaractere(t, '+') && !brancoT(t)) {
            return -1;
        }
    }
    if (i == fim) return -1;
    peca = i;
    for (++i; i < fim; ++i)
        if (!brancoT(corpo[i])) return -1;
    return menos;
}

uint32_t Tradutor::operando(const std::vector<int>& corpo, size_t inicio, size_t fim) {
    bool temPeca = false;
    for (size_t i = inicio; i < fim; ++i)
        if (ehPeca(corpo[i])) temPeca = true;
    if (!temPeca) {
        double valor;
        try {
            valor = textoParaNumero(literal(corpo, inicio, fim));
        } catch (const FalhaAritmetica&) {
            recusa("um número grande demais para ser lido");
        }
        return novoRegistro(valor, true);
    }
    size_t peca = 0;
    const int menos = sinaisEmVolta(corpo, inicio, fim, peca);
    if (menos < 0) recusa("um operando que junta um valor a outro texto");
    const uint32_t r = static_cast<uint32_t>(corpo[peca] - kPeca);
    return menos % 2 ? emite(ExpressaoCompilada::Operacao::Negativo, r, 0) : r;
}

std::vector<int> Tradutor::tokens(std::string_view preparada) {
    std::vector<int> t;
    t.reserve(preparada.size() + 4);
    if (envoltorio_) {
        p_.usaIntervalo_ = true;
        p_.registroIntervalo_ = novoRegistro();
        t.push_back('(');
        t.push_back(kPeca + static_cast<int>(p_.registroIntervalo_));
        t.push_back('*');
    }
    for (char c : preparada) t.push_back(static_cast<unsigned char>(c));
    if (envoltorio_) t.push_back(')');
    return t;
}

bool Tradutor::achaGrupos(const std::vector<int>& t, std::vector<Grupo>& grupos) const {
    grupos.assign(1, Grupo{});
    int profundidade = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (ehCaractere(t[i], '(')) {
            if (static_cast<int>(grupos.size()) > kMaxGrupos) recusa("mais de 100 grupos");
            Grupo g;
            g.abre = i;
            grupos.push_back(std::move(g));
            ++profundidade;
        } else if (ehCaractere(t[i], ')')) {
            if (profundidade == 0) return false;
            size_t k = grupos.size() - 1;
            while (grupos[k].fechado) --k;
            grupos[k].fecha = i;
            grupos[k].fechado = true;
            --profundidade;
        }
    }
    return profundidade == 0;
}

std::vector<int> Tradutor::substituiGruposInternos(const std::vector<int>& t,
                                                   const std::vector<Grupo>& grupos, int g) const {
    const Grupo& grupo = grupos[g];
    std::vector<int> corpo(t.begin() + static_cast<std::ptrdiff_t>(grupo.abre + 1),
                           t.begin() + static_cast<std::ptrdiff_t>(grupo.fecha));
    for (size_t i = corpo.size(); i-- > 0;) {
        if (!ehCaractere(corpo[i], ')')) continue;
        const size_t noTexto = grupo.abre + 1 + i;
        int h = g + 1;
        while (grupos[h].fecha != noTexto) ++h;
        const size_t inicio = grupos[h].abre - grupo.abre - 1;
        corpo.erase(corpo.begin() + static_cast<std::ptrdiff_t>(inicio),
                    corpo.begin() + static_cast<std::ptrdiff_t>(i + 1));
        corpo.insert(corpo.begin() + static_cast<std::ptrdiff_t>(inicio), grupos[h].valor.begin(),
                     grupos[h].valor.end());
        i = inicio;
    }
    return corpo;
}

void Tradutor::recusaValoresEncostados(const std::vector<int>& corpo) const {
    for (size_t i = 0; i < corpo.size(); ++i) {
        if (!ehPeca(corpo[i])) continue;
        size_t j = i;
        while (j > 0 && brancoT(corpo[j - 1])) --j;
        if (j == 0) continue;
        const int antes = corpo[j - 1];
        if (ehPeca(antes)) recusa("dois valores encostados");
        switch (caractere(antes)) {
            case '^':
            case '*':
            case '/':
            case '+':
            case '-':
            case '&':
                break;
            default:
                if (ehMarcaFuncao(caractere(antes))) break;
                recusa("um valor encostado num texto sem operador entre eles");
        }
    }
}

std::vector<Tradutor::Operador> Tradutor::listaOperadores(const std::vector<int>& corpo) const {
    std::vector<Operador> ops;
    for (size_t i = 0; i < corpo.size(); ++i) {
        if (ehPeca(corpo[i])) continue;
        const char c = caractere(corpo[i]);
        const int nivel = nivelOperador(c);
        if (nivel < 0 || (nivel == 3 && ehSinal(corpo, i))) continue;
        if (static_cast<int>(ops.size()) >= kMaxOperadores)
            recusa("mais de 99 operadores num grupo");
        ops.push_back({i, nivel, c});
    }
    return ops;
}

std::vector<int> Tradutor::valorSemOperadores(const std::vector<int>& corpo) {
    bool temPeca = false;
    for (int tk : corpo)
        if (ehPeca(tk)) temPeca = true;
    if (!temPeca) {
        const std::string texto = dobraSinais(literal(corpo, 0, corpo.size()));
        std::vector<int> valor;
        for (char c : texto) valor.push_back(static_cast<unsigned char>(c));
        return valor;
    }
    size_t peca = 0;
    const int menos = sinaisEmVolta(corpo, 0, corpo.size(), peca);
    if (menos < 0) recusa("um grupo que junta um valor a outro texto");
    uint32_t r = static_cast<uint32_t>(corpo[peca] - kPeca);
    if (menos % 2) r = emite(ExpressaoCompilada::Operacao::Negativo, r, 0);
    return {kPeca + static_cast<int>(r)};
}

uint32_t Tradutor::traduzOperadores(const std::vector<int>& corpo, std::vector<Operador> ops) {
    // The operands' registers: operand k lies between operators k-1 and k. With each, the
    // sign it gives a function on its right (sinalAntesDaFuncao): a result is a value's text,
    // which a function drops.
    std::vector<uint32_t> valores;
    std::vector<int> sinais;
    auto acrescenta = [&](size_t inicio, size_t fim) {
        valores.push_back(operando(corpo, inicio, fim));
        bool temPeca = false;
        for (size_t i = inicio; i < fim; ++i)
            if (ehPeca(corpo[i])) temPeca = true;
        sinais.push_back(temPeca ? 0 : sinalAntesDaFuncao(literal(corpo, inicio, fim)));
    };
    size_t anterior = 0;
    for (const Operador& op : ops) {
        acrescenta(anterior, op.posicao);
        anterior = op.posicao + 1;
    }
    acrescenta(anterior, corpo.size());

    for (int nivel = 0; nivel <= 3; ++nivel) {
        size_t k = 0;
        while (k < ops.size()) {
            if (ops[k].nivel != nivel) {
                ++k;
                continue;
            }
            valores[k] = emite(detalhe::operacaoDoOperador(ops[k].c), valores[k], valores[k + 1],
                               sinais[k] < 0);
            sinais[k] = 0;
            valores.erase(valores.begin() + static_cast<std::ptrdiff_t>(k + 1));
            sinais.erase(sinais.begin() + static_cast<std::ptrdiff_t>(k + 1));
            ops.erase(ops.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    return valores[0];
}

void Tradutor::defineResultado(const std::vector<int>& valor) {
    if (valor.size() == 1 && ehPeca(valor[0])) {
        p_.registroResultado_ = static_cast<uint32_t>(valor[0] - kPeca);
        return;
    }
    try {
        p_.constante_ = textoParaNumero(literal(valor, 0, valor.size()));
    } catch (const FalhaAritmetica&) {
        recusa("um resultado grande demais para ser lido");
    }
    p_.resultadoConstante_ = true;
}

Tradutor::Programa Tradutor::traduz(std::string_view preparada, bool envoltorio) {
    try {
        if (!nomes_.seguros) recusa("um nome que se confunde com um número ou um operador");
        envoltorio_ = envoltorio;
        novoRegistro();  // register 0 stays unused: 0 marks "no register yet"
        std::vector<int> t = tokens(preparada);

        // The names become value pieces, as the substitution writes their values in.
        substitui(t);

        // 1. The groups. Unbalanced, the evaluator gives its input back, which reads as 0.
        std::vector<Grupo> grupos;
        if (!achaGrupos(t, grupos)) {
            p_.resultadoConstante_ = true;
            p_.constante_ = 0;
            p_.valida_ = true;
            return std::move(p_);
        }
        // 2. (Each group's tokens are taken whole from the text when its turn comes.)

        // 3. Every group from the last one opened to the first: inner groups come first.
        for (int g = static_cast<int>(grupos.size()) - 1; g >= 1; --g) {
            const std::vector<int> corpo = substituiGruposInternos(t, grupos, g);
            recusaValoresEncostados(corpo);
            std::vector<Operador> ops = listaOperadores(corpo);
            grupos[g].valor = ops.empty()
                                  ? valorSemOperadores(corpo)
                                  : std::vector<int>{kPeca + static_cast<int>(traduzOperadores(
                                                                 corpo, std::move(ops)))};
        }

        // 4. Group 1's value.
        defineResultado(grupos[1].valor);
        finaliza();
        p_.valida_ = true;
    } catch (const Falha& f) {
        Programa recusado;
        recusado.motivo_ = f.motivo;
        return recusado;
    }
    return std::move(p_);
}

ExpressaoCompilada ExpressaoCompilada::compila(std::string_view preparada, bool envoltorio,
                                               const NomesExecucao& nomes, int saida) {
    static std::atomic<uint64_t> series{0};
    ExpressaoCompilada p = Tradutor(nomes, saida).traduz(preparada, envoltorio);
    p.serie_ = ++series;
    return p;
}

bool ExpressaoCompilada::mesmaFormaQue(const ExpressaoCompilada& o) const {
    if (!valida_ || !o.valida_ || codigo_.size() != o.codigo_.size() || copias_ != o.copias_ ||
        verificados_ != o.verificados_ || marca_ != o.marca_ || usaIntervalo_ != o.usaIntervalo_ ||
        registroIntervalo_ != o.registroIntervalo_ ||
        resultadoConstante_ != o.resultadoConstante_ ||
        registroResultado_ != o.registroResultado_ || resultadoNoFim_ != o.resultadoNoFim_ ||
        registros_.size() != o.registros_.size() || lembrados_ != o.lembrados_)
        return false;
    for (size_t i = 0; i < codigo_.size(); ++i) {
        const Instrucao& a = codigo_[i];
        const Instrucao& b = o.codigo_[i];
        if (a.operacao != b.operacao || a.destino != b.destino || a.a != b.a || a.b != b.b ||
            a.lembrado != b.lembrado || a.aAnterior != b.aAnterior || a.bAnterior != b.bAnterior ||
            a.negativo != b.negativo)
            return false;
    }
    return true;
}

void ExpressaoCompilada::preparaContexto(ContextoCompilado& contexto) const {
    contexto.programa = serie_;
    contexto.registros = registros_;
    contexto.salvos.assign(copias_.size(), 0.0);
    contexto.lembrados.assign(lembrados_, detalhe::Lembrado{});
    contexto.codigo = codigo_;
    contexto.temIntervalo = false;
    contexto.intervalo = 0;
}

namespace {
// The rounding for processors without a fused multiply-add.
struct ArredondaSimples {
    static double arredonda(double v, int&) { return arredonda15(v); }
};
}  // namespace

bool avaliaSemFma(const ExpressaoCompilada& p, ContextoCompilado& contexto,
                  std::vector<double>& valores, float h, double& resultado, bool& estado,
                  MemoriaArredondamento* memoria) {
    return p.executa<ArredondaSimples>(contexto, valores, h, resultado, estado, memoria);
}

namespace detalhe {
bool (*const avaliaCompilada)(const ExpressaoCompilada&, ContextoCompilado&, std::vector<double>&,
                              float, double&, bool&, MemoriaArredondamento*) =
#if KIRU_COM_FMA
    processadorTemFma() ? avaliaComFma :
#endif
                        avaliaSemFma;
}  // namespace detalhe

unsigned avaliaFaixasUmaAUma(const ExpressaoCompilada& p, ContextoFaixas& contexto,
                             std::vector<double>* const valores[], float h, double resultado[],
                             bool estado[], MemoriaArredondamento* const memorias[]) {
    unsigned feitas = 0;
    for (int i = 0; i < kFaixas; ++i)
        if (p.avalia(contexto.faixa[i], *valores[i], h, resultado[i], estado[i], memorias[i]))
            feitas |= 1u << i;
    return feitas;
}

namespace detalhe {
bool processadorTemFaixas() {
#if KIRU_COM_FMA
    return processadorTemFma() && __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}
unsigned (*const avaliaFaixas)(const ExpressaoCompilada&, ContextoFaixas&,
                               std::vector<double>* const[], float, double[], bool[],
                               MemoriaArredondamento* const[]) =
#if KIRU_COM_FMA
    processadorTemFaixas() ? avaliaFaixasVetor :
#endif
                           avaliaFaixasUmaAUma;
}  // namespace detalhe

}  // namespace kiru
