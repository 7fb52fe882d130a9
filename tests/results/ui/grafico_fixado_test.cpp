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

namespace {

class GraficoFixadoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        janela = std::make_unique<Simula>();
        janela->resize(1200, 800);
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }
    template <typename T>
    T* acha(const char* nome) const {
        auto* w = janela->findChild<T*>(QString::fromUtf8(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }
    static void digitaCampo(QLineEdit* campo, const QString& texto) {
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }
    static void digitaCelula(GradeTexto* g, int linha, int coluna, const QString& texto) {
        grade_teste::clica(g, linha, coluna);
        QTest::keyClicks(g, texto);
    }
    // Y = 2*X, X from 0 to `fim` by 0.1; result columns X and Y<G>.
    void prepara(const QString& fim) {
        kiru::Fluxograma& fluxo = janela->projeto().fluxograma();
        fluxo.esvazia();
        fluxo.restauraBloco(true, 0, 0, "dobro", "Y = 2*X");
        janela->area()->setActiveSubWindow(janela->janelaCondex());
        digitaCampo(acha<QLineEdit>("vitexto"), "X");
        auto* trechos = acha<GradeTexto>("trechoplan");
        digitaCelula(trechos, 1, 2, fim);
        digitaCelula(trechos, 1, 3, "0.1");
        janela->area()->setActiveSubWindow(janela->janelaDados());
        digitaCampo(acha<QLineEdit>("variTexto"), "2");
        auto* resultados = acha<GradeTexto>("resultplan");
        digitaCelula(resultados, 1, 1, "X");
        digitaCelula(resultados, 1, 2, "Y");
        grade_teste::duploClique(resultados, 1, 2);
    }
    void simula() {
        acha<QAction>("menusimula")->trigger();
        QApplication::processEvents();
    }
    int pontos(Grafic* g) {
        return qobject_cast<QLineSeries*>(g->chart()->series().value(0))->count();
    }

    DialogosTeste dialogos;
    std::unique_ptr<Simula> janela;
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
