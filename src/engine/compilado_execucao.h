#pragma once
// The evaluation loop of a compiled program, built twice: for any processor and, with a fused
// multiply-add, for the processors that have one (compilado_fma.cpp). Engine-internal.
//
// Each step below has internal linkage (or depends on the build's rounding), so each build of
// the loop has its own copy of it.
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/compilado.h"
#include "engine/numero.h"
#include "engine/operacao.h"

namespace kiru {

namespace {

// Each step gives its rounded result; one that is not finite sends the evaluation to the
// text path. What a step keeps for the next evaluation is kept even then: given back, it
// sends the evaluation to the text path again.

// A variable's value as its 15-digit text reads back. The run's memory gives the rounding
// of a value read again unchanged.
template <class Arredonda>
[[gnu::always_inline]] inline double carregaVariavel(double valor, uint32_t k, int& palpite,
                                                     MemoriaArredondamento* memoria) {
    if (memoria && memoria->entrada[k] == valor) return memoria->saida[k];
    const double v = Arredonda::arredonda(valor, palpite);
    if (memoria) {
        memoria->entrada[k] = valor;
        memoria->saida[k] = v;
    }
    return v;
}

// e raised to y, rounded; the run's memory gives the last one again.
template <class Arredonda>
[[gnu::always_inline]] inline double exponencial(double y, int& palpite,
                                                 MemoriaArredondamento* memoria) {
    if (memoria && memoria->temExponencial && memoria->argumento == y &&
        std::signbit(memoria->argumento) == std::signbit(y))
        return memoria->exponencial;
    bool porZero = false;
    // The rounding keeps a value finite or not as it was.
    const double v = Arredonda::arredonda(
        detalhe::aplicaOperacao(detalhe::Operacao::Exponencial, 0, y, porZero), palpite);
    if (memoria) {
        memoria->temExponencial = true;
        memoria->argumento = y;
        memoria->exponencial = v;
    }
    return v;
}

// x raised to y, rounded; the run's memory gives the last one again.
template <class Arredonda>
[[gnu::always_inline]] inline double potencia(double x, double y, int& palpite,
                                              MemoriaArredondamento* memoria) {
    // Same bits only: pow tells -0 from 0.
    if (memoria && memoria->temPotencia &&
        std::bit_cast<uint64_t>(memoria->base) == std::bit_cast<uint64_t>(x) &&
        std::bit_cast<uint64_t>(memoria->expoente) == std::bit_cast<uint64_t>(y))
        return memoria->potencia;
    bool porZero = false;
    const double v = Arredonda::arredonda(
        detalhe::aplicaOperacao(detalhe::Operacao::Potencia, x, y, porZero), palpite);
    if (memoria) {
        memoria->temPotencia = true;
        memoria->base = x;
        memoria->expoente = y;
        memoria->potencia = v;
    }
    return v;
}

// A function of y with its sign, rounded; outside the function's domain the result is not
// finite, and the text path gives the fault. The stages of a differential block repeat it
// with the same argument: its kept result is given again. Out of line, so that the loop of
// an expression without functions stays as small as it was.
template <class Arredonda>
[[gnu::noinline]] double funcao(detalhe::Operacao op, double y, bool negativo,
                                detalhe::Lembrado* lembrado, int& palpite) {
    if (lembrado && lembrado->tem && lembrado->y == std::bit_cast<uint64_t>(y))
        return lembrado->resultado;
    bool porZero = false;
    const double v = Arredonda::arredonda(
        detalhe::aplicaOperacao(op, negativo ? -1.0 : 1.0, y, porZero), palpite);
    if (lembrado) *lembrado = {0, std::bit_cast<uint64_t>(y), v, true};
    return v;
}

}  // namespace

// The steps follow calculaExpressao's: the substitution of the names (the primed copies and
// the loads), then the operators in the order the translation fixed, then group 1's value.
template <class Arredonda>
bool ExpressaoCompilada::executa(ContextoCompilado& contexto, std::vector<double>& valores, float h,
                                 double& resultado, bool& estado,
                                 MemoriaArredondamento* memoria) const {
    if (contexto.programa != serie_) preparaContexto(contexto);

    // The names: the primed names' copies, undone when the evaluation has to go to the text
    // path; a value that could not be written as a text goes there too.
    double* const salvos = contexto.salvos.data();
    for (size_t i = 0; i < copias_.size(); ++i) {
        salvos[i] = valores[copias_[i].first];
        valores[copias_[i].first] = valores[copias_[i].second];
    }
    auto desfaz = [&]() {
        for (size_t i = copias_.size(); i-- > 0;) valores[copias_[i].first] = salvos[i];
        return false;
    };
    for (int k : verificados_)
        if (!std::isfinite(valores[k])) return desfaz();

    // The wrapper's interval: its register is written again only when the interval changes.
    double* const r = contexto.registros.data();
    if (usaIntervalo_ && (!contexto.temIntervalo || contexto.intervalo != h)) {
        r[registroIntervalo_] = textoParaNumero(numeroParaTexto7(h));
        contexto.intervalo = h;
        contexto.temIntervalo = true;
    }

    // The operations. The last result stays in a register: the next operation mostly reads it.
    detalhe::Lembrado* const lembrados = contexto.lembrados.data();
    bool erro = false;
    double anterior = 0;
    for (Instrucao& in : contexto.codigo) {
        // The operands, read only by the operations that have them (a load's a is a variable).
        auto operandoA = [&] { return in.aAnterior ? anterior : r[in.a]; };
        auto operandoB = [&] { return in.bAnterior ? anterior : r[in.b]; };
        double v;
        switch (in.operacao) {
            case Operacao::Carrega:
                v = carregaVariavel<Arredonda>(valores[in.a], in.a, in.palpite, memoria);
                break;
            case Operacao::Negativo:
                v = -operandoA();
                break;
            case Operacao::Exponencial:
                v = exponencial<Arredonda>(operandoB(), in.palpite, memoria);
                break;
            case Operacao::Potencia:
                v = potencia<Arredonda>(operandoA(), operandoB(), in.palpite, memoria);
                break;
            default: {
                // The functions, rare, behind one test: the arithmetic keeps its place.
                if (detalhe::ehFuncao(in.operacao)) [[unlikely]] {
                    v = funcao<Arredonda>(in.operacao, operandoB(), in.negativo,
                                          in.lembrado ? &lembrados[in.lembrado - 1] : nullptr,
                                          in.palpite);
                    break;
                }
                // x * y, x / y, x + y or x - y, rounded. An operation the stages of a
                // differential block repeat gives its kept result again for the same operands.
                const double x = operandoA();
                const double y = operandoB();
                detalhe::Lembrado* const lembrado =
                    in.lembrado ? &lembrados[in.lembrado - 1] : nullptr;
                if (lembrado && lembrado->tem && lembrado->x == std::bit_cast<uint64_t>(x) &&
                    lembrado->y == std::bit_cast<uint64_t>(y)) {
                    v = lembrado->resultado;
                    break;
                }
                bool porZero = false;
                v = detalhe::aplicaAritmetica(in.operacao, x, y, porZero);
                if (porZero) erro = true;
                // The rounding keeps a value finite or not as it was.
                v = Arredonda::arredonda(v, in.palpite);
                if (lembrado && !porZero)
                    *lembrado = {std::bit_cast<uint64_t>(x), std::bit_cast<uint64_t>(y), v, true};
                break;
            }
        }
        if (!std::isfinite(v)) return desfaz();
        r[in.destino] = v;
        anterior = v;
    }

    // Group 1's value. A division by zero gives the input text back, which reads as 0.
    if (resultadoNoFim_ && !erro) {
        resultado = anterior;
    } else {
        resultado = erro ? 0.0 : resultadoConstante_ ? constante_ : r[registroResultado_];
    }
    if (marca_) estado = true;
    return true;
}

}  // namespace kiru
