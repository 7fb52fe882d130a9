// The "&Editar" menu over the main window: undo and redo of edits made in the windows, the
// items' texts and keys, and the tables' clipboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/ui/simula.h"
#include "comum/ui/grade_texto.h"
#include "comum/ui/modelo_tabela.h"
#include "conditions/condicoes.h"
#include "project/arquivo_projeto.h"
#include "support/dialogos_teste.h"
#include "support/grade_teste.h"
#include "support/janela_principal_teste.h"

namespace {

// Drives the main window by clicks, key presses and menu actions, and judges undo and redo mostly
// by comparing the project's saved bytes from before and after an edit. The helpers bring one
// window to the front and give it the focus, because the menu's items and keys act on whatever is
// focused. The tests share the fixture's window, its recorded dialogs and the system clipboard,
// and the steps within a test build on each other: a later undo counts on the exact edits made
// above it.
class EdicaoTeste : public JanelaPrincipalTeste<> {
protected:
    // Two of these snapshots being equal covers everything that is saved, not just the field a
    // test touched. A failed write marks the test as failed but still returns the bytes gathered
    // so far.
    QByteArray arquivo() {
        QByteArray b;
        EXPECT_TRUE(kiru::gravaProjeto(projeto(), b).ok);
        return b;
    }
    // Returns whatever widget got the focus once the activation's events have run. That can be
    // null, so the caller checks it.
    QWidget* focaFluxo() {
        janela->area()->setActiveSubWindow(janela->janelaFluxo());
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    }
    // The conditions window active with its table focused.
    void focaTrechos() {
        // The window goes first: activating it can move the focus to a widget of its own choice,
        // so the table asks for the focus afterwards.
        janela->area()->setActiveSubWindow(janela->janelaCondex());
        trechoplan()->setFocus();
        QCoreApplication::processEvents();
    }
};

TEST_F(EdicaoTeste, MenuAfterProjectWithItsKeysAndUndoGreyedWithNothingToUndo) {
    const auto topo = janela->menuBar()->actions();
    ASSERT_GE(topo.size(), 2);
    EXPECT_EQ(topo[1]->text(), QStringLiteral("&Editar"));
    QMenu* editar = topo[1]->menu();
    ASSERT_TRUE(editar);
    // Sent by hand, so that whatever the window does to its items before the menu opens happens
    // without a popup on screen.
    emit editar->aboutToShow();
    struct Item {
        const char* texto;
        QList<QKeySequence> teclas;
    };
    // In menu order, since the loop compares by index. The entry with empty text is the separator,
    // and an empty key list means the item must have no shortcut at all.
    const Item itens[] = {
        {"&Desfazer", {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {"&Refazer",
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
        {"", {}},
        {"Recor&tar", {QKeySequence(Qt::CTRL | Qt::Key_X)}},
        {"&Copiar", {QKeySequence(Qt::CTRL | Qt::Key_C)}},
        {"C&olar", {QKeySequence(Qt::CTRL | Qt::Key_V)}},
        {"Du&plicar", {QKeySequence(Qt::CTRL | Qt::Key_D)}},
        {"E&xcluir", {}},
        {"Selecionar &tudo", {QKeySequence(Qt::CTRL | Qt::Key_A)}},
    };
    const auto acoes = editar->actions();
    // Has to stop the test on a mismatch: the loop and the checks below index up to 8.
    ASSERT_EQ(acoes.size(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(acoes[i]->text(), QString::fromUtf8(itens[i].texto));
        EXPECT_EQ(acoes[i]->shortcuts(), itens[i].teclas) << itens[i].texto;
    }
    EXPECT_FALSE(acoes[0]->isEnabled());
    EXPECT_FALSE(acoes[1]->isEnabled());
    // The flowchart's current block can be duplicated; the tables have nothing to duplicate.
    EXPECT_TRUE(acoes[6]->isEnabled());
    // The same items are judged again for another focus: 4 is Copiar, 6 is Duplicar. The second
    // aboutToShow brings their state up to date with the table.
    focaTrechos();
    emit editar->aboutToShow();
    EXPECT_TRUE(acoes[4]->isEnabled());
    EXPECT_FALSE(acoes[6]->isEnabled());
    emit editar->aboutToHide();
}

TEST_F(EdicaoTeste, AFlowchartEditUndoneAndRedoneThroughTheMenuAndItsKeys) {
    QWidget* foco = focaFluxo();
    ASSERT_TRUE(foco);
    const QByteArray antes = arquivo();
    const int blocos = projeto().fluxograma().numBlocos();
    auto* criar = acha<QToolButton>("crblbotao(0)");
    ASSERT_TRUE(criar);
    QTest::mouseClick(criar, Qt::LeftButton);
    // Makes sure the click really added a block; without it the undo checks could pass on an
    // unchanged project.
    ASSERT_EQ(projeto().fluxograma().numBlocos(), blocos + 1);
    const QByteArray depois = arquivo();
    QAction* desfazer = acao("DesfazerMenu");
    QAction* refazer = acao("RefazerMenu");
    EXPECT_TRUE(desfazer->isEnabled());
    EXPECT_EQ(desfazer->text(), QStringLiteral("&Desfazer criar bloco"));
    EXPECT_TRUE(projeto().modificado());

    // Going back to the starting point must also clear the modified mark, although two changes,
    // the edit and its undo, have happened since.
    desfazer->trigger();
    EXPECT_EQ(arquivo(), antes);
    EXPECT_EQ(projeto().fluxograma().numBlocos(), blocos);
    EXPECT_EQ(refazer->text(), QStringLiteral("&Refazer criar bloco"));
    EXPECT_FALSE(projeto().modificado());
    refazer->trigger();
    EXPECT_EQ(arquivo(), depois);

    // The keys from the live field: no typing rule, no question.
    dialogos.mensagens.clear();
    // The field's object name carries the current block's number: for block 2 it is equatexto(2).
    auto* campo = janela->findChild<QLineEdit*>(
        QStringLiteral("equatexto(%1)").arg(projeto().fluxograma().blocoAtual()));
    ASSERT_TRUE(campo);
    campo->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), campo);
    QTest::keyClick(campo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(arquivo(), antes);
    // Sent to the widget focused now instead of campo, because the undo took the new block away
    // and the focus may have moved with it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(arquivo(), depois);
    // Undo and then the second redo key, Ctrl+Shift+Z, so the pair must end on the edited bytes
    // again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(arquivo(), depois);
    // Copy comes before paste so that there is something to paste. Copy and select all leave the
    // project as it is, so these five keys add three steps, which the loop below takes back.
    for (Qt::Key k : {Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_A, Qt::Key_D})
        QTest::keyClick(QApplication::focusWidget(), k, Qt::ControlModifier);
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    // They act on the blocks: paste, cut and duplicate are one step each.
    EXPECT_EQ(desfazer->text(), QStringLiteral("&Desfazer duplicar blocos"));
    for (int i = 0; i < 3; ++i) desfazer->trigger();
    EXPECT_EQ(arquivo(), depois);
}

TEST_F(EdicaoTeste, ARunOfTypingInOneCellIsOneStep) {
    focaTrechos();
    // Five characters go into two cells, "25" and then "0,5". They must make two steps, one for
    // each cell, not five.
    grade_teste::clica(trechoplan(), 1, kiru::Condicoes::kColunaFim);
    QTest::keyClicks(trechoplan(), "25");
    grade_teste::clica(trechoplan(), 1, kiru::Condicoes::kColunaIntervalo);
    QTest::keyClicks(trechoplan(), "0,5");
    const kiru::TabelaTexto& t = projeto().condicoes().trechoplan();
    // The comma typed is stored as a decimal point.
    ASSERT_EQ(t.celula(1, kiru::Condicoes::kColunaIntervalo), "0.5");
    QAction* desfazer = acao("DesfazerMenu");
    EXPECT_EQ(desfazer->text(), QStringLiteral("&Desfazer digitar na tabela de trechos"));

    // The first undo empties the whole interval cell and leaves the "25" beside it alone.
    QTest::keyClick(trechoplan(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(t.celula(1, kiru::Condicoes::kColunaIntervalo), "");
    EXPECT_EQ(t.celula(1, kiru::Condicoes::kColunaFim), "25");
    desfazer->trigger();
    EXPECT_EQ(t.celula(1, kiru::Condicoes::kColunaFim), "");
    EXPECT_EQ(grade_teste::celula(trechoplan(), 1, kiru::Condicoes::kColunaFim), "");
    // Nothing is left after two undos, which proves the typing made exactly two steps.
    EXPECT_FALSE(desfazer->isEnabled());
    // Puts the "25" step back, so that the field's typing below lands on top of it and the last
    // Ctrl+Z has a table step to reach.
    QTest::keyClick(trechoplan(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(grade_teste::celula(trechoplan(), 1, kiru::Condicoes::kColunaFim), "25");

    // The field's typing too; its own undo is not used.
    auto* vitexto = acha<QLineEdit>("vitexto");
    vitexto->setFocus();
    QTest::keyClicks(vitexto, "tempo");
    // Five letters, one step, named after the field and not after the table.
    EXPECT_EQ(desfazer->text(), QStringLiteral("&Desfazer alterar a variável independente"));
    QTest::keyClick(vitexto, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(vitexto->text(), QString());
    EXPECT_EQ(projeto().condicoes().vitexto(), "");
    // The next Ctrl+Z in the field undoes the step before, in the table.
    QTest::keyClick(vitexto, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(t.celula(1, kiru::Condicoes::kColunaFim), "");
}

TEST_F(EdicaoTeste, TableCellsCopyAsTabSeparatedTextAndPasteFromASpreadsheet) {
    kiru::Condicoes& c = projeto().condicoes();
    c.defineTreTexto("2");
    c.defineCelula(1, kiru::Condicoes::kColunaFim, "10");
    c.defineCelula(1, kiru::Condicoes::kColunaIntervalo, "1");
    focaTrechos();
    grade_teste::arrasta(trechoplan(), 1, kiru::Condicoes::kColunaInicio, 1,
                         kiru::Condicoes::kColunaIntervalo);
    QTest::keyClick(trechoplan(), Qt::Key_C, Qt::ControlModifier);
    // Cells are parted by tabs and the row ends in CR LF. The leading 0 is the start of segment 1,
    // which the test never wrote.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("0\t10\t1\r\n"));

    // Two rows from a spreadsheet with decimal commas, from the end cell of segment 1.
    const QByteArray antes = arquivo();
    // From the end column of row 1 the cells land as 5 and 0.5, then 7 and 1 in row 2. The quotes
    // around the last cell are dropped and the comma becomes a point.
    QApplication::clipboard()->setText(QStringLiteral("5\t0,5\r\n7\t\"1\"\r\n"));
    grade_teste::clica(trechoplan(), 1, kiru::Condicoes::kColunaFim);
    QTest::keyClick(trechoplan(), Qt::Key_V, Qt::ControlModifier);
    const kiru::TabelaTexto& t = c.trechoplan();
    EXPECT_EQ(t.celula(1, kiru::Condicoes::kColunaFim), "5");
    EXPECT_EQ(t.celula(1, kiru::Condicoes::kColunaIntervalo), "0.5");
    // This value was not on the clipboard: the start of segment 2 follows the end of segment 1.
    EXPECT_EQ(t.celula(2, kiru::Condicoes::kColunaInicio), "5");
    EXPECT_EQ(t.celula(2, kiru::Condicoes::kColunaFim), "7");
    EXPECT_EQ(t.celula(2, kiru::Condicoes::kColunaIntervalo), "1");
    EXPECT_EQ(acao("DesfazerMenu")->text(), QStringLiteral("&Desfazer colar"));
    // One undo must take back all the pasted cells and the start value that followed them.
    acao("DesfazerMenu")->trigger();
    EXPECT_EQ(arquivo(), antes);

    // Cutting a rectangle copies it and empties its editable cells, one step. (Selected
    // without a drag: a drag after a click fills the cells.)
    c.tabelaPerdeuFoco();
    QAbstractItemModel* m = trechoplan()->model();
    // The corners span the end and interval columns of table row 1; linhaDoModelo turns the
    // table's row number into the model's.
    trechoplan()->selectionModel()->select(
        QItemSelection(m->index(ModeloTabela::linhaDoModelo(1), kiru::Condicoes::kColunaFim),
                       m->index(ModeloTabela::linhaDoModelo(1), kiru::Condicoes::kColunaIntervalo)),
        QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(trechoplan(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("10\t1\r\n"));
    EXPECT_EQ(t.celula(1, kiru::Condicoes::kColunaFim), "");
    EXPECT_EQ(t.celula(1, kiru::Condicoes::kColunaIntervalo), "");
    // Outside the selection, yet emptied too, since it follows the end of segment 1 that was cut.
    EXPECT_EQ(t.celula(2, kiru::Condicoes::kColunaInicio), "");
    EXPECT_EQ(acao("DesfazerMenu")->text(), QStringLiteral("&Desfazer recortar"));
    acao("DesfazerMenu")->trigger();
    // The snapshot from before the paste still serves, because the paste had been undone before
    // the cut.
    EXPECT_EQ(arquivo(), antes);

    // Results: the first row pasted names the headings from the selected column on.
    janela->area()->setActiveSubWindow(janela->janelaDados());
    acha<QLineEdit>("variTexto")->setText(QStringLiteral("3"));
    resultplan()->setFocus();
    // Column 1 is where the paste starts, so "Y<G>" goes to column 1 and "Z" to column 2. The
    // second clipboard line must leave no trace in the headings.
    grade_teste::clica(resultplan(), 0, 1);
    QApplication::clipboard()->setText(QStringLiteral("Y<G>\tZ\r\nignored\r\n"));
    QTest::keyClick(resultplan(), Qt::Key_V, Qt::ControlModifier);
    const kiru::Resultados& r = projeto().resultados();
    EXPECT_EQ(r.resultplan().celula(0, 1), "Y<G>");
    EXPECT_EQ(r.resultplan().celula(0, 2), "Z");
    EXPECT_EQ(r.numGrafico(), 1);
    EXPECT_FALSE(r.coberturaGrafico());
    // The paste also moved numGrafico from 0 to 1 and cleared coberturaGrafico, so a single undo
    // has to restore those along with the headings.
    acao("DesfazerMenu")->trigger();
    EXPECT_EQ(r.resultplan().celula(0, 1), "");
    EXPECT_EQ(r.numGrafico(), 0);
    EXPECT_TRUE(r.coberturaGrafico());
}

}  // namespace
