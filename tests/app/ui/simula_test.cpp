#include "app/ui/simula.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <memory>

#include "comum/ui/grade_texto.h"
#include "comum/ui/unidades.h"
#include "conditions/ui/condex.h"
#include "results/resultados.h"
#include "results/ui/dados.h"
#include "support/dialogos_teste.h"
#include "support/grade_teste.h"
#include "support/janela_principal_teste.h"

namespace {

// Also notes whether the hourglass was still shown when a message box came up.
class DialogosComCursor : public DialogosTeste {
public:
    // The cursor is read before the base class handles the message, so the flag describes the
    // moment the box came up. Passing all the arguments on keeps the recorded messages and the
    // queued answers working as in the base class.
    Resposta mensagem(QWidget* pai, const QString& texto, Icone icone, Botoes botoes,
                      Resposta padrao, const QString& titulo, const QString& detalhe) override {
        cursorNaMensagem = QApplication::overrideCursor() != nullptr;
        return DialogosTeste::mensagem(pai, texto, icone, botoes, padrao, titulo, detalhe);
    }
    // Holds the state at the latest message only, and is also false when no message came. A test
    // that expects false must therefore check first that a message was recorded.
    bool cursorNaMensagem = false;
};

class SimulaTeste : public JanelaPrincipalTeste<DialogosComCursor> {
protected:
    // Copies the results table, heading row 0 included, into plain strings. `t` refers to the live
    // table, so a copy is needed to compare one run with a later one that overwrites it.
    std::vector<std::vector<std::string>> resultados() {
        const kiru::TabelaTexto& t = projeto().resultados().resultplan();
        std::vector<std::vector<std::string>> linhas;
        for (int r = 0; r < t.linhas(); ++r) {
            linhas.emplace_back();
            for (int c = 0; c < t.colunas(); ++c) linhas.back().emplace_back(t.celula(r, c));
        }
        return linhas;
    }
};

// Checks the state right after start, before any input: titles, focus, stacking, positions and
// sizes of the project windows.
TEST_F(SimulaTeste, StartsWithTheThreeProjectWindowsCascaded) {
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("KIRU"));
    EXPECT_EQ(janela->objectName(), QStringLiteral("simula"));
    // Tested as one bit, not for equality, because the window state can carry other flags, such as
    // the active one, at the same time.
    EXPECT_TRUE(janela->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(projeto().nomeProjeto(), QStringLiteral("Projeto1"));

    // Creation order does not change when a window is activated, so the index can be matched
    // against the two lists below. The stacking order is read separately further down.
    const auto janelas = janela->area()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(janelas.size(), 3);
    const QStringList nomes = {"FLUXO", "dados", "Condex"};
    const QStringList titulos = {"Fluxograma (projeto1)", "Resultados (projeto1)",
                                 "Condições de simulação (projeto1)"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(janelas[i]->widget()->objectName(), nomes[i]);
        EXPECT_EQ(janelas[i]->windowTitle(), titulos[i]);
        EXPECT_EQ(janelas[i]->accessibleName(), titulos[i]);
        EXPECT_TRUE(janelas[i]->isVisible());
    }
    // The flowchart window has the focus.
    EXPECT_EQ(janela->area()->activeSubWindow(), janelas[0]);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_TRUE(janelas[0]->isAncestorOf(QApplication::focusWidget()));

    // Cascade: bottom to top of the stack, each a title bar further down and right, the
    // active window in front; the project windows keep their designed sizes.
    const auto pilha = janela->area()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(pilha.size(), 3);
    EXPECT_EQ(pilha.last(), janelas[0]);
    EXPECT_EQ(pilha[0]->pos(), QPoint(0, 0));
    // The step is measured, not fixed, since a title bar's height depends on the style. If it came
    // out as 30, the windows would have to stand at (0,0), (30,30) and (60,60). Requiring more
    // than 10 rules out a step of 0, with which three windows piled at the origin would pass.
    const int passo = pilha[1]->y();
    EXPECT_GT(passo, 10);
    EXPECT_EQ(pilha[1]->pos(), QPoint(passo, passo));
    EXPECT_EQ(pilha[2]->pos(), QPoint(2 * passo, 2 * passo));
    // The two sizes are taken at different levels: the results window by its MDI subwindow, the
    // conditions window by the widget inside it.
    EXPECT_EQ(janela->janelaDados()->size(), janela->dados()->tamanhoProjetado());
    EXPECT_EQ(janela->condex()->size(), janela->condex()->tamanhoProjetado());
    // The designed size is the inner area: the rightmost field fits inside the frame.
    const QRect campo = janela->condex()->treTexto()->geometry();
    EXPECT_LT(campo.right(), janela->condex()->width()) << "treTexto cut off by the frame";
    EXPECT_TRUE(janela->janelaCondex()->contentsRect().contains(janela->condex()->geometry()));
    // The user cannot close a project window by itself.
    janelas[1]->close();
    // close() delivers its event at once, so the visibility can be read without running the event
    // loop.
    EXPECT_TRUE(janelas[1]->isVisible());
}

// The project commands' keys reach the main window whichever project window has the focus,
// and never the flowchart's typing rule.
TEST_F(SimulaTeste, CommandKeysWorkFromEveryWindow) {
    // The focus is given by a function, not a stored widget, because the Ctrl+N that ends a round
    // loads the project windows again. Calling `foco` finds the window of that moment, activates
    // it and returns the widget to type into.
    struct Janela {
        const char* nome;
        std::function<QWidget*()> foco;
    };
    const Janela janelas_[] = {
        {"FLUXO",
         [this] {
             // Here the widget is whatever receives the focus when the flowchart window is
             // activated; the other two entries put it on their grid explicitly.
             janela->area()->setActiveSubWindow(janela->janelaFluxo());
             return QApplication::focusWidget();
         }},
        {"Condex",
         [this] {
             janela->area()->setActiveSubWindow(janela->janelaCondex());
             trechoplan()->setFocus();
             return static_cast<QWidget*>(trechoplan());
         }},
        {"dados",
         [this] {
             janela->area()->setActiveSubWindow(janela->janelaDados());
             resultplan()->setFocus();
             return static_cast<QWidget*>(resultplan());
         }},
    };
    for (const Janela& j : janelas_) {
        SCOPED_TRACE(j.nome);
        QWidget* foco = j.foco();
        ASSERT_TRUE(foco);
        // The records are emptied for each window, so the counts and titles below belong to this
        // round. With no file name queued, the file dialogs count as cancelled.
        dialogos.mensagens.clear();
        dialogos.titulosArquivo.clear();
        dialogos.arquivos.clear();
        QTest::keyClick(foco, Qt::Key_S, Qt::ControlModifier);  // fresh: save as, cancelled
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
        // One title for each key press, in order. The first two are equal because Ctrl+S on a
        // project that was never saved asks for a name, just as Ctrl+Shift+S does.
        EXPECT_EQ(dialogos.titulosArquivo,
                  (QStringList{QStringLiteral("Salvar como ..."), QStringLiteral("Salvar como ..."),
                               QStringLiteral("Abrir Projeto...")}));
        EXPECT_TRUE(dialogos.mensagens.isEmpty()) << "no typing rule, no question";

        // With changes, Ctrl+Q asks; Cancelar keeps the program open.
        projeto().condicoes().defineVitexto("T");
        QSignalSpy saida(qApp, &QCoreApplication::aboutToQuit);
        dialogos.respostas = {Dialogos::Resposta::Cancelar};
        QTest::keyClick(j.foco(), Qt::Key_Q, Qt::ControlModifier);
        ASSERT_EQ(dialogos.mensagens.size(), 1);
        EXPECT_EQ(dialogos.mensagens[0].texto,
                  QStringLiteral("Você quer salvar o arquivo Projeto1?"));
        EXPECT_EQ(dialogos.mensagens[0].botoes, Dialogos::Botoes::SimNaoCancelar);
        // A quit may be posted instead of carried out at once, so pending events are run before
        // the spy is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(saida.count(), 0);

        // Ctrl+N with changes asks too; No replaces the project.
        dialogos.respostas = {Dialogos::Resposta::Nao};
        QTest::keyClick(j.foco(), Qt::Key_N, Qt::ControlModifier);
        // Two, because the list still holds the Ctrl+Q question. Cancelar left the change in
        // place, which is why Ctrl+N has something to ask about.
        EXPECT_EQ(dialogos.mensagens.size(), 2);
        EXPECT_EQ(projeto().condicoes().vitexto(), "");
        // The next round relies on this: its Ctrl+O must find no changes, or a question would
        // appear where none is expected.
        EXPECT_FALSE(projeto().modificado());
    }
}

// "&Projeto" lists the projects opened last, before "Sai&r"; choosing one opens it.
TEST_F(SimulaTeste, ProjectMenuListsTheRecentProjects) {
    // The project is saved to a temporary folder, which is deleted with its contents when `dir`
    // goes out of scope.
    QTemporaryDir dir;
    const QString c = dir.filePath(QStringLiteral("RECENTE.PRJ"));
    dialogos.arquivos = {c};
    janela->salvaProjetoComo();
    janela->abreArquivo(c);  // the open project: nothing happens
    dialogos.respostas = {Dialogos::Resposta::Nao};
    janela->novoProjeto();
    // Opened from the dialog: it joins the list.
    dialogos.arquivos = {c};
    janela->abreProjeto();
    ASSERT_EQ(projeto().nomeProjeto(), c);
    dialogos.respostas = {Dialogos::Resposta::Nao};
    // A new project replaces the opened one, so that choosing the recent entry has a visible
    // effect. With the file still open, the name check after the trigger would pass even if the
    // entry did nothing.
    janela->novoProjeto();

    QMenu* menu = janela->findChild<QMenu*>(QStringLiteral("Projeto"));
    ASSERT_TRUE(menu);
    // The entries are filled in on this signal. Emitting it by hand refreshes the menu without
    // putting a popup on the screen.
    emit menu->aboutToShow();
    QAction* recente = nullptr;
    // An entry's text is its number as mnemonic, a space and the full path. `recente` stays null
    // when nothing matches, which the assertion below catches before it is used.
    for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("&1 ") + c) recente = a;
    ASSERT_TRUE(recente);
    EXPECT_LT(menu->actions().indexOf(recente), menu->actions().indexOf(acao("SairMenu")));
    recente->trigger();
    EXPECT_EQ(projeto().nomeProjeto(), c);
    emit menu->aboutToShow();
    // Each comparison adds 0 or 1. A second fill that appended to the first would give 2.
    int n = 0;
    for (QAction* a : menu->actions()) n += a->text() == QStringLiteral("&1 ") + c;
    EXPECT_EQ(n, 1) << "the list is read again, not added to";
}

// Closing the main window with changes asks; Cancelar keeps it open.
TEST_F(SimulaTeste, ClosingWithChangesAsksAndCanBeCancelled) {
    // Makes sure the question below is caused by the edit that follows, not by a project that
    // starts out modified.
    EXPECT_FALSE(projeto().modificado());
    projeto().condicoes().defineVitexto("T");
    dialogos.respostas = {Dialogos::Resposta::Cancelar};
    // close() returns false when the window refuses the close event, which is how Cancelar shows
    // up here.
    EXPECT_FALSE(janela->close());
    EXPECT_TRUE(janela->isVisible());
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    dialogos.respostas = {Dialogos::Resposta::Nao};
    EXPECT_TRUE(janela->close());
}

// The windows come back in another creation order: dados, FLUXO, Condex, where the start gives
// FLUXO, dados, Condex. The flowchart must still end up active and in front, so its place cannot
// be taken from the creation order.
TEST_F(SimulaTeste, ANewProjectLoadsTheWindowsAgainCascaded) {
    // Typing 3 serves two ends: it makes the project modified, so the button has to ask, and it
    // leaves a value whose return to "1" shows that the field was loaded anew.
    digitaCampo(acha<QLineEdit>("treTexto"), "3");
    // One block slot, but changes: the question, answered No.
    dialogos.respostas = {Dialogos::Resposta::Nao};
    QTest::mouseClick(acha<QToolButton>("novbot"), Qt::LeftButton);
    EXPECT_EQ(dialogos.mensagens.size(), 1);
    const auto janelas = janela->area()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(janelas.size(), 3);
    EXPECT_EQ(janelas[0]->widget()->objectName(), QStringLiteral("dados"));
    EXPECT_EQ(janelas[1]->widget()->objectName(), QStringLiteral("FLUXO"));
    EXPECT_EQ(janelas[2]->widget()->objectName(), QStringLiteral("Condex"));
    // The field is looked up again here, since the one typed into belonged to the windows before
    // the reload.
    EXPECT_EQ(acha<QLineEdit>("treTexto")->text(), QStringLiteral("1"));
    const auto pilha = janela->area()->subWindowList(QMdiArea::StackingOrder);
    EXPECT_EQ(pilha.last(), janelas[1]);
    EXPECT_EQ(janela->area()->activeSubWindow(), janelas[1]);
    EXPECT_EQ(pilha[0]->pos(), QPoint(0, 0));
    EXPECT_EQ(pilha[2]->pos(), QPoint(2 * pilha[1]->x(), 2 * pilha[1]->y()));
    EXPECT_EQ(janela->condex()->size(), janela->condex()->tamanhoProjetado());
}

// Compares the menus by position, so moving, adding or removing a command means changing these
// tables too. The sizes are asserted before the loops because those index the lists directly.
TEST_F(SimulaTeste, MenuBarAsDesigned) {
    struct Entrada {
        const char* texto;
        const char* nome;
    };
    const Entrada barra[] = {{"&Projeto", "Projeto"},     {"&Editar", "Editarmenu"},
                             {"&Simular", "Simularmenu"}, {"&Explorar", "Explorarmenu"},
                             {"&Janela", "Janelamenu"},   {"&?", "ajudamenu"}};
    const auto topo = janela->menuBar()->actions();
    ASSERT_EQ(topo.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(topo[i]->text(), QString::fromUtf8(barra[i].texto));
        EXPECT_EQ(topo[i]->objectName(), QString::fromUtf8(barra[i].nome));
    }
    const Entrada projeto[] = {{"&Novo Projeto", "NovMenu"},
                               {"&Abrir Projeto...", "AbriMenu"},
                               {"E&xemplos", "ExemplosMenu"},
                               {"&Salvar Projeto", "SalvMenu"},
                               {"Salvar Projeto &Como...", "SalvASMenu"},
                               {"", "sep"},
                               {"&Imprimir...", "ImpriMenu"},
                               {"", "sepa"},
                               {"Sai&r", "SairMenu"}};
    ASSERT_TRUE(topo[0]->menu());
    const auto itens = topo[0]->menu()->actions();
    ASSERT_EQ(itens.size(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(itens[i]->text(), QString::fromUtf8(projeto[i].texto));
        EXPECT_EQ(itens[i]->objectName(), QString::fromUtf8(projeto[i].nome));
        // An empty text in the table marks a separator. "&Imprimir..." must therefore not be one,
        // while the entries named sep and sepa must be.
        EXPECT_EQ(itens[i]->isSeparator(), projeto[i].texto[0] == '\0');
    }
    // The desktop's usual keys.
    const std::pair<const char*, QKeySequence> teclas[] = {
        {"NovMenu", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"AbriMenu", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"ExemplosMenu", QKeySequence()},
        {"SalvMenu", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"SalvASMenu", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"sep", QKeySequence()},
        {"ImpriMenu", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"sepa", QKeySequence()},
        {"SairMenu", QKeySequence(Qt::CTRL | Qt::Key_Q)}};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(itens[i]->objectName(), QString::fromUtf8(teclas[i].first));
        EXPECT_EQ(itens[i]->shortcut(), teclas[i].second) << teclas[i].first;
    }
    // "&Simular": the run (F5) and the model check.
    ASSERT_TRUE(topo[2]->menu());
    const auto simular = topo[2]->menu()->actions();
    ASSERT_EQ(simular.size(), 3);
    EXPECT_EQ(simular[0]->text(), QStringLiteral("&Simular"));
    EXPECT_EQ(simular[0]->objectName(), QStringLiteral("menusimula"));
    EXPECT_EQ(simular[0]->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(simular[1]->text(), QStringLiteral("&Verificar modelo"));
    EXPECT_EQ(simular[2]->text(), QStringLiteral("Verificar &antes de simular"));
    EXPECT_TRUE(simular[2]->isCheckable());
    // The check before a run starts switched off, so a plain run does not go through it unless the
    // user ticks it.
    EXPECT_FALSE(simular[2]->isChecked());
    // "&Explorar": the parameters window (F6), the batch runs, the step check.
    ASSERT_TRUE(topo[3]->menu());
    const auto explorar = topo[3]->menu()->actions();
    ASSERT_EQ(explorar.size(), 3);
    EXPECT_EQ(explorar[0]->text(), QStringLiteral("&Parâmetros..."));
    EXPECT_EQ(explorar[0]->shortcut(), QKeySequence(Qt::Key_F6));
    EXPECT_EQ(explorar[1]->text(), QStringLiteral("Execuções em &lote..."));
    EXPECT_EQ(explorar[2]->text(), QStringLiteral("Conferir &passo..."));
    ASSERT_TRUE(topo[5]->menu());
    const auto ajuda = topo[5]->menu()->actions();
    ASSERT_EQ(ajuda.size(), 2);
    EXPECT_EQ(ajuda[0]->text(), QStringLiteral("&Manual do KIRU"));
    EXPECT_EQ(ajuda[0]->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(ajuda[1]->text(), QStringLiteral("&Sobre o KIRU"));

    // "&Janela": its two commands, then the project windows; choosing one activates it.
    QMenu* menuJanela = topo[4]->menu();
    ASSERT_TRUE(menuJanela);
    // The window entries are made on this signal, so the menu has to be told it is about to show
    // before its actions are counted.
    emit menuJanela->aboutToShow();
    const auto jan = menuJanela->actions();
    // Three commands, one separator and three project windows: 3 + 1 + 3 = 7.
    ASSERT_EQ(jan.size(), 7);
    EXPECT_EQ(jan[0]->text(), QStringLiteral("&Cascata"));
    EXPECT_EQ(jan[0]->objectName(), QStringLiteral("cascatamenu"));
    EXPECT_EQ(jan[1]->text(), QStringLiteral("&Lado a Lado"));
    EXPECT_EQ(jan[1]->objectName(), QStringLiteral("ladomenu"));
    EXPECT_EQ(jan[2]->text(), QStringLiteral("&Estrutura do modelo"));
    EXPECT_TRUE(jan[3]->isSeparator());
    EXPECT_EQ(jan[4]->text(), QStringLiteral("&1 Fluxograma (projeto1)"));
    EXPECT_TRUE(jan[4]->isChecked());
    EXPECT_EQ(jan[5]->text(), QStringLiteral("&2 Resultados (projeto1)"));
    EXPECT_EQ(jan[6]->text(), QStringLiteral("&3 Condições de simulação (projeto1)"));
    jan[5]->trigger();
    EXPECT_EQ(janela->area()->activeSubWindow(), janela->janelaDados());
    emit menuJanela->aboutToShow();  // the list is made again, not appended
    // The actions are read from the menu again. `jan` is a copy taken before the rebuild, and its
    // window entries may no longer exist.
    EXPECT_EQ(menuJanela->actions().size(), 7);
    EXPECT_TRUE(menuJanela->actions()[5]->isChecked());
}

TEST_F(SimulaTeste, ToolBarButtonsInTheirGroups) {
    auto* barra = acha<QToolBar>("Panel3D1");
    ASSERT_TRUE(barra);
    EXPECT_EQ(barra->accessibleName(), QStringLiteral("Panel3D1"));
    EXPECT_FALSE(barra->isMovable());
    struct Botao {
        const char* nome;
        int left;
    };
    // Left edges in twips, 1440 to the inch. Neighbours in a group are 360 apart (120, 480, 840)
    // and a new group starts 480 further on (1320, then 1800).
    const Botao botoes[] = {
        {"novbot", 120}, {"abribot", 480}, {"salvbot", 840}, {"impribot", 1320}, {"simbot", 1800}};
    for (const Botao& b : botoes) {
        SCOPED_TRACE(b.nome);
        auto* w = acha<QToolButton>(b.nome);
        ASSERT_TRUE(w);
        // The expected rectangle is converted for the button itself, so the check holds on screens
        // of other resolutions. At 96 dpi, 15 twips make a pixel and a left edge of 480 falls at
        // 32.
        EXPECT_EQ(w->geometry(), twipsParaPixels(b.left, 48, 372, 372, w));
        EXPECT_TRUE(w->text().isEmpty());
        EXPECT_FALSE(w->icon().isNull());
        EXPECT_FALSE(w->toolTip().isEmpty());
        EXPECT_EQ(w->accessibleName(), QString::fromUtf8(b.nome));
        EXPECT_FALSE(w->accessibleDescription().isEmpty());
        EXPECT_EQ(w->parentWidget()->height(), twipsParaPixelsY(492, w));
    }
    // Print from the menu and from its button alike.
    QSignalSpy impressao(janela.get(), &Simula::impressaoPedida);
    acao("ImpriMenu")->trigger();
    QTest::mouseClick(acha<QToolButton>("impribot"), Qt::LeftButton);
    EXPECT_EQ(impressao.count(), 2);
}

// Runs from 0 to 1 in steps of 0,1, typed with a decimal comma. That makes 11 points, and with the
// heading row the 12 table rows expected below.
TEST_F(SimulaTeste, SimulationTypedThroughTheWindowsFromMenuAndButton) {
    preparaDobro("1", "0,1");
    janela->area()->setActiveSubWindow(janela->janelaCondex());  // the focus elsewhere
    // Without this the later focus check would prove nothing, as the results grid might have had
    // the focus all along.
    ASSERT_FALSE(resultplan()->hasFocus());
    acao("menusimula")->trigger();
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dialogos.beeps, 1);
    const auto linhas = resultados();
    ASSERT_EQ(linhas.size(), 12u);
    using L = std::vector<std::string>;
    EXPECT_EQ(linhas[0], (L{"X", "X", "Y"}));
    EXPECT_EQ(linhas[1], (L{"0", "0", "0"}));
    // The texts keep the rounding of single precision: 0.1 stored that way reads 0.100000001490116
    // with 15 digits, and its double 0.200000002980232. In row 9 the last digit of 0.8000001 shows
    // it too, while the last row reads exactly 1. A change in the arithmetic or in the number
    // format fails here.
    EXPECT_EQ(linhas[2], (L{"0.1", "0.100000001490116", "0.200000002980232"}));
    EXPECT_EQ(linhas[9][0], "0.8000001");
    EXPECT_EQ(linhas[11][0], "1");
    // The grid shows the rows; the results table has the focus; saving is available.
    EXPECT_EQ(resultplan()->model()->rowCount(), 11);
    // Rows are numbered here as in the table, heading included, so this is the value of
    // `linhas[2][2]`. The model counts one row less, 11 against 12, because the heading is not
    // among its rows.
    EXPECT_EQ(grade_teste::celula(resultplan(), 2, 2), QStringLiteral("0.200000002980232"));
    EXPECT_EQ(janela->area()->activeSubWindow(), janela->janelaDados());
    EXPECT_EQ(QApplication::focusWidget(), resultplan());
    // Getting the focus did not move the current cell: typing still edits the heading.
    QTest::keyClicks(resultplan(), "2");
    EXPECT_EQ(projeto().resultados().resultplan().celula(0, 2), "Y2");
    // Takes the typed 2 off again, so the heading is back to Y, as in the copy that the second run
    // is compared with.
    QTest::keyClick(resultplan(), Qt::Key_Backspace);
    // False goes together with an enabled save button; after a failed or cancelled run the same
    // flag is expected to be true.
    EXPECT_FALSE(projeto().resultados().coberturaSalvar());
    EXPECT_TRUE(acha<QToolButton>("salvdadbot(0)")->isEnabled());

    // The same run from the tool button, after the table was cut short by hand.
    projeto().resultados().resultplanEditavel().defineLinhas(2);
    projeto().resultados().avisaTabelaMudou();
    QTest::mouseClick(acha<QToolButton>("simbot"), Qt::LeftButton);
    EXPECT_EQ(resultados(), linhas);
    EXPECT_EQ(dialogos.beeps, 2);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SimulaTeste, AFailedRunShowsItsMessageWithoutTheHourglass) {
    preparaDobro("1", "");  // no interval
    QTest::mouseClick(acha<QToolButton>("simbot"), Qt::LeftButton);
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    // Copied, not referenced: the list grows when the second failure adds its message, which may
    // move its elements, and `m.texto` is still needed then.
    const auto m = dialogos.mensagens[0];
    EXPECT_EQ(m.texto, QStringLiteral("Verifique se todos os dados estão corretos"));
    EXPECT_EQ(m.titulo, QStringLiteral("KIRU"));
    EXPECT_EQ(m.icone, Dialogos::Icone::Exclamacao);
    EXPECT_EQ(m.botoes, Dialogos::Botoes::Ok);
    EXPECT_FALSE(m.detalhe.isEmpty());  // which segment or cell
    // Means something only because a message was asserted above, as the flag also starts out
    // false.
    EXPECT_FALSE(dialogos.cursorNaMensagem);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dialogos.beeps, 0);
    EXPECT_TRUE(projeto().resultados().coberturaSalvar());

    // An empty heading fails the same way, from the menu.
    digitaCelula(trechoplan(), 1, 3, "0.5");
    digitaCampo(acha<QLineEdit>("variTexto"), "3");
    acao("menusimula")->trigger();
    ASSERT_EQ(dialogos.mensagens.size(), 2);
    EXPECT_EQ(dialogos.mensagens[1].texto, m.texto);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The run blocks inside the menu action, so the test cannot press Cancelar after it. A timer does
// so from within, whenever the run lets events through, and notes what the dialog showed.
TEST_F(SimulaTeste, ALongRunShowsItsProgressAndCanBeCancelled) {
    janela->defineEsperaProgresso(0);
    preparaDobro("100", "0,0001");  // a million steps
    QString rotulo;
    // Starting values that a caught dialog replaces. If the timer never finds one, the label stays
    // empty and the pattern match below fails.
    int valor = -1, maximo = -1;
    bool ampulheta = false;
    QTimer cancela;
    cancela.setInterval(0);
    QObject::connect(&cancela, &QTimer::timeout, [&] {
        // The cast gives null both when no modal window is up and when it is of another kind, so
        // the timer simply tries again on its next tick.
        auto* p = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!p || p->value() <= 0) return;  // let it write some rows first
        // Everything is read before the click, because cancelling ends the run and takes the
        // dialog and the wait cursor away.
        rotulo = p->labelText();
        valor = p->value();
        maximo = p->maximum();
        // The pointer is tested first: overrideCursor() is null when no override is set.
        ampulheta = QApplication::overrideCursor() &&
                    QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        for (QPushButton* b : p->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Cancelar")) QTest::mouseClick(b, Qt::LeftButton);
    });
    cancela.start();
    acao("menusimula")->trigger();
    cancela.stop();
    EXPECT_TRUE(ampulheta);
    // The bar shows the share of the steps the label counts.
    const QRegularExpressionMatch passos =
        QRegularExpression(QStringLiteral("^Simulando: (\\d+) de (\\d+) passos$")).match(rotulo);
    ASSERT_TRUE(passos.hasMatch()) << rotulo.toStdString();
    const long long feitos = passos.captured(1).toLongLong(),
                    total = passos.captured(2).toLongLong();
    // 100 divided by 0,0001, the limits typed above.
    EXPECT_EQ(total, 1000000);
    EXPECT_GT(feitos, 0);
    // Same integer division as the bar, cut off and not rounded: with a maximum of 100, 25600 of
    // 1000000 steps give 2. The product is formed in `long long`, so it does not overflow an int.
    EXPECT_EQ(valor, static_cast<int>(feitos * maximo / total)) << rotulo.toStdString();
    // Stopped like a failure, but quietly: rows written stay, saving stays unavailable.
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    EXPECT_EQ(dialogos.beeps, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(projeto().resultados().coberturaSalvar());
    const auto& t = projeto().resultados().resultplan();
    // More than the heading and one result row, so rows written before the cancel were kept; the
    // first of them starts at 0.
    EXPECT_GT(t.linhas(), 2);
    EXPECT_EQ(t.celula(1, 0), "0");
}

TEST_F(SimulaTeste, SideBySideGivesFullHeightStrips) {
    // A graph window, when open, takes part.
    auto* grafico = new QWidget;
    grafico->setObjectName(QStringLiteral("GRAFIC"));
    grafico->setWindowTitle(QStringLiteral("Gráfico (projeto1)"));
    janela->area()->addSubWindow(grafico)->show();
    // The order matters: four strips first, then the graph window is minimised and three remain.
    // It is the last in creation order, the default of subWindowList().
    for (int n : {4, 3}) {
        SCOPED_TRACE(n);
        if (n == 3) janela->area()->subWindowList().last()->showMinimized();
        acao("ladomenu")->trigger();
        QList<QMdiSubWindow*> faixas;
        for (QMdiSubWindow* j : janela->area()->subWindowList())
            if (!j->isMinimized()) faixas.append(j);
        ASSERT_EQ(faixas.size(), n);
        // The list comes in creation order, while the checks below walk the strips from left to
        // right.
        std::sort(faixas.begin(), faixas.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        const QSize area = janela->area()->viewport()->size();
        int x = 0;
        for (QMdiSubWindow* j : faixas) {
            EXPECT_EQ(j->y(), 0);
            EXPECT_EQ(j->height(), area.height());
            EXPECT_EQ(j->x(), x);
            // The width seldom divides evenly, so a few pixels are allowed: 1000 over 3 strips
            // could be 333, 333 and 334. The running `x` stays exact, so together the strips must
            // cover the area with no gap or overlap.
            EXPECT_NEAR(j->width(), area.width() / n, n);
            x += j->width();
        }
        EXPECT_EQ(x, area.width());
        // The active window takes the first strip.
        if (n == 4) {
            EXPECT_EQ(faixas.first(), janela->area()->activeSubWindow());
        }
    }
    // Cascading afterwards brings the designed sizes back.
    acao("cascatamenu")->trigger();
    EXPECT_EQ(janela->condex()->size(), janela->condex()->tamanhoProjetado());
}

// Activation is what triggers the update, so the flowchart and the X variable are set while the
// flowchart window is still the active one.
TEST_F(SimulaTeste, ConditionsWindowFollowsTheFlowchartWhenActivated) {
    kiru::Fluxograma& fluxo = projeto().fluxograma();
    fluxo.esvazia();
    // Of the names in this formula, Y and A get columns, after the four that come first: 4 + 2 =
    // 6. X gets none, being the variable set on the next line.
    fluxo.restauraBloco(true, 0, 0, "b", "Y = A + X");
    projeto().condicoes().defineVitexto("X");
    janela->area()->setActiveSubWindow(janela->janelaCondex());
    ASSERT_EQ(trechoplan()->model()->columnCount(), 6);
    EXPECT_EQ(grade_teste::celula(trechoplan(), 0, 4), QStringLiteral("Y"));
    EXPECT_EQ(grade_teste::celula(trechoplan(), 0, 5), QStringLiteral("A"));
    // Leaving it with an empty count puts "1" back.
    auto* tre = acha<QLineEdit>("treTexto");
    tre->clear();
    // Activating another window is the step that makes the emptied field fall back to "1";
    // clearing it alone is not what is tested.
    janela->area()->setActiveSubWindow(janela->janelaFluxo());
    EXPECT_EQ(tre->text(), QStringLiteral("1"));
}

TEST(DialogosTeste, AnswersInOrderThenTheDefault) {
    DialogosTeste d;
    d.respostas.push_back(Dialogos::Resposta::Nao);
    auto& atual = Dialogos::atual();
    EXPECT_EQ(&atual, &d);
    // The queued Nao wins over the default Sim and is used up by this call; the next one finds the
    // queue empty and gets its default.
    EXPECT_EQ(atual.mensagem(nullptr, "a", Dialogos::Icone::Pergunta, Dialogos::Botoes::SimNao,
                             Dialogos::Resposta::Sim),
              Dialogos::Resposta::Nao);
    EXPECT_EQ(atual.mensagem(nullptr, "b", Dialogos::Icone::Pergunta, Dialogos::Botoes::SimNao,
                             Dialogos::Resposta::Sim),
              Dialogos::Resposta::Sim);
    ASSERT_EQ(d.mensagens.size(), 2);
    // No title was passed in the calls, so this is the one used by default.
    EXPECT_EQ(d.mensagens[0].titulo, QStringLiteral("KIRU"));
}

}  // namespace
