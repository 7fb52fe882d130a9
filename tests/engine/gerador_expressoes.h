#pragma once
// Random expressions and values for holding the compiled evaluation to the text path: every
// operator, runs of signs, blanks, nested and empty groups, EXP and the functions in any case
// (arguments near their domains' edges, huge ones for SIN, COS and TAN, tiny ones for LN and
// LOG), names with blanks and apostrophes or named like a function, E-notation, tiny and huge
// values, divisions by zero, overflows, and now and
// then a text the translation must refuse (a group or a name against an operand, unbalanced
// parentheses). Shared by the test suite and the benchmark-style run.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/avaliador.h"
#include "engine/compilado.h"
#include "engine/numero.h"

namespace kiru::teste {

class GeradorExpressoes {
public:
    explicit GeradorExpressoes(uint64_t semente) : g_(semente) {}

    // A variable list: the independent variable first, then names in a random order, with the
    // primed names' bases present (or, now and then, missing).
    std::vector<std::string> nomes() {
        static const char* const kNomes[] = {"X",     "Y",  "VEL", "A B",     "TAXA",   "Y'",
                                             "TAXA'", "K2", "E",   "MY VAR'", "MY VAR", "Z Z",
                                             "X'",    "Q",  "LN",  "SINAL",   "XLN"};
        std::vector<std::string> n = {"T"};
        for (const char* nome : kNomes)
            if (sorteia(10) < 9) n.push_back(nome);
        std::shuffle(n.begin() + 1, n.end(), g_);
        return n;
    }

    double valor() {
        switch (sorteia(16)) {
            case 0:
                return 0;
            case 1:
                return static_cast<double>(static_cast<int>(sorteia(21)) - 10);
            case 2:
                return std::ldexp(aleatorio(), static_cast<int>(sorteia(60)) - 30) * sinal();
            case 3:
                return std::ldexp(aleatorio(), static_cast<int>(sorteia(2100)) - 1075) * sinal();
            case 4:
                return std::pow(10.0, static_cast<double>(sorteia(600)) - 300.0) * sinal();
            case 5:
                return std::numeric_limits<double>::max() *
                       (0.99999999999999 + 1e-14 * aleatorio()) * sinal();
            case 6:
                return std::numeric_limits<double>::denorm_min() *
                       static_cast<double>(sorteia(1000)) * sinal();
            case 7:
                return sorteia(4) == 0 ? std::numeric_limits<double>::infinity()
                                       : static_cast<double>(sorteia(1000)) / 8.0;
            case 8:
                return textoParaNumero(numeroParaTexto(aleatorio() * 100)) * sinal();
            default:
                return (aleatorio() * 20 - 10) *
                       std::pow(10.0, static_cast<double>(sorteia(9)) - 4);
        }
    }

    std::string expressao(const std::vector<std::string>& nomes) {
        nomes_ = &nomes;
        std::string e = soma(0);
        // Now and then a text that breaks the rules.
        switch (sorteia(40)) {
            case 0:
                e += ")";
                break;
            case 1:
                e = "(" + e;
                break;
            case 2:
                e = "2" + parenteses(e);
                break;
            case 3:
                e = parenteses(e) + nome();
                break;
            case 4:
                e = nome() + parenteses(e);
                break;
            case 5:
                e = "1E-" + nome() + "*" + e;
                break;
            case 6:
                e = parenteses(e) + parenteses(e);
                break;
            default:
                break;
        }
        return e;
    }

    float intervalo() {
        static const float kIntervalos[] = {0.1f, 0.01f, 1.0f, 0.25f, 1e-5f, -0.1f, 1e7f, 3e-7f};
        return sorteia(3) == 0 ? static_cast<float>(aleatorio() * 2 - 1) : kIntervalos[sorteia(8)];
    }

    uint64_t sorteia(uint64_t n) { return std::uniform_int_distribution<uint64_t>(0, n - 1)(g_); }

private:
    double aleatorio() { return std::uniform_real_distribution<double>(0, 1)(g_); }
    double sinal() { return sorteia(2) ? -1.0 : 1.0; }

    std::string brancos() {
        const uint64_t s = sorteia(12);
        return s == 0 ? " " : s == 1 ? "  " : s == 2 ? "\t" : "";
    }

    std::string parenteses(const std::string& e) { return "(" + e + ")"; }

    std::string nome() {
        const std::vector<std::string>& n = *nomes_;
        return n[sorteia(n.size())];
    }

    std::string literal() {
        static const char* const kLiterais[] = {"2",
                                                "3",
                                                ".5",
                                                "0",
                                                "1E-05",
                                                "1e-05",
                                                "3.14159",
                                                "1E+300",
                                                "1E300",
                                                "10",
                                                "100",
                                                "0.1",
                                                "7",
                                                "1.5E+3",
                                                "2.5",
                                                "1E-300",
                                                "0.000001",
                                                "1 000",
                                                "2X",
                                                "E5",
                                                "12345678901234567890",
                                                ".333333333333333",
                                                "1E+15",
                                                "999999999999999.9",
                                                "4.94065645841247E-324",
                                                "1E-320",
                                                "-0",
                                                "1.5707963267949",
                                                "3.14159265358979",
                                                "1E22",
                                                "-1E-300",
                                                "1.00000000000001"};
        // Rarely a literal too large to be read: the text path must keep such a block.
        if (sorteia(200) == 0) return sorteia(2) ? "1E999" : "1.79769313486232E+308";
        if (sorteia(4) == 0)
            return numeroParaTexto(std::ldexp(aleatorio(), static_cast<int>(sorteia(80)) - 40));
        return kLiterais[sorteia(std::size(kLiterais))];
    }

    std::string sinais() {
        std::string s;
        while (sorteia(5) == 0) {
            s += sorteia(3) ? "-" : "+";
            s += brancos();
        }
        return s;
    }

    std::string atomo(int profundidade) {
        const uint64_t tipo = sorteia(profundidade < 4 ? 10 : 6);
        std::string a;
        if (tipo < 3) {
            a = literal();
        } else if (tipo < 6) {
            a = nome();
        } else if (tipo < 8) {
            a = "(" + soma(profundidade + 1) + ")";
        } else if (tipo < 9) {
            if (sorteia(3) == 0) {
                static const char* const kExp[] = {"EXP", "exp", "Exp"};
                a = std::string(kExp[sorteia(3)]) + "(" + soma(profundidade + 1) + ")";
            } else {
                static const char* const kFuncoes[] = {"SIN",  "COS",  "TAN", "ATAN", "LN",
                                                       "LOG",  "SQRT", "ABS", "sin",  "Ln",
                                                       "sqrt", "Atan", "log", "cos"};
                const std::string f = kFuncoes[sorteia(std::size(kFuncoes))];
                std::string argumento = soma(profundidade + 1);
                // Half of the arguments of LN, LOG and SQRT kept in their domain (mostly), so
                // that not nearly every case is a fault.
                if ((f[0] == 'L' || f[0] == 'l' || f[0] == 'S' || f[0] == 's') && f != "SIN" &&
                    f != "sin" && sorteia(2) == 0)
                    argumento = "ABS(" + argumento + ")";
                a = f + brancos() + "(" + argumento + ")";
            }
        } else {
            a = sorteia(2) ? "()" : "(" + sinais() + nome() + ")";
        }
        return brancos() + sinais() + a + brancos();
    }

    std::string soma(int profundidade) {
        static const char kOperadores[] = {'+', '-', '*', '/', '^', '*', '+', '-'};
        std::string e = atomo(profundidade);
        const uint64_t n = sorteia(profundidade == 0 ? 6 : 4);
        for (uint64_t i = 0; i < n; ++i) {
            e += kOperadores[sorteia(sizeof kOperadores)];
            e += atomo(profundidade);
        }
        if (sorteia(50) == 0) e = "*" + e;
        return e;
    }

    std::mt19937_64 g_;
    const std::vector<std::string>* nomes_ = nullptr;
};

// One case run both ways. The text path is the run's literal substitution over every
// variable and the evaluator; the compiled one falls back to it on a possible fault, as the
// run does. The same program is then evaluated once more with the block's output set to
// `outroValor`, as a stage of a differential block moves it, so what the program keeps from
// one evaluation to the next is held to the text path too.
struct Comparacao {
    bool traduzido = false;
    bool falhaCompilada = false;  // the compiled evaluation asked for the text path
    bool falhaTexto = false;      // the text path raised a fault
    bool igual = false;
    std::string descricao;
};

inline Comparacao compara(const std::string& expressao, const NomesExecucao& nomes,
                          const std::vector<double>& valoresIniciais, int saida, bool envoltorio,
                          float h, MemoriaArredondamento* memoria, double outroValor) {
    Comparacao c;
    const std::string preparada = preparaExpressao(expressao);
    const std::string texto =
        envoltorio ? "(" + numeroParaTexto7(h) + "*" + preparada + ")" : preparada;
    std::vector<int> todos(nomes.nomes.size());
    for (size_t k = 0; k < todos.size(); ++k) todos[k] = static_cast<int>(k);

    struct Saida {
        double r = 0;
        std::string falha;
        std::vector<double> valores;
        bool estado = false;
    };
    auto pelaTexto = [&](const std::vector<int>& candidatos, std::vector<double> v) {
        Saida s;
        try {
            s.r = textoParaNumero(
                calculaExpressao(substituiVariaveis(texto, nomes, candidatos, v, saida, s.estado)));
        } catch (const FalhaAritmetica& f) {
            s.falha = f.what();
        }
        s.valores = std::move(v);
        return s;
    };
    const ExpressaoCompilada p = ExpressaoCompilada::compila(preparada, envoltorio, nomes, saida);
    c.traduzido = p.valida();
    ContextoCompilado contexto;
    for (int vez = 0; vez < 2; ++vez) {
        std::vector<double> valores = valoresIniciais;
        if (vez == 1) valores[saida] = outroValor;
        const Saida ref = pelaTexto(todos, valores);
        c.falhaTexto = c.falhaTexto || !ref.falha.empty();

        auto iguais = [](const Saida& a, const Saida& b) {
            if (a.falha != b.falha || a.estado != b.estado) return false;
            if (a.falha.empty() && std::bit_cast<uint64_t>(a.r) != std::bit_cast<uint64_t>(b.r))
                return false;
            if (a.valores.size() != b.valores.size()) return false;
            for (size_t i = 0; i < a.valores.size(); ++i)
                if (std::bit_cast<uint64_t>(a.valores[i]) !=
                        std::bit_cast<uint64_t>(b.valores[i]) &&
                    !(std::isnan(a.valores[i]) && std::isnan(b.valores[i])))
                    return false;
            return true;
        };

        // The text path with the occurrence tests made once per run.
        const Saida podada = pelaTexto(candidatosDoTexto(preparada, nomes), valores);
        if (!iguais(ref, podada)) {
            c.descricao = "candidatos: " + texto;
            return c;
        }

        Saida comp;
        if (p.valida()) {
            comp.valores = valores;
            if (!p.avalia(contexto, comp.valores, h, comp.r, comp.estado, memoria)) {
                c.falhaCompilada = c.falhaCompilada || vez == 0;
                if (comp.valores != valores) {
                    c.descricao = "valores alterados antes do texto: " + texto;
                    return c;
                }
                comp = pelaTexto(todos, comp.valores);
            }
        } else {
            comp = pelaTexto(todos, valores);
        }
        c.igual = iguais(ref, comp);
        if (!c.igual) {
            c.descricao = texto + (vez ? " (outra vez)" : "") + " -> texto " +
                          (ref.falha.empty() ? numeroParaTexto(ref.r) : ref.falha) +
                          ", compilado " +
                          (comp.falha.empty() ? numeroParaTexto(comp.r) : comp.falha);
            return c;
        }
    }
    return c;
}

}  // namespace kiru::teste
