#pragma once
// The graph window GRAFIC: a line graph of the marked result columns against the independent
// variable, in the graph component `Grafico` that always fills the window. It is built by
// the results window's graph command and unloads itself when another project window is
// activated (its graph is then discarded; the command builds a new one).
//
// Entry point for the results window: mostraGrafico(projeto, area, botao) from the click on
// grafbotao(botao), 0 the working button, 1 its greyed cover.
#include <QWidget>

#include "results/dados_grafico.h"

class QChart;
class QChartView;
class QMdiArea;

namespace kiru {
class Projeto;
}

class Grafic : public QWidget {
    Q_OBJECT
public:
    explicit Grafic(QWidget* parent = nullptr);

    QChartView* grafico() const { return grafico_; }
    QChart* chart() const;

    // Gives the graph component every setting anew: the sets with their legends and points,
    // the title and the horizontal axis title; the axes are scaled to the data.
    void desenha(const kiru::DadosGrafico& dados, const QString& titulo);

    // The graph window loaded in `area`, or null.
    static Grafic* aberta(QMdiArea* area);

private:
    QChartView* grafico_;
};

// The graph command (see above). Shows "O projeto não foi simulado !!!" when the table holds
// no results; any failure while building unloads the window and shows "Verifique se todos os
// dados estão corretos". Returns the window shown, or null.
Grafic* mostraGrafico(kiru::Projeto& projeto, QMdiArea* area, int botao = 0);

// The chart title the command uses: the results window's title between "Resultados (" and
// the final ")", or the project's name when that window is not loaded.
QString tituloGrafico(kiru::Projeto& projeto, QMdiArea* area);
