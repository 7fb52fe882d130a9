#pragma once
// The graph window GRAFIC: a line graph of the marked result columns against the independent
// variable, in the graph component `Grafico` that always fills the window. It is built by
// the results window's graph command and unloads itself when another project window is
// activated (its graph is then discarded; the command builds a new one), unless pinned.
// The component zooms and pans (grafico_interacao.h); the window adds the readout, axes,
// legend, pin and pictures (grafico_recursos.cpp, grafico_exportacao.cpp).
//
// Entry point for the results window: mostraGrafico(projeto, area, botao) from the click on
// grafbotao(botao), 0 the working button, 1 its greyed cover.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "results/dados_grafico.h"
#include "results/ui/eixos_grafico.h"

class QAbstractAxis;
class QChart;
class QChartView;
class QGraphicsLineItem;
class QLabel;
class QMdiArea;
class QToolButton;
class VistaGrafico;
struct OpcoesImagem;

namespace kiru {
class Projeto;
}

class Grafic : public QWidget {
    Q_OBJECT
public:
    explicit Grafic(QWidget* parent = nullptr);

    QChartView* grafico() const;
    QChart* chart() const;

    // Gives the graph component every setting anew: the sets with their legends and points,
    // the title and the horizontal axis title; the axes are scaled to the data.
    void desenha(const kiru::DadosGrafico& dados, const QString& titulo);

    // The graph window loaded in `area`, or null.
    static Grafic* aberta(QMdiArea* area);

    // The project whose table the graph shows: the readout takes the cells' own texts from
    // it, and a pinned graph follows its runs and marks.
    void vincula(kiru::Projeto& projeto, QMdiArea* area);

    // "Fixar gráfico": a pinned graph stays open when another window is activated and draws
    // itself again after every run and every change of the headings.
    bool fixado() const { return fixado_; }
    void defineFixado(bool fixado);
    // Builds the graph from the table again, keeping the choices made in this window.
    void redesenha();

    // "Manter execução": the current run's marked curves stay on the graph, lighter, under
    // the runs to come; "Limpar execuções" takes every kept run off.
    void mantemExecucao();
    void limpaExecucoes();
    // How many curves of kept runs the graph draws now.
    int curvasMantidas() const { return static_cast<int>(mantidas_.size()); }

    // The column of the horizontal axis (0, the independent variable, unless chosen).
    int colunaX() const { return colunaX_; }
    void defineColunaX(int coluna);

    // The view that shows every point, as the graph was first drawn.
    void vistaAjustada();
    EixosGrafico eixos() const;
    // Refused, with a message, for a log scale over a value that is not above zero or a
    // range whose minimum is not below its maximum.
    bool aplicaEixos(const EixosGrafico& eixos);
    void pedeEixos();

    // The values readout at a viewport position: the nearest point's cells, as text.
    void mostraLeitura(QPointF posicao);
    void escondeLeitura();
    QString leitura() const;

    // The picture as shown (zoomed range, hidden series left out, titles), at any size.
    QImage imagem(QSize tamanho);
    bool exportaPng(const QString& caminho, const OpcoesImagem& opcoes);
    bool exportaSvg(const QString& caminho);
    bool exportaPdf(const QString& caminho);
    void copiaImagem();
    void exportaPngPedido();
    void exportaSvgPedido();
    void exportaPdfPedido();

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

private:
    void preparaFerramentas();
    void preparaSeries();
    void atualizaPontos();
    void faixaMudou(Qt::Orientation orientacao);
    void tabelaMudou(bool cabecalho);
    void menu(QPoint global);
    void posicionaFerramentas();
    void trocaEixo(Qt::Orientation orientacao, bool logaritmico);
    QAbstractAxis* eixo(Qt::Orientation orientacao) const;
    QString textoCelula(int linha, int coluna, double valor) const;
    void renderiza(QPainter& pintor, const QRectF& destino);
    QString nomeArquivo(const QString& extensao) const;

    // A kept run's curve as drawn: after the table's sets in the chart's series.
    struct CurvaDesenhada {
        std::shared_ptr<const std::vector<double>> posicoes;
        std::shared_ptr<const std::vector<double>> valores;
        int indice;
        bool crescente;
    };
    // A pinned graph's redraw after a run that changed only the numbers: the same sets, the
    // same axes, new points and fitted ranges, on the chart as it is. False when anything
    // else changed (the graph is then built anew).
    bool atualizaValores(kiru::DadosGrafico& dados, const QString& titulo);
    void acrescentaMantidas(QChart* c, QAbstractAxis* eixoX, QAbstractAxis* eixoY, double& xMin,
                            double& xMax, double& yMin, double& yMax);

    VistaGrafico* grafico_;
    kiru::DadosGrafico dados_;
    std::vector<CurvaDesenhada> mantidas_;
    bool crescente_ = true;
    QPointer<kiru::Projeto> projeto_;
    QPointer<QMdiArea> area_;
    int colunaX_ = 0;
    bool fixado_ = false;
    bool tabelaVelha_ = false;  // the table changed since the graph was built
    bool redesenhoPendente_ = false;
    bool atualizando_ = false;
    double finura_ = 1;  // pixel columns per screen pixel while a finer picture is drawn
    bool grade_ = true;
    int marcasX_ = 0, marcasY_ = 0;  // 0: as the fitted view chose
    bool logX_ = false, logY_ = false;
    QStringList ocultas_;  // series the legend hid, by name, kept across redraws
    QRectF ajustada_;      // fitted ranges: x from left to right, y from top to bottom
    QGraphicsLineItem* guia_ = nullptr;
    QLabel* leitura_ = nullptr;
    QToolButton* fixar_ = nullptr;
    QToolButton* exportar_ = nullptr;
};

// The graph command (see above). Shows "O projeto não foi simulado !!!" when the table holds
// no results; any failure while building unloads the window and shows "Verifique se todos os
// dados estão corretos". Returns the window shown, or null.
Grafic* mostraGrafico(kiru::Projeto& projeto, QMdiArea* area, int botao = 0);

// The chart title the command uses: the results window's title between "Resultados (" and
// the final ")", or the project's name when that window is not loaded.
QString tituloGrafico(kiru::Projeto& projeto, QMdiArea* area);
