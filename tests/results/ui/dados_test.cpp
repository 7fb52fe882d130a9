#include "results/ui/dados.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <memory>

#include "comum/ui/grade_texto.h"
#include "comum/ui/unidades.h"
#include "project/projeto.h"
#include "results/resultados.h"
#include "support/dialogos_teste.h"
#include "support/grade_teste.h"

namespace {

class DadosTeste : public ::testing::Test {
protected:
    void SetUp() override {
        janela = std::make_unique<Dados>(projeto);
        janela->resize(janela->tamanhoProjetado());
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        grade = janela->findChild<GradeTexto*>(QStringLiteral("resultplan"));
        vari = janela->findChild<QLineEdit*>(QStringLiteral("variTexto"));
        ASSERT_TRUE(grade && vari);
    }

    QToolButton* botao(const char* nome) const {
        return janela->findChild<QToolButton*>(QString::fromUtf8(nome));
    }
    // What the user sees: the cover lies over the button, or the button is usable.
    bool coberto(const char* comando) const {
        const QString n = QString::fromUtf8(comando);
        auto* b0 = janela->findChild<QToolButton*>(n + "(0)");
        auto* b1 = janela->findChild<QToolButton*>(n + "(1)");
        EXPECT_EQ(b0->geometry(), b1->geometry());
        EXPECT_EQ(b0->isEnabled(), !b1->isVisible());
        return b1->isVisible();
    }
    void defineVariaveis(const QString& texto) {
        vari->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(vari, Qt::Key_Delete);
        else
            QTest::keyClicks(vari, texto);
    }
    void digitaCabecalho(int coluna, const QString& texto) {
        grade_teste::clica(grade, 1, coluna);
        QTest::keyClicks(grade, texto);
    }
    std::string cabecalho(int c) const {
        return std::string(projeto.resultados().resultplan().celula(0, c));
    }
    // A table as a run leaves it.
    void preencheResultados() {
        defineVariaveis("1");
        digitaCabecalho(1, "Y");
        kiru::TabelaTexto& t = projeto.resultados().resultplanEditavel();
        t.defineLinha(1, {"0", "1"});
        projeto.resultados().avisaTabelaMudou();
        projeto.resultados().simulacaoConcluida();
    }

    DialogosTeste dialogos;
    kiru::Projeto projeto;
    std::unique_ptr<Dados> janela;
    GradeTexto* grade = nullptr;
    QLineEdit* vari = nullptr;
};

TEST_F(DadosTeste, FreshWindowAtItsDesignedPlaces) {
    EXPECT_EQ(janela->objectName(), QStringLiteral("dados"));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Resultados (projeto1)"));
    EXPECT_EQ(janela->accessibleName(), janela->windowTitle());
    EXPECT_EQ(janela->palette().color(QPalette::Window), QColor(Qt::white));
    struct Controle {
        const char* nome;
        int left, top, largura, altura;
    };
    const Controle controles[] = {
        {"variLabel", 240, 240, 3135, 255},    {"variTexto", 3720, 240, 612, 360},
        {"grafbotao(0)", 5400, 60, 480, 480},  {"grafbotao(1)", 5400, 60, 480, 480},
        {"salvdadbot(0)", 4680, 60, 480, 480}, {"salvdadbot(1)", 4680, 60, 480, 480},
    };
    for (const Controle& c : controles) {
        SCOPED_TRACE(c.nome);
        auto* w = janela->findChild<QWidget*>(QString::fromUtf8(c.nome));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->geometry(), twipsParaPixels(c.left, c.top, c.largura, c.altura, w));
        EXPECT_FALSE(w->accessibleName().isEmpty());
        if (qobject_cast<QToolButton*>(w)) {
            EXPECT_FALSE(w->accessibleDescription().isEmpty());
            EXPECT_FALSE(static_cast<QToolButton*>(w)->icon().isNull());
        }
    }
    EXPECT_EQ(janela->findChild<QLabel*>(QStringLiteral("variLabel"))->text(),
              QStringLiteral("Quantas variáveis serão mostradas:"));
    EXPECT_EQ(grade->accessibleName(), QStringLiteral("resultplan"));
    EXPECT_EQ(grade->pos(), twipsParaPixels(240, 720, 0, 0, grade).topLeft());

    EXPECT_EQ(vari->text(), QString());
    EXPECT_FALSE(grade->isEnabled());
    EXPECT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(grade->model()->columnCount(), 2);
    EXPECT_EQ(grade_teste::celula(grade, 0, 0), QStringLiteral("V.Ind."));
    EXPECT_EQ(grade->horizontalHeader()->sectionSize(0), twipsParaPixelsX(1000, grade));
    EXPECT_TRUE(coberto("salvdadbot"));
    EXPECT_TRUE(coberto("grafbotao"));
}

TEST_F(DadosTeste, CountShapesTheTableAndHeadingsAreTyped) {
    defineVariaveis("3");
    EXPECT_TRUE(grade->isEnabled());
    ASSERT_EQ(grade->model()->columnCount(), 4);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grade->horizontalHeader()->sectionSize(c), twipsParaPixelsX(1000, grade));

    // A click on a result cell makes its column's heading current: typing goes there.
    digitaCabecalho(2, "Y,1");
    EXPECT_EQ(cabecalho(2), "Y.1");
    EXPECT_EQ(grade_teste::celula(grade, 0, 2), QStringLiteral("Y.1"));
    EXPECT_EQ(grade_teste::celula(grade, 1, 2), QString());
    QTest::keyClick(grade, Qt::Key_Backspace);
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(cabecalho(2), "Y.");
    // A click on the heading itself works the same; column 0 takes no keys.
    grade_teste::clica(grade, 0, 3);
    QTest::keyClicks(grade, "Z");
    EXPECT_EQ(cabecalho(3), "Z");
    digitaCabecalho(0, "q");
    EXPECT_EQ(cabecalho(0), "V.Ind.");

    // A comma in the count is a point; 0 or a letter disables the table, columns stay.
    defineVariaveis("2,");
    EXPECT_EQ(vari->text(), QStringLiteral("2."));
    EXPECT_EQ(grade->model()->columnCount(), 3);
    for (const QString& t : {QStringLiteral("0"), QStringLiteral("x"), QString()}) {
        defineVariaveis(t);
        EXPECT_FALSE(grade->isEnabled()) << t.toStdString();
        EXPECT_EQ(grade->model()->columnCount(), 3);
        EXPECT_TRUE(coberto("grafbotao"));
    }
}

TEST_F(DadosTeste, DoubleClickTogglesTheGraphMarkWithItsBeeps) {
    defineVariaveis("3");
    digitaCabecalho(1, "Y");
    grade_teste::duploClique(grade, 1, 1);
    EXPECT_EQ(cabecalho(1), "Y<G>");
    EXPECT_EQ(projeto.resultados().numGrafico(), 1);
    EXPECT_FALSE(coberto("grafbotao"));
    EXPECT_EQ(dialogos.beeps, 1);
    grade_teste::duploClique(grade, 0, 1);  // on the heading itself
    EXPECT_EQ(cabecalho(1), "Y");
    EXPECT_TRUE(coberto("grafbotao"));
    EXPECT_EQ(dialogos.beeps, 3);

    // Two marks: removing one leaves the graph available and beeps once.
    digitaCabecalho(3, "Z");
    grade_teste::duploClique(grade, 1, 3);
    grade_teste::duploClique(grade, 1, 0);  // column 0 can be marked too
    EXPECT_EQ(cabecalho(0), "V.Ind.<G>");
    dialogos.beeps = 0;
    grade_teste::duploClique(grade, 1, 0);
    EXPECT_FALSE(coberto("grafbotao"));
    EXPECT_EQ(dialogos.beeps, 1);
    // Text after the mark goes with it.
    digitaCabecalho(3, "abc");
    EXPECT_EQ(cabecalho(3), "Z<G>abc");
    grade_teste::duploClique(grade, 1, 3);
    EXPECT_EQ(cabecalho(3), "Z");
    EXPECT_TRUE(coberto("grafbotao"));

    // Lowering the count drops the only marked column: the graph goes grey.
    grade_teste::duploClique(grade, 1, 3);
    EXPECT_FALSE(coberto("grafbotao"));
    defineVariaveis("2");
    EXPECT_TRUE(coberto("grafbotao"));
}

TEST_F(DadosTeste, CoversTakeClicksAsTheCommandsSay) {
    QSignalSpy grafico(janela.get(), &Dados::graficoPedido);
    // The save cover does nothing at all.
    QTest::mouseClick(botao("salvdadbot(1)"), Qt::LeftButton);
    EXPECT_TRUE(dialogos.titulosArquivo.isEmpty());
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    // The graph cover hands the click to the graph command, telling it came from the cover.
    QTest::mouseClick(botao("grafbotao(1)"), Qt::LeftButton);
    ASSERT_EQ(grafico.count(), 1);
    EXPECT_TRUE(grafico.at(0).at(0).toBool());
    defineVariaveis("1");
    digitaCabecalho(1, "Y");
    grade_teste::duploClique(grade, 1, 1);
    QTest::mouseClick(botao("grafbotao(0)"), Qt::LeftButton);
    ASSERT_EQ(grafico.count(), 2);
    EXPECT_FALSE(grafico.at(1).at(0).toBool());
    // Even called directly, saving does nothing while its cover is shown.
    janela->salvaResultados();
    EXPECT_TRUE(dialogos.titulosArquivo.isEmpty());
}

// Keys reach a heading only after the user clicked the table: when the focus comes back to
// it from a dialog (a file dialog closed with Escape) they are not typed, and Alt keys are
// never typed (they are the menus').
TEST_F(DadosTeste, HeadingsTakeKeysOnlyAfterAClickOnTheTable) {
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    defineVariaveis("1");
    digitaCabecalho(1, "R");
    ASSERT_EQ(cabecalho(1), "R");
    QTest::keyClick(grade, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(cabecalho(1), "R");

    {
        QWidget dialogo(nullptr, Qt::Dialog);
        dialogo.show();
        dialogo.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    }
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    grade->setFocus();
    QTest::keyClicks(grade, "cLOGISTICO.PRJ");
    EXPECT_EQ(cabecalho(1), "R") << "typed without a click";

    grade_teste::clica(grade, 1, 1);
    QTest::keyClicks(grade, "z");
    EXPECT_EQ(cabecalho(1), "Rz");
}

TEST_F(DadosTeste, SavesTheTableAsADatFile) {
    preencheResultados();
    ASSERT_FALSE(coberto("salvdadbot"));
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("saida.dat"));
    dialogos.arquivos.push_back(caminho);
    QTest::mouseClick(botao("salvdadbot(0)"), Qt::LeftButton);
    ASSERT_EQ(dialogos.titulosArquivo.size(), 1);
    EXPECT_EQ(dialogos.titulosArquivo[0], QStringLiteral("Salvar como ..."));
    EXPECT_EQ(dialogos.filtrosArquivo[0], QStringLiteral("Arquivos dos resultados (*.dat)"));
    EXPECT_EQ(dialogos.propostosArquivo[0], QStringLiteral("projeto1.dat"));
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("V.Ind. Y \r\n0 1 \r\n"));
    f.close();

    // An existing file: No (the default) leaves it alone, Yes overwrites it.
    digitaCabecalho(1, "2");
    dialogos.arquivos.push_back(caminho);
    QTest::mouseClick(botao("salvdadbot(0)"), Qt::LeftButton);
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_EQ(dialogos.mensagens[0].texto, QStringLiteral("Gravar sobre arquivo já existente?"));
    EXPECT_EQ(dialogos.mensagens[0].titulo, QStringLiteral("KIRU"));
    EXPECT_EQ(dialogos.mensagens[0].icone, Dialogos::Icone::Pergunta);
    EXPECT_EQ(dialogos.mensagens[0].botoes, Dialogos::Botoes::SimNao);
    EXPECT_EQ(dialogos.mensagens[0].padrao, Dialogos::Resposta::Nao);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("V.Ind. Y \r\n0 1 \r\n"));
    f.close();
    dialogos.arquivos.push_back(caminho);
    dialogos.respostas.push_back(Dialogos::Resposta::Sim);
    QTest::mouseClick(botao("salvdadbot(0)"), Qt::LeftButton);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("V.Ind. Y2 \r\n0 1 \r\n"));
    f.close();

    // Cancelling the dialog writes nothing and asks nothing.
    const auto mensagens = dialogos.mensagens.size();
    QTest::mouseClick(botao("salvdadbot(0)"), Qt::LeftButton);
    EXPECT_EQ(dialogos.mensagens.size(), mensagens);

    // The proposed name comes from the window's title.
    janela->setWindowTitle(QStringLiteral("Resultados (/home/u/P/TESTE.PRJ)"));
    QTest::mouseClick(botao("salvdadbot(0)"), Qt::LeftButton);
    EXPECT_EQ(dialogos.propostosArquivo.last(), QStringLiteral("/home/u/P/TESTE.dat"));
    // ... also while the title marks unsaved changes.
    janela->setWindowTitle(QStringLiteral("Resultados (/home/u/P/TESTE.PRJ)[*]"));
    QTest::mouseClick(botao("salvdadbot(0)"), Qt::LeftButton);
    EXPECT_EQ(dialogos.propostosArquivo.last(), QStringLiteral("/home/u/P/TESTE.dat"));

    // A name without an extension gets ".dat"; the overwrite question concerns that file.
    const QString sem = dir.filePath(QStringLiteral("saida"));
    dialogos.arquivos.push_back(sem);
    dialogos.respostas.push_back(Dialogos::Resposta::Nao);
    QTest::mouseClick(botao("salvdadbot(0)"), Qt::LeftButton);
    EXPECT_EQ(dialogos.mensagens.last().texto,
              QStringLiteral("Gravar sobre arquivo já existente?"));
    EXPECT_FALSE(QFile::exists(sem));
    const QString novo = dir.filePath(QStringLiteral("novo"));
    dialogos.arquivos.push_back(novo);
    QTest::mouseClick(botao("salvdadbot(0)"), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(novo + QStringLiteral(".dat")));
    EXPECT_FALSE(QFile::exists(novo));
}

TEST_F(DadosTeste, AFailedWriteIsReported) {
    preencheResultados();
    QTemporaryDir dir;
    dialogos.arquivos.push_back(dir.filePath(QStringLiteral("falta/saida.dat")));
    QTest::mouseClick(botao("salvdadbot(0)"), Qt::LeftButton);
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_FALSE(dialogos.mensagens[0].texto.isEmpty());
    EXPECT_EQ(dialogos.mensagens[0].titulo, QStringLiteral("KIRU"));
    EXPECT_EQ(dialogos.mensagens[0].icone, Dialogos::Icone::Exclamacao);
    EXPECT_EQ(dialogos.mensagens[0].botoes, Dialogos::Botoes::Ok);
}

TEST_F(DadosTeste, ProportionalResizeRule) {
    for (const QSize tamanho : {QSize(480, 600), QSize(720, 300)}) {
        janela->resize(tamanho);
        EXPECT_EQ(grade->size(), QSize(tamanho.width() * 11 / 12, tamanho.height() * 5 / 6));
        EXPECT_EQ(grade->pos(), twipsParaPixels(240, 720, 0, 0, grade).topLeft());
    }
}

// A result too long for its 1000-twip column: its full text is the cell's tool tip, and the
// user widens the column by dragging its heading's right edge; a new run keeps the width.
TEST_F(DadosTeste, LongResultsShowInTheToolTipAndColumnsWiden) {
    // With the fitting after a run turned off, a long text is cut and shows as its tool tip.
    janela->defineAjusteAutomatico(false);
    const QString longo = QStringLiteral("0.60677083333333337");
    defineVariaveis("2");
    digitaCabecalho(1, "Y");
    kiru::TabelaTexto& t = projeto.resultados().resultplanEditavel();
    t.defineLinhas(3);
    t.defineLinha(1, {"0", longo.toStdString(), "1"});
    t.defineLinha(2, {"1", "2", "3"});
    projeto.resultados().avisaTabelaMudou();
    projeto.resultados().simulacaoConcluida();
    QApplication::processEvents();

    const int inicial = twipsParaPixelsX(1000, grade);
    QHeaderView* h = grade->horizontalHeader();
    ASSERT_EQ(h->sectionSize(1), inicial);
    ASSERT_GT(grade->fontMetrics().horizontalAdvance(longo), inicial) << "not cut: no test";
    const QModelIndex celula = grade->model()->index(ModeloTabela::linhaDoModelo(1), 1);
    EXPECT_EQ(celula.data(Qt::ToolTipRole).toString(), longo);
    // The view shows it as the tool tip where the mouse rests.
    const QPoint sobre = grade->visualRect(celula).center();
    QHelpEvent dica(QEvent::ToolTip, sobre, grade->viewport()->mapToGlobal(sobre));
    QApplication::sendEvent(grade->viewport(), &dica);
    EXPECT_EQ(QToolTip::text(), longo);
    QToolTip::hideText();

    // Dragging the right edge of heading 1 by 80 pixels.
    const int borda = h->sectionViewportPosition(1) + h->sectionSize(1) - 1;
    const int y = h->height() / 2;
    QTest::mouseMove(h->viewport(), QPoint(borda, y));
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(borda, y));
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(h->viewport(), QPoint(borda + 20 * i, y));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(borda + 80, y));
    EXPECT_EQ(h->sectionSize(1), inicial + 80);
    EXPECT_EQ(h->sectionSize(2), inicial);
    EXPECT_EQ(cabecalho(1), "Y") << "a drag on an edge is no heading click";

    // A new run with more rows keeps the widths the user gave.
    t.defineLinhas(4);
    t.defineLinha(3, {"2", "4", "5"});
    projeto.resultados().avisaTabelaMudou();
    projeto.resultados().simulacaoConcluida();
    QApplication::processEvents();
    EXPECT_EQ(h->sectionSize(1), inicial + 80);
    EXPECT_EQ(h->sectionSize(2), inicial);
}

TEST_F(DadosTeste, AMillionRowsAreReadOnlyWhereShown) {
    defineVariaveis("1");
    kiru::TabelaTexto& t = projeto.resultados().resultplanEditavel();
    const int linhas = 1'000'001;
    t.defineLinhas(linhas);
    t.defineLinha(linhas - 1, {"999999", "fim"});
    t.defineLinha(1, {"0", "inicio"});
    projeto.resultados().avisaTabelaMudou();
    ASSERT_EQ(grade->model()->rowCount(), linhas - 1);
    EXPECT_EQ(grade_teste::celula(grade, 1, 1), QStringLiteral("inicio"));
    grade->scrollToBottom();
    QApplication::processEvents();
    const QModelIndex ultima = grade->indexAt(QPoint(2, grade->viewport()->height() - 2));
    EXPECT_EQ(ultima.row(), linhas - 2);
    EXPECT_EQ(ultima.siblingAtColumn(1).data().toString(), QStringLiteral("fim"));
    EXPECT_EQ(grade->verticalScrollBar()->value(), grade->verticalScrollBar()->maximum());
}

}  // namespace
