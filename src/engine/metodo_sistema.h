#pragma once
// The coupled scheme ("sistema"): every differential block of the evaluation order is one
// equation of a single system, advanced by one step of the classical fourth-order method (any
// block "D4": the "D3" blocks then take the same stages) or of Kutta's third-order method
// (every differential block "D3"). Each stage puts every state (a differential block's output)
// at its stage value and the independent variable at the stage's time, then evaluates every
// block of the order, the algebraic ones too, so they feed the stage with stage values; after
// the combination the algebraic blocks are evaluated once more at the new x, so the row written
// holds the values of one x. The combinations and stage values are the classic scheme's very
// formulas, so an autonomous single equation gives the same numbers bit for bit.
//
// Stage times: x and the new x are the run's 32-bit values; x + h/2 is the 64-bit sum of the
// 32-bit x and half the 32-bit h.
#include <cstddef>
#include <vector>

#include "engine/simulacao.h"

namespace kiru {

class PassoSistema {
public:
    // The kind and the output (index in the variable list) of each block of the order.
    void prepara(const std::vector<SaidaBloco::Tipo>& tipos, const std::vector<int>& saidas);

    // One step: x advances by h. `calcula(i)` evaluates block i of the order once with the
    // values as they stand (an algebraic block's expression, or h times a differential block's
    // derivative) and gives its result; a failure it throws ends the step there.
    template <class Calcula>
    void avanca(std::vector<double>& valores, float& x, float h, Calcula&& calcula);

private:
    struct Estado {
        int saida = 0;
        double y0 = 0;
        double k[4] = {};
    };
    double valorNoEstagio(const Estado& d, int estagio) const;
    double combinacao(const Estado& d) const;

    std::vector<int> saidas_;      // per block of the order
    std::vector<int> estadoDe_;    // per block: its index in estados_, or -1 when algebraic
    std::vector<Estado> estados_;  // the differential blocks, in order
    std::vector<int> algebricos_;  // the algebraic blocks' places in the order
    int estagios_ = 0;             // 4, 3, or 0 without a differential block
};

inline double PassoSistema::valorNoEstagio(const Estado& d, int estagio) const {
    if (estagio == 0) return d.y0;
    if (estagio == 1) return d.y0 + d.k[0] / 2;
    if (estagios_ == 3) return d.y0 + 2 * d.k[1] - d.k[0];
    return estagio == 2 ? d.y0 + d.k[1] / 2 : d.y0 + d.k[2];
}

inline double PassoSistema::combinacao(const Estado& d) const {
    if (estagios_ == 3) return d.y0 + (d.k[0] + 4 * d.k[1] + d.k[2]) / 6;
    return d.y0 + (d.k[0] + 2 * (d.k[1] + d.k[2]) + d.k[3]) / 6;
}

template <class Calcula>
void PassoSistema::avanca(std::vector<double>& valores, float& x, float h, Calcula&& calcula) {
    const float novo = x + h;
    if (estagios_ == 0) {
        // Nothing to couple: one pass at the new x, as the classic scheme makes it.
        x = novo;
        valores[0] = static_cast<double>(novo);
        for (size_t i = 0; i < saidas_.size(); ++i) valores[saidas_[i]] = calcula(i);
        return;
    }
    const double meio = static_cast<double>(x) + static_cast<double>(h) / 2;
    const double tempos4[4] = {static_cast<double>(x), meio, meio, static_cast<double>(novo)};
    const double tempos3[3] = {static_cast<double>(x), meio, static_cast<double>(novo)};
    const double* tempos = estagios_ == 3 ? tempos3 : tempos4;
    for (Estado& d : estados_) d.y0 = valores[d.saida];
    for (int e = 0; e < estagios_; ++e) {
        valores[0] = tempos[e];
        // At the first stage every state already holds its value at x.
        if (e > 0)
            for (const Estado& d : estados_) valores[d.saida] = valorNoEstagio(d, e);
        for (size_t i = 0; i < saidas_.size(); ++i) {
            const int j = estadoDe_[i];
            if (j < 0)
                valores[saidas_[i]] = calcula(i);
            else
                estados_[j].k[e] = calcula(i);
        }
    }
    for (const Estado& d : estados_) valores[d.saida] = combinacao(d);
    x = novo;
    valores[0] = static_cast<double>(novo);
    for (int i : algebricos_) valores[saidas_[i]] = calcula(static_cast<size_t>(i));
}

}  // namespace kiru
