// End to end through the main window: a block made in the editor, opened from the
// flowchart's library button, becomes the flowchart's current block when the editor closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/ui/simula.h"
#include "flowchart/fluxograma.h"
#include "flowchart/ui/fluxo.h"
#include "library/conjunto_blocos.h"
#include "library/estado_biblioteca.h"
#include "library/tabela_nomes.h"
#include "library/ui/bloco.h"
#include "support/dialogos_teste.h"

namespace {

TEST(EditorEFluxograma, ABlockMadeInTheEditorBecomesTheFlowchartsCurrentBlock) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("BLOCO.db"));
    teste::criaBiblioteca(caminho, {{"A", "Y=2*X"}, {"B", "Z=Y+1"}});
    // Both record sets need the path before the main window is built, because the flowchart must
    // already show "A", the library's first row, when it is checked below.
    kiru::Blocosdad().defineCaminho(caminho);
    kiru::blocdad().defineCaminho(caminho);
    kiru::iniciaEstadoBiblioteca();
    DialogosTeste dialogos;

    auto janela = std::make_unique<Simula>();
    janela->resize(1200, 800);
    janela->show();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    auto* fluxo = janela->findChild<Fluxo*>();
    ASSERT_NE(fluxo, nullptr);
    const kiru::Fluxograma& f = janela->projeto().fluxograma();
    ASSERT_EQ(f.blocoAtual(), 1);
    ASSERT_EQ(f.nomeMostrado(1), "A");

    ASSERT_TRUE(fluxo->disponivel(QStringLiteral("arqblbotao")));
    QWidget* botaoBiblioteca = fluxo->findChild<QWidget*>(QStringLiteral("arqblbotao(0)"));
    ASSERT_NE(botaoBiblioteca, nullptr);
    // The button is looked up as a plain QWidget, which has no click(), so it gets a mouse event
    // at its centre.
    QTest::mouseClick(botaoBiblioteca, Qt::LeftButton, {}, botaoBiblioteca->rect().center());
    Bloco* editor = Bloco::atual();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == editor; }));
    EXPECT_EQ(editor->campoNome()->text(), QStringLiteral("A")) << "opens on the current block";
    // The event loop runs, as between two actions of the user: the flowchart sees itself
    // deactivated.
    QTest::qWait(10);
    EXPECT_EQ(fluxo->blocoDesativado(), 1);

    editor->findChild<QPushButton*>(QStringLiteral("adibotao"))->click();
    QTest::keyClicks(editor->campoNome(), QStringLiteral("NOVO"));
    QTest::keyClicks(editor->campoEquacao(), QStringLiteral("W=5*Z"));
    // No other step stores the block: closing saves NOVO and leaves its name for the flowchart,
    // which may take it only when events run. That is why the next check polls instead of
    // comparing at once.
    editor->findChild<QPushButton*>(QStringLiteral("Fechabotao"))->click();

    EXPECT_TRUE(QTest::qWaitFor([&] { return f.blocoAtual() == 1 && f.bloco(1).nome == "NOVO"; }));
    // Block 1 stays the current one and takes NOVO's name and equation in place of A's.
    EXPECT_EQ(f.nomeMostrado(1), "NOVO");
    EXPECT_EQ(f.bloco(1).equacao, "W=5*Z");
    auto* campo = fluxo->findChild<QLineEdit*>(QStringLiteral("equatexto(1)"));
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(campo->text(), QStringLiteral("W=5*Z"));
    EXPECT_FALSE(kiru::blocoEscolhido) << "the flowchart has used the hand-over";
    EXPECT_TRUE(dialogos.mensagens.isEmpty());

    // The window goes first, while the library path is still valid. The paths are cleared
    // afterwards because the record sets are global and would otherwise keep pointing into a
    // folder that is removed when the test ends.
    janela.reset();
    kiru::Blocosdad().defineCaminho(QString());
    kiru::blocdad().defineCaminho(QString());
}

}  // namespace
