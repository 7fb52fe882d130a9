// The evaluation of kFaixas runs of one program at once, one per lane of AVX2's four doubles,
// for processors that have it and a fused multiply-add. Every lane takes the steps of the one
// evaluation built with a fused multiply-add (compilado_execucao.h, arredonda_fma.h) in the
// same order, so each gives the bits one evaluation gives; what the vector cannot settle (a
// value near a half, a decade off its guess, a power, a function) each lane does alone with
// the very same scalar code.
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

// Lane masks: bit i for lane i.
constexpr unsigned kTodas = (1u << kFaixas) - 1;
unsigned mascara(__m256d m) {
    return static_cast<unsigned>(_mm256_movemask_pd(m));
}
__m256d valorAbsoluto(__m256d v) {
    return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v);
}
// The lanes of `bits` as a vector mask.
__m256d mascaraDe(unsigned bits) {
    return _mm256_castsi256_pd(_mm256_setr_epi64x(
        -static_cast<int64_t>(bits & 1), -static_cast<int64_t>((bits >> 1) & 1),
        -static_cast<int64_t>((bits >> 2) & 1), -static_cast<int64_t>((bits >> 3) & 1)));
}
double faixa(__m256d v, int i) {
    alignas(32) double d[kFaixas];
    _mm256_store_pd(d, v);
    return d[i];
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
        exatas = exatas && e[i]->potenciaResto == 0;
    }
    _mm256_storeu_pd(
        g.potencia, _mm256_setr_pd(e[0]->potencia, e[1]->potencia, e[2]->potencia, e[3]->potencia));
    _mm256_storeu_pd(g.potenciaResto, _mm256_setr_pd(e[0]->potenciaResto, e[1]->potenciaResto,
                                                     e[2]->potenciaResto, e[3]->potenciaResto));
    _mm256_storeu_pd(g.inversa,
                     _mm256_setr_pd(e[0]->inversa, e[1]->inversa, e[2]->inversa, e[3]->inversa));
    _mm256_storeu_pd(g.inversaResto, _mm256_setr_pd(e[0]->inversaResto, e[1]->inversaResto,
                                                    e[2]->inversaResto, e[3]->inversaResto));
    g.confere = confere;
    g.fora = fora;
    g.exatas = exatas;
}
void poeEscalas(detalhe::GuiaFaixas& g) {
    poeEscalas(g, g.palpite);
}

// tentaComFma in every lane with its own guess: the lanes settled (`feitas`), and what a
// lane left needs to go on (|t|).
// t on a half (about one value in sixteen of more than 15 digits: t keeps 3 to 6 bits of
// fraction) while the product lies beyond it is settled here, not after a test: the product's
// error e, with t exact, says which side of the half the product lies, and t + 1/2 and
// t - 1/2 are exact, so n is floor(t + 1/2) for e >= 0 and ceil(t - 1/2) below; for t off a
// half both are its nearest whole number. What that leaves is an exact tie (e = 0 on the
// half: n must be even) and, with an inexact power, a product within its error of a half:
// their rest is not below 1/2, and acertaComFma settles them as one evaluation does. As
// |t - n| stays at most 1/2, q keeps tentaComFma's bound, and so its bits.
[[gnu::always_inline]] inline __m256d primeiraTentativa(__m256d v, const detalhe::GuiaFaixas& g,
                                                        __m256d& a, unsigned& feitas) {
    const __m256d potencia = _mm256_loadu_pd(g.potencia);
    const __m256d inversa = _mm256_loadu_pd(g.inversa);
    const __m256d inversaResto = _mm256_loadu_pd(g.inversaResto);
    const unsigned confere = g.confere;
    const __m256d t = _mm256_mul_pd(v, potencia);
    // The product's error, exact; with the power's small part (p beyond -22 to 22) what the
    // exact product is beyond t. Most of the time every lane's power is exact: the test,
    // one for the whole vector, comes right nearly every time.
    __m256d e = _mm256_fmsub_pd(v, potencia, t);
    if (!g.exatas) [[unlikely]]
        e = _mm256_add_pd(e, _mm256_mul_pd(v, _mm256_loadu_pd(g.potenciaResto)));
    const __m256d n = _mm256_blendv_pd(_mm256_round_pd(_mm256_add_pd(t, _mm256_set1_pd(0.5)),
                                                       _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC),
                                       _mm256_round_pd(_mm256_sub_pd(t, _mm256_set1_pd(0.5)),
                                                       _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC),
                                       e);
    const __m256d c = _mm256_mul_pd(t, inversaResto);  // t, not n, as tentaComFma
    const __m256d q = _mm256_fmadd_pd(n, inversa, c);
    a = valorAbsoluto(t);
    const __m256d resto = _mm256_add_pd(_mm256_sub_pd(t, n), e);
    const __m256d certo =
        _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(a, _mm256_set1_pd(1e14), _CMP_GE_OQ),
                                    _mm256_cmp_pd(a, _mm256_set1_pd(1e15 - 1), _CMP_LT_OQ)),
                      _mm256_cmp_pd(valorAbsoluto(resto), _mm256_set1_pd(0.5 - 1e-9), _CMP_LT_OQ));
    feitas = mascara(certo) & ~g.fora;
    if (feitas & confere) {
        const __m256d margem = _mm256_mul_pd(valorAbsoluto(q), _mm256_set1_pd(0x1p-98));
        const __m256d acima = _mm256_fmadd_pd(n, inversa, _mm256_add_pd(c, margem));
        const __m256d abaixo = _mm256_fmadd_pd(n, inversa, _mm256_sub_pd(c, margem));
        feitas &= ~confere | mascara(_mm256_cmp_pd(acima, abaixo, _CMP_EQ_OQ));
    }
    return q;
}

// What the vector's first try left (`sos`): a lane a decade off, the rest each lane
// alone. Out of line, so that every operation's code keeps only the first try.
[[gnu::noinline]] __m256d acertaFaixas(__m256d v, __m256d q, __m256d a, detalhe::GuiaFaixas& g,
                                       unsigned sos, unsigned* naoFinitas) {
    // A lane a decade off its guess (a value grown or shrunk past a power of ten) tries
    // the next decade in the vector, as acertaComFma's first tries do.
    const __m256d decadaAcima = _mm256_and_pd(_mm256_cmp_pd(a, _mm256_set1_pd(1e13), _CMP_GE_OQ),
                                              _mm256_cmp_pd(a, _mm256_set1_pd(1e14), _CMP_LT_OQ));
    const __m256d decadaAbaixo = _mm256_and_pd(_mm256_cmp_pd(a, _mm256_set1_pd(1e15), _CMP_GE_OQ),
                                               _mm256_cmp_pd(a, _mm256_set1_pd(1e16), _CMP_LT_OQ));
    const unsigned mais = mascara(decadaAcima) & sos & ~g.fora;
    const unsigned menos = mascara(decadaAbaixo) & sos & ~g.fora;
    if (mais | menos) {
        // Every lane's guess written, moved or not: stores of a part of them would be
        // masked ones, which the loads after them wait out.
        int palpites[kFaixas];
        for (int i = 0; i < kFaixas; ++i) {
            palpites[i] = g.palpite[i] + static_cast<int>((mais >> i) & 1u) -
                          static_cast<int>((menos >> i) & 1u);
            g.palpite[i] = palpites[i];
        }
        poeEscalas(g, palpites);
        __m256d a2;
        unsigned feitas2;
        const __m256d q2 = primeiraTentativa(v, g, a2, feitas2);
        feitas2 &= mais | menos;
        q = _mm256_blendv_pd(q, q2, mascaraDe(feitas2));
        sos &= ~feitas2;
    }
    if (sos) [[unlikely]] {
        alignas(32) double d[kFaixas], w[kFaixas];
        _mm256_store_pd(d, q);
        _mm256_store_pd(w, v);
        bool moveu = false;
        for (int i = 0; i < kFaixas; ++i)
            if (sos & (1u << i)) {
                const int antes = g.palpite[i];
                d[i] = detalhe::acertaComFma(w[i], g.palpite[i]);
                moveu = moveu || g.palpite[i] != antes;
                if (naoFinitas && !std::isfinite(d[i])) *naoFinitas |= 1u << i;
            }
        if (moveu) poeEscalas(g);
        q = _mm256_load_pd(d);
    }
    return q;
}

// arredonda15ComFma in every lane still running (`vivas`), each lane with its own guess.
// The vector takes tentaComFma's operations one for one; a lane it leaves goes to
// acertaComFma, as one evaluation's does.
// A lane the vector settles is finite; `naoFinitas`, when given, gets the lanes left to the
// scalar code whose result is not.
[[gnu::always_inline]] inline __m256d arredonda(__m256d v, detalhe::GuiaFaixas& g, unsigned vivas,
                                                unsigned* naoFinitas = nullptr) {
    __m256d a;
    unsigned feitas;
    const __m256d q = primeiraTentativa(v, g, a, feitas);
    const unsigned sos = vivas & ~feitas;
    if (sos) [[unlikely]]
        return acertaFaixas(v, q, a, g, sos, naoFinitas);
    return q;
}

// What a lane does alone, as one evaluation does it: the exponential, a power and the
// functions, each rounded.
[[gnu::noinline]] __m256d porFaixa(detalhe::Operacao op, __m256d x, __m256d y, bool negativo,
                                   detalhe::GuiaFaixas& g, unsigned vivas) {
    alignas(32) double dx[kFaixas], dy[kFaixas], r[kFaixas];
    _mm256_store_pd(dx, x);
    _mm256_store_pd(dy, y);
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
    return _mm256_load_pd(r);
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
    __m256d anterior = _mm256_setzero_pd();
    const double* const v0 = valores[0]->data();
    const double* const v1 = valores[1]->data();
    const double* const v2 = valores[2]->data();
    const double* const v3 = valores[3]->data();
    detalhe::GuiaFaixas* guia = contexto.guias.data();
    double* guardado = contexto.guardados.data();
    char* const temGuardado = contexto.temGuardado.data();
    // A result kept with its operands' bits, every lane alike: given again for the same bits.
    // Kept only when every lane ran (a lane that stopped may hold no rounded value).
    auto mesmos = [](__m256d a, const double* b) {
        const __m256i igual =
            _mm256_cmpeq_epi64(_mm256_castpd_si256(a), _mm256_castpd_si256(_mm256_loadu_pd(b)));
        return _mm256_movemask_epi8(igual) == -1;
    };
    for (size_t j = 0; j < tamanho && vivas; ++j, ++guia, guardado += 3 * kFaixas) {
        const detalhe::Instrucao& in = p.codigo_[j];
        auto operandoA = [&] {
            return in.aAnterior ? anterior : _mm256_loadu_pd(r + in.a * kFaixas);
        };
        auto operandoB = [&] {
            return in.bAnterior ? anterior : _mm256_loadu_pd(r + in.b * kFaixas);
        };
        __m256d v;
        switch (in.operacao) {
            case Operacao::Carrega: {
                const __m256d x = _mm256_setr_pd(v0[in.a], v1[in.a], v2[in.a], v3[in.a]);
                if (temGuardado[j] && mesmos(x, guardado)) {
                    v = _mm256_loadu_pd(guardado + 2 * kFaixas);
                    break;
                }
                v = arredonda(x, *guia, vivas);
                if (vivas == kTodas) {
                    _mm256_storeu_pd(guardado, x);
                    _mm256_storeu_pd(guardado + 2 * kFaixas, v);
                    temGuardado[j] = 1;
                }
                break;
            }
            case Operacao::Negativo:
                v = _mm256_xor_pd(operandoA(), _mm256_set1_pd(-0.0));
                break;
            case Operacao::Vezes:
            case Operacao::Mais:
            case Operacao::Menos: {
                const __m256d x = operandoA();
                const __m256d y = operandoB();
                if (temGuardado[j] && mesmos(x, guardado) && mesmos(y, guardado + kFaixas)) {
                    v = _mm256_loadu_pd(guardado + 2 * kFaixas);
                    break;
                }
                v = arredonda(in.operacao == Operacao::Vezes  ? _mm256_mul_pd(x, y)
                              : in.operacao == Operacao::Mais ? _mm256_add_pd(x, y)
                                                              : _mm256_sub_pd(x, y),
                              *guia, vivas);
                if (in.lembrado && vivas == kTodas) {
                    _mm256_storeu_pd(guardado, x);
                    _mm256_storeu_pd(guardado + kFaixas, y);
                    _mm256_storeu_pd(guardado + 2 * kFaixas, v);
                    temGuardado[j] = 1;
                }
                break;
            }
            case Operacao::Divide: {
                // A division by zero gives 0 and marks the lane: its result is 0.
                const __m256d y = operandoB();
                const __m256d zero = _mm256_cmp_pd(y, _mm256_setzero_pd(), _CMP_EQ_OQ);
                erro |= mascara(zero);
                v = arredonda(
                    _mm256_blendv_pd(_mm256_div_pd(operandoA(), y), _mm256_setzero_pd(), zero),
                    *guia, vivas);
                break;
            }
            default:
                v = porFaixa(in.operacao,
                             detalhe::ehPrefixo(in.operacao) ? _mm256_setzero_pd() : operandoA(),
                             operandoB(), in.negativo, *guia, vivas);
                break;
        }
        // Not finite: the exponent all ones.
        const __m256i expoente =
            _mm256_and_si256(_mm256_castpd_si256(v), _mm256_set1_epi64x(0x7ff0000000000000));
        const unsigned parou = mascara(_mm256_castsi256_pd(_mm256_cmpeq_epi64(
                                   expoente, _mm256_set1_epi64x(0x7ff0000000000000)))) &
                               vivas;
        vivas &= ~parou;
        _mm256_storeu_pd(r + in.destino * kFaixas, v);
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
    auto mesmos = [](__m256d a, const double* b) {
        const __m256i igual =
            _mm256_cmpeq_epi64(_mm256_castpd_si256(a), _mm256_castpd_si256(_mm256_loadu_pd(b)));
        return _mm256_movemask_epi8(igual) == -1;
    };
    auto naoFinitos = [](__m256d x) {
        const __m256i e =
            _mm256_and_si256(_mm256_castpd_si256(x), _mm256_set1_epi64x(0x7ff0000000000000));
        return mascara(
            _mm256_castsi256_pd(_mm256_cmpeq_epi64(e, _mm256_set1_epi64x(0x7ff0000000000000))));
    };
    // Lanes whose state variable is marked for the instruction's block, as a vector mask
    // (all of them for an update of a block its program marks).
    auto marcadas = [&](const detalhe::InstrucaoPasso& o) {
        if (o.marcado) return _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
        const std::array<bool*, kFaixas>& e = p.estados_[o.bloco];
        return _mm256_castsi256_pd(
            _mm256_setr_epi64x(-static_cast<int64_t>(*e[0]), -static_cast<int64_t>(*e[1]),
                               -static_cast<int64_t>(*e[2]), -static_cast<int64_t>(*e[3])));
    };

    unsigned falhas = 0;  // lanes of the block going that met a fault
    const int emAnterior = p.blocos_[static_cast<size_t>(de)].emAnterior;
    __m256d anterior = emAnterior >= 0 ? _mm256_loadu_pd(var(static_cast<uint32_t>(emAnterior)))
                                       : _mm256_setzero_pd();
    __m256d v;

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
                                    &&FimBloco};
    static_assert(std::size(rotulos) == static_cast<size_t>(OrdemPasso::FimBloco) + 1);
    // Each instruction holds its handler's place.
    if (p.rotulosDe_ != rotulos) {
        for (InstrucaoPasso& i : p.codigo_) i.rotulo = rotulos[static_cast<int>(i.ordem)];
        p.rotulosDe_ = rotulos;
    }
#define KIRU_FAIXAS_SEGUE() goto*(++in)->rotulo
#define KIRU_FA (in->aAnterior ? anterior : _mm256_loadu_pd(reg(in->a)))
#define KIRU_FB (in->bAnterior ? anterior : _mm256_loadu_pd(reg(in->b)))
#define KIRU_FAIXAS_RESULTADO()          \
    do {                                 \
        falhas |= naoFinitos(v) & vivas; \
        KIRU_FAIXAS_GUARDA();            \
    } while (0)
// A result the rounding checked itself.
#define KIRU_FAIXAS_GUARDA()             \
    do {                                 \
        _mm256_storeu_pd(reg(in->d), v); \
        anterior = v;                    \
        KIRU_FAIXAS_SEGUE();             \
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
        const __m256d x = KIRU_FA;                                                      \
        const __m256d y = KIRU_FB;                                                      \
        double* const g = guardados + j * 3 * kFaixas;                                  \
        if (in->lembrado && temGuardado[j] && mesmos(x, g) && mesmos(y, g + kFaixas)) { \
            v = _mm256_loadu_pd(g + 2 * kFaixas);                                       \
        } else {                                                                        \
            v = arredonda(expr, guias[in->origem], vivas & ~falhas, &falhas);           \
            if (in->lembrado && (vivas & ~falhas) == kTodas) {                          \
                _mm256_storeu_pd(g, x);                                                 \
                _mm256_storeu_pd(g + kFaixas, y);                                       \
                _mm256_storeu_pd(g + 2 * kFaixas, v);                                   \
                temGuardado[j] = 1;                                                     \
            }                                                                           \
        }                                                                               \
        KIRU_FAIXAS_GUARDA();                                                           \
    } while (0)
// Without a kept result, each operand from where the step was built to read it; `guarda` the
// result's way.
#define KIRU_FAIXAS_OPERANDOS(rotulo, xa, yb, expr, teste, guarda)        \
    rotulo : {                                                            \
        const __m256d x = xa;                                             \
        const __m256d y = yb;                                             \
        teste;                                                            \
        v = arredonda(expr, guias[in->origem], vivas & ~falhas, &falhas); \
        guarda();                                                         \
    }
#define KIRU_FAIXAS_OPERACAO(Nome, expr, teste)                                                 \
    KIRU_FAIXAS_OPERANDOS(Nome##RR, _mm256_loadu_pd(reg(in->a)), _mm256_loadu_pd(reg(in->b)),   \
                          expr, teste, KIRU_FAIXAS_GUARDA)                                      \
    KIRU_FAIXAS_OPERANDOS(Nome##AR, anterior, _mm256_loadu_pd(reg(in->b)), expr, teste,         \
                          KIRU_FAIXAS_GUARDA)                                                   \
    KIRU_FAIXAS_OPERANDOS(Nome##RA, _mm256_loadu_pd(reg(in->a)), anterior, expr, teste,         \
                          KIRU_FAIXAS_GUARDA)                                                   \
    KIRU_FAIXAS_OPERANDOS(Nome##RRSoUltimo, _mm256_loadu_pd(reg(in->a)),                        \
                          _mm256_loadu_pd(reg(in->b)), expr, teste, KIRU_FAIXAS_ULTIMO)         \
    KIRU_FAIXAS_OPERANDOS(Nome##ARSoUltimo, anterior, _mm256_loadu_pd(reg(in->b)), expr, teste, \
                          KIRU_FAIXAS_ULTIMO)                                                   \
    KIRU_FAIXAS_OPERANDOS(Nome##RASoUltimo, _mm256_loadu_pd(reg(in->a)), anterior, expr, teste, \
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
#define KIRU_FAIXAS_CARREGA(guarda)                                        \
    do {                                                                   \
        const size_t j = static_cast<size_t>(in - codigo);                 \
        const __m256d x = _mm256_loadu_pd(var(in->a));                     \
        double* const g = guardados + j * 3 * kFaixas;                     \
        if (temGuardado[j] && mesmos(x, g)) {                              \
            v = _mm256_loadu_pd(g + 2 * kFaixas);                          \
        } else {                                                           \
            v = arredonda(x, guias[in->origem], vivas & ~falhas, &falhas); \
            if ((vivas & ~falhas) == kTodas) {                             \
                _mm256_storeu_pd(g, x);                                    \
                _mm256_storeu_pd(g + 2 * kFaixas, v);                      \
                temGuardado[j] = 1;                                        \
            }                                                              \
        }                                                                  \
        guarda();                                                          \
    } while (0)
Carrega:
    KIRU_FAIXAS_CARREGA(KIRU_FAIXAS_GUARDA);
CarregaSoUltimo:
    KIRU_FAIXAS_CARREGA(KIRU_FAIXAS_ULTIMO);
#undef KIRU_FAIXAS_CARREGA
Copia:
    _mm256_storeu_pd(var(in->d), _mm256_loadu_pd(var(in->a)));
    KIRU_FAIXAS_SEGUE();
Verifica:
    falhas |= naoFinitos(_mm256_loadu_pd(var(in->a))) & vivas;
    KIRU_FAIXAS_SEGUE();
Negativo:
    v = _mm256_xor_pd(KIRU_FA, _mm256_set1_pd(-0.0));
    _mm256_storeu_pd(reg(in->d), v);
    anterior = v;
    KIRU_FAIXAS_SEGUE();
Exponencial:
    v = porFaixa(Operacao::Exponencial, _mm256_setzero_pd(), KIRU_FB, false, guias[in->origem],
                 vivas & ~falhas);
    KIRU_FAIXAS_RESULTADO();
Potencia:
    v = porFaixa(Operacao::Potencia, KIRU_FA, KIRU_FB, false, guias[in->origem], vivas & ~falhas);
    KIRU_FAIXAS_RESULTADO();
Funcao:
    v = porFaixa(in->funcao, _mm256_setzero_pd(), KIRU_FB, in->negativo, guias[in->origem],
                 vivas & ~falhas);
    KIRU_FAIXAS_RESULTADO();
Vezes:
    KIRU_FAIXAS_ARITMETICA(_mm256_mul_pd(x, y));
    KIRU_FAIXAS_OPERACAO(Vezes, _mm256_mul_pd(x, y), (void)0)
Divide : {
    // By zero the block's own evaluation gives the lane its value.
    const __m256d zero = _mm256_cmp_pd(KIRU_FB, _mm256_setzero_pd(), _CMP_EQ_OQ);
    falhas |= mascara(zero) & vivas;
    KIRU_FAIXAS_ARITMETICA(_mm256_blendv_pd(_mm256_div_pd(x, y), _mm256_setzero_pd(), zero));
}
    KIRU_FAIXAS_OPERACAO(Divide, _mm256_blendv_pd(_mm256_div_pd(x, y), _mm256_setzero_pd(), zero),
                         const __m256d zero = _mm256_cmp_pd(y, _mm256_setzero_pd(), _CMP_EQ_OQ);
                         falhas |= mascara(zero) & vivas)
Mais:
    KIRU_FAIXAS_ARITMETICA(_mm256_add_pd(x, y));
    KIRU_FAIXAS_OPERACAO(Mais, _mm256_add_pd(x, y), (void)0)
Menos:
    KIRU_FAIXAS_ARITMETICA(_mm256_sub_pd(x, y));
    KIRU_FAIXAS_OPERACAO(Menos, _mm256_sub_pd(x, y), (void)0)
Guarda:
    _mm256_storeu_pd(reg(in->d), _mm256_loadu_pd(var(in->a)));
    KIRU_FAIXAS_SEGUE();
Move:
    _mm256_storeu_pd(reg(in->d), KIRU_FA);
    KIRU_FAIXAS_SEGUE();
Marca:
    for (int i = 0; i < kFaixas; ++i)
        if (vivas & ~falhas & (1u << i)) *p.estados_[in->bloco][static_cast<size_t>(i)] = true;
    KIRU_FAIXAS_SEGUE();
Algebrico:
    anterior = KIRU_FA;
    _mm256_storeu_pd(var(in->d), anterior);
    KIRU_FAIXAS_SEGUE();
// The stages' updates, each operation as one run's step does it (x / 2 is x * 0.5 exactly);
// the stage's k is kept for the last update.
Meio : {
    const __m256d k = KIRU_FB;
    _mm256_storeu_pd(reg(in->k), k);
    if (in->marca)
        for (int i = 0; i < kFaixas; ++i)
            if (vivas & ~falhas & (1u << i)) *p.estados_[in->bloco][static_cast<size_t>(i)] = true;
    anterior = _mm256_blendv_pd(
        _mm256_loadu_pd(var(in->d)),
        _mm256_add_pd(_mm256_loadu_pd(reg(in->a)), _mm256_mul_pd(k, _mm256_set1_pd(0.5))),
        marcadas(*in));
    _mm256_storeu_pd(var(in->d), anterior);
    KIRU_FAIXAS_SEGUE();
}
Soma : {
    const __m256d k = KIRU_FB;
    _mm256_storeu_pd(reg(in->k), k);
    anterior = _mm256_blendv_pd(_mm256_loadu_pd(var(in->d)),
                                _mm256_add_pd(_mm256_loadu_pd(reg(in->a)), k), marcadas(*in));
    _mm256_storeu_pd(var(in->d), anterior);
    KIRU_FAIXAS_SEGUE();
}
Kutta3 : {
    const __m256d k2 = KIRU_FB;
    _mm256_storeu_pd(reg(in->k), k2);
    const __m256d novo = _mm256_sub_pd(
        _mm256_add_pd(_mm256_loadu_pd(reg(in->a + 1)), _mm256_mul_pd(_mm256_set1_pd(2), k2)),
        _mm256_loadu_pd(reg(in->a + 2)));
    anterior = _mm256_blendv_pd(_mm256_loadu_pd(var(in->d)), novo, marcadas(*in));
    _mm256_storeu_pd(var(in->d), anterior);
    KIRU_FAIXAS_SEGUE();
}
Fim4 : {
    const __m256d k4 = KIRU_FB;
    const __m256d soma = _mm256_add_pd(
        _mm256_add_pd(
            _mm256_loadu_pd(reg(in->a + 2)),
            _mm256_mul_pd(_mm256_set1_pd(2), _mm256_add_pd(_mm256_loadu_pd(reg(in->a + 3)),
                                                           _mm256_loadu_pd(reg(in->a + 4))))),
        k4);
    anterior = _mm256_add_pd(_mm256_loadu_pd(reg(in->a)), _mm256_div_pd(soma, _mm256_set1_pd(6)));
    _mm256_storeu_pd(var(in->d), anterior);
    KIRU_FAIXAS_SEGUE();
}
Fim3 : {
    const __m256d k3 = KIRU_FB;
    const __m256d soma = _mm256_add_pd(
        _mm256_add_pd(_mm256_loadu_pd(reg(in->a + 2)),
                      _mm256_mul_pd(_mm256_set1_pd(4), _mm256_loadu_pd(reg(in->a + 3)))),
        k3);
    anterior = _mm256_add_pd(_mm256_loadu_pd(reg(in->a)), _mm256_div_pd(soma, _mm256_set1_pd(6)));
    _mm256_storeu_pd(var(in->d), anterior);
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
