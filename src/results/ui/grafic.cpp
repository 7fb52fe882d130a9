#include "results/ui/grafic.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <limits>

#include "comum/ui/ampulheta.h"
#include "comum/ui/dialogos.h"
#include "comum/ui/unidades.h"
#include "project/projeto.h"
#include "project/ui/janelas_projeto.h"
#include "results/ui/grafico_interacao.h"

namespace {

// A range that shows every value; a flat line gets some room around it.
std::pair<double, double> faixa(double minimo, double maximo) {
    if (minimo > maximo) return {0, 1};
    if (minimo == maximo) {
        const double folga = minimo == 0 ? 1 : std::abs(minimo) / 10;
        return {minimo - folga, maximo + folga};
    }
    return {minimo, maximo};
}

}  // namespace

Grafic::Grafic(QWidget* parent) : QWidget(parent), grafico_(new VistaGrafico(new QChart, this)) {
    setObjectName(janelas::kGrafic);
    setAccessibleName(QStringLiteral("Gráfico"));
    setWindowTitle(janelas::kTituloGrafic);
    grafico_->setObjectName(QStringLiteral("Grafico"));
    grafico_->setAccessibleName(QStringLiteral("Gráfico dos resultados"));
    grafico_->setRenderHint(QPainter::Antialiasing);
    auto* leiaute = new QVBoxLayout(this);
    leiaute->setContentsMargins(0, 0, 0, 0);
    leiaute->addWidget(grafico_);
    resize(twipsParaPixels(5400, this), twipsParaPixels(3600, this));
    preparaFerramentas();
}

QChartView* Grafic::grafico() const {
    return grafico_;
}

QChart* Grafic::chart() const {
    return grafico_->chart();
}

void Grafic::desenha(const kiru::DadosGrafico& dados, const QString& titulo) {
    // A new chart each time: nothing of the previous graph can stay behind.
    auto* c = new QChart;
    c->setMargins(QMargins(6, 6, 18, 6));
    c->layout()->setContentsMargins(0, 0, 0, 0);
    c->setBackgroundRoundness(0);
    QChart* antigo = grafico_->chart();
    grafico_->setChart(c);
    delete antigo;
    c->setTitle(titulo);
    c->legend()->setVisible(true);
    c->legend()->setAlignment(Qt::AlignBottom);

    auto* eixoX = new QValueAxis;
    eixoX->setTitleText(dados.tituloEixoX);
    auto* eixoY = new QValueAxis;
    c->addAxis(eixoX, Qt::AlignBottom);
    c->addAxis(eixoY, Qt::AlignLeft);

    double xMin = std::numeric_limits<double>::infinity(), xMax = -xMin;
    double yMin = xMin, yMax = -xMin;
    for (double x : dados.posicoes) {
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
    }
    for (const kiru::SerieGrafico& s : dados.series) {
        auto* serie = new QLineSeries;
        serie->setName(s.nome);
        serie->setPointsVisible(true);
        // The points themselves come with the view's range (preparaSeries below).
        for (size_t p = 0; p < s.valores.size() && p < dados.posicoes.size(); ++p) {
            yMin = std::min(yMin, s.valores[p]);
            yMax = std::max(yMax, s.valores[p]);
        }
        c->addSeries(serie);
        serie->attachAxis(eixoX);
        serie->attachAxis(eixoY);
    }
    dados_ = dados;
    acrescentaMantidas(c, eixoX, eixoY, xMin, xMax, yMin, yMax);
    const auto [x0, x1] = faixa(xMin, xMax);
    const auto [y0, y1] = faixa(yMin, yMax);
    // Round ends and steps on both axes, so the tick labels read as round numbers.
    eixoX->setRange(x0, x1);
    eixoX->applyNiceNumbers();
    eixoY->setRange(y0, y1);
    eixoY->applyNiceNumbers();
    preparaSeries();
}

void Grafic::acrescentaMantidas(QChart* c, QAbstractAxis* eixoX, QAbstractAxis* eixoY, double& xMin,
                                double& xMax, double& yMin, double& yMax) {
    mantidas_.clear();
    if (!projeto_) return;
    // Only runs kept against the same horizontal column share the axis.
    const kiru::ExecucoesMantidas& m = projeto_->execucoesMantidas();
    for (int e = 0; e < m.quantidade(); ++e) {
        const kiru::ExecucaoMantida& execucao = m.execucao(e);
        if (execucao.colunaX != dados_.colunaX) continue;
        const QString rotulo = m.rotulo(e);
        const std::vector<double>& posicoes = *execucao.posicoes;
        const bool crescente = kiru::posicoesCrescentes(posicoes);
        for (const kiru::CurvaMantida& curva : execucao.curvas) {
            auto* serie = new QLineSeries;
            serie->setName(curva.nome + QStringLiteral(" (") + rotulo + QStringLiteral(")"));
            const std::vector<double>& valores = *curva.valores;
            for (size_t p = 0; p < valores.size() && p < posicoes.size(); ++p) {
                xMin = std::min(xMin, posicoes[p]);
                xMax = std::max(xMax, posicoes[p]);
                yMin = std::min(yMin, valores[p]);
                yMax = std::max(yMax, valores[p]);
            }
            c->addSeries(serie);
            serie->attachAxis(eixoX);
            serie->attachAxis(eixoY);
            mantidas_.push_back({execucao.posicoes, curva.valores, curva.indice, crescente});
        }
    }
}

bool Grafic::atualizaValores(kiru::DadosGrafico& dados, const QString& titulo) {
    QChart* c = chart();
    auto* eixoX = qobject_cast<QValueAxis*>(eixo(Qt::Horizontal));
    auto* eixoY = qobject_cast<QValueAxis*>(eixo(Qt::Vertical));
    if (!eixoX || !eixoY || logX_ || logY_ || c->title() != titulo ||
        dados.colunaX != dados_.colunaX || dados.tituloEixoX != dados_.tituloEixoX ||
        dados.series.size() != dados_.series.size() ||
        c->series().size() != qsizetype(dados_.series.size() + mantidas_.size()))
        return false;
    for (size_t s = 0; s < dados.series.size(); ++s)
        if (dados.series[s].nome != dados_.series[s].nome) return false;
    dados_ = std::move(dados);
    crescente_ = kiru::posicoesCrescentes(dados_.posicoes);
    tabelaVelha_ = false;
    escondeLeitura();
    // The ranges that show every point, as a new graph would be fitted.
    double xMin = std::numeric_limits<double>::infinity(), xMax = -xMin;
    double yMin = xMin, yMax = -xMin;
    auto considera = [](const std::vector<double>& v, double& menor, double& maior) {
        for (double x : v) {
            menor = std::min(menor, x);
            maior = std::max(maior, x);
        }
    };
    considera(dados_.posicoes, xMin, xMax);
    for (const kiru::SerieGrafico& s : dados_.series) considera(s.valores, yMin, yMax);
    for (const CurvaDesenhada& m : mantidas_) {
        considera(*m.posicoes, xMin, xMax);
        considera(*m.valores, yMin, yMax);
    }
    atualizando_ = true;
    // Every change of an axis lays every line and label out again: the old points go first,
    // and each axis takes its round range at once (worked out on an axis of no chart).
    for (QAbstractSeries* s : c->series())
        if (auto* linha = qobject_cast<QLineSeries*>(s)) linha->clear();
    auto arredondada = [](QValueAxis* e, std::pair<double, double> f, int marcas) {
        QValueAxis redondo;
        redondo.setRange(f.first, f.second);
        redondo.applyNiceNumbers();
        e->setTickCount(marcas > 0 ? marcas : redondo.tickCount());
        e->setRange(redondo.min(), redondo.max());
    };
    arredondada(eixoX, faixa(xMin, xMax), marcasX_);
    arredondada(eixoY, faixa(yMin, yMax), marcasY_);
    ajustada_ = QRectF(QPointF(eixoX->min(), eixoY->min()), QPointF(eixoX->max(), eixoY->max()));
    atualizando_ = false;
    atualizaPontos();
    return true;
}

Grafic* Grafic::aberta(QMdiArea* area) {
    return qobject_cast<Grafic*>(janelas::janela(area, janelas::kGrafic));
}

QString tituloGrafico(kiru::Projeto& projeto, QMdiArea* area) {
    static const QString prefixo = QStringLiteral("Resultados (");
    if (!janelas::subJanela(area, janelas::kDados)) return projeto.nomeProjeto();
    const QString t = janelas::titulo(area, janelas::kDados);
    // From the 13th character on, without the last one.
    return t.mid(prefixo.size()).chopped(t.size() > prefixo.size() ? 1 : 0);
}

namespace {

// Loads the graph window into the area (or takes the loaded one) at its designed place.
Grafic* carregaGrafic(QMdiArea* area) {
    if (Grafic* g = Grafic::aberta(area)) return g;
    auto* g = new Grafic;
    QMdiSubWindow* sub = area->addSubWindow(g);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(area->window()->windowIcon());
    sub->setGeometry(twipsParaPixels(4110, 4575, 5400, 3600, area));
    // Losing the focus to another project window unloads it. A null activation is the main
    // window itself losing the focus (a dialog, another program): the graph stays.
    // A pinned graph stays.
    QPointer<QMdiSubWindow> guarda(sub);
    QObject::connect(area, &QMdiArea::subWindowActivated, sub, [guarda, g](QMdiSubWindow* ativa) {
        if (guarda && ativa && ativa != guarda && !g->fixado()) guarda->close();
    });
    return g;
}

}  // namespace

Grafic* mostraGrafico(kiru::Projeto& projeto, QMdiArea* area, int botao) {
    const kiru::Resultados& r = projeto.resultados();
    switch (kiru::comandoGrafico(r, botao)) {
        case kiru::ComandoGrafico::NaoSimulado:
            Dialogos::atual().mensagem(area, QStringLiteral("O projeto não foi simulado !!!"));
            return nullptr;
        case kiru::ComandoGrafico::Nada:
            return nullptr;
        case kiru::ComandoGrafico::Desenha:
            break;
    }

    Grafic* g = carregaGrafic(area);
    QMdiSubWindow* sub = janelas::subJanela(area, janelas::kGrafic);
    janelas::defineTitulo(area, janelas::kGrafic, janelas::tituloGrafic(projeto.nomeProjeto()));
    // The project's changes show on it as on the other project windows.
    janelas::defineModificadas(area, projeto.modificado());
    bool ok = false;
    {
        Ampulheta ampulheta;
        kiru::DadosGrafico dados;
        // The horizontal column chosen in this window, while the table still has it.
        const int colunaX = g->colunaX() < r.resultplan().colunas() ? g->colunaX() : 0;
        ok = kiru::montaDadosGrafico(r, dados, colunaX);
        if (ok) {
            g->vincula(projeto, area);
            g->desenha(dados, tituloGrafico(projeto, area));
            sub->showNormal();
            area->setActiveSubWindow(sub);
        }
    }
    if (!ok) {
        delete sub;
        Dialogos::atual().mensagem(area,
                                   QStringLiteral("Verifique se todos os dados estão corretos"),
                                   Dialogos::Icone::Exclamacao);
        return nullptr;
    }
    return g;
}
