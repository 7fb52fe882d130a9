// A pinned graph in the main window: it stays beside the table through runs and redraws
// itself from each; unpinned it goes as soon as the run brings the results window up.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QLineEdit>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/ui/simula.h"
#include "comum/ui/grade_texto.h"
#include "flowchart/fluxograma.h"
#include "project/projeto.h"
#include "project/ui/janelas_projeto.h"
#include "results/ui/grafic.h"
#include "support/dialogos_teste.h"
#include "support/grade_teste.h"
#include "support/janela_principal_teste.h"

namespace {

class GraficoFixadoTeste : public JanelaPrincipalTeste<> {
protected:
    // Y = 2*X, X from 0 to `fim` by 0.1; result columns X and Y<G>.
    void prepara(const QString& fim) {
        preparaDobro(fim, "0.1");
        grade_teste::duploClique(resultplan(), 1, 2);
    }
    void simula() {
        acha<QAction>("menusimula")->trigger();
        QApplication::processEvents();
    }
    int pontos(Grafic* g) {
        return qobject_cast<QLineSeries*>(g->chart()->series().value(0))->count();
    }
};

TEST_F(GraficoFixadoTeste, PinnedItStaysThroughARunAndDrawsItsResults) {
    prepara("1");
    simula();
    QTest::mouseClick(acha<QToolButton>("grafbotao(0)"), Qt::LeftButton);
    Grafic* g = Grafic::aberta(janela->area());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(pontos(g), 11);
    acha<QToolButton>("fixarbotao")->click();

    // A longer run: the graph stays open and shows the new table.
    janela->area()->setActiveSubWindow(janela->janelaCondex());
    auto* trechos = acha<GradeTexto>("trechoplan");
    grade_teste::clica(trechos, 1, 2);
    QTest::keyClick(trechos, Qt::Key_Backspace);
    QTest::keyClicks(trechos, "2");
    simula();
    ASSERT_EQ(Grafic::aberta(janela->area()), g);
    EXPECT_EQ(pontos(g), 21);
    EXPECT_TRUE(dialogos.mensagens.isEmpty());

    // Unpinned, the next run's activation of the results window unloads it.
    acha<QToolButton>("fixarbotao")->click();
    janela->area()->setActiveSubWindow(janelas::subJanela(janela->area(), janelas::kGrafic));
    simula();
    EXPECT_EQ(Grafic::aberta(janela->area()), nullptr);
}

}  // namespace
