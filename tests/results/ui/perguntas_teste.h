#pragma once
// Scripted answers for the option dialogs of the results and graph windows.
#include <functional>
#include <optional>

#include "results/ui/perguntas_resultados.h"

class PerguntasTeste : public PerguntasResultados {
public:
    PerguntasTeste() { PerguntasResultados::define(this); }
    ~PerguntasTeste() override { PerguntasResultados::define(nullptr); }

    std::optional<kiru::OpcoesCsv> csv = kiru::OpcoesCsv{};  // nullopt: cancelled
    std::optional<OpcoesImagem> png;                         // nullopt: take the proposal
    bool cancelaPng = false;
    OpcoesImagem propostaPng;
    // Applied to the axes as the dialog shows them; null: cancelled.
    std::function<void(EixosGrafico&)> eixosEscolhidos;
    EixosGrafico eixosMostrados;

    std::optional<kiru::OpcoesCsv> opcoesCsv(QWidget*) override { return csv; }
    std::optional<OpcoesImagem> opcoesPng(QWidget*, const OpcoesImagem& proposta) override {
        propostaPng = proposta;
        if (cancelaPng) return std::nullopt;
        return png ? *png : proposta;
    }
    bool eixos(QWidget*, EixosGrafico& e) override {
        eixosMostrados = e;
        if (!eixosEscolhidos) return false;
        eixosEscolhidos(e);
        return true;
    }
};
