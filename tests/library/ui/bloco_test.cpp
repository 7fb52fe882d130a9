// The block editor and its find dialog, on a throw-away library file whose content each test
// fixes itself.
#include "library/ui/bloco.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "engine/ui/testar.h"
#include "library/conjunto_blocos.h"
#include "library/estado_biblioteca.h"
#include "library/regra_equacao.h"
#include "library/tabela_nomes.h"
#include "library/ui/encontra.h"
#include "support/dialogos_teste.h"

using teste::Linhas;

namespace {

// Three distinct names in rowid order: A is the first block, B has a neighbour on either side and
// C is the last. The blanks in B's equation show that the text is kept as it was typed.
const Linhas kTres = {{"A", "Y=1"}, {"B", "Y = 2*X"}, {"C", "Y=3"}};

// Each test gets a library in a temporary folder of its own. The record sets Blocosdad() and
// blocdad(), criterioBloco and blocoEscolhido are global and outlive a test, so SetUp() starts
// that state afresh and TearDown() removes the editor and clears both paths. nome() and equacao()
// tell what the editor shows, while tabela() reads the file on a separate connection and tells
// what was really saved.
class Editor : public ::testing::Test {
protected:
    void SetUp() override { kiru::iniciaEstadoBiblioteca(); }

    void TearDown() override {
        // Deleted, not closed: a close could be refused on an empty library.
        delete Bloco::atual();
        // The editor is gone before the record sets lose their path, and they lose it before dir_
        // removes the folder, since members are destroyed after TearDown(). Deleting null does
        // nothing, so a test whose editor is already destroyed ends here just as well.
        kiru::Blocosdad().defineCaminho(QString());
        kiru::blocdad().defineCaminho(QString());
    }

    // Opens the editor on a library holding exactly `linhas`.
    Bloco* abre(const Linhas& linhas, const QString& criterio = kiru::criterioNeutro()) {
        // The file, both paths and the lookup name must be in place before Bloco::abre(), which
        // shows a block as soon as it opens. Call this once per test: criaBiblioteca() runs a
        // plain CREATE TABLE, which fails on a file that already has NOMES. The wait for
        // activation is needed because QApplication::focusWidget() tells nothing about the editor
        // until its window is active.
        teste::criaBiblioteca(caminho(), linhas);
        kiru::Blocosdad().defineCaminho(caminho());
        kiru::blocdad().defineCaminho(caminho());
        kiru::criterioBloco = criterio;
        Bloco* b = Bloco::abre();
        EXPECT_TRUE(esperaAtiva(b));
        return b;
    }

    QString caminho() const { return dir_.filePath(QStringLiteral("BLOCO.db")); }
    Linhas tabela() const { return teste::leTabela(caminho()); }

    // A wrong object name is reported here, with the name, ahead of the caller's use of the
    // pointer.
    QPushButton* botao(const char* nome) const {
        auto* b = Bloco::atual()->findChild<QPushButton*>(QString::fromLatin1(nome));
        EXPECT_NE(b, nullptr) << nome;
        return b;
    }
    // For the record bar's primeiro, anterior, proximo and ultimo: they are QToolButtons, which
    // botao() would not find because findChild() also matches the type.
    QToolButton* move(const char* nome) const {
        return Bloco::atual()->findChild<QToolButton*>(QString::fromLatin1(nome));
    }
    // These ask Bloco::atual() at each call, so they need an open editor and follow whichever one
    // is current.
    QString nome() const { return Bloco::atual()->campoNome()->text(); }
    QString equacao() const { return Bloco::atual()->campoEquacao()->text(); }
    QString legenda() const {
        return Bloco::atual()->findChild<QLabel*>(QStringLiteral("legenda"))->text();
    }
    bool barraDisponivel() const {
        return Bloco::atual()->findChild<QWidget*>(QStringLiteral("Blocosdad"))->isEnabled();
    }
    // "FAAAC": the availability of Fechar, Apagar, Adicionar, Atualizar and Voltar.
    std::string disponiveis() const {
        std::string s;
        // The order of the names fixes the meaning of each digit: "11110" has the first four
        // buttons enabled and canbotao disabled.
        for (const char* n : {"Fechabotao", "apagbotao", "adibotao", "AtuaBotao", "canbotao"}) {
            s += botao(n)->isEnabled() ? '1' : '0';
        }
        return s;
    }
    // qWaitForWindowActive is not enough for a dialog: it shares its parent's activation.
    static bool esperaAtiva(QWidget* w) {
        // Polls while events are processed and gives false if the window is still not active at
        // qWaitFor()'s default time-out.
        return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
    }
    static void processaExclusoes() {
        // A deletion asked for with deleteLater() is only a posted event. Sending those events
        // now, for all receivers, lets a test check right away that a closed window is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir dir_;
    // Receives the messages and beeps while it lives: mensagens records the message boxes, beeps
    // counts the sounds, and respostas holds the answers to give, in order.
    DialogosTeste dialogos_;
};

TEST_F(Editor, OpensOnTheRequestedBlockAsAFixedNonModalWindow) {
    // The lookup "b" must find the block "B": case does not count in the search.
    Bloco* b = abre(kTres, QStringLiteral("b"));
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Bloco"));
    EXPECT_EQ(b->objectName(), QStringLiteral("bloco"));
    EXPECT_FALSE(b->isModal());
    // Equal minimum and maximum sizes are what keeps the window from being resized.
    EXPECT_EQ(b->minimumSize(), b->maximumSize());
    EXPECT_EQ(nome(), QStringLiteral("B"));
    EXPECT_EQ(equacao(), QStringLiteral("Y = 2*X"));
    EXPECT_EQ(legenda(), QStringLiteral("Arquivo de blocos"));
    // Nothing has been edited yet, so only the last digit, Voltar, is off.
    EXPECT_EQ(disponiveis(), "11110");
    EXPECT_TRUE(barraDisponivel());
    EXPECT_EQ(Bloco::abre(), b) << "a second request raises the same editor";
    // findChildren() goes down through all levels, so a widget added anywhere in the editor
    // without an accessible name fails here and is told by its object name.
    for (QWidget* w : b->findChildren<QWidget*>()) {
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
}

TEST_F(Editor, NeutralLookupOpensOnTheFirstBlock) {
    abre(kTres);
    EXPECT_EQ(nome(), QStringLiteral("A"));
}

TEST_F(Editor, TabOrderAndEnterMovingOn) {
    Bloco* b = abre(kTres);
    EXPECT_EQ(QApplication::focusWidget(), b->campoNome());
    QStringList ordem;
    for (int i = 0; i < 9; ++i) {
        ordem << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(ordem.join(' '), QStringLiteral("nomtexto eqtexto testbotao Encobotao AtuaBotao "
                                              "adibotao canbotao apagbotao Fechabotao"))
        << "Voltar is skipped while unavailable";
    // Return and the keypad's Enter are different key codes, so one is tried on each field. Moving
    // on must neither change the text nor store anything, hence the looks at the fields and at the
    // table.
    b->campoNome()->setFocus();
    QTest::keyClick(b->campoNome(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), b->campoEquacao());
    EXPECT_EQ(nome(), QStringLiteral("A"));
    QTest::keyClick(b->campoEquacao(), Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), botao("testbotao"));
    EXPECT_EQ(equacao(), QStringLiteral("Y=1"));
    EXPECT_EQ(tabela(), kTres);
}

TEST_F(Editor, EmptyLibraryOpensAddingAndRefusesToCloseUntilABlockIsTyped) {
    Bloco* b = abre({});
    QSignalSpy recusas(b, &Bloco::fechamentoRecusado);
    QSignalSpy fechamentos(b, &Bloco::fechado);
    // With no record to show, the editor starts a new one by itself. As long as nothing is typed
    // there is no block to save, delete or hand over, so all five buttons are off.
    EXPECT_EQ(nome(), QString());
    EXPECT_EQ(legenda(), QStringLiteral("Adicionando Blocos"));
    EXPECT_EQ(disponiveis(), "00000");
    EXPECT_FALSE(barraDisponivel());

    // close() reaches the window without the Fechar button, which is disabled, so the refusal has
    // to come from the window itself. It shows as one beep and one fechamentoRecusado, with the
    // same editor still adding and the focus in the name field.
    EXPECT_FALSE(b->close());
    EXPECT_EQ(dialogos_.beeps, 1);
    EXPECT_EQ(recusas.count(), 1);
    EXPECT_FALSE(kiru::blocoEscolhido);
    EXPECT_EQ(Bloco::atual(), b);
    EXPECT_EQ(legenda(), QStringLiteral("Adicionando Blocos"));
    EXPECT_EQ(QApplication::focusWidget(), b->campoNome());

    QTest::keyClicks(b->campoNome(), QStringLiteral("NOVO"));
    EXPECT_EQ(disponiveis(), "11101") << "Atualizar waits for an operation other than adding";
    EXPECT_TRUE(barraDisponivel());
    QTest::keyClicks(b->campoEquacao(), QStringLiteral("Y=2*X"));

    // No button has stored the block: closing does it. Its name is left in criterioBloco, and
    // blocoEscolhido tells the flowchart that there is one to take.
    EXPECT_TRUE(b->close());
    EXPECT_EQ(fechamentos.count(), 1);
    EXPECT_EQ(kiru::criterioBloco, QStringLiteral("NOVO"));
    EXPECT_TRUE(kiru::blocoEscolhido);
    EXPECT_FALSE(kiru::Blocosdad().aberto()) << "released on close";
    EXPECT_EQ(tabela(), (Linhas{{"NOVO", "Y=2*X"}}));
    // A successful close() only schedules the destruction, so the editor is looked for after the
    // posted deletions have run.
    processaExclusoes();
    EXPECT_EQ(Bloco::atual(), nullptr);
}

TEST_F(Editor, VoltarPutsTheStoredValuesBackAndSavesNothing) {
    Bloco* b = abre(kTres, QStringLiteral("B"));
    QTest::keyClicks(b->campoNome(), QStringLiteral("XX"));
    QTest::keyClicks(b->campoEquacao(), QStringLiteral("+1"));
    EXPECT_TRUE(botao("canbotao")->isEnabled());
    botao("canbotao")->click();
    EXPECT_EQ(nome(), QStringLiteral("B"));
    EXPECT_EQ(equacao(), QStringLiteral("Y = 2*X"));
    EXPECT_FALSE(botao("canbotao")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), b->campoNome());
    // A move stores a pending change, as the next test shows. Going to C and back would therefore
    // bring "BXX" into the file if Voltar had only repainted the fields and not dropped the edit.
    move("proximo")->click();
    move("anterior")->click();
    EXPECT_EQ(nome(), QStringLiteral("B"));
    EXPECT_EQ(tabela(), kTres);
}

TEST_F(Editor, AChangeIsSavedWhenTheRecordChanges) {
    Bloco* b = abre(kTres);
    // The keys go to the widget itself and land at the end of its text, so "Y=1" becomes "Y=10".
    QTest::keyClicks(b->campoEquacao(), QStringLiteral("0"));
    move("proximo")->click();
    EXPECT_EQ(nome(), QStringLiteral("B"));
    // The move has stored the change, which leaves Voltar nothing to undo.
    EXPECT_FALSE(botao("canbotao")->isEnabled());
    EXPECT_EQ(tabela(), (Linhas{{"A", "Y=10"}, {"B", "Y = 2*X"}, {"C", "Y=3"}}));
    // The bar stops at both ends.
    move("ultimo")->click();
    move("proximo")->click();
    EXPECT_EQ(nome(), QStringLiteral("C"));
    move("primeiro")->click();
    move("anterior")->click();
    EXPECT_EQ(nome(), QStringLiteral("A"));
}

TEST_F(Editor, AdicionarStartsAnEmptyBlockStoredByAtualizar) {
    Bloco* b = abre(kTres, QStringLiteral("C"));
    botao("adibotao")->click();
    EXPECT_EQ(nome(), QString());
    EXPECT_EQ(equacao(), QString());
    EXPECT_EQ(legenda(), QStringLiteral("Adicionando Blocos"));
    // Same state as on an empty library: while the new block is blank the bar is off, so it cannot
    // be left half made by a move.
    EXPECT_FALSE(barraDisponivel());
    EXPECT_FALSE(botao("AtuaBotao")->isEnabled());
    EXPECT_FALSE(botao("canbotao")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), b->campoNome());

    QTest::keyClicks(b->campoNome(), QStringLiteral("D"));
    // The first character typed gives the block something to store, so moving away and going back
    // both become possible.
    EXPECT_TRUE(barraDisponivel());
    EXPECT_TRUE(botao("canbotao")->isEnabled());
    QTest::keyClicks(b->campoEquacao(), QStringLiteral("Y=4"));
    // Atualizar is unavailable while adding: a move stores the block.
    move("primeiro")->click();
    EXPECT_EQ(legenda(), QStringLiteral("Arquivo de blocos"));
    EXPECT_TRUE(botao("AtuaBotao")->isEnabled());
    EXPECT_EQ(nome(), QStringLiteral("A"));
    // The new row was inserted after the others, so it is the last in rowid order and ultimo
    // reaches it.
    move("ultimo")->click();
    EXPECT_EQ(nome(), QStringLiteral("D"));
    EXPECT_EQ(tabela().back(), (std::pair<QString, QString>{"D", "Y=4"}));
}

TEST_F(Editor, AtualizarSavesRereadsAndShowsTheFirstBlock) {
    Bloco* b = abre(kTres, QStringLiteral("C"));
    // Leaves an unsaved edit, "Y=3" having become "Y=33", for Atualizar to store.
    QTest::keyClicks(b->campoEquacao(), QStringLiteral("3"));
    // A block the flowchart's record set adds is seen only after the re-read.
    ASSERT_TRUE(kiru::blocdad().releia());
    ASSERT_TRUE(kiru::blocdad().adicionaNovo());
    kiru::blocdad().alteraNome(QStringLiteral("E"));
    kiru::blocdad().alteraEquacao(QStringLiteral("Y=5"));
    ASSERT_TRUE(kiru::blocdad().grava());
    // The file holds four rows by now, but the editor's record set still counts the three it has
    // read.
    EXPECT_EQ(kiru::Blocosdad().contaRegistros(), 3);

    botao("AtuaBotao")->click();
    EXPECT_EQ(nome(), QStringLiteral("A"));
    EXPECT_EQ(QApplication::focusWidget(), b->campoNome());
    EXPECT_EQ(kiru::Blocosdad().contaRegistros(), 4);
    // Both writers' work must be there: the editor's "Y=33" and the row E from the other record
    // set.
    EXPECT_EQ(tabela(), (Linhas{{"A", "Y=1"}, {"B", "Y = 2*X"}, {"C", "Y=33"}, {"E", "Y=5"}}));
}

TEST_F(Editor, ApagarInTheMiddleShowsTheNextAndAtTheEndTheNewLast) {
    abre(kTres, QStringLiteral("B"));
    // One answer is used per click: No keeps B, the first Yes deletes B and the second deletes C.
    dialogos_.respostas = {Dialogos::Resposta::Nao, Dialogos::Resposta::Sim,
                           Dialogos::Resposta::Sim};
    botao("apagbotao")->click();
    EXPECT_EQ(nome(), QStringLiteral("B"));
    EXPECT_EQ(tabela(), kTres) << "No keeps the block";
    ASSERT_EQ(dialogos_.mensagens.size(), 1);
    const auto& pergunta = dialogos_.mensagens[0];
    EXPECT_EQ(pergunta.texto, QStringLiteral("Você quer apagar o bloco ?"));
    EXPECT_EQ(pergunta.titulo, QStringLiteral("Apagar"));
    EXPECT_EQ(pergunta.icone, Dialogos::Icone::Parada);
    EXPECT_EQ(pergunta.botoes, Dialogos::Botoes::SimNao);

    // B goes and the row after it, C, is shown in its place.
    botao("apagbotao")->click();
    EXPECT_EQ(nome(), QStringLiteral("C"));
    EXPECT_EQ(tabela(), (Linhas{{"A", "Y=1"}, {"C", "Y=3"}}));

    // C is now the last row, so no next one exists and the editor steps back to A, the last of
    // those that remain.
    botao("apagbotao")->click();
    EXPECT_EQ(nome(), QStringLiteral("A"));
    EXPECT_EQ(equacao(), QStringLiteral("Y=1"));
    EXPECT_EQ(tabela(), (Linhas{{"A", "Y=1"}}));
    EXPECT_TRUE(botao("apagbotao")->isEnabled());
}

TEST_F(Editor, ApagarSavesTheTypedChangeFirst) {
    Bloco* b = abre(kTres, QStringLiteral("A"));
    QTest::keyClicks(b->campoNome(), QStringLiteral("2"));
    // Answering No shows that the saving does not depend on the deletion: the block stays, and the
    // file already has its new name, "A2".
    dialogos_.respostas = {Dialogos::Resposta::Nao};
    botao("apagbotao")->click();
    EXPECT_EQ(tabela()[0], (std::pair<QString, QString>{"A2", "Y=1"}));
}

TEST_F(Editor, ApagarTheOnlyBlockLeavesTheEditorAdding) {
    Bloco* b = abre({{"SO", "Y=1"}});
    dialogos_.respostas = {Dialogos::Resposta::Sim};
    botao("apagbotao")->click();
    // The blank block now being added exists only in the editor; the file has no row until
    // something is typed and stored.
    EXPECT_EQ(tabela(), Linhas{});
    EXPECT_EQ(nome(), QString());
    EXPECT_EQ(legenda(), QStringLiteral("Adicionando Blocos"));
    EXPECT_FALSE(botao("apagbotao")->isEnabled());
    EXPECT_FALSE(b->close());
    EXPECT_EQ(dialogos_.beeps, 1);
    QTest::keyClicks(b->campoNome(), QStringLiteral("OUTRO"));
    EXPECT_TRUE(botao("apagbotao")->isEnabled());
    EXPECT_TRUE(b->close());
    // A name alone is enough for a block to be stored. The untouched equation is written as empty
    // text and not as NULL, which leTabela() would return as "<NULL>".
    EXPECT_EQ(tabela(), (Linhas{{"OUTRO", ""}}));
}

TEST_F(Editor, TestarRejectsAnEquationWithoutOutputButSavesIt) {
    Bloco* b = abre(kTres, QStringLiteral("C"));
    // The old text must go first. Keys added behind it would give "Y=3=2*X", which passes the rule
    // because Y stands before the first equals sign.
    b->campoEquacao()->clear();
    QTest::keyClicks(b->campoEquacao(), QStringLiteral("=2*X"));
    botao("testbotao")->click();
    EXPECT_EQ(dialogos_.beeps, 1);
    ASSERT_EQ(dialogos_.mensagens.size(), 1);
    EXPECT_EQ(dialogos_.mensagens[0].texto, QString::fromUtf8(kiru::kMensagemFuncaoVazia));
    EXPECT_EQ(dialogos_.mensagens[0].icone, Dialogos::Icone::Nenhum);
    EXPECT_EQ(dialogos_.mensagens[0].botoes, Dialogos::Botoes::Ok);
    EXPECT_EQ(dialogos_.mensagens[0].titulo, QStringLiteral("KIRU"));
    EXPECT_EQ(b->findChild<Testar*>(), nullptr);
    // The refused equation is in the file all the same: the rule decides only whether it can be
    // tested, not whether it can be stored.
    EXPECT_EQ(tabela()[2], (std::pair<QString, QString>{"C", "=2*X"}));
}

TEST_F(Editor, TestarOpensTheTestWindowOnTheShownEquation) {
    Bloco* b = abre(kTres, QStringLiteral("B"));
    botao("testbotao")->click();
    auto* t = b->findChild<Testar*>();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(t->findChild<QLabel*>(QStringLiteral("equlabel"))->text(), QStringLiteral("Y = 2*X"));
    // Only X is listed: Y, on the left of the equals sign, is the output.
    EXPECT_EQ(t->nomes(), QStringList{QStringLiteral("X")});
    EXPECT_TRUE(dialogos_.mensagens.isEmpty());
    // While open it keeps the equation it was loaded with.
    const auto equacaoTestada = [](Testar* janela) {
        return janela->findChild<QLabel*>(QStringLiteral("equlabel"))->text();
    };
    // Changes the editor's field behind the open test window. Pressing Testar again must then
    // neither create a second window nor reload the first, which still shows "Y = 2*X".
    QTest::keyClicks(b->campoEquacao(), QStringLiteral("+Z"));
    botao("testbotao")->click();
    EXPECT_EQ(b->findChildren<Testar*>().size(), 1);
    EXPECT_EQ(equacaoTestada(t), QStringLiteral("Y = 2*X"));
    // Closing it gives the focus back to the name field.
    ASSERT_TRUE(esperaAtiva(t));
    // The test window was active up to here, so it is its closing that brings the activation back
    // to the editor.
    t->close();
    ASSERT_TRUE(esperaAtiva(b));
    EXPECT_EQ(QApplication::focusWidget(), b->campoNome());
    // Until its posted deletion has run, the closed window could still be found as a child of the
    // editor and be counted beside the new one.
    processaExclusoes();
    // Opened again, it reads the equation afresh.
    botao("testbotao")->click();
    ASSERT_EQ(b->findChildren<Testar*>().size(), 1);
    EXPECT_EQ(equacaoTestada(b->findChild<Testar*>()), QStringLiteral("Y = 2*X+Z"));
    // The lists are compared in order: Z is expected before X, although X comes first in the
    // equation.
    EXPECT_EQ(b->findChild<Testar*>()->nomes(), QStringList({"Z", "X"}));
}

// After Enter has moved the focus from the equation to "Testar", Enter presses it; so for
// every button of the editor and of the find dialog.
TEST_F(Editor, EnterPressesTheFocusedButton) {
    Bloco* b = abre(kTres, QStringLiteral("B"));
    b->campoEquacao()->setFocus();
    QTest::keyClick(b->campoEquacao(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), botao("testbotao"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_NE(b->findChild<Testar*>(), nullptr);

    // Enter has opened the test window, which may hold the activation. The editor must be active
    // again before one of its buttons can take the keyboard focus.
    b->activateWindow();
    ASSERT_TRUE(esperaAtiva(b));
    botao("Encobotao")->setFocus();
    QTest::keyClick(botao("Encobotao"), Qt::Key_Enter);
    auto* p = b->findChild<Procurar*>();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(esperaAtiva(p));
    // The field is filled directly, so the only key the dialog gets is the Return on OK, and that
    // key alone must start the search.
    p->campo()->setText(QStringLiteral("C"));
    auto* ok = p->findChild<QPushButton*>(QStringLiteral("okbotao"));
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(nome(), QStringLiteral("C"));
    EXPECT_FALSE(p->isVisible());
}

TEST_F(Editor, ClosingHandsTheShownBlockToTheFlowchart) {
    Bloco* b = abre(kTres, QStringLiteral("A"));
    QSignalSpy fechamentos(b, &Bloco::fechado);
    // The editor was opened on A but stands on B when it closes, which shows that the block handed
    // over is the one on display and not the one first requested.
    move("proximo")->click();
    QTest::keyClicks(b->campoEquacao(), QStringLiteral("+1"));
    // The edit to B is still unsaved at this point; closing has to store it before the record set
    // is released.
    botao("Fechabotao")->click();
    EXPECT_EQ(fechamentos.count(), 1);
    EXPECT_EQ(kiru::criterioBloco, QStringLiteral("B"));
    EXPECT_TRUE(kiru::blocoEscolhido);
    EXPECT_FALSE(kiru::Blocosdad().aberto());
    EXPECT_EQ(tabela()[1], (std::pair<QString, QString>{"B", "Y = 2*X+1"}));
    processaExclusoes();
    EXPECT_EQ(Bloco::atual(), nullptr);
}

TEST_F(Editor, ALibraryThatCannotBeReadIsReportedOnceAndTheEditorStillCloses) {
    {
        // These bytes have no SQLite header, so the file exists but cannot be read as a database.
        // The inner block closes f, and thereby flushes it, before the record set gets to the
        // file.
        QFile f(caminho());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // abre() does not fit here, as it would try to create the table in this file.
    kiru::Blocosdad().defineCaminho(caminho());
    Bloco* b = Bloco::abre();
    ASSERT_EQ(dialogos_.mensagens.size(), 1);
    EXPECT_EQ(dialogos_.mensagens[0].icone, Dialogos::Icone::Exclamacao);
    EXPECT_TRUE(dialogos_.mensagens[0].texto.contains(QStringLiteral("BLOCO.db")));
    // No block can be shown, yet this close is not refused as it would be on an empty library, or
    // the user could never leave the editor. Nothing is handed over.
    EXPECT_TRUE(b->close());
    EXPECT_FALSE(kiru::blocoEscolhido);
    QFile f(caminho());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(4096, 'x')) << "never written to";
}

// --- The find dialog ------------------------------------------------------------------------

class Localizar : public Editor {
protected:
    // Needs an open editor. It waits until the dialog is active, because only then does
    // QApplication::focusWidget() tell which of its widgets has the focus.
    Procurar* abreProcurar() {
        botao("Encobotao")->click();
        auto* p = Bloco::atual()->findChild<Procurar*>();
        EXPECT_NE(p, nullptr);
        EXPECT_TRUE(esperaAtiva(p));
        return p;
    }
    // DUP stands in the second and fourth rows with different equations, so the equation on
    // display tells which of the two a search has reached.
    const Linhas kDuplicados = {{"A", "Y=1"}, {"DUP", "Y=2"}, {"B", "Y=3"}, {"DUP", "Y=4"}};
};

TEST_F(Localizar, LayoutAndFocusOnTheFieldAtEveryActivation) {
    Bloco* b = abre(kDuplicados);
    Procurar* p = abreProcurar();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Localizar"));
    EXPECT_EQ(p->objectName(), QStringLiteral("procurar"));
    EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("nmlabel"))->text(),
              QStringLiteral("nome do bloco:"));
    EXPECT_EQ(p->findChild<QPushButton*>(QStringLiteral("okbotao"))->text(), QStringLiteral("OK"));
    EXPECT_EQ(p->findChild<QPushButton*>(QStringLiteral("canbotao"))->text(),
              QStringLiteral("Cancelar"));
    // The mask holds both flags, so either button alone would fail the check.
    EXPECT_FALSE(p->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(p->minimumSize(), p->maximumSize());
    EXPECT_EQ(QApplication::focusWidget(), p->campo());
    QTest::keyClick(p->campo(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("okbotao"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("canbotao"));
    // The focus was last on canbotao. Qt gives a reactivated window its former focus widget back,
    // so the field can have the focus below only if the dialog puts it there at each activation.
    b->activateWindow();
    ASSERT_TRUE(esperaAtiva(b));
    EXPECT_NE(QApplication::focusWidget(), p->campo());
    p->activateWindow();
    ASSERT_TRUE(esperaAtiva(p));
    EXPECT_EQ(QApplication::focusWidget(), p->campo());
}

TEST_F(Localizar, EnterOnADuplicateNameLandsOnTheFirstAndCloses) {
    Bloco* b = abre(kDuplicados, QStringLiteral("B"));
    Procurar* p = abreProcurar();
    // Turns null when the dialog is destroyed, so it can still be asked when p no longer points to
    // anything.
    QPointer<Procurar> vivo = p;
    QTest::keyClicks(b->campoEquacao(), QStringLiteral("0"));  // an unsaved change
    // Lower case must match "DUP". The editor stands on the third row, so a search going forward
    // from there would meet the fourth, "Y=4"; getting "Y=2" shows that it begins at the top.
    QTest::keyClicks(p->campo(), QStringLiteral("dup"));
    QTest::keyClick(p->campo(), Qt::Key_Return);
    EXPECT_EQ(nome(), QStringLiteral("DUP"));
    EXPECT_EQ(equacao(), QStringLiteral("Y=2"));
    EXPECT_TRUE(dialogos_.mensagens.isEmpty());
    processaExclusoes();
    EXPECT_TRUE(vivo.isNull()) << "the dialog closes on success";
    // Leaving B for the block found stores its pending edit, as a move on the bar does.
    EXPECT_EQ(tabela()[2], (std::pair<QString, QString>{"B", "Y=30"}));
}

TEST_F(Localizar, UnknownOrEmptyNameKeepsTheDialogAndTheEditorsBlock) {
    abre(kDuplicados, QStringLiteral("B"));
    Procurar* p = abreProcurar();
    // One dialog serves both rounds, since a failed search leaves it open. The messages are
    // cleared in each, so the count of one is that round's own.
    for (const QString& procurado : {QString(), QStringLiteral("ZZ")}) {
        dialogos_.mensagens.clear();
        p->campo()->setText(procurado);
        p->findChild<QPushButton*>(QStringLiteral("okbotao"))->click();
        ASSERT_EQ(dialogos_.mensagens.size(), 1) << procurado.toStdString();
        EXPECT_EQ(dialogos_.mensagens[0].texto, QStringLiteral("Bloco não existe !"));
        EXPECT_EQ(dialogos_.mensagens[0].icone, Dialogos::Icone::Nenhum);
        EXPECT_EQ(dialogos_.mensagens[0].titulo, QStringLiteral("KIRU"));
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(p->campo()->text(), procurado);
        EXPECT_EQ(QApplication::focusWidget(), p->campo());
        EXPECT_EQ(nome(), QStringLiteral("B"));
    }
}

// The platform may hand the activation to another window when the message box goes (the one
// under the mouse, without a window manager): the dialog takes it back for its field.
TEST_F(Localizar, AfterTheNoticeTheDialogIsActiveAgainWithTheFocusOnItsField) {
    Bloco* b = abre(kDuplicados, QStringLiteral("B"));
    Procurar* p = abreProcurar();
    // Moves the activation to the editor while the message is being handled, so the dialog is
    // inactive when its call returns. Created after the fixture's dialogos_, this object is the
    // one that receives the message.
    struct FocoAoEditor : DialogosTeste {
        QWidget* editor = nullptr;
        // Tells that the activation really moved; otherwise the test could pass without the dialog
        // having lost it.
        bool passouAoEditor = false;
        Resposta mensagem(QWidget* pai, const QString& texto, Icone icone, Botoes botoes,
                          Resposta padrao, const QString& titulo, const QString& detalhe) override {
            editor->activateWindow();
            passouAoEditor = esperaAtiva(editor);
            return DialogosTeste::mensagem(pai, texto, icone, botoes, padrao, titulo, detalhe);
        }
    } dialogos;
    // Must be set before the search, because mensagem() uses it without a check.
    dialogos.editor = b;
    p->campo()->setText(QStringLiteral("ZZ"));
    QTest::keyClick(p->campo(), Qt::Key_Return);
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    ASSERT_TRUE(dialogos.passouAoEditor);
    EXPECT_TRUE(esperaAtiva(p));
    EXPECT_EQ(QApplication::focusWidget(), p->campo());
    // The key goes to whichever widget has the focus, so it would show in the editor if the focus
    // had stayed there. "ZZX" also shows that the text was not left selected, as X would then have
    // replaced it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X"));
    EXPECT_EQ(p->campo()->text(), QStringLiteral("ZZX"));
    EXPECT_EQ(nome(), QStringLiteral("B")) << "typing never reaches the editor";
}

TEST_F(Localizar, CancelarChangesNothing) {
    abre(kDuplicados, QStringLiteral("B"));
    Procurar* p = abreProcurar();
    QPointer<Procurar> vivo = p;
    // "A" exists in the library, so a search run by Cancelar would be seen as a move away from B.
    p->campo()->setText(QStringLiteral("A"));
    p->findChild<QPushButton*>(QStringLiteral("canbotao"))->click();
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(nome(), QStringLiteral("B"));
    EXPECT_TRUE(dialogos_.mensagens.isEmpty());
    processaExclusoes();
    EXPECT_TRUE(vivo.isNull());
}

}  // namespace
