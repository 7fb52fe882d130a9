#pragma once
// The small option dialogs of the results and graph windows (CSV export, picture size,
// axes) go through this interface, as message boxes go through Dialogos: tests install
// their own answers and no modal loop runs.
#include <QSize>
#include <optional>

#include "results/arquivo_csv.h"
#include "results/ui/eixos_grafico.h"

class QWidget;

// A picture to export: its size in pixels and the resolution written into it.
struct OpcoesImagem {
    QSize tamanho;
    int dpi = 300;
};

class PerguntasResultados {
public:
    virtual ~PerguntasResultados() = default;

    // Separator and decimal mark; nullopt when cancelled.
    virtual std::optional<kiru::OpcoesCsv> opcoesCsv(QWidget* pai);
    // Size and resolution of a PNG, proposed at the window's proportions.
    virtual std::optional<OpcoesImagem> opcoesPng(QWidget* pai, const OpcoesImagem& proposta);
    // Ranges, ticks, log scales and grid of the graph; false when cancelled.
    virtual bool eixos(QWidget* pai, EixosGrafico& eixos);

    static PerguntasResultados& atual();
    static void define(PerguntasResultados* perguntas);  // nullptr restores the real dialogs
};
