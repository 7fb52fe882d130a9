// The evaluation of kFaixas runs of one program at once, one per lane of two AVX2 vectors of
// four doubles, for processors that have it and a fused multiply-add. Every lane takes the
// steps of the one evaluation built with a fused multiply-add (compilado_execucao.h,
// arredonda_fma.h) in the same order, so each gives the bits one evaluation gives; what the
// vector cannot settle (an exact tie, a decade off its guess, a power, a function) each lane
// does alone with the very same scalar code.
#include "engine/numero_rapido.h"

#if KIRU_COM_FMA

// Everything the loop uses from the standard library is declared before the target changes,
// so no copy of it built for this target can stand in for the ordinary one.
#include <immintrin.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/compilado.h"
#include "engine/numero.h"
#include "engine/operacao.h"
#include "engine/passo_faixas.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma,sse4.1"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma,sse4.1")
#endif

#include "engine/arredonda_fma.h"

namespace kiru {

namespace {

using detalhe::Escala;
using detalhe::kEscalas;
using detalhe::kMenorPalpite;

// kFaixas lanes as two AVX2 vectors of four: every operation is two instructions side by side,
// two chains of work the processor overlaps (one alone waits on each result's rounding).
constexpr int kPorVetor = 4;
static_assert(kFaixas == 2 * kPorVetor);
struct Vetor {
    __m256d a, b;  // lanes 0 to 3, 4 to 7
};
Vetor carrega(const double* p) {
    return {_mm256_loadu_pd(p), _mm256_loadu_pd(p + kPorVetor)};
}
void guarda(double* p, Vetor v) {
    _mm256_storeu_pd(p, v.a);
    _mm256_storeu_pd(p + kPorVetor, v.b);
}
Vetor todos(double x) {
    const __m256d c = _mm256_set1_pd(x);
    return {c, c};
}
Vetor zeros() {
    return {_mm256_setzero_pd(), _mm256_setzero_pd()};
}
#define KIRU_VETOR_2(nome, intrinseca)                       \
    Vetor nome(Vetor x, Vetor y) {                           \
        return {intrinseca(x.a, y.a), intrinseca(x.b, y.b)}; \
    }
#define KIRU_VETOR_3(nome, intrinseca)                                 \
    Vetor nome(Vetor x, Vetor y, Vetor z) {                            \
        return {intrinseca(x.a, y.a, z.a), intrinseca(x.b, y.b, z.b)}; \
    }
KIRU_VETOR_2(mul, _mm256_mul_pd)
KIRU_VETOR_2(soma, _mm256_add_pd)
KIRU_VETOR_2(sub, _mm256_sub_pd)
KIRU_VETOR_2(divide, _mm256_div_pd)
KIRU_VETOR_2(ambas, _mm256_and_pd)  // of two masks
KIRU_VETOR_2(eNao, _mm256_andnot_pd)
KIRU_VETOR_2(ouExclusivo, _mm256_xor_pd)
KIRU_VETOR_3(fmadd, _mm256_fmadd_pd)
KIRU_VETOR_3(fmsub, _mm256_fmsub_pd)
KIRU_VETOR_3(escolhe, _mm256_blendv_pd)  // y where z's sign is set, else x
#undef KIRU_VETOR_3
#undef KIRU_VETOR_2
template <int kComo>
Vetor compara(Vetor x, Vetor y) {
    return {_mm256_cmp_pd(x.a, y.a, kComo), _mm256_cmp_pd(x.b, y.b, kComo)};
}

// Lane masks: bit i for lane i.
constexpr unsigned kTodas = (1u << kFaixas) - 1;
unsigned mascara(Vetor m) {
    return static_cast<unsigned>(_mm256_movemask_pd(m.a)) |
           static_cast<unsigned>(_mm256_movemask_pd(m.b)) << kPorVetor;
}
Vetor valorAbsoluto(Vetor v) {
    return eNao(todos(-0.0), v);
}
// The four lanes of `bits` as a mask for escolhe, which reads only each lane's sign: bit i
// shifted to the top of lane i. (Functions, not lambdas: those are not built for the target
// the pragma sets.)
__m256d mascaraDeQuatro(unsigned b) {
    return _mm256_castsi256_pd(_mm256_sllv_epi64(_mm256_set1_epi64x(static_cast<int64_t>(b)),
                                                 _mm256_setr_epi64x(63, 62, 61, 60)));
}
// The lanes of `bits` as a mask for escolhe.
Vetor mascaraDe(unsigned bits) {
    return {mascaraDeQuatro(bits), mascaraDeQuatro(bits >> kPorVetor)};
}
// The lanes whose flag is set, as a mask for escolhe.
Vetor mascaraDe(const std::array<bool*, kFaixas>& e) {
    unsigned bits = 0;
    for (int i = 0; i < kFaixas; ++i)
        bits |= static_cast<unsigned>(*e[static_cast<size_t>(i)]) << i;
    return mascaraDe(bits);
}
double faixa(Vetor v, int i) {
    alignas(32) double d[kFaixas];
    guarda(d, v);
    return d[i];
}
// Whether every lane holds the bits of b's.
bool mesmos(Vetor x, const double* b) {
    const Vetor y = carrega(b);
    const __m256i igual =
        _mm256_and_si256(_mm256_cmpeq_epi64(_mm256_castpd_si256(x.a), _mm256_castpd_si256(y.a)),
                         _mm256_cmpeq_epi64(_mm256_castpd_si256(x.b), _mm256_castpd_si256(y.b)));
    return _mm256_movemask_epi8(igual) == -1;
}
// The lanes not finite: the exponent all ones.
unsigned naoFinitosDeQuatro(__m256d v) {
    const __m256i um = _mm256_set1_epi64x(0x7ff0000000000000);
    return static_cast<unsigned>(_mm256_movemask_pd(
        _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_and_si256(_mm256_castpd_si256(v), um), um))));
}
unsigned naoFinitos(Vetor x) {
    return naoFinitosDeQuatro(x.a) | naoFinitosDeQuatro(x.b) << kPorVetor;
}

// Every lane's scale from its guess (a guess out of the table gives the lane the first scale,
// and the exact path), written as whole vectors: the vectors read back at once come from the
// stores (written lane by lane, they would wait for them to reach memory).
// `palpites` the guesses, given apart from the guide's (just written there) so that they are
// read from where they were made, not back from memory.
void poeEscalas(detalhe::GuiaFaixas& g, const int (&palpites)[kFaixas]) {
    const Escala* e[kFaixas];
    unsigned confere = 0, fora = 0;
    bool exatas = true;
    for (int i = 0; i < kFaixas; ++i) {
        const unsigned k = static_cast<unsigned>(palpites[i] - kMenorPalpite);
        const bool dentro = k < kEscalas.size();
        e[i] = &kEscalas[dentro ? k : 0];
        confere |= static_cast<unsigned>(e[i]->confere) << i;
        fora |= static_cast<unsigned>(!dentro) << i;
        exatas = exatas && !e[i]->inexata;
    }
    auto poe = [&](double(&destino)[kFaixas], double Escala::*campo) {
        guarda(destino, {_mm256_setr_pd(e[0]->*campo, e[1]->*campo, e[2]->*campo, e[3]->*campo),
                         _mm256_setr_pd(e[4]->*campo, e[5]->*campo, e[6]->*campo, e[7]->*campo)});
    };
    poe(g.potencia, &Escala::potencia);
    poe(g.potenciaResto, &Escala::potenciaResto);
    poe(g.inversa, &Escala::inversa);
    poe(g.inversaResto, &Escala::inversaResto);
    g.confere = confere;
    g.fora = fora;
    g.exatas = exatas;
}
void poeEscalas(detalhe::GuiaFaixas& g) {
    poeEscalas(g, g.palpite);
}
// The lanes in `movidas` moved to the same guess p, in the table: each scale's vector taken
// with p's own where they are, no lane's scale looked up apart (most moves: the lanes' values
// are alike and pass a power of ten together). The guesses are written as before.
void moveEscalas(detalhe::GuiaFaixas& g, unsigned movidas, int p) {
    const Escala& e = kEscalas[static_cast<size_t>(p - kMenorPalpite)];
    const Vetor m = mascaraDe(movidas);
    auto poe = [&](double(&destino)[kFaixas], double valor) {
        guarda(destino, escolhe(carrega(destino), todos(valor), m));
    };
    poe(g.potencia, e.potencia);
    poe(g.potenciaResto, e.potenciaResto);
    poe(g.inversa, e.inversa);
    poe(g.inversaResto, e.inversaResto);
    g.confere = (g.confere & ~movidas) | (e.confere ? movidas : 0u);
    g.fora &= ~movidas;
    g.exatas = mascara(compara<_CMP_NEQ_UQ>(carrega(g.potenciaResto), zeros())) == 0;
}

// tentaComFma in every lane with its own guess: the lanes settled (`feitas`), and what a
// lane left needs to go on (|t|). n is the nearest whole number to the exact product in every
// lane, as there; a lane whose inexact power's small part leaves its rest not below 1/2 goes
// on to acertaComFma, as a moved n or a rest near a half would in one evaluation, and is
// settled there as one evaluation settles it.
[[gnu::always_inline]] inline Vetor primeiraTentativa(Vetor v, const detalhe::GuiaFaixas& g,
                                                      Vetor& a, unsigned& feitas) {
    const Vetor potencia = carrega(g.potencia);
    const Vetor inversa = carrega(g.inversa);
    const Vetor inversaResto = carrega(g.inversaResto);
    const unsigned confere = g.confere;
    const Vetor t = mul(v, potencia);
    const Vetor n = sub(fmadd(v, potencia, todos(detalhe::kUnidade)), todos(detalhe::kUnidade));
    const Vetor c = mul(t, inversaResto);  // t, not n, as tentaComFma
    const Vetor q = fmadd(n, inversa, c);
    a = valorAbsoluto(t);
    Vetor certo =
        ambas(compara<_CMP_GE_OQ>(a, todos(1e14)), compara<_CMP_LT_OQ>(a, todos(1e15 - 1)));
    // An inexact power's small part may move the product past a half: with it, the rest
    // says whether n is still the nearest. Most of the time every lane's power is exact: the
    // test, one for the whole vector, comes right nearly every time.
    if (!g.exatas) [[unlikely]] {
        const Vetor e = soma(fmsub(v, potencia, t), mul(v, carrega(g.potenciaResto)));
        certo =
            ambas(certo, compara<_CMP_LT_OQ>(valorAbsoluto(soma(sub(t, n), e)), todos(0.5 - 1e-9)));
    }
    feitas = mascara(certo) & ~g.fora;
    if (feitas & confere) {
        const Vetor margem = mul(valorAbsoluto(q), todos(0x1p-98));
        const Vetor acima = fmadd(n, inversa, soma(c, margem));
        const Vetor abaixo = fmadd(n, inversa, sub(c, margem));
        feitas &= ~confere | mascara(compara<_CMP_EQ_OQ>(acima, abaixo));
    }
    return q;
}

// The lanes `sos` each alone, with the scalar code: out of line, the rare way. Each vector's
// halves apart, by value: passed in registers, where a reference would have the caller store
// them at every rounding for the rare call.
[[gnu::noinline]] Vetor sozinhas(__m256d va, __m256d vb, __m256d qa, __m256d qb,
                                 detalhe::GuiaFaixas& g, unsigned sos, unsigned* naoFinitas) {
    alignas(32) double d[kFaixas], w[kFaixas];
    guarda(d, {qa, qb});
    guarda(w, {va, vb});
    bool moveu = false;
    for (int i = 0; i < kFaixas; ++i)
        if (sos & (1u << i)) {
            const int antes = g.palpite[i];
            d[i] = detalhe::acertaComFma(w[i], g.palpite[i]);
            moveu = moveu || g.palpite[i] != antes;
            if (naoFinitas && !std::isfinite(d[i])) *naoFinitas |= 1u << i;
        }
    if (moveu) poeEscalas(g);
    return carrega(d);
}

// What the vector's first try left (`sos`): a lane a decade off tries the next decade in the
// vector, the rest each lane alone. In line, behind the first try's branch: the next
// operation waits for its value, and a call and a return through memory would add to it.
[[gnu::always_inline]] inline Vetor acertaFaixas(Vetor v, Vetor q, Vetor a, detalhe::GuiaFaixas& g,
                                                 unsigned sos, unsigned* naoFinitas) {
    // A lane a decade off its guess (a value grown or shrunk past a power of ten) tries
    // the next decade in the vector, as acertaComFma's first tries do.
    const Vetor decadaAcima =
        ambas(compara<_CMP_GE_OQ>(a, todos(1e13)), compara<_CMP_LT_OQ>(a, todos(1e14)));
    const Vetor decadaAbaixo =
        ambas(compara<_CMP_GE_OQ>(a, todos(1e15)), compara<_CMP_LT_OQ>(a, todos(1e16)));
    const unsigned mais = mascara(decadaAcima) & sos & ~g.fora;
    const unsigned menos = mascara(decadaAbaixo) & sos & ~g.fora;
    if (mais | menos) {
        // Every lane's guess written, moved or not: stores of a part of them would be
        // masked ones, which the loads after them wait out.
        int palpites[kFaixas];
        const unsigned movidas = mais | menos;
        for (int i = 0; i < kFaixas; ++i) {
            palpites[i] = g.palpite[i] + static_cast<int>((mais >> i) & 1u) -
                          static_cast<int>((menos >> i) & 1u);
            g.palpite[i] = palpites[i];
        }
        // Whether every lane that moved took the first one's guess (each lane's test apart,
        // not one after another).
        const int destino = palpites[std::countr_zero(movidas)];
        bool iguais = true;
        for (int i = 0; i < kFaixas; ++i)
            iguais &= !((movidas >> i) & 1u) | (palpites[i] == destino);
        if (iguais && destino >= kMenorPalpite && destino <= detalhe::kMaiorPalpite)
            moveEscalas(g, movidas, destino);
        else
            poeEscalas(g, palpites);
        Vetor a2;
        unsigned feitas2;
        const Vetor q2 = primeiraTentativa(v, g, a2, feitas2);
        feitas2 &= mais | menos;
        q = escolhe(q, q2, mascaraDe(feitas2));
        sos &= ~feitas2;
    }
    if (sos) [[unlikely]]
        q = sozinhas(v.a, v.b, q.a, q.b, g, sos, naoFinitas);
    return q;
}

// arredonda15ComFma in every lane still running (`vivas`), each lane with its own guess.
// The vector takes tentaComFma's operations one for one; a lane it leaves goes to
// acertaComFma, as one evaluation's does.
// A lane the vector settles is finite; `naoFinitas`, when given, gets the lanes left to the
// scalar code whose result is not.
[[gnu::always_inline]] inline Vetor arredonda(Vetor v, detalhe::GuiaFaixas& g, unsigned vivas,
                                              unsigned* naoFinitas = nullptr) {
    Vetor a;
    unsigned feitas;
    const Vetor q = primeiraTentativa(v, g, a, feitas);
    const unsigned sos = vivas & ~feitas;
    if (sos) [[unlikely]]
        return acertaFaixas(v, q, a, g, sos, naoFinitas);
    return q;
}

// What a lane does alone, as one evaluation does it: the exponential, a power and the
// functions, each rounded.
[[gnu::noinline]] Vetor porFaixaMeias(detalhe::Operacao op, __m256d xa, __m256d xb, __m256d ya,
                                      __m256d yb, bool negativo, detalhe::GuiaFaixas& g,
                                      unsigned vivas) {
    const Vetor x{xa, xb}, y{ya, yb};
    alignas(32) double dx[kFaixas], dy[kFaixas], r[kFaixas];
    guarda(dx, x);
    guarda(dy, y);
    for (int i = 0; i < kFaixas; ++i) {
        r[i] = 0;
        if (!(vivas & (1u << i))) continue;
        bool porZero = false;
        const double a = op == detalhe::Operacao::Exponencial ? 0.0
                         : detalhe::ehFuncao(op)              ? (negativo ? -1.0 : 1.0)
                                                              : dx[i];
        r[i] = detalhe::arredonda15ComFma(detalhe::aplicaOperacao(op, a, dy[i], porZero),
                                          g.palpite[i]);
    }
    return carrega(r);
}
Vetor porFaixa(detalhe::Operacao op, Vetor x, Vetor y, bool negativo, detalhe::GuiaFaixas& g,
               unsigned vivas) {
    return porFaixaMeias(op, x.a, x.b, y.a, y.b, negativo, g, vivas);
}

}  // namespace

// The steps of ExpressaoCompilada::executa in every lane. A lane whose value is not finite
// stops there, its copies undone, as one evaluation returns; the others go on. Nothing kept
// between evaluations (the run's memory, the stages' kept results) is read or written: what
// it keeps only saves work.
unsigned avaliaFaixasVetor(const ExpressaoCompilada& p, ContextoFaixas& contexto,
                           std::vector<double>* const valores[], float h, double resultado[],
                           bool estado[], MemoriaArredondamento* const[]) {
    using Operacao = detalhe::Operacao;
    const size_t tamanho = p.codigo_.size();
    if (contexto.programa != p.serie_) {
        contexto.programa = p.serie_;
        contexto.registros.resize(p.registros_.size() * kFaixas);
        for (size_t k = 0; k < p.registros_.size(); ++k)
            for (int i = 0; i < kFaixas; ++i) contexto.registros[k * kFaixas + i] = p.registros_[k];
        detalhe::GuiaFaixas guia{};
        poeEscalas(guia);
        contexto.guias.assign(tamanho, guia);
        contexto.salvos.assign(p.copias_.size() * kFaixas, 0.0);
        contexto.guardados.assign(tamanho * 3 * kFaixas, 0.0);
        contexto.temGuardado.assign(tamanho, 0);
        contexto.temIntervalo = false;
    }

    double* const salvos = contexto.salvos.data();
    for (size_t c = 0; c < p.copias_.size(); ++c) {
        for (int i = 0; i < kFaixas; ++i) {
            std::vector<double>& v = *valores[i];
            salvos[c * kFaixas + i] = v[p.copias_[c].first];
            v[p.copias_[c].first] = v[p.copias_[c].second];
        }
    }
    auto desfaz = [&](int i) {
        std::vector<double>& v = *valores[i];
        for (size_t c = p.copias_.size(); c-- > 0;) v[p.copias_[c].first] = salvos[c * kFaixas + i];
    };
    unsigned vivas = kTodas;
    for (int k : p.verificados_)
        for (int i = 0; i < kFaixas; ++i)
            if (!std::isfinite((*valores[i])[k])) vivas &= ~(1u << i);

    double* const r = contexto.registros.data();
    if (p.usaIntervalo_ && (!contexto.temIntervalo || contexto.intervalo != h)) {
        const double valor = textoParaNumero(numeroParaTexto7(h));
        for (int i = 0; i < kFaixas; ++i) r[p.registroIntervalo_ * kFaixas + i] = valor;
        contexto.intervalo = h;
        contexto.temIntervalo = true;
    }

    unsigned erro = 0;
    Vetor anterior = zeros();
    const double* dados[kFaixas];
    for (int i = 0; i < kFaixas; ++i) dados[i] = valores[i]->data();
    detalhe::GuiaFaixas* guia = contexto.guias.data();
    double* guardado = contexto.guardados.data();
    char* const temGuardado = contexto.temGuardado.data();
    // A result kept with its operands' bits, every lane alike: given again for the same bits.
    // Kept only when every lane ran (a lane that stopped may hold no rounded value).
    for (size_t j = 0; j < tamanho && vivas; ++j, ++guia, guardado += 3 * kFaixas) {
        const detalhe::Instrucao& in = p.codigo_[j];
        auto operandoA = [&] { return in.aAnterior ? anterior : carrega(r + in.a * kFaixas); };
        auto operandoB = [&] { return in.bAnterior ? anterior : carrega(r + in.b * kFaixas); };
        Vetor v;
        switch (in.operacao) {
            case Operacao::Carrega: {
                alignas(32) double x0[kFaixas];
                for (int i = 0; i < kFaixas; ++i) x0[i] = dados[i][in.a];
                const Vetor x = carrega(x0);
                if (temGuardado[j] && mesmos(x, guardado)) {
                    v = carrega(guardado + 2 * kFaixas);
                    break;
                }
                v = arredonda(x, *guia, vivas);
                if (vivas == kTodas) {
                    guarda(guardado, x);
                    guarda(guardado + 2 * kFaixas, v);
                    temGuardado[j] = 1;
                }
                break;
            }
            case Operacao::Negativo:
                v = ouExclusivo(operandoA(), todos(-0.0));
                break;
            case Operacao::Vezes:
            case Operacao::Mais:
            case Operacao::Menos: {
                const Vetor x = operandoA();
                const Vetor y = operandoB();
                if (temGuardado[j] && mesmos(x, guardado) && mesmos(y, guardado + kFaixas)) {
                    v = carrega(guardado + 2 * kFaixas);
                    break;
                }
                v = arredonda(in.operacao == Operacao::Vezes  ? mul(x, y)
                              : in.operacao == Operacao::Mais ? soma(x, y)
                                                              : sub(x, y),
                              *guia, vivas);
                if (in.lembrado && vivas == kTodas) {
                    guarda(guardado, x);
                    guarda(guardado + kFaixas, y);
                    guarda(guardado + 2 * kFaixas, v);
                    temGuardado[j] = 1;
                }
                break;
            }
            case Operacao::Divide: {
                // A division by zero gives 0 and marks the lane: its result is 0.
                const Vetor y = operandoB();
                const Vetor zero = compara<_CMP_EQ_OQ>(y, zeros());
                erro |= mascara(zero);
                v = arredonda(escolhe(divide(operandoA(), y), zeros(), zero), *guia, vivas);
                break;
            }
            default:
                v = porFaixa(in.operacao, detalhe::ehPrefixo(in.operacao) ? zeros() : operandoA(),
                             operandoB(), in.negativo, *guia, vivas);
                break;
        }
        vivas &= ~(naoFinitos(v) & vivas);
        guarda(r + in.destino * kFaixas, v);
        anterior = v;
    }

    for (int i = 0; i < kFaixas; ++i) {
        if (!(vivas & (1u << i))) {
            desfaz(i);
            continue;
        }
        const bool porZero = erro & (1u << i);
        if (p.resultadoNoFim_ && !porZero)
            resultado[i] = faixa(anterior, i);
        else
            resultado[i] = porZero                 ? 0.0
                           : p.resultadoConstante_ ? p.constante_
                                                   : r[p.registroResultado_ * kFaixas + i];
        if (p.marca_) estado[i] = true;
    }
    return vivas;
}

// PassoCompilado's loop (passo_compilado_execucao.h) with kFaixas runs in the lanes: each
// instruction takes the lanes' values side by side, and every lane gets the bits the step of
// its run alone gives. A lane whose value is not finite, or that divides by zero, is marked
// and handed back at its block's end; the other lanes go on. Nothing is read from the runs'
// memories: what the loop keeps (a load's or a kept operation's last operands and result,
// kept when every lane ran) only saves work.
int executaPassoFaixas(PassoFaixas& p, double* const V, float h, int de, unsigned vivas,
                       unsigned& devolvidas) {
    using detalhe::InstrucaoPasso;
    using detalhe::OrdemPasso;
    using Operacao = detalhe::Operacao;
    devolvidas = 0;
    if (de < 0 || de >= static_cast<int>(p.blocos_.size())) return -1;
    const size_t tamanho = p.codigo_.size();
    if (p.temGuardado_.size() != tamanho) {
        // One guide per program operation: the stages' copies of an operation learn a new
        // decade once.
        detalhe::GuiaFaixas inicial{};
        poeEscalas(inicial);
        p.guias_.assign(p.origens_ + 1, inicial);
        for (const detalhe::InstrucaoPasso& in : p.codigo_) {
            detalhe::GuiaFaixas& g = p.guias_[in.origem];
            for (int i = 0; i < kFaixas; ++i) g.palpite[i] = in.palpite;
            poeEscalas(g);
        }
        p.guardados_.assign(tamanho * 3 * kFaixas, 0.0);
        p.temGuardado_.assign(tamanho, 0);
    }
    double* const R = p.registros_.data();
    if (!p.temIntervalo_ || p.intervalo_ != h) {
        const double valor = textoParaNumero(numeroParaTexto7(h));
        for (int i = 0; i < kFaixas; ++i) R[p.registroIntervalo_ * kFaixas + i] = valor;
        p.intervalo_ = h;
        p.temIntervalo_ = true;
    }
    InstrucaoPasso* const codigo = p.codigo_.data();
    InstrucaoPasso* in = codigo + p.blocos_[static_cast<size_t>(de)].inicio;
    detalhe::GuiaFaixas* const guias = p.guias_.data();
    double* const guardados = p.guardados_.data();
    char* const temGuardado = p.temGuardado_.data();
    auto reg = [&](uint32_t k) { return R + static_cast<size_t>(k) * kFaixas; };
    auto var = [&](uint32_t k) { return V + static_cast<size_t>(k) * kFaixas; };
    // Lanes whose state variable is marked for the instruction's block, as a vector mask
    // (all of them for an update of a block its program marks).
    auto marcadas = [&](const detalhe::InstrucaoPasso& o) {
        return o.marcado ? mascaraDe(kTodas) : mascaraDe(p.estados_[o.bloco]);
    };

    unsigned falhas = 0;  // lanes of the block going that met a fault
    const int emAnterior = p.blocos_[static_cast<size_t>(de)].emAnterior;
    Vetor anterior = emAnterior >= 0 ? carrega(var(static_cast<uint32_t>(emAnterior))) : zeros();
    Vetor v;

    // In the order of OrdemPasso. An operation of two operands with a kept result, or with
    // both operands the last result, comes to its family's first handler, which reads the
    // operands' places from the instruction.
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
                                    &&Vezes,
                                    &&Vezes,
                                    &&Vezes,
                                    &&Divide,
                                    &&DivideRR,
                                    &&DivideAR,
                                    &&DivideRA,
                                    &&DivideRRSoUltimo,
                                    &&DivideARSoUltimo,
                                    &&DivideRASoUltimo,
                                    &&Divide,
                                    &&Divide,
                                    &&Divide,
                                    &&Mais,
                                    &&MaisRR,
                                    &&MaisAR,
                                    &&MaisRA,
                                    &&MaisRRSoUltimo,
                                    &&MaisARSoUltimo,
                                    &&MaisRASoUltimo,
                                    &&Mais,
                                    &&Mais,
                                    &&Mais,
                                    &&Menos,
                                    &&MenosRR,
                                    &&MenosAR,
                                    &&MenosRA,
                                    &&MenosRRSoUltimo,
                                    &&MenosARSoUltimo,
                                    &&MenosRASoUltimo,
                                    &&Menos,
                                    &&Menos,
                                    &&Menos,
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
                                    &&Fim,  // Grupo: the lanes take the block-by-block code only
                                    &&Fim,  // ConfereNormal: the same
                                    &&Fim,  // AlgebricoConfere: the same
                                    &&FimBloco};
    static_assert(std::size(rotulos) == static_cast<size_t>(OrdemPasso::FimBloco) + 1);
    // Each instruction holds its handler's place.
    if (p.rotulosDe_ != rotulos) {
        for (InstrucaoPasso& i : p.codigo_) i.rotulo = rotulos[static_cast<int>(i.ordem)];
        p.rotulosDe_ = rotulos;
    }
#define KIRU_FAIXAS_SEGUE() goto*(++in)->rotulo
#define KIRU_FA (in->aAnterior ? anterior : carrega(reg(in->a)))
#define KIRU_FB (in->bAnterior ? anterior : carrega(reg(in->b)))
#define KIRU_FAIXAS_RESULTADO()          \
    do {                                 \
        falhas |= naoFinitos(v) & vivas; \
        KIRU_FAIXAS_GUARDA();            \
    } while (0)
// A result the rounding checked itself.
#define KIRU_FAIXAS_GUARDA()   \
    do {                       \
        guarda(reg(in->d), v); \
        anterior = v;          \
        KIRU_FAIXAS_SEGUE();   \
    } while (0)
// A result only the next instruction reads, as the last one.
#define KIRU_FAIXAS_ULTIMO() \
    do {                     \
        anterior = v;        \
        KIRU_FAIXAS_SEGUE(); \
    } while (0)
#define KIRU_FAIXAS_ARITMETICA(expr)                                                    \
    do {                                                                                \
        const size_t j = static_cast<size_t>(in - codigo);                              \
        const Vetor x = KIRU_FA;                                                        \
        const Vetor y = KIRU_FB;                                                        \
        double* const g = guardados + j * 3 * kFaixas;                                  \
        if (in->lembrado && temGuardado[j] && mesmos(x, g) && mesmos(y, g + kFaixas)) { \
            v = carrega(g + 2 * kFaixas);                                               \
        } else {                                                                        \
            v = arredonda(expr, guias[in->origem], vivas & ~falhas, &falhas);           \
            if (in->lembrado && (vivas & ~falhas) == kTodas) {                          \
                guarda(g, x);                                                           \
                guarda(g + kFaixas, y);                                                 \
                guarda(g + 2 * kFaixas, v);                                             \
                temGuardado[j] = 1;                                                     \
            }                                                                           \
        }                                                                               \
        KIRU_FAIXAS_GUARDA();                                                           \
    } while (0)
// Without a kept result, each operand from where the step was built to read it; `segue` the
// result's way.
#define KIRU_FAIXAS_OPERANDOS(rotulo, xa, yb, expr, teste, segue)         \
    rotulo : {                                                            \
        const Vetor x = xa;                                               \
        const Vetor y = yb;                                               \
        teste;                                                            \
        v = arredonda(expr, guias[in->origem], vivas & ~falhas, &falhas); \
        segue();                                                          \
    }
#define KIRU_FAIXAS_OPERACAO(Nome, expr, teste)                                                    \
    KIRU_FAIXAS_OPERANDOS(Nome##RR, carrega(reg(in->a)), carrega(reg(in->b)), expr, teste,         \
                          KIRU_FAIXAS_GUARDA)                                                      \
    KIRU_FAIXAS_OPERANDOS(Nome##AR, anterior, carrega(reg(in->b)), expr, teste,                    \
                          KIRU_FAIXAS_GUARDA)                                                      \
    KIRU_FAIXAS_OPERANDOS(Nome##RA, carrega(reg(in->a)), anterior, expr, teste,                    \
                          KIRU_FAIXAS_GUARDA)                                                      \
    KIRU_FAIXAS_OPERANDOS(Nome##RRSoUltimo, carrega(reg(in->a)), carrega(reg(in->b)), expr, teste, \
                          KIRU_FAIXAS_ULTIMO)                                                      \
    KIRU_FAIXAS_OPERANDOS(Nome##ARSoUltimo, anterior, carrega(reg(in->b)), expr, teste,            \
                          KIRU_FAIXAS_ULTIMO)                                                      \
    KIRU_FAIXAS_OPERANDOS(Nome##RASoUltimo, carrega(reg(in->a)), anterior, expr, teste,            \
                          KIRU_FAIXAS_ULTIMO)

    goto * in->rotulo;

// A value just updated (the last result) is new at every evaluation: no kept rounding is
// looked for.
CarregaAnterior:
    v = arredonda(anterior, guias[in->origem], vivas & ~falhas, &falhas);
    KIRU_FAIXAS_GUARDA();
CarregaAnteriorSoUltimo:
    v = arredonda(anterior, guias[in->origem], vivas & ~falhas, &falhas);
    KIRU_FAIXAS_ULTIMO();
#define KIRU_FAIXAS_CARREGA(segue)                                         \
    do {                                                                   \
        const size_t j = static_cast<size_t>(in - codigo);                 \
        const Vetor x = carrega(var(in->a));                               \
        double* const g = guardados + j * 3 * kFaixas;                     \
        if (temGuardado[j] && mesmos(x, g)) {                              \
            v = carrega(g + 2 * kFaixas);                                  \
        } else {                                                           \
            v = arredonda(x, guias[in->origem], vivas & ~falhas, &falhas); \
            if ((vivas & ~falhas) == kTodas) {                             \
                guarda(g, x);                                              \
                guarda(g + 2 * kFaixas, v);                                \
                temGuardado[j] = 1;                                        \
            }                                                              \
        }                                                                  \
        segue();                                                           \
    } while (0)
Carrega:
    KIRU_FAIXAS_CARREGA(KIRU_FAIXAS_GUARDA);
CarregaSoUltimo:
    KIRU_FAIXAS_CARREGA(KIRU_FAIXAS_ULTIMO);
#undef KIRU_FAIXAS_CARREGA
Copia:
    guarda(var(in->d), carrega(var(in->a)));
    KIRU_FAIXAS_SEGUE();
Verifica:
    falhas |= naoFinitos(carrega(var(in->a))) & vivas;
    KIRU_FAIXAS_SEGUE();
Negativo:
    v = ouExclusivo(KIRU_FA, todos(-0.0));
    guarda(reg(in->d), v);
    anterior = v;
    KIRU_FAIXAS_SEGUE();
Exponencial:
    v = porFaixa(Operacao::Exponencial, zeros(), KIRU_FB, false, guias[in->origem],
                 vivas & ~falhas);
    KIRU_FAIXAS_RESULTADO();
Potencia:
    v = porFaixa(Operacao::Potencia, KIRU_FA, KIRU_FB, false, guias[in->origem], vivas & ~falhas);
    KIRU_FAIXAS_RESULTADO();
Funcao:
    v = porFaixa(in->funcao, zeros(), KIRU_FB, in->negativo, guias[in->origem], vivas & ~falhas);
    KIRU_FAIXAS_RESULTADO();
Vezes:
    KIRU_FAIXAS_ARITMETICA(mul(x, y));
    KIRU_FAIXAS_OPERACAO(Vezes, mul(x, y), (void)0)
Divide : {
    // By zero the block's own evaluation gives the lane its value.
    const Vetor zero = compara<_CMP_EQ_OQ>(KIRU_FB, zeros());
    falhas |= mascara(zero) & vivas;
    KIRU_FAIXAS_ARITMETICA(escolhe(divide(x, y), zeros(), zero));
}
    KIRU_FAIXAS_OPERACAO(Divide, escolhe(divide(x, y), zeros(), zero),
                         const Vetor zero = compara<_CMP_EQ_OQ>(y, zeros());
                         falhas |= mascara(zero) & vivas)
Mais:
    KIRU_FAIXAS_ARITMETICA(soma(x, y));
    KIRU_FAIXAS_OPERACAO(Mais, soma(x, y), (void)0)
Menos:
    KIRU_FAIXAS_ARITMETICA(sub(x, y));
    KIRU_FAIXAS_OPERACAO(Menos, sub(x, y), (void)0)
Guarda:
    guarda(reg(in->d), carrega(var(in->a)));
    KIRU_FAIXAS_SEGUE();
Move:
    guarda(reg(in->d), KIRU_FA);
    KIRU_FAIXAS_SEGUE();
Marca:
    for (int i = 0; i < kFaixas; ++i)
        if (vivas & ~falhas & (1u << i)) *p.estados_[in->bloco][static_cast<size_t>(i)] = true;
    KIRU_FAIXAS_SEGUE();
Algebrico:
    anterior = KIRU_FA;
    guarda(var(in->d), anterior);
    KIRU_FAIXAS_SEGUE();
// The stages' updates, each operation as one run's step does it (x / 2 is x * 0.5 exactly);
// the stage's k is kept for the last update.
Meio : {
    const Vetor k = KIRU_FB;
    guarda(reg(in->k), k);
    if (in->marca)
        for (int i = 0; i < kFaixas; ++i)
            if (vivas & ~falhas & (1u << i)) *p.estados_[in->bloco][static_cast<size_t>(i)] = true;
    anterior =
        escolhe(carrega(var(in->d)), soma(carrega(reg(in->a)), mul(k, todos(0.5))), marcadas(*in));
    guarda(var(in->d), anterior);
    KIRU_FAIXAS_SEGUE();
}
Soma : {
    const Vetor k = KIRU_FB;
    guarda(reg(in->k), k);
    anterior = escolhe(carrega(var(in->d)), soma(carrega(reg(in->a)), k), marcadas(*in));
    guarda(var(in->d), anterior);
    KIRU_FAIXAS_SEGUE();
}
Kutta3 : {
    const Vetor k2 = KIRU_FB;
    guarda(reg(in->k), k2);
    const Vetor novo =
        sub(soma(carrega(reg(in->a + 1)), mul(todos(2), k2)), carrega(reg(in->a + 2)));
    anterior = escolhe(carrega(var(in->d)), novo, marcadas(*in));
    guarda(var(in->d), anterior);
    KIRU_FAIXAS_SEGUE();
}
Fim4 : {
    const Vetor k4 = KIRU_FB;
    const Vetor total =
        soma(soma(carrega(reg(in->a + 2)),
                  mul(todos(2), soma(carrega(reg(in->a + 3)), carrega(reg(in->a + 4))))),
             k4);
    anterior = soma(carrega(reg(in->a)), divide(total, todos(6)));
    guarda(var(in->d), anterior);
    KIRU_FAIXAS_SEGUE();
}
Fim3 : {
    const Vetor k3 = KIRU_FB;
    const Vetor total =
        soma(soma(carrega(reg(in->a + 2)), mul(todos(4), carrega(reg(in->a + 3)))), k3);
    anterior = soma(carrega(reg(in->a)), divide(total, todos(6)));
    guarda(var(in->d), anterior);
    KIRU_FAIXAS_SEGUE();
}
Sozinho:
    devolvidas = vivas;
    return static_cast<int>(in->bloco);
Fim:
    return -1;
FimBloco:
    if (falhas) {
        for (int i = 0; i < kFaixas; ++i)
            if (falhas & (1u << i)) var(in->d)[i] = reg(in->a)[i];
        devolvidas = falhas;
        return static_cast<int>(in->bloco);
    }
    KIRU_FAIXAS_SEGUE();
#undef KIRU_FAIXAS_OPERACAO
#undef KIRU_FAIXAS_OPERANDOS
#undef KIRU_FAIXAS_ARITMETICA
#undef KIRU_FAIXAS_ULTIMO
#undef KIRU_FAIXAS_GUARDA
#undef KIRU_FAIXAS_RESULTADO
#undef KIRU_FB
#undef KIRU_FA
#undef KIRU_FAIXAS_SEGUE
}

}  // namespace kiru

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif  // KIRU_COM_FMA
