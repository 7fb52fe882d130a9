#pragma once
// The loop of a compiled step, built twice as the evaluation loop is (compilado_execucao.h):
// for any processor and with a fused multiply-add. Engine-internal.
//
// Each operation jumps straight to the next one's code (one indirect jump per operation, each
// from its own place, so the processor learns the program's sequence), and the last result
// stays in a register for the operation after it.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/compilado_execucao.h"
#include "engine/numero.h"
#include "engine/passo_compilado.h"

namespace kiru {

template <class Arredonda>
int PassoCompilado::executaCom(double* const V, float h, MemoriaArredondamento& memoria, int de) {
    using detalhe::OrdemPasso;
    if (de < 0 || de >= static_cast<int>(blocos_.size())) return -1;
    double* const R = registros_.data();
    if (!temIntervalo_ || intervalo_ != h) {
        R[registroIntervalo_] = textoParaNumero(numeroParaTexto7(h));
        intervalo_ = h;
        temIntervalo_ = true;
    }
    detalhe::Lembrado* const lembrados = lembrados_.data();
    detalhe::GuiaPasso* const guias = guias_.data();
    // A step starts with the groups' code when it has one; a block handed back goes on
    // block by block.
    const bool agrupado = de == 0 && inicioSequencial_ > 0 && falhasAgrupado_ < kFalhasAgrupado;
    detalhe::InstrucaoPasso* in =
        codigo_.data() + (agrupado ? 0 : blocos_[static_cast<size_t>(de)].inicio);
    // Entered at a block, the last result is the variable the block's code reads it for.
    const int emAnterior = agrupado ? -1 : blocos_[static_cast<size_t>(de)].emAnterior;
    double anterior = emAnterior >= 0 ? V[emAnterior] : 0;
    double v = 0;

    // In the order of OrdemPasso.
    static void* const rotulos[] = {&&Carrega,
                                    &&CarregaAnterior,
                                    &&CarregaSoUltimo,
                                    &&CarregaAnteriorSoUltimo,
                                    &&Copia,
                                    &&Verifica,
                                    &&Negativo,
                                    &&Exponencial,
                                    &&Potencia,
                                    &&Funcao,
                                    &&Vezes,
                                    &&VezesRR,
                                    &&VezesAR,
                                    &&VezesRA,
                                    &&VezesRRSoUltimo,
                                    &&VezesARSoUltimo,
                                    &&VezesRASoUltimo,
                                    &&VezesRRLembrado,
                                    &&VezesARLembrado,
                                    &&VezesRALembrado,
                                    &&Divide,
                                    &&DivideRR,
                                    &&DivideAR,
                                    &&DivideRA,
                                    &&DivideRRSoUltimo,
                                    &&DivideARSoUltimo,
                                    &&DivideRASoUltimo,
                                    &&DivideRRLembrado,
                                    &&DivideARLembrado,
                                    &&DivideRALembrado,
                                    &&Mais,
                                    &&MaisRR,
                                    &&MaisAR,
                                    &&MaisRA,
                                    &&MaisRRSoUltimo,
                                    &&MaisARSoUltimo,
                                    &&MaisRASoUltimo,
                                    &&MaisRRLembrado,
                                    &&MaisARLembrado,
                                    &&MaisRALembrado,
                                    &&Menos,
                                    &&MenosRR,
                                    &&MenosAR,
                                    &&MenosRA,
                                    &&MenosRRSoUltimo,
                                    &&MenosARSoUltimo,
                                    &&MenosRASoUltimo,
                                    &&MenosRRLembrado,
                                    &&MenosARLembrado,
                                    &&MenosRALembrado,
                                    &&Guarda,
                                    &&Move,
                                    &&Marca,
                                    &&Algebrico,
                                    &&Meio,
                                    &&Soma,
                                    &&Kutta3,
                                    &&Fim4,
                                    &&Fim3,
                                    &&Sozinho,
                                    &&Fim,
                                    &&Grupo,
                                    &&ConfereNormal,
                                    &&AlgebricoConfere};
    static_assert(std::size(rotulos) == static_cast<size_t>(OrdemPasso::AlgebricoConfere) + 1);
    // Each instruction holds its handler's place: one load fewer for every jump.
    if (rotulosDe_ != rotulos) {
        for (detalhe::InstrucaoPasso& i : codigo_) {
            i.rotulo = rotulos[static_cast<int>(i.ordem)];
            i.guia = &guias[i.origem];
        }
        rotulosDe_ = rotulos;
    }
#define KIRU_PASSO_SEGUE() goto*(++in)->rotulo
#define KIRU_A (in->aAnterior ? anterior : R[in->a])
#define KIRU_B (in->bAnterior ? anterior : R[in->b])
// A result: kept in its register and as the last one.
#define KIRU_GUARDA()       \
    do {                    \
        R[in->d] = v;       \
        anterior = v;       \
        KIRU_PASSO_SEGUE(); \
    } while (0)
// A result only the next instruction reads, as the last one.
#define KIRU_ULTIMO()       \
    do {                    \
        anterior = v;       \
        KIRU_PASSO_SEGUE(); \
    } while (0)
// A rounded result; not finite, the block goes back.
#define KIRU_RESULTADO()                   \
    do {                                   \
        if (!std::isfinite(v)) goto falha; \
        KIRU_GUARDA();                     \
    } while (0)
// w rounded with the instruction's guess (finite, or the block goes back).
#define KIRU_ARREDONDADO(w)                                             \
    do {                                                                \
        if (!Arredonda::arredondaFinito((w), *in->guia, v)) goto falha; \
        KIRU_GUARDA();                                                  \
    } while (0)
// The kept result for the same operands' bits (x and y), else expr rounded and kept.
#define KIRU_COM_LEMBRADO(expr)                                                                \
    do {                                                                                       \
        detalhe::Lembrado& l = lembrados[in->lembrado - 1];                                    \
        if (l.tem && l.x == std::bit_cast<uint64_t>(x) && l.y == std::bit_cast<uint64_t>(y)) { \
            v = l.resultado;                                                                   \
            KIRU_GUARDA();                                                                     \
        }                                                                                      \
        const bool finito = Arredonda::arredondaFinito(expr, *in->guia, v);                    \
        l = {std::bit_cast<uint64_t>(x), std::bit_cast<uint64_t>(y), v, true};                 \
        if (!finito) goto falha;                                                               \
        KIRU_GUARDA();                                                                         \
    } while (0)
// x * y, x / y, x + y or x - y rounded, or the kept result for the same operands' bits.
#define KIRU_ARITMETICA(expr)                      \
    do {                                           \
        const double x = KIRU_A;                   \
        const double y = KIRU_B;                   \
        if (!in->lembrado) KIRU_ARREDONDADO(expr); \
        KIRU_COM_LEMBRADO(expr);                   \
    } while (0)
// The same without a kept result, each operand from where the step was built to read it;
// `guarda` the result's way (KIRU_GUARDA, or KIRU_ULTIMO when no one reads its register).
#define KIRU_OPERANDOS(rotulo, xa, yb, expr, teste, guarda)                \
    rotulo : {                                                             \
        const double x = xa;                                               \
        const double y = yb;                                               \
        teste;                                                             \
        if (!Arredonda::arredondaFinito((expr), *in->guia, v)) goto falha; \
        guarda();                                                          \
    }
// With a kept result: the one for the same operands' bits, else the operation's.
#define KIRU_LEMBRADO(rotulo, xa, yb, expr, teste) \
    rotulo : {                                     \
        const double x = xa;                       \
        const double y = yb;                       \
        teste;                                     \
        KIRU_COM_LEMBRADO(expr);                   \
    }
#define KIRU_OPERACAO(Nome, expr, teste)                                           \
    KIRU_OPERANDOS(Nome##RR, R[in->a], R[in->b], expr, teste, KIRU_GUARDA)         \
    KIRU_OPERANDOS(Nome##AR, anterior, R[in->b], expr, teste, KIRU_GUARDA)         \
    KIRU_OPERANDOS(Nome##RA, R[in->a], anterior, expr, teste, KIRU_GUARDA)         \
    KIRU_OPERANDOS(Nome##RRSoUltimo, R[in->a], R[in->b], expr, teste, KIRU_ULTIMO) \
    KIRU_OPERANDOS(Nome##ARSoUltimo, anterior, R[in->b], expr, teste, KIRU_ULTIMO) \
    KIRU_OPERANDOS(Nome##RASoUltimo, R[in->a], anterior, expr, teste, KIRU_ULTIMO) \
    KIRU_LEMBRADO(Nome##RRLembrado, R[in->a], R[in->b], expr, teste)               \
    KIRU_LEMBRADO(Nome##ARLembrado, anterior, R[in->b], expr, teste)               \
    KIRU_LEMBRADO(Nome##RALembrado, R[in->a], anterior, expr, teste)

    goto * in->rotulo;

// A variable's value as its 15-digit text reads back; the run's memory gives the rounding of
// a value read again unchanged (kept even when not finite, as the evaluation loop keeps it).
#define KIRU_CARREGA(valor, guarda)                                      \
    do {                                                                 \
        const double x = (valor);                                        \
        if (memoria.entrada[in->a] == x) {                               \
            v = memoria.saida[in->a];                                    \
            if (!std::isfinite(v)) goto falha;                           \
            guarda();                                                    \
        }                                                                \
        const bool finito = Arredonda::arredondaFinito(x, *in->guia, v); \
        memoria.entrada[in->a] = x;                                      \
        memoria.saida[in->a] = v;                                        \
        if (!finito) goto falha;                                         \
        guarda();                                                        \
    } while (0)
Carrega:
    KIRU_CARREGA(V[in->a], KIRU_GUARDA);
CarregaAnterior:
    KIRU_CARREGA(anterior, KIRU_GUARDA);
CarregaSoUltimo:
    KIRU_CARREGA(V[in->a], KIRU_ULTIMO);
CarregaAnteriorSoUltimo:
    KIRU_CARREGA(anterior, KIRU_ULTIMO);
Copia:
    V[in->d] = V[in->a];
    KIRU_PASSO_SEGUE();
Verifica:
    if (!std::isfinite(V[in->a])) goto falha;
    KIRU_PASSO_SEGUE();
Negativo:
    v = -KIRU_A;
    R[in->d] = v;
    anterior = v;
    KIRU_PASSO_SEGUE();
Exponencial:
    v = exponencial<Arredonda>(KIRU_B, in->palpite, &memoria);
    KIRU_RESULTADO();
Potencia:
    v = potencia<Arredonda>(KIRU_A, KIRU_B, in->palpite, &memoria);
    KIRU_RESULTADO();
Funcao:
    v = funcao<Arredonda>(in->funcao, KIRU_B, in->negativo,
                          in->lembrado ? &lembrados[in->lembrado - 1] : nullptr, in->palpite);
    KIRU_RESULTADO();
Vezes:
    KIRU_ARITMETICA(x * y);
    KIRU_OPERACAO(Vezes, x * y, (void)0)
Divide:
    // By zero the whole expression counts as 0: the block's own evaluation says so.
    if (KIRU_B == 0) goto falha;
    KIRU_ARITMETICA(x / y);
    KIRU_OPERACAO(Divide, x / y, if (y == 0) goto falha)
Mais:
    KIRU_ARITMETICA(x + y);
    KIRU_OPERACAO(Mais, x + y, (void)0)
Menos:
    KIRU_ARITMETICA(x - y);
    KIRU_OPERACAO(Menos, x - y, (void)0)
Guarda:
    R[in->d] = V[in->a];
    KIRU_PASSO_SEGUE();
Move:
    R[in->d] = KIRU_A;
    KIRU_PASSO_SEGUE();
Marca:
    *blocos_[in->bloco].estado = true;
    KIRU_PASSO_SEGUE();
Algebrico : {
    const double r = KIRU_A;
    V[in->d] = r;
    anterior = r;
    // An algebraic output read by the next blocks is already its 15-digit value.
    if (in->arredondado && (r == 0 || std::isnormal(r))) {
        memoria.entrada[in->d] = r;
        memoria.saida[in->d] = r == 0 ? 0.0 : r;
    }
    KIRU_PASSO_SEGUE();
}
// The stages' updates, the newest k read as the last result where it is one; the output's
// new value becomes the last result.
Meio : {
    const double k = KIRU_B;
    R[in->k] = k;
    if (in->marca) *blocos_[in->bloco].estado = true;
    anterior = in->marcado || *blocos_[in->bloco].estado ? R[in->a] + k / 2 : V[in->d];
    V[in->d] = anterior;
    KIRU_PASSO_SEGUE();
}
Soma : {
    const double k = KIRU_B;
    R[in->k] = k;
    anterior = in->marcado || *blocos_[in->bloco].estado ? R[in->a] + k : V[in->d];
    V[in->d] = anterior;
    KIRU_PASSO_SEGUE();
}
Kutta3 : {
    const double k2 = KIRU_B;
    R[in->k] = k2;
    anterior =
        in->marcado || *blocos_[in->bloco].estado ? R[in->a + 1] + 2 * k2 - R[in->a + 2] : V[in->d];
    V[in->d] = anterior;
    KIRU_PASSO_SEGUE();
}
Fim4 : {
    const double k4 = KIRU_B;
    anterior = R[in->a] + (R[in->a + 2] + 2 * (R[in->a + 3] + R[in->a + 4]) + k4) / 6;
    V[in->d] = anterior;
    KIRU_PASSO_SEGUE();
}
Fim3 : {
    const double k3 = KIRU_B;
    anterior = R[in->a] + (R[in->a + 2] + 4 * R[in->a + 3] + k3) / 6;
    V[in->d] = anterior;
    KIRU_PASSO_SEGUE();
}
Sozinho:
    return static_cast<int>(in->bloco);
Fim:
    return -1;
Grupo:
    for (size_t k = 0; k < grupo_.estados.size(); ++k) grupo_.salvos[k] = *grupo_.estados[k];
    KIRU_PASSO_SEGUE();

ConfereNormal : {
    // +0 or normal: a load gives it back as it is (-0 it gives as +0).
    const double r = R[in->a];
    if (!(std::bit_cast<uint64_t>(r) == 0 || std::isnormal(r))) goto falha;
    KIRU_PASSO_SEGUE();
}

AlgebricoConfere : {
    const double r = KIRU_A;
    if (!(std::bit_cast<uint64_t>(r) == 0 || std::isnormal(r))) goto falha;
    V[in->d] = r;
    anterior = r;
    memoria.entrada[in->d] = r;
    memoria.saida[in->d] = r;
    KIRU_PASSO_SEGUE();
}

falha : {
    const uint32_t pc = static_cast<uint32_t>(in - codigo_.data());
    if (pc < inicioSequencial_) {
        // What the group wrote back as at its start; the first block goes. A step that
        // faults again and again is taken block by block from then on.
        ++falhasAgrupado_;
        for (const auto& [variavel, registro] : grupo_.restauros) V[variavel] = R[registro];
        for (size_t k = 0; k < grupo_.estados.size(); ++k) *grupo_.estados[k] = grupo_.salvos[k];
        return 0;
    }
    // The block going: its output back as at its start.
    const auto b = std::upper_bound(blocos_.begin(), blocos_.end(), pc,
                                    [](uint32_t p, const Bloco& x) { return p < x.inicio; }) -
                   1;
    if (b->tipo != SaidaBloco::Tipo::Algebrico) V[b->saida] = R[b->y0];
    return static_cast<int>(b - blocos_.begin());
}
#undef KIRU_CARREGA
#undef KIRU_OPERACAO
#undef KIRU_OPERANDOS
#undef KIRU_LEMBRADO
#undef KIRU_ARITMETICA
#undef KIRU_COM_LEMBRADO
#undef KIRU_ARREDONDADO
#undef KIRU_RESULTADO
#undef KIRU_GUARDA
#undef KIRU_ULTIMO
#undef KIRU_B
#undef KIRU_A
#undef KIRU_PASSO_SEGUE
}

}  // namespace kiru
