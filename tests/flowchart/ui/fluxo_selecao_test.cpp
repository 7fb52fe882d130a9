/*
 * Drives a flowchart window through mouse, key and clipboard events to check selecting, moving,
 * deleting, copying, cutting and pasting blocks, and undoing these edits. The fixture points the
 * library at a fresh file, builds a project and its window, and places and links three blocks by
 * the clicks a user would make. Tests then act on the window and read the result from the
 * flowchart, the project's saved bytes, and the messages and beeps recorded by dialogos_. The last
 * group starts this program again as two child processes that share one clipboard and report by
 * output and files.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QRectF>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/ui/simula.h"
#include "flowchart/fluxograma.h"
#include "flowchart/trecho_fluxograma.h"
#include "flowchart/ui/elementos_bloco.h"
#include "flowchart/ui/fluxo.h"
#include "library/conjunto_blocos.h"
#include "library/estado_biblioteca.h"
#include "library/tabela_nomes.h"
#include "project/arquivo_projeto.h"
#include "project/historico.h"
#include "project/projeto.h"
#include "support/dialogos_teste.h"

namespace {

// A flowchart window over a library of three blocks, with three blocks placed apart and
// the links 1 -> 2 and 2 -> 3; block 3 is current and live.
class SelecaoTeste : public ::testing::Test {
protected:
    // The library has to be in place before the project and window are built. Focus and key tests
    // need an active window, hence the wait. The closing checks pin what the tests count on: block
    // 3 current and two links.
    void SetUp() override {
        // A library file of its own each time, for a test that starts afresh.
        const QString caminho = dir_.filePath(QStringLiteral("BLOCO%1.db").arg(++inicios_));
        teste::criaBiblioteca(caminho, {{"A", "Y=2*X"}, {"B", "Z=Y+1"}, {"C", "W=Z*Z"}});
        kiru::blocdad().defineCaminho(caminho);
        kiru::Blocosdad().defineCaminho(caminho);
        kiru::iniciaEstadoBiblioteca();
        projeto_ = std::make_unique<kiru::Projeto>();
        janela_ = std::make_unique<Fluxo>(*projeto_);
        janela_->resize(700, 420);
        janela_->show();
        janela_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela_.get()));
        // The new flowchart already has block 1, so the loop makes 2 and 3 and drops them at x 260
        // and 420. Each new block is moved at once, before the next is made.
        while (f().numBlocos() < 3) {
            clica("crblbotao");
            const int k = f().numBlocos();
            arrasta(k, QPoint(100 + 160 * (k - 1), 140));
        }
        pressiona(1);
        arrasta(1, QPoint(100, 140));
        // Link 1 is 1 -> 2 and link 2 is 2 -> 3. The block a link ends at becomes current, which
        // is how block 3 ends up live.
        liga(1, 2);
        liga(2, 3);
        ASSERT_EQ(f().blocoAtual(), 3);
        ASSERT_EQ(f().ligacoesVisiveis(), 2);
    }

    // The window refers to the project, so it goes first. The library paths are global to the
    // process and would otherwise go on naming a file in this test's temporary folder.
    void TearDown() override {
        janela_.reset();
        kiru::blocdad().defineCaminho(kiru::caminhoBibliotecaPadrao());
        kiru::Blocosdad().defineCaminho(kiru::caminhoBibliotecaPadrao());
    }

    kiru::Fluxograma& f() { return projeto_->fluxograma(); }
    template <typename T = QWidget>
    T* filho(const QString& nome) {
        T* w = janela_->findChild<T*>(nome);
        EXPECT_NE(w, nullptr) << nome.toStdString();
        return w;
    }
    PainelBloco* painel(int i) { return filho<PainelBloco>(QStringLiteral("blocpan(%1)").arg(i)); }
    QWidget* fundo() { return filho("fundo"); }
    // Follows the current block, so it has to be asked for anew after a press. A test that has
    // just cut that block sends its keys to the window.
    QLineEdit* vivo() {
        return filho<QLineEdit>(QStringLiteral("equatexto(%1)").arg(f().blocoAtual()));
    }
    void clica(const QString& botao) {
        // A tool button is two widgets, named (0) while the tool is available and (1) while it is
        // not; the click goes to the one that matches.
        QWidget* face = filho(botao + (janela_->disponivel(botao) ? "(0)" : "(1)"));
        QTest::mouseClick(face, Qt::LeftButton, {}, face->rect().center());
        QApplication::processEvents();
    }
    void pressiona(int i, Qt::KeyboardModifiers teclas = {}) {
        QWidget* p = painel(i);
        QTest::mousePress(p, Qt::LeftButton, teclas, QPoint(p->width() / 2, 3));
        QTest::mouseRelease(p, Qt::LeftButton, teclas, QPoint(p->width() / 2, 3));
        QApplication::processEvents();
    }
    // Presses block i and lets it go at `solta`, in window coordinates.
    void arrasta(int i, QPoint solta) {
        // The grip is the middle of the panel's top edge, 3 pixels down. The drop point is mapped
        // again for the release, because the panel may have moved under the mouse since the move
        // was sent.
        QWidget* p = painel(i);
        QTest::mousePress(p, Qt::LeftButton, {}, QPoint(p->width() / 2, 3));
        QTest::mouseMove(p, p->mapFrom(janela_.get(), solta));
        QTest::mouseRelease(p, Qt::LeftButton, {}, p->mapFrom(janela_.get(), solta));
        QApplication::processEvents();
    }
    // The link starts at the current block, so `de` is pressed only if it is not current yet. Then
    // the tool waits for the press on `para`.
    void liga(int de, int para) {
        if (f().blocoAtual() != de) pressiona(de);
        clica("ligblbloco");
        pressiona(para);
    }
    // A rubber band dragged on the background from `de` to `ate`.
    void banda(QPoint de, QPoint ate, Qt::KeyboardModifiers teclas = {}) {
        QTest::mousePress(fundo(), Qt::LeftButton, teclas, de);
        QTest::mouseMove(fundo(), (de + ate) / 2);
        QTest::mouseMove(fundo(), ate);
        QTest::mouseRelease(fundo(), Qt::LeftButton, teclas, ate);
        QApplication::processEvents();
    }
    QPoint centro(int i) { return painel(i)->geometry().center(); }
    // The saved file stands for the state of the project: equal bytes before and after mean that
    // nothing the file holds has changed.
    QByteArray prj() {
        QByteArray bytes;
        EXPECT_TRUE(kiru::gravaProjeto(*projeto_, bytes).ok);
        return bytes;
    }
    bool algumCobre() {
        const QSizeF t = f().tamanhoBloco();
        for (int i = 1; i <= f().numBlocos(); ++i)
            for (int k = i + 1; k <= f().numBlocos(); ++k) {
                const kiru::BlocoSlot& a = f().bloco(i);
                const kiru::BlocoSlot& b = f().bloco(k);
                if (a.visivel && b.visivel &&
                    QRectF(a.left, a.top, t.width(), t.height())
                        .intersects(QRectF(b.left, b.top, t.width(), t.height())))
                    return true;
            }
        return false;
    }

    // Members are destroyed from the last to the first: the window before the project it refers
    // to, and the folder with the library file after both.
    QTemporaryDir dir_;
    int inicios_ = 0;
    // Stands in for the message boxes: keeps the messages and beeps for the tests to read and
    // gives the answers put in respostas.
    DialogosTeste dialogos_;
    std::unique_ptr<kiru::Projeto> projeto_;
    std::unique_ptr<Fluxo> janela_;
};

TEST_F(SelecaoTeste, CtrlPressTogglesABlockAndLeavesTheCurrentBlockAlone) {
    // The clicks in SetUp were edits; the mark is cleared so that a change made by selecting would
    // show.
    projeto_->defineSemAlteracoes();
    const QByteArray antes = prj();
    pressiona(1, Qt::ControlModifier);
    pressiona(2, Qt::ControlModifier);
    EXPECT_EQ(janela_->selecao(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(painel(1)->selecionado());
    EXPECT_TRUE(painel(2)->selecionado());
    EXPECT_FALSE(painel(3)->selecionado());
    EXPECT_EQ(f().blocoAtual(), 3);
    EXPECT_EQ(f().bloco(3).estado, kiru::EstadoBloco::Vivo);
    EXPECT_TRUE(vivo()->hasFocus());

    pressiona(1, Qt::ControlModifier);
    EXPECT_EQ(janela_->selecao(), (std::vector<int>{2}));
    EXPECT_FALSE(painel(1)->selecionado());
    EXPECT_EQ(prj(), antes) << "selecting is no edit";
    EXPECT_FALSE(projeto_->modificado());

    // A plain press on a block outside the selection clears it and is the usual press.
    pressiona(1);
    EXPECT_TRUE(janela_->selecao().empty());
    EXPECT_FALSE(painel(2)->selecionado());
    EXPECT_EQ(f().blocoAtual(), 1);
}

TEST_F(SelecaoTeste, RubberBandSelectsTheBlocksItTouches) {
    // From left of block 1 to the middle of block 2: both are touched, block 3 is not.
    banda(centro(1) - QPoint(80, 30), centro(2));
    // Touching is enough: the band ends in the middle of block 2 and covers only part of it.
    EXPECT_EQ(janela_->selecao(), (std::vector<int>{1, 2}));
    EXPECT_EQ(f().blocoAtual(), 3) << "the band takes no block as current";
    // With Ctrl a band adds to the selection.
    banda(centro(3) + QPoint(0, 60), centro(3), Qt::ControlModifier);
    EXPECT_EQ(janela_->selecao(), (std::vector<int>{1, 2, 3}));
    // A band over nothing, or a click on the background, clears it.
    banda(QPoint(20, 300), QPoint(60, 330));
    EXPECT_TRUE(janela_->selecao().empty());
    janela_->selecionaTudo();
    QTest::mouseClick(fundo(), Qt::LeftButton, {}, QPoint(20, 300));
    EXPECT_TRUE(janela_->selecao().empty());
}

TEST_F(SelecaoTeste, DraggingASelectedBlockMovesTheWholeSelection) {
    pressiona(1, Qt::ControlModifier);
    pressiona(2, Qt::ControlModifier);
    // Copies taken by value, so they keep the positions from before the drag.
    const kiru::BlocoSlot a = f().bloco(1), b = f().bloco(2), c = f().bloco(3);
    arrasta(2, centro(2) + QPoint(10, 120));
    // The drop point itself is not checked; whatever offset block 2 took, block 1 must have taken
    // the same.
    const double dx = f().bloco(2).left - b.left, dy = f().bloco(2).top - b.top;
    EXPECT_NE(dy, 0);
    EXPECT_DOUBLE_EQ(f().bloco(1).left - a.left, dx);
    EXPECT_DOUBLE_EQ(f().bloco(1).top - a.top, dy);
    EXPECT_DOUBLE_EQ(f().bloco(3).left, c.left) << "the unselected block stays";
    EXPECT_DOUBLE_EQ(f().bloco(3).top, c.top);
    EXPECT_EQ(f().linhaLigacao(1).p2(), f().ancoraEntrada(2));
    EXPECT_EQ(janela_->selecao(), (std::vector<int>{1, 2})) << "the selection stays";
    EXPECT_EQ(f().blocoAtual(), 2) << "the pressed block is current, as any pressed block";
    EXPECT_FALSE(filho("contorno")->isVisible());
}

TEST_F(SelecaoTeste, DeleteKeyDeletesTheSelectionWithItsLinksButKeepsOneBlock) {
    // The last shown block never goes: every block selected, nothing is deleted.
    janela_->selecionaTudo();
    QTest::keyClick(vivo(), Qt::Key_Delete);
    EXPECT_EQ(f().blocosVisiveis(), 3);
    EXPECT_EQ(dialogos_.beeps, 1);
    EXPECT_TRUE(dialogos_.mensagens.isEmpty()) << "nor does the field's question come";

    pressiona(2, Qt::ControlModifier);  // 1 and 3 stay selected
    QTest::keyClick(vivo(), Qt::Key_Delete);
    EXPECT_FALSE(f().bloco(1).visivel);
    EXPECT_TRUE(f().bloco(2).visivel);
    EXPECT_FALSE(f().bloco(3).visivel);
    EXPECT_EQ(f().ligacoesVisiveis(), 0);
    EXPECT_EQ(f().numBlocos(), 3) << "slots are hidden, never removed";
    EXPECT_EQ(f().blocoAtual(), 0) << "the current block was among them";
    EXPECT_TRUE(janela_->selecao().empty());
    EXPECT_TRUE(dialogos_.mensagens.isEmpty());
    // As after the delete-block button, only a new block can be made.
    EXPECT_TRUE(janela_->disponivel(QStringLiteral("crblbotao")));
    EXPECT_FALSE(janela_->disponivel(QStringLiteral("apagblbotao")));
    EXPECT_FALSE(janela_->disponivel(QStringLiteral("crblapbloco")));

    // With no selection the field's own rule stays: the key asks.
    pressiona(2);
    dialogos_.respostas = {Dialogos::Resposta::Nao};
    QTest::keyClick(vivo(), Qt::Key_Delete);
    ASSERT_EQ(dialogos_.mensagens.size(), 1);
    EXPECT_EQ(dialogos_.mensagens[0].texto, "Você quer alterar o bloco ?");
}

TEST_F(SelecaoTeste, CopyAndPasteInOneFlowchartMakesNewLinkedSlotsCoveringNothing) {
    pressiona(1, Qt::ControlModifier);
    pressiona(2, Qt::ControlModifier);
    QTest::keyClick(vivo(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(dialogos_.mensagens.isEmpty()) << "copying never reaches the typing rule";
    const QMimeData* dados = QApplication::clipboard()->mimeData();
    ASSERT_NE(dados, nullptr);
    EXPECT_TRUE(dados->hasFormat(kiru::kMimeTrecho));
    // Both lines are alike because new blocks show the library's first record, A, until another is
    // chosen.
    EXPECT_EQ(dados->text(), "Y=2*X\nY=2*X\n");

    // The copy holds two blocks and the link between them; 2 -> 3 stays out, as block 3 is not
    // selected. Each round adds two slots and one link, so the flowchart goes from 3 blocks and 2
    // links to 7 and 4. The second round must also keep clear of the first one's blocks.
    for (int vez = 0; vez < 2; ++vez) {
        const int n = f().numBlocos();
        const int l = f().numLigacoes();
        QTest::keyClick(vivo(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(f().numBlocos(), n + 2);
        ASSERT_EQ(f().numLigacoes(), l + 1);
        EXPECT_EQ(f().ligDe(l + 1), n + 1);
        EXPECT_EQ(f().ligPara(l + 1), n + 2);
        EXPECT_TRUE(f().ligacao(l + 1).visivel);
        for (int i : {n + 1, n + 2}) {
            EXPECT_EQ(f().bloco(i).estado, kiru::EstadoBloco::Fixo);
            EXPECT_EQ(f().bloco(i).nome, "A");
            EXPECT_TRUE(painel(i)->isVisible());
        }
        EXPECT_FALSE(algumCobre());
        EXPECT_EQ(janela_->selecao(), (std::vector<int>{n + 1, n + 2})) << "the pasted blocks";
        EXPECT_EQ(f().blocoAtual(), 3);
    }
    EXPECT_TRUE(dialogos_.mensagens.isEmpty());

    // Duplicate copies the selection without the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("outro"));
    // The selection is now 6 and 7, left by the last paste, so their copies are slots 8 and 9 and
    // the new link, the fifth, starts at 8.
    QTest::keyClick(vivo(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(f().numBlocos(), 9);
    EXPECT_EQ(f().ligDe(f().numLigacoes()), 8);
    EXPECT_FALSE(algumCobre());
    EXPECT_EQ(QApplication::clipboard()->text(), "outro");

    // The file holds the new slots as it holds any: fixed, with their copies.
    const QByteArray bytes = prj();
    kiru::Projeto lido;
    ASSERT_TRUE(kiru::leProjeto(lido, QByteArrayView(bytes), nullptr).ok);
    EXPECT_EQ(lido.fluxograma().numBlocos(), 9);
    EXPECT_EQ(lido.fluxograma().bloco(9).equacao, "Y=2*X");
    EXPECT_EQ(lido.fluxograma().numLigacoes(), 5);
}

TEST_F(SelecaoTeste, CutPastesBackInPlace) {
    // The live block 3 shows the library's third record.
    QTest::mouseClick(filho<QToolButton>("proximo"), Qt::LeftButton);
    QTest::mouseClick(filho<QToolButton>("proximo"), Qt::LeftButton);
    ASSERT_EQ(f().nomeMostrado(3), "C");
    pressiona(2, Qt::ControlModifier);
    pressiona(3, Qt::ControlModifier);
    const kiru::BlocoSlot b = f().bloco(2);
    QTest::keyClick(vivo(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(f().bloco(2).visivel);
    EXPECT_FALSE(f().bloco(3).visivel);
    EXPECT_EQ(f().blocosVisiveis(), 1);
    // The cut hid the current block, so there is no live field and the key goes to the window.
    QTest::keyClick(janela_.get(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(f().numBlocos(), 5);
    EXPECT_DOUBLE_EQ(f().bloco(4).left, b.left);
    EXPECT_DOUBLE_EQ(f().bloco(4).top, b.top);
    EXPECT_EQ(f().bloco(5).nome, "C") << "the live block was cut as it showed";
    // The cut links 1 and 2 keep their numbers though hidden, so the pasted one is link 3.
    EXPECT_EQ(f().ligDe(3), 4);
    EXPECT_EQ(f().ligPara(3), 5);
}

TEST_F(SelecaoTeste, PlainTextPastesOneBlockPerLineKeepingItsOwnCopies) {
    QApplication::clipboard()->setText(QStringLiteral("Q=X+1\r\nD4R = Q\n"));
    QTest::keyClick(vivo(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(f().numBlocos(), 5);
    EXPECT_EQ(f().bloco(4).nome, "Q");
    EXPECT_EQ(f().bloco(5).nome, "R");
    EXPECT_EQ(f().bloco(5).equacao, "D4R = Q");
    EXPECT_EQ(f().numLigacoes(), 2);
    EXPECT_FALSE(algumCobre());
    // The library has no block R: pressed, the block keeps its own name and equation.
    pressiona(5);
    EXPECT_EQ(f().blocoAtual(), 5);
    EXPECT_EQ(f().nomeMostrado(5), "R");
    EXPECT_EQ(vivo()->text(), "D4R = Q");
    // Block 5 stops being the current one here; its own name and equation have to outlast that
    // too.
    pressiona(4);
    EXPECT_EQ(f().bloco(5).nome, "R");
    EXPECT_EQ(f().bloco(5).equacao, "D4R = Q");

    // A text that is no equations is refused with the reason, nothing made.
    QApplication::clipboard()->setText(QStringLiteral("colado"));
    QTest::keyClick(vivo(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f().numBlocos(), 5);
    ASSERT_EQ(dialogos_.mensagens.size(), 1);
    EXPECT_EQ(dialogos_.mensagens[0].texto,
              "Linha 1 do texto colado: SEM SINAL DE '=' OU SEM VAR. DE SAÍDA");
    EXPECT_EQ(dialogos_.mensagens[0].icone, Dialogos::Icone::Exclamacao);
}

TEST_F(SelecaoTeste, APastePastTheSlotLimitIsRefusedWithAMessage) {
    janela_->selecionaTudo();
    QTest::keyClick(vivo(), Qt::Key_C, Qt::ControlModifier);
    while (f().numBlocos() < 98) f().restauraBloco(false, 0, 0, "X", "X=1");
    // Taken after the filler, which goes straight into the flowchart and not through the window,
    // so the comparison sees only the paste. 98 + 3 = 101 is one over the limit.
    const QByteArray antes = prj();
    QTest::keyClick(vivo(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(prj(), antes);
    ASSERT_EQ(dialogos_.mensagens.size(), 1);
    EXPECT_EQ(dialogos_.mensagens[0].texto,
              "O fluxograma tem 98 blocos; não é possível colar mais 3 (no máximo 100).");
    EXPECT_EQ(dialogos_.beeps, 1);

    while (f().numLigacoes() < 99) f().restauraLigacao(false, 1, 2);
    pressiona(3, Qt::ControlModifier);  // 1 and 2: two blocks, one link
    QTest::keyClick(vivo(), Qt::Key_C, Qt::ControlModifier);
    // 98 + 2 blocks and 99 + 1 links both come to exactly 100, which is still allowed.
    QTest::keyClick(vivo(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f().numBlocos(), 100);
    EXPECT_EQ(f().numLigacoes(), 100);
    // Now both limits would be passed; the message shows that the blocks are the ones reported.
    QTest::keyClick(vivo(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(dialogos_.mensagens.size(), 2);
    EXPECT_EQ(dialogos_.mensagens[1].texto,
              "O fluxograma tem 100 blocos; não é possível colar mais 2 (no máximo 100).");
}

TEST_F(SelecaoTeste, WhileAToolModeIsPendingNoEditingCommandActs) {
    // The clipboard and the selection make copy and paste possible first, so the false answers
    // below come from the pending tool alone.
    QApplication::clipboard()->setText(QStringLiteral("Q=1"));
    pressiona(1, Qt::ControlModifier);
    EXPECT_TRUE(janela_->podeCopiar());
    EXPECT_TRUE(janela_->podeColar());
    clica("ligblbloco");
    ASSERT_TRUE(janela_->modoPendente());
    EXPECT_FALSE(janela_->podeCopiar());
    EXPECT_FALSE(janela_->podeColar());
    EXPECT_FALSE(janela_->podeExcluir());
    EXPECT_FALSE(janela_->podeSelecionarTudo());
    const QByteArray antes = prj();
    for (Qt::Key k : {Qt::Key_V, Qt::Key_D, Qt::Key_X})
        QTest::keyClick(vivo(), k, Qt::ControlModifier);
    EXPECT_EQ(prj(), antes);
    EXPECT_EQ(dialogos_.beeps, 3);
    EXPECT_TRUE(janela_->modoPendente()) << "the mode is still the user's to end";
}

// Each edit over a selection is one step: undone, the file's bytes are those before it;
// redone, those after it.
TEST_F(SelecaoTeste, EachEditIsOneStepUndoneAndRedoneToTheSameBytes) {
    // `passo` is the text the undo stack has to show, `selecao` is set before the edit, and
    // `edicao` performs it on the window that exists when it runs.
    struct Caso {
        const char* passo;
        std::vector<int> selecao;
        std::function<void()> edicao;
    };
    // Looks up the live field at each call, because each case runs in a window of its own.
    const auto tecla = [this](Qt::Key k) { QTest::keyClick(vivo(), k, Qt::ControlModifier); };
    const Caso casos[] = {
        {"mover blocos", {1, 2}, [this] { arrasta(2, centro(2) + QPoint(10, 120)); }},
        {"excluir blocos", {1, 3}, [this] { QTest::keyClick(vivo(), Qt::Key_Delete); }},
        {"colar blocos",
         {1, 2},
         [&] {
             // Copying is no step, so copy and paste together still count as one.
             tecla(Qt::Key_C);
             tecla(Qt::Key_V);
         }},
        {"duplicar blocos", {2, 3}, [&] { tecla(Qt::Key_D); }},
        {"recortar blocos", {2, 3}, [&] { tecla(Qt::Key_X); }},
        {"colar blocos",
         {},
         [&] {
             QApplication::clipboard()->setText(QStringLiteral("Q=1\nR=Q"));
             tecla(Qt::Key_V);
         }},
    };
    for (const Caso& c : casos) {
        // Run by hand to give each case a fresh project and window; the old window has to go
        // before SetUp replaces its project.
        TearDown();
        SetUp();
        janela_->defineSelecao(c.selecao);
        QUndoStack& pilha = projeto_->historico().pilha();
        const int passos = pilha.count();
        const QByteArray antes = prj();
        c.edicao();
        const QByteArray depois = prj();
        EXPECT_NE(depois, antes) << c.passo;
        EXPECT_EQ(pilha.count(), passos + 1) << c.passo;
        EXPECT_EQ(pilha.undoText(), c.passo);
        pilha.undo();
        EXPECT_EQ(prj(), antes) << c.passo;
        EXPECT_TRUE(janela_->selecao().empty()) << "the slots were put back: " << c.passo;
        pilha.redo();
        EXPECT_EQ(prj(), depois) << c.passo;
    }
}

// In the whole program the "&Editar" menu's keys reach the flowchart's commands once, never
// the live field's typing rule, and its items undo and redo them by name.
TEST_F(SelecaoTeste, TheEditMenuActsOnTheFlowchartsBlocks) {
    // Simula brings its own flowchart window and project. The fixture's window is closed first so
    // that it cannot take the focus.
    janela_.reset();
    Simula principal;
    principal.resize(1200, 800);
    principal.show();
    principal.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
    QApplication::processEvents();
    auto* fluxo = principal.findChild<Fluxo*>();
    ASSERT_NE(fluxo, nullptr);
    kiru::Projeto& projeto = principal.projeto();
    const kiru::Fluxograma& fl = projeto.fluxograma();
    QWidget* campo = fluxo->findChild<QWidget*>(QStringLiteral("equatexto(1)"));
    ASSERT_EQ(QApplication::focusWidget(), campo);
    // Finds a menu action by object name at the time of the call, so its text is read after the
    // last edit.
    const auto acao = [&](const char* nome) {
        QAction* a = principal.findChild<QAction*>(QString::fromLatin1(nome));
        EXPECT_NE(a, nullptr) << nome;
        return a;
    };
    const auto bytes = [&] {
        QByteArray b;
        EXPECT_TRUE(kiru::gravaProjeto(projeto, b).ok);
        return b;
    };

    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(fluxo->selecao(), (std::vector<int>{1}));
    QTest::keyClick(campo, Qt::Key_C, Qt::ControlModifier);
    const QByteArray antes = bytes();
    QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fl.numBlocos(), 2) << "one paste for one key";
    const QByteArray depois = bytes();
    EXPECT_TRUE(dialogos_.mensagens.isEmpty());
    EXPECT_EQ(acao("DesfazerMenu")->text(), "&Desfazer colar blocos");

    acao("DesfazerMenu")->trigger();
    EXPECT_EQ(bytes(), antes);
    acao("RefazerMenu")->trigger();
    EXPECT_EQ(bytes(), depois);

    // Excluir deletes the selection: the pasted block.
    fluxo->defineSelecao({2});
    acao("ExcluirMenu")->trigger();
    EXPECT_FALSE(fl.bloco(2).visivel);
    EXPECT_TRUE(fl.bloco(1).visivel);
    EXPECT_EQ(acao("DesfazerMenu")->text(), "&Desfazer excluir blocos");
}

// What a second running program receives: a clipboard owned by another process hands over
// each format's bytes, nothing else. The paste in another project reads the same blocks.
TEST_F(SelecaoTeste, AnotherProgramPastesTheBlocksFromTheFormatsBytes) {
    pressiona(1, Qt::ControlModifier);
    pressiona(2, Qt::ControlModifier);
    // The caller owns what dadosDaCopia returns. Only the bytes of each format are carried across,
    // so nothing can pass between the windows by a shared object.
    const std::unique_ptr<QMimeData> copiados(janela_->dadosDaCopia());
    QMimeData recebidos;
    for (const QString& formato : copiados->formats())
        recebidos.setData(formato, copiados->data(formato));

    // A new flowchart window holds one block already, so the pasted ones are slots 2 and 3, while
    // their link is the first.
    kiru::Projeto outro;
    Fluxo outra(outro);
    outra.colaDados(recebidos);
    const kiru::Fluxograma& g = outro.fluxograma();
    ASSERT_EQ(g.numBlocos(), 3);
    EXPECT_EQ(g.bloco(2).nome, "A");
    EXPECT_EQ(g.bloco(3).equacao, "Y=2*X");
    EXPECT_DOUBLE_EQ(g.bloco(3).left - g.bloco(2).left, f().bloco(2).left - f().bloco(1).left);
    ASSERT_EQ(g.numLigacoes(), 1);
    EXPECT_EQ(g.ligDe(1), 2);
    EXPECT_EQ(g.ligPara(1), 3);
}

// Two running programs share the desktop's clipboard. Under a display server of their own
// (Xvfb), one copy of this test program copies two linked blocks and stays up to serve the
// clipboard; a second one pastes them into its own flowchart and writes its project file.
// The two roles are the disabled tests below, run only as such child programs.
namespace programas {

// Names of the environment variables by which the parent test tells its children where to write
// the project and which file ends the wait.
const char* const kSaida = "KIRU_TESTE_SAIDA";
const char* const kFim = "KIRU_TESTE_FIM";

// The fixture's setup for a child program, without putting the window on show. The window is a
// pointer so that it can be built after the library is in place; declared last, it is destroyed
// before the project.
struct Programa {
    Programa() {
        const QString caminho = dir.filePath(QStringLiteral("BLOCO.db"));
        teste::criaBiblioteca(caminho, {{"A", "Y=2*X"}});
        kiru::blocdad().defineCaminho(caminho);
        kiru::Blocosdad().defineCaminho(caminho);
        kiru::iniciaEstadoBiblioteca();
        janela = std::make_unique<Fluxo>(projeto);
    }
    QTemporaryDir dir;
    DialogosTeste dialogos;
    kiru::Projeto projeto;
    std::unique_ptr<Fluxo> janela;
};

TEST(ProgramaFilho, DISABLED_CopiaBlocos) {
    Programa p;
    kiru::Fluxograma& f = p.projeto.fluxograma();
    // Slots 2 and 3, behind the block a new flowchart has. The flowchart is filled directly, as
    // only the copying is at issue here.
    f.restauraBloco(true, 200, 300, "ORIGEM", "P=3");
    f.restauraBloco(true, 200, 500, "DESTINO", "D4Q=P");
    f.restauraLigacao(true, 2, 3);
    p.janela->defineSelecao({2, 3});
    p.janela->copia();
    // The parent waits for this word before it starts the pasting program. Output to a pipe is
    // buffered, so without the flush it would stay here while the loop below runs.
    std::printf("copiado\n");
    std::fflush(stdout);
    // Up until the other program has pasted: the clipboard is served from here.
    QElapsedTimer espera;
    // The loop ends when the parent makes the file, or after 60 seconds should that not happen.
    // qWait keeps handling events, without which no request for the clipboard would be answered.
    espera.start();
    const QString fim = qEnvironmentVariable(kFim);
    while (!QFile::exists(fim) && espera.elapsed() < 60000) QTest::qWait(20);
}

TEST(ProgramaFilho, DISABLED_ColaBlocos) {
    Programa p;
    p.janela->cola();
    EXPECT_TRUE(p.dialogos.mensagens.isEmpty());
    QByteArray bytes;
    ASSERT_TRUE(kiru::gravaProjeto(p.projeto, bytes).ok);
    QFile saida(qEnvironmentVariable(kSaida));
    ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
    saida.write(bytes);
}

TEST(AreaTransferenciaEntreProgramas, APasteInAnotherRunningProgramGetsTheBlocksAndTheirLink) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "no Xvfb to run two programs on one desktop";
    QTemporaryDir dir;
    QProcess servidor;
    // With -displayfd 1 the server picks a free display number itself and writes it to its output,
    // so runs side by side do not collide.
    servidor.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("640x480x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    ASSERT_TRUE(servidor.waitForStarted(10000));
    QByteArray numero;
    // The number can arrive in pieces; only the newline shows that it is complete, so that 99 is
    // not read as 9.
    while (!numero.contains('\n') && servidor.waitForReadyRead(10000))
        numero += servidor.readAllStandardOutput();
    ASSERT_TRUE(numero.contains('\n')) << "Xvfb gave no display";
    const QString tela = QStringLiteral(":") + QString::fromLatin1(numero.trimmed());

    const QString saida = dir.filePath(QStringLiteral("COLADO.PRJ"));
    const QString fim = dir.filePath(QStringLiteral("fim"));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The children must talk to this display through X11 whatever platform the parent runs on; the
    // parent's own environment is left as it is.
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("DISPLAY"), tela);
    ambiente.insert(QString::fromLatin1(kSaida), saida);
    ambiente.insert(QString::fromLatin1(kFim), fim);
    // Runs one disabled test of this same program. Both output channels are merged, so the failure
    // text printed by a child can be shown by the parent.
    const auto filho = [&](QProcess& processo, const char* teste) {
        processo.setProcessEnvironment(ambiente);
        processo.setProcessChannelMode(QProcess::MergedChannels);
        processo.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_also_run_disabled_tests"),
                        QStringLiteral("--gtest_filter=ProgramaFilho.") + QLatin1String(teste)});
    };
    QProcess copia;
    filho(copia, "DISABLED_CopiaBlocos");
    // Gathered until the word appears, since the test framework prints its own lines first. Only
    // then does the first program hold the clipboard.
    QByteArray dito;
    while (!dito.contains("copiado\n") && copia.waitForReadyRead(30000)) dito += copia.readAll();
    ASSERT_TRUE(dito.contains("copiado\n")) << dito.toStdString();

    QProcess cola;
    filho(cola, "DISABLED_ColaBlocos");
    ASSERT_TRUE(cola.waitForFinished(60000));
    const QByteArray ditoCola = cola.readAll();
    EXPECT_EQ(cola.exitCode(), 0) << ditoCola.toStdString();
    // Creating the file is the signal to stop, and it has to wait until the pasting program has
    // ended, as the blocks are served by the copying one. The server goes last, after both its
    // clients.
    QFile(fim).open(QIODevice::WriteOnly);
    EXPECT_TRUE(copia.waitForFinished(30000));
    servidor.terminate();
    servidor.waitForFinished(10000);

    kiru::Projeto lido;
    ASSERT_TRUE(kiru::leProjeto(lido, saida, nullptr).ok) << ditoCola.toStdString();
    const kiru::Fluxograma& g = lido.fluxograma();
    // The pasting program's own first block, then the two from the other process; the distance 500
    // - 300 = 200 shows that positions came too.
    ASSERT_EQ(g.numBlocos(), 3);
    EXPECT_EQ(g.bloco(2).nome, "ORIGEM");
    EXPECT_EQ(g.bloco(3).nome, "DESTINO");
    EXPECT_EQ(g.bloco(3).equacao, "D4Q=P");
    EXPECT_DOUBLE_EQ(g.bloco(3).left - g.bloco(2).left, 200);
    EXPECT_DOUBLE_EQ(g.bloco(3).top, g.bloco(2).top);
    ASSERT_EQ(g.numLigacoes(), 1);
    EXPECT_EQ(g.ligDe(1), 2);
    EXPECT_EQ(g.ligPara(1), 3);
}

}  // namespace programas

}  // namespace
