/*
 * Merges the compiled steps of kFaixas runs into one program for the vector loop. The constructor
 * copies the first run's instructions block by block, closes each compiled block with a FimBloco,
 * and interleaves the registers of all runs so that each lane keeps its own constants. The loop
 * then enters that program at a block's recorded start.
 */
#include "engine/passo_faixas.h"

#include <utility>

#include "engine/numero_rapido.h"

namespace kiru {

using detalhe::InstrucaoPasso;
using detalhe::OrdemPasso;

PassoFaixas::PassoFaixas(const std::array<PassoCompilado, kFaixas>& passos,
                         std::vector<std::array<bool*, kFaixas>> estados)
    : estados_(std::move(estados)) {
    // Only the register and instruction counts are compared here; the caller must pass steps that
    // differ in nothing but constants.
    const PassoCompilado& passo = passos[0];
    util_ = passo.util_ && detalhe::processadorTemFaixas();
    // The lanes' steps must be alike but for their constants.
    for (const PassoCompilado& outro : passos)
        util_ = util_ && outro.registros_.size() == passo.registros_.size() &&
                outro.codigo_.size() == passo.codigo_.size();
    if (!util_) return;
    std::vector<double> registros = passo.registros_;
    lembrados_ = passo.lembrados_.size();
    origens_ = passo.origens_;
    registroIntervalo_ = passo.registroIntervalo_;
    const size_t n = passo.blocos_.size();
    for (size_t b = 0; b < n; ++b) {
        const PassoCompilado::Bloco& bloco = passo.blocos_[b];
        // The last block stops short of the source's final instruction, because a single Fim is
        // appended after the loop.
        const uint32_t fim = b + 1 < n ? passo.blocos_[b + 1].inicio
                                       : static_cast<uint32_t>(passo.codigo_.size() - 1);
        // Recorded before the Guarda below is added, so entering at this block also saves its
        // output.
        blocos_.push_back({static_cast<uint32_t>(codigo_.size()), bloco.emAnterior});
        const bool sozinho = passo.codigo_[bloco.inicio].ordem == OrdemPasso::Sozinho;
        uint32_t y0 = bloco.y0;
        if (!sozinho && bloco.tipo == SaidaBloco::Tipo::Algebrico) {
            // An algebraic output is written at the block's end: a lane handed back gets it
            // back from here.
            y0 = static_cast<uint32_t>(registros.size());
            // Appended past the step's own registers, so the copied instructions keep their
            // register numbers.
            registros.push_back(0);
            InstrucaoPasso g{OrdemPasso::Guarda};
            g.d = y0;
            g.a = static_cast<uint32_t>(bloco.saida);
            codigo_.push_back(g);
        }
        codigo_.insert(codigo_.end(), passo.codigo_.begin() + bloco.inicio,
                       passo.codigo_.begin() + fim);
        if (sozinho) continue;
        InstrucaoPasso f{OrdemPasso::FimBloco};
        f.bloco = static_cast<uint32_t>(b);
        f.d = static_cast<uint32_t>(bloco.saida);
        f.a = y0;
        codigo_.push_back(f);
    }
    codigo_.push_back(InstrucaoPasso{OrdemPasso::Fim});
    // Each lane's registers start as its own step's (the registers added here start at 0).
    registros_.resize(registros.size() * kFaixas);
    // Register k of lane i sits at k * kFaixas + i: register 3 of lane 1 is at 3 * kFaixas + 1.
    for (size_t k = 0; k < registros.size(); ++k)
        for (size_t i = 0; i < kFaixas; ++i)
            registros_[k * kFaixas + i] =
                k < passos[i].registros_.size() ? passos[i].registros_[k] : registros[k];
}

int PassoFaixas::executa(double* valores, float h, int de, unsigned vivas, unsigned& devolvidas) {
#if KIRU_COM_FMA
    return executaPassoFaixas(*this, valores, h, de, vivas, devolvidas);
#else
    // Never util() without the lanes.
    (void)valores, (void)h, (void)de, (void)vivas;
    devolvidas = 0;
    return -1;
#endif
}

}  // namespace kiru
