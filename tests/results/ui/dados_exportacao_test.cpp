/*
 * Drives the results window as a user would: exporting CSV, copying to the clipboard and fitting
 * column widths. The fixture shows a window over an empty project, and simula() then fills the
 * table and sends the notices of a finished run, which enable the CSV button and, by default,
 * widen the columns. Answers to dialogs are placed in dialogos and perguntas before the action
 * that asks for them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "comum/ui/grade_texto.h"
#include "comum/ui/modelo_tabela.h"
#include "comum/ui/unidades.h"
#include "perguntas_teste.h"
#include "project/projeto.h"
#include "results/resultados.h"
#include "results/ui/dados.h"
#include "support/dialogos_teste.h"

namespace {

// Builds a new project, window and set of dialog helpers for each test, so widths, marks and
// queued answers do not carry over.
class DadosExportacaoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        janela = std::make_unique<Dados>(projeto);
        janela->resize(janela->tamanhoProjetado());
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        grade = janela->resultplan();
        csv = janela->findChild<QToolButton*>(QStringLiteral("csvbotao"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use csv
        // without checking it.
        ASSERT_NE(csv, nullptr);
    }
    // Headings T, Y, Z and three rows, as a run leaves them.
    void simula() {
        kiru::Resultados& r = projeto.resultados();
        r.defineVariTexto("2");
        r.defineCabecalhoIndependente("T");
        r.defineCabecalho(1, "Y<G>");
        r.defineCabecalho(2, "Z");
        kiru::TabelaTexto& t = r.resultplanEditavel();
        t.defineLinhas(4);
        t.defineLinha(1, {"0", "1", "-0.5"});
        t.defineLinha(2, {"0.1", "0.923050153511615", "2.5E-07"});
        t.defineLinha(3, {"0.2", "0.85", "a<b"});
        // The cells were changed directly in the table, so the change is announced here.
        // simulacaoConcluida() then lifts the save cover, without which the export does nothing.
        r.avisaTabelaMudou();
        r.simulacaoConcluida();
    }
    // A file that cannot be opened fails the test and gives an empty array, so the caller's
    // comparison is still carried out.
    QByteArray le(const QString& caminho) {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    DialogosTeste dialogos;
    PerguntasTeste perguntas;
    // Members are destroyed in reverse order: the window goes before the project it was built on,
    // and the dialog helpers go last. Keep this order when adding members.
    kiru::Projeto projeto;
    std::unique_ptr<Dados> janela;
    GradeTexto* grade = nullptr;
    QToolButton* csv = nullptr;
};

TEST_F(DadosExportacaoTeste, CsvButtonFollowsTheSaveCommandAndWritesTheChosenForm) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("r.csv");
    EXPECT_FALSE(csv->isEnabled());
    // The refused export does not use up this name; the click after the run takes it.
    dialogos.arquivos.push_back(caminho);
    janela->exportaCsv();  // nothing simulated: no question, nothing written
    EXPECT_TRUE(dialogos.titulosArquivo.isEmpty());

    simula();
    // The proposed name comes from the path in the title's parentheses, with its extension changed
    // to .csv.
    janela->setWindowTitle(QStringLiteral("Resultados (C:\\P\\TESTE.PRJ)"));
    EXPECT_TRUE(csv->isEnabled());
    perguntas.csv = kiru::OpcoesCsv{';', true};
    QTest::mouseClick(csv, Qt::LeftButton);
    ASSERT_EQ(dialogos.propostosArquivo.size(), 1);
    EXPECT_EQ(dialogos.propostosArquivo[0], QStringLiteral("C:\\P\\TESTE.csv"));
    EXPECT_EQ(le(caminho), QByteArray("T;Y<G>;Z\r\n0;1;-0,5\r\n0,1;0,923050153511615;2,5E-07\r\n"
                                      "0,2;0,85;a<b\r\n"));

    // An existing file: No keeps it; cancelling the options asks for no file.
    perguntas.csv = kiru::OpcoesCsv{};
    dialogos.arquivos.push_back(caminho);
    dialogos.respostas.push_back(Dialogos::Resposta::Nao);
    janela->exportaCsv();
    EXPECT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_TRUE(le(caminho).startsWith("T;Y<G>;Z"));
    // An empty option set means the options question was cancelled. The count of file questions
    // therefore stays at 2: one from the click and one from the export that was answered with No.
    perguntas.csv.reset();
    janela->exportaCsv();
    EXPECT_EQ(dialogos.titulosArquivo.size(), 2);
}

TEST_F(DadosExportacaoTeste, CtrlCCopiesTheSelectionAndCopiarTudoTheWholeTable) {
    simula();
    QApplication::processEvents();
    // Rows 2..3 of columns 1..2, dragged over.
    auto* m = grade->model();
    // Table rows have to pass through linhaDoModelo() to become row numbers of the model.
    grade->selectionModel()->select(QItemSelection(m->index(ModeloTabela::linhaDoModelo(2), 1),
                                                   m->index(ModeloTabela::linhaDoModelo(3), 2)),
                                    QItemSelectionModel::ClearAndSelect);
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copiado = QApplication::clipboard()->mimeData();
    ASSERT_NE(copiado, nullptr);
    EXPECT_EQ(copiado->text(), QStringLiteral("0.923050153511615\t2.5E-07\r\n0.85\ta<b\r\n"));
    // The clipboard holds the same cells in two forms, text and HTML, and only the HTML one
    // escapes the angle bracket.
    EXPECT_TRUE(copiado->html().contains(QStringLiteral("<td>0.85</td><td>a&lt;b</td>")))
        << copiado->html().toStdString();
    EXPECT_EQ(projeto.resultados().resultplan().celula(0, 1), "Y<G>") << "Ctrl+C typed nothing";

    // This replaces the clipboard's content, and the old mime data may go with it, so the next
    // check asks the clipboard again instead of using copiado.
    janela->copiaTudo();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("T\tY<G>\tZ\r\n0\t1\t-0.5\r\n0.1\t0.923050153511615\t2.5E-07\r\n"
                             "0.2\t0.85\ta<b\r\n"));
}

// By default a run widens each column to its longest text, never below the designed width,
// and a width the user made larger stays through the next run.
TEST_F(DadosExportacaoTeste, ARunWidensTheColumnsToTheirNumbersKeepingWiderOnes) {
    ASSERT_TRUE(janela->ajusteAutomatico());
    simula();
    QApplication::processEvents();
    QHeaderView* h = grade->horizontalHeader();
    // 1000 twips is the designed width of a column; converted to pixels it is the lower limit for
    // the fitting.
    const int projetada = twipsParaPixelsX(1000, grade);
    const int texto = grade->fontMetrics().horizontalAdvance("0.923050153511615");
    ASSERT_GT(texto, projetada) << "fits already: no test";
    EXPECT_GT(h->sectionSize(1), texto);
    EXPECT_EQ(h->sectionSize(0), projetada);  // "0.1", "0.2": the designed width
    // Acts as the user dragging column 0 wider. Its short texts would fit the designed width, so
    // the second run must not shrink it.
    h->resizeSection(0, projetada + 90);
    simula();
    QApplication::processEvents();
    EXPECT_EQ(h->sectionSize(0), projetada + 90);
    EXPECT_GT(h->sectionSize(1), texto);
}

TEST_F(DadosExportacaoTeste, FittingWidensToTheLongestTextButNeverBelowTheDesignedWidth) {
    // Has to come before simula(): the fitting is on by default, and the run would already have
    // widened column 1.
    janela->defineAjusteAutomatico(false);
    simula();
    QApplication::processEvents();
    QHeaderView* h = grade->horizontalHeader();
    const int projetada = twipsParaPixelsX(1000, grade);
    // With the fitting after a run turned off, a run leaves the designed widths.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(h->sectionSize(c), projetada);
    const int texto = grade->fontMetrics().horizontalAdvance("0.923050153511615");
    ASSERT_GT(texto, projetada) << "fits already: no test";

    // A double-click on the right edge of heading 1 fits that column alone.
    const int borda = h->sectionViewportPosition(1) + h->sectionSize(1) - 1;
    const QPoint p(borda, h->height() / 2);
    QTest::mouseMove(h->viewport(), p);
    QTest::mouseDClick(h->viewport(), Qt::LeftButton, {}, p);
    EXPECT_GT(h->sectionSize(1), texto);
    // The upper bound shows that the width follows the text, with a margin of less than 40 pixels.
    EXPECT_LT(h->sectionSize(1), texto + 40);
    EXPECT_EQ(h->sectionSize(2), projetada);
    EXPECT_EQ(projeto.resultados().resultplan().celula(0, 1), "Y<G>")
        << "an edge is no heading double-click";

    // Narrow texts keep the designed width; a user-narrowed column comes back to it.
    h->resizeSection(0, 20);
    janela->ajustaColunas();
    EXPECT_EQ(h->sectionSize(0), projetada);
    EXPECT_EQ(h->sectionSize(2), projetada);
    EXPECT_GT(h->sectionSize(1), texto);

    // Fitting after every run, once asked for: a longer number in column 2 widens it.
    h->resizeSection(1, projetada);
    // Turning the fitting on acts at once: column 1, just set back to the designed width, is
    // widened before any new run.
    janela->defineAjusteAutomatico(true);
    EXPECT_GT(h->sectionSize(1), texto);
    kiru::TabelaTexto& t = projeto.resultados().resultplanEditavel();
    t.defineLinha(3, {"0.2", "0.85", "-0.123456789012345"});
    // The table notice alone sets off the fitting; simulacaoConcluida() is not called here.
    projeto.resultados().avisaTabelaMudou();
    EXPECT_GT(h->sectionSize(2), grade->fontMetrics().horizontalAdvance("-0.123456789012345"));
}

}  // namespace
