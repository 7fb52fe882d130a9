#pragma once
// The evaluation loop of a compiled program, built twice: for any processor and, with a fused
// multiply-add, for the processors that have one (compilado_fma.cpp). Engine-internal.
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/compilado.h"
#include "engine/numero.h"

namespace kiru {

template <class Arredonda>
bool ExpressaoCompilada::executa(std::vector<double>& valores, float h, double& resultado,
                                 bool& estado, MemoriaArredondamento* memoria) const {
    // The primed names' copies, undone when the evaluation has to go to the text path.
    for (size_t i = 0; i < copias_.size(); ++i) {
        salvos_[i] = valores[copias_[i].first];
        valores[copias_[i].first] = valores[copias_[i].second];
    }
    auto desfaz = [&]() {
        for (size_t i = copias_.size(); i-- > 0;) valores[copias_[i].first] = salvos_[i];
        return false;
    };
    for (int k : verificados_)
        if (!std::isfinite(valores[k])) return desfaz();

    double* r = registros_.data();
    // The interval's register is written only here, and again only when the interval changes.
    if (usaIntervalo_ && (!temIntervalo_ || intervalo_ != h)) {
        r[registroIntervalo_] = textoParaNumero(numeroParaTexto7(h));
        intervalo_ = h;
        temIntervalo_ = true;
    }
    bool erro = false;
    // The last result stays in a register: the next operation mostly reads it.
    double anterior = 0;
    for (const Instrucao& in : codigo_) {
        // The operands, read only by the operations that have them (a load's a is a variable).
        auto operandoA = [&] { return in.aAnterior ? anterior : r[in.a]; };
        auto operandoB = [&] { return in.bAnterior ? anterior : r[in.b]; };
        double v;
        switch (in.operacao) {
            case Operacao::Carrega: {
                const double valor = valores[in.a];
                if (memoria && memoria->entrada[in.a] == valor) {
                    v = memoria->saida[in.a];
                    break;
                }
                v = Arredonda::arredonda(valor, in.palpite);
                if (!std::isfinite(v)) return desfaz();
                if (memoria) {
                    memoria->entrada[in.a] = valor;
                    memoria->saida[in.a] = v;
                }
                break;
            }
            case Operacao::Negativo:
                v = -operandoA();
                break;
            case Operacao::Exponencial: {
                const double y = operandoB();
                if (memoria && memoria->temExponencial && memoria->argumento == y &&
                    std::signbit(memoria->argumento) == std::signbit(y)) {
                    v = memoria->exponencial;
                    break;
                }
                v = std::exp(y);
                // The rounding keeps a value finite or not as it was.
                v = Arredonda::arredonda(v, in.palpite);
                if (!std::isfinite(v)) return desfaz();
                if (memoria) {
                    memoria->temExponencial = true;
                    memoria->argumento = y;
                    memoria->exponencial = v;
                }
                break;
            }
            case Operacao::Potencia: {
                const double x = operandoA();
                const double y = operandoB();
                // Same bits only: pow tells -0 from 0.
                if (memoria && memoria->temPotencia &&
                    std::bit_cast<uint64_t>(memoria->base) == std::bit_cast<uint64_t>(x) &&
                    std::bit_cast<uint64_t>(memoria->expoente) == std::bit_cast<uint64_t>(y)) {
                    v = memoria->potencia;
                    break;
                }
                v = x == 0 && y == 0 ? 1 : std::pow(x, y);
                // The rounding keeps a value finite or not as it was.
                v = Arredonda::arredonda(v, in.palpite);
                if (!std::isfinite(v)) return desfaz();
                if (memoria) {
                    memoria->temPotencia = true;
                    memoria->base = x;
                    memoria->expoente = y;
                    memoria->potencia = v;
                }
                break;
            }
            default: {
                const double x = operandoA();
                const double y = operandoB();
                if (in.lembrado) {
                    const Lembrado& l = lembrados_[in.lembrado - 1];
                    if (l.tem && l.x == std::bit_cast<uint64_t>(x) &&
                        l.y == std::bit_cast<uint64_t>(y)) {
                        v = l.resultado;
                        break;
                    }
                }
                // The operations as Tradutor::aplica does them on constants, written here so
                // each build of the loop has its own copy.
                bool porZero = false;
                switch (in.operacao) {
                    case Operacao::Vezes:
                        v = x * y;
                        break;
                    case Operacao::Divide:
                        if (y != 0) {
                            v = x / y;
                        } else {
                            // The quotient counts as 0 from here on, and the result is 0.
                            v = 0;
                            porZero = erro = true;
                        }
                        break;
                    case Operacao::Mais:
                        v = x + y;
                        break;
                    default:
                        v = x - y;
                        break;
                }
                // The rounding keeps a value finite or not as it was.
                v = Arredonda::arredonda(v, in.palpite);
                if (!std::isfinite(v)) return desfaz();
                if (in.lembrado && !porZero) {
                    lembrados_[in.lembrado - 1] = {std::bit_cast<uint64_t>(x),
                                                   std::bit_cast<uint64_t>(y), v, true};
                }
                break;
            }
        }
        r[in.destino] = v;
        anterior = v;
    }
    // A division by zero gives the input text back, which reads as 0.
    if (resultadoNoFim_ && !erro) {
        resultado = anterior;
    } else {
        resultado = erro ? 0.0 : resultadoConstante_ ? constante_ : r[registroResultado_];
    }
    if (marca_) estado = true;
    return true;
}

}  // namespace kiru
