// A whole session through the main window: open a project, simulate, draw the graph, save
// under another name, start anew, open the saved file again and print everything.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/ui/simula.h"
#include "comum/ui/grade_texto.h"
#include "library/conjunto_blocos.h"
#include "library/tabela_nomes.h"
#include "project/ui/ciclo_projeto.h"
#include "project/ui/janelas_projeto.h"
#include "results/ui/grafic.h"
#include "results/ui/imprimi.h"
#include "support/dialogos_teste.h"
#include "support/grade_teste.h"

namespace {

using Resposta = Dialogos::Resposta;

// Runs the real main window, Simula, on a small block library in a temporary folder, with the
// dialogs answered by DialogosTeste.
class SessaoTest : public ::testing::Test {
protected:
    // The library path is set before Simula is built, so that the window starts on the test's
    // library and not on the user's default one.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        biblioteca = dir.filePath(QStringLiteral("BLOCO.db"));
        // One block to begin with, so that the blocks added by opening a project can be counted.
        teste::criaBiblioteca(biblioteca, {{"B1", "C = B + 1"}});
        kiru::blocdad().defineCaminho(biblioteca);
        kiru::Blocosdad().defineCaminho(biblioteca);
        janela = std::make_unique<Simula>();
        janela->resize(1400, 1000);
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }
    // The window goes first, while the library it worked on is still set. The paths and the
    // printer hook are shared by the whole process, so they are put back for the tests that
    // follow.
    void TearDown() override {
        janela.reset();
        kiru::blocdad().defineCaminho(kiru::caminhoBibliotecaPadrao());
        kiru::Blocosdad().defineCaminho(kiru::caminhoBibliotecaPadrao());
        // The hook set by the test captures its local variables by reference, and must not stay
        // behind once they are gone.
        Imprimi::escolheImpressora = nullptr;
    }
    // A missing action is recorded as a failure but the null pointer is still returned, so a
    // misspelt name ends in a crash at the caller, with the name in the output.
    QAction* acao(const char* nome) {
        auto* a = janela->findChild<QAction*>(QString::fromLatin1(nome));
        EXPECT_NE(a, nullptr) << nome;
        return a;
    }
    // Searches the whole tree below the window and matches the type as well as the name. A window
    // that has been reloaded has new widgets, so look them up again after a new project.
    template <typename T = QWidget>
    T* acha(const QString& nome) {
        T* w = janela->findChild<T*>(nome);
        EXPECT_NE(w, nullptr) << nome.toStdString();
        return w;
    }
    QString titulo(const QString& nome) { return janelas::titulo(janela->area(), nome); }
    kiru::Projeto& projeto() { return janela->projeto(); }

    DialogosTeste dialogos;
    QTemporaryDir dir;
    QString biblioteca;
    std::unique_ptr<Simula> janela;
};

TEST_F(SessaoTest, OpenSimulateGraphSaveNewOpenAgainPrint) {
    const QString origem = dir.filePath(QStringLiteral("CADEIA.PRJ"));
    // The session works on a copy, so the test data stay as they are.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIRU_TEST_DATA "/sim/cadeia.PRJ"), origem));

    // Open: one slot, so the windows are reused; the blocks the library lacks arrive there.
    dialogos.arquivos = {origem};
    acao("AbriMenu")->trigger();
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    EXPECT_EQ(titulo(janelas::kFluxo), janelas::tituloFluxo(origem));
    EXPECT_EQ(titulo(janelas::kDados), janelas::tituloDados(origem));
    EXPECT_EQ(titulo(janelas::kCondex), janelas::tituloCondex(origem));
    EXPECT_EQ(projeto().fluxograma().numBlocos(), 4);
    EXPECT_EQ(projeto().fluxograma().numLigacoes(), 3);
    // The library began with one block and now has four: opening the project added the three it
    // lacked.
    EXPECT_EQ(teste::leTabela(biblioteca).size(), 4u);

    // Mark C for the graph by a double-click on its heading, simulate, draw.
    auto* resultplan = acha<GradeTexto>(QStringLiteral("resultplan"));
    janela->area()->setActiveSubWindow(janela->janelaDados());
    grade_teste::duploClique(resultplan, 0, 3);
    // The mark is part of the heading's text, which is how it can be checked here and again after
    // saving and opening.
    ASSERT_EQ(projeto().resultados().resultplan().celula(0, 3), "C<G>");
    acao("menusimula")->trigger();
    ASSERT_GT(projeto().resultados().resultplan().linhas(), 3);
    QTest::mouseClick(acha(QStringLiteral("grafbotao(0)")), Qt::LeftButton);
    Grafic* g = Grafic::aberta(janela->area());
    ASSERT_NE(g, nullptr);
    // One column is marked, so the graph has one series, and its name is "C" without the mark.
    ASSERT_EQ(g->chart()->series().size(), 1);
    EXPECT_EQ(g->chart()->series()[0]->name(), "C");
    EXPECT_EQ(g->chart()->title(), origem);
    EXPECT_EQ(titulo(janelas::kGrafic), janelas::tituloGrafic(origem));

    // Save as: every title, the graph's too, takes the new name.
    const QString copia = dir.filePath(QStringLiteral("COPIA.PRJ"));
    dialogos.arquivos = {copia};
    acao("SalvASMenu")->trigger();
    EXPECT_TRUE(QFile::exists(copia));
    EXPECT_EQ(titulo(janelas::kFluxo), janelas::tituloFluxo(copia));
    EXPECT_EQ(titulo(janelas::kGrafic), janelas::tituloGrafic(copia));

    // New: four slots, so the question; No discards and the windows start over.
    dialogos.respostas = {Resposta::Nao};
    // Closes the graph and loads the windows afresh, so g and resultplan from above must not be
    // used past this point.
    QTest::mouseClick(acha(QStringLiteral("novbot")), Qt::LeftButton);
    // The first message of the session: neither opening with one slot nor saving under a new name
    // asked anything.
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_EQ(dialogos.mensagens[0].texto,
              QStringLiteral("Você quer salvar o arquivo ") + copia + u'?');
    EXPECT_EQ(projeto().fluxograma().numBlocos(), 1);
    EXPECT_EQ(Grafic::aberta(janela->area()), nullptr);
    EXPECT_EQ(titulo(janelas::kFluxo), janelas::kTituloFluxo);
    EXPECT_EQ(titulo(janelas::kDados), janelas::kTituloDados);
    EXPECT_EQ(titulo(janelas::kCondex), janelas::kTituloCondex);
    EXPECT_EQ(janela->area()->subWindowList().size(), 3);
    EXPECT_EQ(janela->area()->activeSubWindow(), janela->janelaFluxo());

    // Open the copy again: the same project, graph mark included.
    dialogos.arquivos = {copia};
    QTest::mouseClick(acha(QStringLiteral("abribot")), Qt::LeftButton);
    EXPECT_EQ(projeto().fluxograma().numBlocos(), 4);
    EXPECT_EQ(projeto().fluxograma().bloco(2).nome, "B2");
    EXPECT_FALSE(projeto().fluxograma().bloco(3).visivel);
    EXPECT_EQ(projeto().resultados().resultplan().celula(0, 3), "C<G>");
    EXPECT_EQ(projeto().condicoes().vitexto(), "X");
    EXPECT_EQ(projeto().resultados().numGrafico(), 1);

    // Simulate, draw and print every part from the tool button.
    acao("menusimula")->trigger();
    QTest::mouseClick(acha(QStringLiteral("grafbotao(0)")), Qt::LeftButton);
    ASSERT_NE(Grafic::aberta(janela->area()), nullptr);
    const QString pdf = dir.filePath(QStringLiteral("sessao.pdf"));
    // Takes the place of the printer choice: it directs the output into a PDF file and returns
    // true, as if the user had accepted.
    Imprimi::escolheImpressora = [&](QPrinter& impressora, QWidget*) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdf);
        return true;
    };
    QTest::mouseClick(acha(QStringLiteral("impribot")), Qt::LeftButton);
    auto* imprimi = janela->findChild<Imprimi*>(QStringLiteral("Imprimi"));
    ASSERT_NE(imprimi, nullptr);
    QElapsedTimer t;
    // Waits up to five seconds for the print window to become active, letting events run in steps
    // of 5 ms. Running out of time is not a failure by itself; the checks below decide.
    t.start();
    while (!imprimi->isActiveWindow() && t.elapsed() < 5000) QTest::qWait(5);
    // Both parts can be chosen because the second simulation gave results and the graph is open
    // again.
    ASSERT_TRUE(imprimi->opcao(Imprimi::Resultados)->isEnabled());
    ASSERT_TRUE(imprimi->opcao(Imprimi::Grafico)->isEnabled());
    imprimi->opcao(Imprimi::Resultados)->click();
    imprimi->opcao(Imprimi::Grafico)->click();
    imprimi->okbotao()->click();
    ASSERT_TRUE(QFile::exists(pdf));
    // The text is checked where pdftotext is installed; elsewhere the test stops at the existence
    // of the PDF.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(texto.contains(QStringLiteral("Variável independente: X")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Resultados")));
        // The graph mark belongs to the grid on screen and must not reach the paper.
        EXPECT_FALSE(texto.contains(QStringLiteral("<G>")));
    }
    // Keeps the PDF for viewing, since the temporary folder is deleted after the test. QFile::copy
    // does not overwrite, so an existing file at that path stays as it is.
    if (qEnvironmentVariableIsSet("KIRU_PDF")) QFile::copy(pdf, qEnvironmentVariable("KIRU_PDF"));
}

}  // namespace
