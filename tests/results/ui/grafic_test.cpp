/*
 * Checks the graph window that mostraGrafico builds from the result table: which columns become
 * lines, what the titles and axes show, when no window opens and when an open one goes away. Most
 * tests share a fixture holding a project and an MDI area with two plain project windows; they
 * fill the table through simula, call mostraGrafico and inspect the Grafic it returns. Messages
 * are captured by the fixture's dialog double, so a test can assert both their content and their
 * absence. Unloading finishes in the event loop, so tests about it flush events before looking.
 * The axis test needs no project and draws straight into a Grafic.
 */
#include "results/ui/grafic.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <memory>

#include "project/projeto.h"
#include "project/ui/ciclo_projeto.h"
#include "project/ui/janelas_projeto.h"
#include "support/dialogos_teste.h"

namespace {

// A main window with a results window stand-in titled as the project lifecycle does.
class GraficTest : public ::testing::Test {
protected:
    // The results window's title carries the same project path as the project itself, and the
    // second window exists so that a test can activate something other than the graph.
    void SetUp() override {
        principal = std::make_unique<QMainWindow>();
        area = new QMdiArea;
        principal->setCentralWidget(area);
        principal->resize(1200, 900);
        auto* dados = new QWidget;
        dados->setObjectName(janelas::kDados);
        dados->setWindowTitle(QStringLiteral("Resultados (C:\\P\\TESTE.PRJ)"));
        area->addSubWindow(dados)->show();
        auto* fluxo = new QWidget;
        fluxo->setObjectName(janelas::kFluxo);
        area->addSubWindow(fluxo)->show();
        principal->show();
        // Sub-window activation in a QMdiArea depends on its top-level window being active, and
        // the unloading tests rest on those activations, so nothing starts before this holds.
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
        projeto.defineNomeProjeto(QStringLiteral("C:\\P\\TESTE.PRJ"));
    }

    // Headings X, Y<G>, Z<G> (or as given) and `linhas` result rows: y = 2x, z = x * x.
    void simula(int linhas, const char* y = "Y<G>", const char* z = "Z<G>") {
        kiru::Resultados& r = projeto.resultados();
        // The count comes first: two variables besides the independent one give columns 0 to 2,
        // which the headings and rows below fill.
        r.defineVariTexto("2");
        r.defineCabecalhoIndependente("X");
        r.defineCabecalho(1, y);
        r.defineCabecalho(2, z);
        kiru::TabelaTexto& t = r.resultplanEditavel();
        // One row more than asked, because row 0 holds the headings and results start at row 1.
        t.defineLinhas(linhas + 1);
        for (int i = 1; i <= linhas; ++i) {
            // Steps of 0.5 from 0, so 10 rows end at x = 4.5, y = 9 and z = 20.25. These values
            // and their squares fit in the six decimals std::to_string writes, so tests can
            // compare points exactly.
            const double x = (i - 1) * 0.5;
            t.defineLinha(i, {std::to_string(x), std::to_string(2 * x), std::to_string(x * x)});
        }
        r.avisaTabelaMudou();
    }

    // A series of another type stays in the list as a null pointer instead of being dropped, so
    // the list's size still counts every series in the chart.
    QList<QLineSeries*> series(Grafic* g) {
        QList<QLineSeries*> l;
        for (QAbstractSeries* s : g->chart()->series()) l.append(qobject_cast<QLineSeries*>(s));
        return l;
    }

    DialogosTeste dialogos;
    kiru::Projeto projeto;
    // Declared after the project and the dialog double, so it is destroyed before them and the
    // windows never outlive what they use.
    std::unique_ptr<QMainWindow> principal;
    // Owned by the main window, as its central widget.
    QMdiArea* area = nullptr;
};

TEST_F(GraficTest, OneLinePerMarkedColumnWithLegendsAndTitles) {
    simula(10);
    // The last argument tells which button was clicked: 0 for the graph button, 1 for the cover
    // that lies over it.
    Grafic* g = mostraGrafico(projeto, area, 0);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    EXPECT_EQ(Grafic::aberta(area), g);
    QMdiSubWindow* sub = janelas::subJanela(area, janelas::kGrafic);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(janelas::titulo(area, janelas::kGrafic),
              QStringLiteral("Gráfico (C:\\P\\TESTE.PRJ)"));
    EXPECT_TRUE(sub->isVisible());
    EXPECT_FALSE(sub->isMinimized());
    EXPECT_EQ(area->activeSubWindow(), sub);
    // An override cursor set during the drawing has to be popped again before the call returns, or
    // the whole application would keep it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    QChart* c = g->chart();
    EXPECT_EQ(c->title(), QStringLiteral("C:\\P\\TESTE.PRJ"));
    const QList<QLineSeries*> s = series(g);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0]->name(), "Y");
    EXPECT_EQ(s[1]->name(), "Z");
    for (QLineSeries* l : s) {
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->count(), 10);
        EXPECT_TRUE(l->pointsVisible());
    }
    // Point 9 is the tenth row: x = 9 * 0.5 = 4.5 and y = 2 * 4.5 = 9. Point 4 of the second line
    // has x = 2 and z = 2 * 2 = 4.
    EXPECT_EQ(s[0]->at(9), QPointF(4.5, 9));
    EXPECT_EQ(s[1]->at(4), QPointF(2, 4));
    EXPECT_TRUE(c->legend()->isVisible());
    ASSERT_EQ(c->legend()->markers().size(), 2);
    EXPECT_EQ(c->legend()->markers()[1]->label(), "Z");

    // Both lines share a single horizontal axis, titled with the heading of column 0.
    const auto eixosX = c->axes(Qt::Horizontal);
    ASSERT_EQ(eixosX.size(), 1);
    auto* x = qobject_cast<QValueAxis*>(eixosX[0]);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->titleText(), "X");
    // The axes reach every point.
    EXPECT_LE(x->min(), 0);
    EXPECT_GE(x->max(), 4.5);
    auto* y = qobject_cast<QValueAxis*>(c->axes(Qt::Vertical).value(0));
    ASSERT_NE(y, nullptr);
    EXPECT_LE(y->min(), 0);
    // The vertical axis has to cover the taller of the two lines: z reaches 4.5 * 4.5 = 20.25
    // while y stops at 9.
    EXPECT_GE(y->max(), 20.25);
}

TEST_F(GraficTest, LegendIsTheTextBeforeTheMarkAndRebuildFollowsTheMarks) {
    // Column 1 has text after its mark, which must not reach the legend; column 2 has no mark, so
    // it gets no line yet.
    simula(5, "Y<G>abc", "Z");
    Grafic* g = mostraGrafico(projeto, area, 0);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(series(g).size(), 1);
    EXPECT_EQ(series(g)[0]->name(), "Y");

    // The next click rebuilds from the table: one more marked column, one more line.
    projeto.resultados().defineCabecalho(2, "Z<G>");
    // The pointer is taken again because the call rebuilds the graph, and the earlier one may no
    // longer be valid.
    g = mostraGrafico(projeto, area, 0);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(series(g).size(), 2);
    EXPECT_EQ(series(g)[1]->name(), "Z");
    EXPECT_EQ(series(g)[1]->count(), 5);
    // Optional pictures for a person to look at: with KIRU_SHOT set to a file path, the graph is
    // saved there and once more at 800 by 600 under the same path plus ".grande.png". Without the
    // variable the test's checks are the same.
    if (qEnvironmentVariableIsSet("KIRU_SHOT")) {
        QApplication::processEvents();
        g->grab().save(qEnvironmentVariable("KIRU_SHOT"));
        janelas::subJanela(area, janelas::kGrafic)->resize(800, 600);
        QApplication::processEvents();
        g->grab().save(qEnvironmentVariable("KIRU_SHOT") + ".grande.png");
    }
    // Counting the sub-windows by object name shows that a rebuild does not leave a second graph
    // window beside the first.
    int graficos = 0;
    for (QMdiSubWindow* s : area->subWindowList())
        if (s->widget()->objectName() == janelas::kGrafic) ++graficos;
    EXPECT_EQ(graficos, 1);
}

TEST_F(GraficTest, NotSimulatedAndTwoResultRows) {
    // The fresh table: a message from either button, no window.
    for (int botao : {0, 1}) {
        EXPECT_EQ(mostraGrafico(projeto, area, botao), nullptr);
        ASSERT_EQ(dialogos.mensagens.size(), 1);
        EXPECT_EQ(dialogos.mensagens[0].texto, QStringLiteral("O projeto não foi simulado !!!"));
        EXPECT_EQ(dialogos.mensagens[0].icone, Dialogos::Icone::Nenhum);
        EXPECT_EQ(dialogos.mensagens[0].botoes, Dialogos::Botoes::Ok);
        EXPECT_EQ(dialogos.mensagens[0].titulo, QStringLiteral("KIRU"));
        // Cleared so that the next pass again expects exactly one message.
        dialogos.mensagens.clear();
    }
    EXPECT_EQ(Grafic::aberta(area), nullptr);

    // Two result rows: neither graph nor message; the cover on a simulated table: the same.
    simula(2);
    // Both columns are marked here, so it is the number of rows that keeps the graph from opening.
    EXPECT_EQ(mostraGrafico(projeto, area, 0), nullptr);
    simula(10);
    // The same ten rows do draw with button 0, so only the cover's argument makes the difference.
    EXPECT_EQ(mostraGrafico(projeto, area, 1), nullptr);
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    EXPECT_EQ(Grafic::aberta(area), nullptr);
}

TEST_F(GraficTest, CellNotANumberUnloadsTheWindowAndReports) {
    simula(6);
    ASSERT_NE(mostraGrafico(projeto, area, 0), nullptr);
    // Row 3 of the marked Z column. No change notice follows, so the error can only be found by
    // the command reading the table again.
    projeto.resultados().resultplanEditavel().defineCelula(3, 2, "abc");
    EXPECT_EQ(mostraGrafico(projeto, area, 0), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(Grafic::aberta(area), nullptr);
    // The failing path must restore the cursor too, not just the successful one.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_EQ(dialogos.mensagens[0].texto,
              QStringLiteral("Verifique se todos os dados estão corretos"));
    EXPECT_EQ(dialogos.mensagens[0].icone, Dialogos::Icone::Exclamacao);
}

TEST_F(GraficTest, FillsItsWindowAndUnloadsWhenAnotherWindowIsActivated) {
    simula(4);
    Grafic* g = mostraGrafico(projeto, area, 0);
    ASSERT_NE(g, nullptr);
    QMdiSubWindow* sub = janelas::subJanela(area, janelas::kGrafic);
    sub->resize(900, 700);
    QApplication::processEvents();
    // The chart view's geometry is in its parent's coordinates, so equality with the parent's own
    // rectangle means it fills it with no margin.
    EXPECT_EQ(g->grafico()->geometry(), g->rect());
    // Guards against a resize that never took effect: 900 pixels less the window frame still
    // leaves more than 800.
    EXPECT_GT(g->grafico()->width(), 800);

    // A QPointer turns null when its object is destroyed, which tells a deleted window from one
    // merely hidden.
    QPointer<QMdiSubWindow> guarda(sub);
    area->setActiveSubWindow(janelas::subJanela(area, janelas::kFluxo));
    QApplication::processEvents();
    // processEvents alone does not carry out deletions posted with deleteLater from this level, so
    // they are sent explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarda.isNull());
    EXPECT_EQ(Grafic::aberta(area), nullptr);
}

// The main window losing the focus to another program or dialog leaves the area with no
// active window, which it reports as a null activation: that is no other project window, so
// the graph stays.
TEST_F(GraficTest, StaysOpenWhenNoProjectWindowIsActivated) {
    simula(4);
    ASSERT_NE(mostraGrafico(projeto, area, 0), nullptr);
    QPointer<QMdiSubWindow> guarda(janelas::subJanela(area, janelas::kGrafic));
    // Emitted by hand, so the null activation arrives whatever the desktop does with the focus.
    emit area->subWindowActivated(nullptr);
    principal->activateWindow();
    QApplication::processEvents();
    // Flushed as in the unloading test; otherwise a deletion still pending would go unnoticed and
    // the check below would pass wrongly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(guarda.isNull());
    EXPECT_NE(Grafic::aberta(area), nullptr);
}

// A click on the graph button first activates the results window, which unloads the graph
// shown; the command then builds a new one, which must survive the old one's unloading.
TEST_F(GraficTest, ClickFromAnotherWindowRebuildsAfterTheUnloading) {
    simula(4);
    ASSERT_NE(mostraGrafico(projeto, area, 0), nullptr);
    // No events are processed between this activation and the next call, so any deferred deletion
    // of the old graph is still pending while the new one is built.
    area->setActiveSubWindow(janelas::subJanela(area, janelas::kDados));
    Grafic* g = mostraGrafico(projeto, area, 0);
    ASSERT_NE(g, nullptr);
    QPointer<Grafic> guarda(g);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(guarda.isNull());
    EXPECT_TRUE(g->isVisible());
    // The lookup must give the new graph, not the one being unloaded.
    EXPECT_EQ(Grafic::aberta(area), g);
}

// The axes run between round numbers with round steps (1, 2 or 5 times a power of ten), so
// that the tick labels read as such: for T from 0 to 5, 0, 1, 2, 3, 4, 5.
TEST(GraficEixos, RoundRangesAndTicksOnBothAxes) {
    struct Caso {
        const char* nome;
        std::vector<double> x, y;
    };
    // The cases cover whole numbers, fractions, ranges that cross zero and a line whose minimum
    // equals its maximum. For that last one the axis must still open a range: a step of 0 gives a
    // mantissa that is not a number, which redondo rejects.
    const Caso casos[] = {
        {"T 0..5", {0, 1.25, 2.5, 3.75, 5}, {0, 1.5625, 6.25, 14.0625, 25}},
        {"fractions", {0, 0.7, 1.4, 6.999999}, {0, 0.23333333, 0.60677083, 2.3333333}},
        {"negative", {-3.3, 0, 12.1}, {-0.004, 0.0071, 0.013}},
        {"flat line", {1, 2, 3}, {3, 3, 3}},
    };
    // Scales the step to a mantissa between 1 and 10 and compares it with the allowed ones: 0.5
    // has the exponent -1, so 0.5 / 0.1 = 5 passes. 10 is listed because a step a hair below a
    // power of ten, through rounding, lands just under 10 instead of on 1.
    auto redondo = [](double passo) {
        const double mantissa = passo / std::pow(10.0, std::floor(std::log10(passo)));
        for (double m : {1.0, 2.0, 5.0, 10.0})
            if (std::abs(mantissa - m) < 1e-9) return true;
        return false;
    };
    // Compares with the nearest whole number of steps, with a tolerance because 0.6 / 0.2 comes
    // out slightly under 3 in floating point.
    auto multiplo = [](double v, double passo) {
        return std::abs(v / passo - std::round(v / passo)) < 1e-6;
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        kiru::DadosGrafico dados;
        dados.tituloEixoX = QStringLiteral("T");
        dados.posicoes = caso.x;
        dados.series.push_back({QStringLiteral("Y"), caso.y});
        Grafic g;
        g.desenha(dados, QStringLiteral("teste"));
        const auto eixos = {
            std::pair{qobject_cast<QValueAxis*>(g.chart()->axes(Qt::Horizontal).value(0)), caso.x},
            std::pair{qobject_cast<QValueAxis*>(g.chart()->axes(Qt::Vertical).value(0)), caso.y}};
        for (const auto& [eixo, valores] : eixos) {
            ASSERT_NE(eixo, nullptr);
            SCOPED_TRACE(eixo->orientation() == Qt::Horizontal ? "x" : "y");
            ASSERT_GE(eixo->tickCount(), 2);
            // Ticks include both ends, so there is one interval fewer than ticks: 6 ticks from 0
            // to 5 give a step of 1.
            const double passo = (eixo->max() - eixo->min()) / (eixo->tickCount() - 1);
            EXPECT_TRUE(redondo(passo)) << passo;
            EXPECT_TRUE(multiplo(eixo->min(), passo)) << eixo->min() << " step " << passo;
            EXPECT_TRUE(multiplo(eixo->max(), passo)) << eixo->max() << " step " << passo;
            EXPECT_LE(eixo->min(), *std::min_element(valores.begin(), valores.end()));
            EXPECT_GE(eixo->max(), *std::max_element(valores.begin(), valores.end()));
        }
    }
    // T from 0 to 5: ticks at the whole numbers.
    kiru::DadosGrafico dados;
    dados.posicoes = casos[0].x;
    dados.series.push_back({QStringLiteral("Y"), casos[0].y});
    Grafic g;
    g.desenha(dados, QString());
    auto* x = qobject_cast<QValueAxis*>(g.chart()->axes(Qt::Horizontal).value(0));
    EXPECT_EQ(x->min(), 0);
    EXPECT_EQ(x->max(), 5);
    EXPECT_EQ(x->tickCount(), 6);
}

TEST_F(GraficTest, FreshProjectTitles) {
    projeto.defineNomeProjeto(kiru::Projeto::kNomeNovo);
    // Replaces the path the fixture put in the title, so that both windows belong to a new
    // project.
    janelas::defineTitulo(area, janelas::kDados, QStringLiteral("Resultados (projeto1)"));
    simula(4);
    Grafic* g = mostraGrafico(projeto, area, 0);
    ASSERT_NE(g, nullptr);
    // The chart's title has the name as written in the results window's title, in lower case,
    // while the graph window's own title starts it with a capital.
    EXPECT_EQ(g->chart()->title(), "projeto1");
    EXPECT_EQ(janelas::titulo(area, janelas::kGrafic), QStringLiteral("Gráfico (Projeto1)"));
}

TEST_F(GraficTest, TitleCarriesTheProjectsChangesMark) {
    // The project lifecycle keeps the mark of every loaded project window in step.
    CicloProjeto ciclo(projeto, area, {}, nullptr);
    simula(4);
    for (const bool modificado : {true, false}) {
        SCOPED_TRACE(modificado);
        // Removes the graph of the previous pass so that the next one opens afresh and has to pick
        // up the mark by itself; on the first pass there is none, and deleting a null pointer does
        // nothing.
        delete janelas::subJanela(area, janelas::kGrafic);
        projeto.defineModificado(modificado);
        ASSERT_NE(mostraGrafico(projeto, area, 0), nullptr);
        QMdiSubWindow* sub = janelas::subJanela(area, janelas::kGrafic);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->isWindowModified(), modificado) << "as it opens";
        EXPECT_EQ(sub->widget()->isWindowModified(), modificado);
        // Flipped while the window is open, so over the two passes the mark is seen both going
        // away and appearing.
        projeto.defineModificado(!modificado);
        EXPECT_EQ(sub->isWindowModified(), !modificado) << "afterwards";
        // The mark is kept as window state and does not show in the title text read here.
        EXPECT_EQ(janelas::titulo(area, janelas::kGrafic),
                  QStringLiteral("Gráfico (C:\\P\\TESTE.PRJ)"));
    }
}

}  // namespace
