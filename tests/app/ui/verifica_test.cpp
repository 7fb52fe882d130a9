// The model check in the window: "&Verificar modelo" lists the findings, activating one
// shows its blocks or its cell, and the check before a run asks before running.
#include "app/ui/verifica.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <memory>

#include "app/ui/estrutura.h"
#include "app/ui/simula.h"
#include "flowchart/ui/elementos_bloco.h"
#include "flowchart/ui/fluxo.h"
#include "library/regra_equacao.h"
#include "project/arquivo_projeto.h"
#include "results/ui/como_calculado.h"
#include "results/ui/dados.h"
#include "support/dialogos_teste.h"

namespace {

// Each test drives a real main window through its menu actions and reads the outcome from its
// child windows and the project. dialogos is declared before janela, so it is built first and
// outlives the window, which is destroyed after TearDown.
class VerificaTeste : public ::testing::Test {
protected:
    void SetUp() override {
        // QSettings outlives the process, so a value left by another run would make the
        // simulations here ask a question. It is removed before the window is built, and again in
        // TearDown because one test turns it on.
        QSettings().remove(QStringLiteral("simular/verificarAntes"));
        janela = std::make_unique<Simula>();
        janela->resize(1200, 800);
        janela->show();
        janela->activateWindow();
        // The tests send keys and compare active subwindows, so the window has to be active first.
        // A fatal failure here makes GoogleTest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }
    void TearDown() override { QSettings().remove(QStringLiteral("simular/verificarAntes")); }

    QAction* acao(const char* nome) const {
        auto* a = janela->findChild<QAction*>(QString::fromUtf8(nome));
        EXPECT_TRUE(a) << nome;
        return a;
    }
    // The path is joined from adjacent literals at compile time, so KIRU_TEST_DATA must itself be
    // a string literal.
    void abre(const char* arquivo) {
        janela->abreArquivo(QStringLiteral(KIRU_TEST_DATA "/sim/") + QString::fromUtf8(arquivo));
    }
    Fluxo* fluxo() const { return qobject_cast<Fluxo*>(janela->janelaFluxo()->widget()); }
    // False means either that the panel is not framed or that no panel has this slot, so a
    // negative check says little without a positive one for the same slot.
    bool painelDestacado(int slot) const {
        for (auto* p : fluxo()->findChildren<PainelBloco*>())
            if (p->slot() == slot) return p->destaque();
        return false;
    }
    // The row count of the results sheet is how the tests tell whether a run took place.
    int linhasResultado() { return janela->projeto().resultados().resultplan().linhas(); }

    DialogosTeste dialogos;
    std::unique_ptr<Simula> janela;
};

TEST_F(VerificaTeste, AFindingOfABlockFramesItOnTheFlowchartUntilTheNextRun) {
    abre("divisao.PRJ");
    acao("verificamenu")->trigger();
    Verifica* v = janela->janelaVerifica();
    ASSERT_TRUE(v);
    ASSERT_EQ(v->lista()->topLevelItemCount(), 1);
    EXPECT_EQ(v->lista()->topLevelItem(0)->text(1), QStringLiteral("sem-valor"));
    EXPECT_FALSE(painelDestacado(1));

    // Emitting the signal stands in for a double click or Enter on the row, with no dependence on
    // item positions or the platform's activation style.
    emit v->lista()->itemActivated(v->lista()->topLevelItem(0), 0);
    EXPECT_EQ(janela->area()->activeSubWindow(), janela->janelaFluxo());
    EXPECT_TRUE(painelDestacado(1));
    // Comparing the whole vector also shows that no other block is framed, which the panel check
    // above does not.
    EXPECT_EQ(fluxo()->blocosDestacados(), std::vector<int>{1});

    acao("menusimula")->trigger();
    EXPECT_FALSE(painelDestacado(1));
}

TEST_F(VerificaTeste, AFindingOfAHeadingMakesItsCellCurrent) {
    abre("falha_titulo.PRJ");
    acao("verificamenu")->trigger();
    Verifica* v = janela->janelaVerifica();
    ASSERT_TRUE(v);
    ASSERT_GE(v->lista()->topLevelItemCount(), 1);
    EXPECT_EQ(v->lista()->topLevelItem(0)->text(0), QStringLiteral("Erro"));
    emit v->lista()->itemActivated(v->lista()->topLevelItem(0), 0);
    EXPECT_EQ(janela->area()->activeSubWindow(), janela->janelaDados());
    // Row 0 of the results grid is the heading row, so the finding leads to the heading itself and
    // not to a value under it.
    EXPECT_EQ(janela->projeto().resultados().linhaAtual(), 0);
    EXPECT_EQ(janela->projeto().resultados().colunaAtual(), 2);
}

TEST_F(VerificaTeste, TheCheckBeforeARunAsksOnlyWhenAskedForAndWhenSomethingIsFound) {
    abre("divisao.PRJ");
    // Off (the default): the run goes as before, without a question.
    acao("menusimula")->trigger();
    // This model does have a finding, as the first test shows, so the silence comes from the
    // setting being off.
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    EXPECT_GT(linhasResultado(), 2);

    // Checking the action must write the setting at once, since the next line reads it back
    // through a fresh QSettings.
    acao("verificaantes")->setChecked(true);
    EXPECT_TRUE(QSettings().value(QStringLiteral("simular/verificarAntes")).toBool());
    // "Não": no run, the findings shown.
    // (Opening again, past the save question, cuts the results back.)
    dialogos.respostas = {Dialogos::Resposta::Nao};
    abre("y_2x.PRJ");
    abre("divisao.PRJ");
    // Opening files may have asked about saving; clearing the list lets the size check below count
    // only what the run asks.
    dialogos.mensagens.clear();
    const int antes = linhasResultado();
    // The answer is set again because the openings above may have used up the earlier one.
    dialogos.respostas = {Dialogos::Resposta::Nao};
    acao("menusimula")->trigger();
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_TRUE(dialogos.mensagens[0].texto.contains(QStringLiteral("Simular assim mesmo?")));
    // With "Não" as the default, a stray Enter does not start the run.
    EXPECT_EQ(dialogos.mensagens[0].padrao, Dialogos::Resposta::Nao);
    EXPECT_EQ(linhasResultado(), antes);
    ASSERT_TRUE(janela->janelaVerifica());
    EXPECT_TRUE(janela->janelaVerifica()->isVisible());
    // "Sim": the run goes on.
    dialogos.respostas = {Dialogos::Resposta::Sim};
    acao("menusimula")->trigger();
    // The list was not cleared in between: one question from the refused run plus one from this
    // run makes 2, so the run itself added no message.
    EXPECT_EQ(dialogos.mensagens.size(), 2);
    EXPECT_GT(linhasResultado(), 2);

    // A clean model runs without a question.
    dialogos.respostas = {Dialogos::Resposta::Nao};
    abre("y_2x.PRJ");
    dialogos.mensagens.clear();
    acao("menusimula")->trigger();
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
}

TEST_F(VerificaTeste, TheOutlineFollowsTheFlowchartAndF2ShowsTheBlock) {
    abre("divisao.PRJ");
    acao("estruturamenu")->trigger();
    Estrutura* e = janela->janelaEstrutura();
    ASSERT_TRUE(e);
    QTableWidget* t = e->tabela();
    const int blocos = t->rowCount();
    ASSERT_GE(blocos, 1);
    // Column 2 holds the block number; F2 on this row must therefore frame block 1 below.
    EXPECT_EQ(t->item(0, 2)->text(), QStringLiteral("1"));
    EXPECT_TRUE(t->item(0, 6)->text().contains(QStringLiteral("Z (ninguém)")))
        << t->item(0, 6)->text().toStdString();

    t->setFocus();
    t->setCurrentCell(0, 0);
    QTest::keyClick(t, Qt::Key_F2);
    EXPECT_EQ(janela->area()->activeSubWindow(), janela->janelaFluxo());
    EXPECT_EQ(fluxo()->blocosDestacados(), std::vector<int>{1});

    // A block made on the flowchart shows in the table when it is read again.
    janela->projeto().fluxograma().restauraBloco(true, 100, 100, "B", "Q = 1");
    e->atualiza();
    EXPECT_EQ(t->rowCount(), blocos + 1);
}

TEST_F(VerificaTeste, EnterInTheOutlineEditsTheEquationAsOneUndoStep) {
    abre("divisao.PRJ");
    kiru::Projeto& p = janela->projeto();
    // Serialising the whole project lets the final comparison cover everything the file stores,
    // not just the equation. EXPECT is used because ASSERT cannot appear in a function that
    // returns a value.
    const auto arquivo = [&p] {
        QByteArray b;
        EXPECT_TRUE(kiru::gravaProjeto(p, b).ok);
        return b;
    };
    const QByteArray antes = arquivo();
    acao("estruturamenu")->trigger();
    QTableWidget* t = janela->janelaEstrutura()->tabela();
    t->setFocus();
    // Return opens the cell editor, which is found as a QLineEdit under the table. Selecting all
    // first makes the typed text replace the old equation instead of adding to it.
    const auto editaLinha = [&](int linha, const QString& texto) {
        t->setCurrentCell(linha, 0);
        QTest::keyClick(t, Qt::Key_Return);
        auto* editor = t->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        ASSERT_TRUE(editor->isVisible());
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor commits, then the outline hands the equation on, each a moment later.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    };
    // The first row is block 1 (evaluated first).
    ASSERT_EQ(t->item(0, 2)->text(), QStringLiteral("1"));
    editaLinha(0, QStringLiteral("Y = 2 + X"));
    // Only block 1's equation may change: its name and the equation of block 2, which uses Y, stay
    // as they were.
    EXPECT_EQ(p.fluxograma().equacaoMostrada(1), "Y = 2 + X");
    EXPECT_EQ(p.fluxograma().nomeMostrado(1), "B1");
    EXPECT_EQ(p.fluxograma().equacaoMostrada(2), "W = Y + 1");
    EXPECT_EQ(t->item(0, 5)->text(), QStringLiteral("Y = 2 + X"));
    EXPECT_EQ(p.historico().pilha().count(), 1);
    EXPECT_TRUE(p.modificado());

    // An equation the block editor would refuse changes nothing.
    editaLinha(0, QStringLiteral("sem sinal"));
    // One message in total means the accepted edit above raised none. The undo count staying at 1
    // shows that the refused edit left no empty step.
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_EQ(dialogos.mensagens[0].texto, QString::fromUtf8(kiru::kMensagemFuncaoVazia));
    EXPECT_EQ(t->item(0, 5)->text(), QStringLiteral("Y = 2 + X"));
    EXPECT_EQ(p.historico().pilha().count(), 1);

    // A single undo must bring back the same bytes and also clear the modified flag.
    acao("DesfazerMenu")->trigger();
    EXPECT_EQ(arquivo(), antes);
    EXPECT_FALSE(p.modificado());
}

TEST_F(VerificaTeste, AFailedRunPointsAtTheCellOrBlockItNames) {
    abre("falha_intervalo.PRJ");
    acao("menusimula")->trigger();
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    // The failed run moves the current cell of the conditions grid, so the user lands on the value
    // to correct.
    EXPECT_EQ(janela->projeto().condicoes().linhaAtual(), 2);
    EXPECT_EQ(janela->projeto().condicoes().colunaAtual(), 3);

    dialogos.respostas = {Dialogos::Resposta::Nao};
    abre("falha_aritmetica.PRJ");
    // Drops the first failure's message and any save question from opening the second file, so the
    // count below is this run's alone.
    dialogos.mensagens.clear();
    acao("menusimula")->trigger();
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_EQ(fluxo()->blocosDestacados(), std::vector<int>{1});  // "bloco 1" in its reason
}

TEST_F(VerificaTeste, HowACellWasCalculatedLinksToItsBlock) {
    abre("d4_d3.PRJ");
    acao("menusimula")->trigger();
    // The arguments are row then column, matching "Linha 2, coluna 1" in the text expected below.
    janela->dados()->explicaCelula(2, 1);
    ComoCalculado* c = janela->dados()->janelaComoCalculado();
    ASSERT_TRUE(c);
    const QString texto = c->texto()->toPlainText();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Linha 2, coluna 1 (\"Y<G>\"): 0.9048375")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Mostrar o bloco 1 no fluxograma")));
    // The link carries the block number after "bloco:", so this emission acts as a click on the
    // link for block 1.
    emit c->texto()->anchorClicked(QUrl(QStringLiteral("bloco:1")));
    EXPECT_EQ(janela->area()->activeSubWindow(), janela->janelaFluxo());
    EXPECT_EQ(fluxo()->blocosDestacados(), std::vector<int>{1});
}

}  // namespace
