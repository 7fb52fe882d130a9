/*
 * Drives the print window end to end and checks the PDF it writes. A fixture builds a main window
 * with a fake flowchart window and a project, and replaces the static printer chooser so that
 * printing goes to a temporary PDF without a dialog. Tests open the window, wait until it is
 * active, click options and OK, then read the file back with the poppler tools, by page count or
 * as text lines rebuilt from word positions. Other tests follow the window's own life: which
 * options are enabled, and which activation or button closes it. The wait after opening, the
 * printer chooser and the library paths are process-wide, so whoever changes one has to put it
 * back.
 */
#include "results/ui/imprimi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "comum/ui/unidades.h"
#include "flowchart/ui/fluxo.h"
#include "library/conjunto_blocos.h"
#include "library/estado_biblioteca.h"
#include "library/tabela_nomes.h"
#include "project/projeto.h"
#include "project/ui/janelas_projeto.h"
#include "project/ui/paginas_fluxograma.h"
#include "results/ui/grafic.h"
#include "support/dialogos_teste.h"

namespace {

// Sets the print window's wait after opening for a scope.
struct EsperaAbertura {
    // The old wait is saved in the initialiser list, before the body overwrites the static value.
    explicit EsperaAbertura(int ms) : antes(Imprimi::esperaAberturaMs) {
        Imprimi::esperaAberturaMs = ms;
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
    ~EsperaAbertura() { Imprimi::esperaAberturaMs = antes; }
    // A copy would restore the saved value a second time, at some other moment, so copying is
    // ruled out.
    EsperaAbertura(const EsperaAbertura&) = delete;
    EsperaAbertura& operator=(const EsperaAbertura&) = delete;
    int antes;
};

// A flowchart window stand-in with the parts printing hides, drawing each shown block's
// name at its place in the view, so that every page of the grid shows what lies there.
// Stands for the flowchart window: a widget of the flowchart's parts whose pages hide those
// parts the way the real window hides its own.
class FluxoFalso : public QWidget, public PaginasFluxograma {
public:
    // Panels are made once, for the slots the flowchart holds at this moment, so the blocks must
    // be restored before this object is built. A deleted slot still gets its panel, only hidden,
    // which lets tests tell "restored as it was" from "everything shown".
    explicit FluxoFalso(kiru::Fluxograma& f) : f_(f) {
        setObjectName(janelas::kFluxo);
        for (const char* nome : {"barrapan", "blocdad", "canto"}) {
            auto* w = new QWidget(this);
            w->setObjectName(QString::fromLatin1(nome));
            w->setGeometry(0, 0, 30, 30);
        }
        auto* h = new QScrollBar(Qt::Horizontal, this);
        h->setObjectName(QStringLiteral("Hbarra"));
        auto* v = new QScrollBar(Qt::Vertical, this);
        v->setObjectName(QStringLiteral("Vbarra"));
        // Slots count from 1, and the panel names carry the same number.
        for (int i = 1; i <= f.numBlocos(); ++i) {
            auto* painel = new QWidget(this);
            painel->setObjectName(QStringLiteral("blocpan%1").arg(i));
            painel->setVisible(f.bloco(i).visivel);
        }
        // Moving the view's origin has to repaint the names, since paintEvent draws them relative
        // to it.
        connect(&f, &kiru::Fluxograma::origemVistaMudou, this, [this] { update(); });
    }
    bool semPartesFixas = false;  // an image was taken with the fixed parts hidden

    // Takes one picture per page: hides the direct children, moves the view's origin to each page
    // in turn, hands over a grab of the widget, then gives the children back their former state.
    // The origin is not put back, so the view ends on the last page.
    void paginasImpressao(const std::function<void(const QPixmap&)>& pagina) override {
        // The page origins depend on the widget's current size, so the caller must have given it
        // the print size before this call.
        const std::vector<QPointF> origens = origensPaginas(f_, size());
        std::vector<std::pair<QWidget*, bool>> partes;
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // isVisibleTo(this) tells whether the child would show if this widget were shown, so
            // the saved state is right even while the window itself is hidden. The deleted block's
            // panel is saved as false and stays hidden afterwards.
            partes.emplace_back(w, w->isVisibleTo(this));
            w->hide();
        }
        for (const QPointF& origem : origens) {
            f_.defineOrigemVista(origem);
            assentaJanelas();
            // grab() renders through paintEvent, which is where semPartesFixas gets set.
            pagina(grab());
        }
        for (auto& [w, visivel] : partes) w->setVisible(visivel);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // One fixed part and one block panel are sampled. blocpan1 belongs to a visible block in
        // these tests, so it is hidden only while pages are being taken. Both children must exist,
        // because the pointers are used unchecked.
        if (!findChild<QWidget*>(QStringLiteral("barrapan"))->isVisibleTo(this) &&
            !findChild<QWidget*>(QStringLiteral("blocpan1"))->isVisibleTo(this))
            semPartesFixas = true;
        for (int i = 1; i <= f_.numBlocos(); ++i) {
            const kiru::BlocoSlot& b = f_.bloco(i);
            // A deleted slot keeps its place and text in the flowchart but must not appear on the
            // page.
            if (b.visivel)
                p.drawText(QPointF(b.left, b.top + 20) - f_.origemVista(),
                           QString::fromStdString(b.nome));
        }
    }

private:
    kiru::Fluxograma& f_;
};

// Gives the program's standard output, or an empty string when it cannot start or takes over 30
// seconds. The exit code is not looked at, so callers judge by the text.
QString executa(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the number after "Pages:" in pdfinfo's output; 6 is the length of that label. Without such
// a line, as when pdfinfo did not run, the result is -1, which no expected count equals.
int paginasPdf(const QString& pdf) {
    const QString info = executa(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& l : info.split(u'\n'))
        if (l.startsWith(QStringLiteral("Pages:"))) return l.mid(6).trimmed().toInt();
    return -1;
}

// The text lines of one page, rebuilt from the words' places: each word goes to the character
// column its left edge lies at, so the fixed columns of the printout are checked exactly.
QStringList linhasPdf(const QString& pdf, int pagina) {
    // The same number as first and last page limits the output to one page; "-" sends it to
    // standard output. With -bbox each word comes with its bounding box.
    const QString html =
        executa(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(pagina),
                 QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
    // The groups are left edge, top, right edge and text; the bottom edge is matched but not kept.
    // The text is taken as it stands in the markup, with entities left undecoded.
    static const QRegularExpression palavra(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    struct Palavra {
        double x, y;
        QString texto;
    };
    QList<Palavra> palavras;
    // The leftmost word of the page defines column 0. The letter width comes from the first word
    // that has text, its box width divided by its length, which holds only for a fixed-pitch font.
    double esquerda = 1e9, larguraLetra = 0;
    for (auto it = palavra.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        Palavra p{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(4)};
        esquerda = std::min(esquerda, p.x);
        if (larguraLetra == 0 && p.texto.size() > 0)
            larguraLetra = (m.captured(3).toDouble() - p.x) / p.texto.size();
        palavras.append(p);
    }
    // Tops that round to the same whole number count as one line, and within it words go from left
    // to right. Comparing raw tops alone would let tiny differences scramble the words of a line.
    std::stable_sort(palavras.begin(), palavras.end(), [](const Palavra& a, const Palavra& b) {
        return std::lround(a.y) != std::lround(b.y) ? a.y < b.y : a.x < b.x;
    });
    QStringList linhas;
    // No word lies at -1, so the first one opens a line.
    long y = -1;
    for (const Palavra& p : palavras) {
        if (std::lround(p.y) != y) {
            linhas.append(QString());
            y = std::lround(p.y);
        }
        QString& l = linhas.last();
        // Pads up to the word's column: after "Trecho" (6 characters) a word at column 10 gets 4
        // spaces. A word whose column is already reached gets a single space, so rounding never
        // glues two words together.
        const qsizetype coluna = std::lround((p.x - esquerda) / larguraLetra);
        if (l.size() < coluna)
            l.append(QString(coluna - l.size(), u' '));
        else if (!l.isEmpty())
            l.append(u' ');
        l.append(p.texto);
    }
    return linhas;
}

// Each test gets a fresh project, windows, folder and counters. Tests fill in conditions or
// results first and open the print window afterwards.
class ImprimiTest : public ::testing::Test {
protected:
    void SetUp() override {
        principal = std::make_unique<QMainWindow>();
        area = new QMdiArea;
        principal->setCentralWidget(area);
        principal->resize(1400, 1000);
        kiru::Fluxograma& f = projeto.fluxograma();
        // Three slots, of which the second is deleted: printing has to skip it and leave its panel
        // hidden. They are set before FluxoFalso is built, since that makes its panels from them.
        f.esvazia();
        f.restauraBloco(true, 40, 40, "BLOCO1", "Y=2*X");
        f.restauraBloco(false, 40, 200, "APAGADO", "Z=1");
        f.restauraBloco(true, 120, 300, "BLOCO2", "Z=Y+1");
        fluxo = new FluxoFalso(f);
        fluxoSub = area->addSubWindow(fluxo);
        fluxoSub->resize(500, 400);
        fluxoSub->show();
        auto* dados = new QWidget;
        dados->setObjectName(janelas::kDados);
        dados->setWindowTitle(QStringLiteral("Resultados (projeto1)"));
        area->addSubWindow(dados)->show();
        principal->show();
        // The print window reacts to the main window's activation, so the main window must be
        // settled as active before any test opens the other.
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath(QStringLiteral("saida.pdf"));
        Imprimi::escolheImpressora = [this](QPrinter& impressora, QWidget*) {
            // Counted before the cancel check, so a cancelled dialog is counted too.
            ++dialogosImpressao;
            if (cancelaImpressao) return false;
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(pdf);
            return true;
        };
    }
    // The chooser captures this fixture, so it must not outlive it.
    void TearDown() override { Imprimi::escolheImpressora = nullptr; }

    // Two stretches of X. The first index is the stretch, the second its start, end or interval.
    // Cell (1, 1) is left unset and is expected to print as 0.
    void condicoes() {
        kiru::Condicoes& c = projeto.condicoes();
        c.defineVitexto("X");
        c.defineTreTexto("2");
        c.defineCelula(1, 2, "10");
        c.defineCelula(1, 3, "0.5");
        c.defineCelula(2, 1, "10");
        c.defineCelula(2, 2, "20");
        c.defineCelula(2, 3, "1");
    }
    // Makes rows i, 2*i, i+1; with i = 4 that is 4, 8, 5. Row 0 belongs to the headings, hence one
    // row more than asked. Only Y carries the graph mark.
    void resultados(int linhas) {
        kiru::Resultados& r = projeto.resultados();
        r.defineVariTexto("2");
        r.defineCabecalhoIndependente("X");
        r.defineCabecalho(1, "Y<G>");
        r.defineCabecalho(2, "Z");
        r.defineCoberturaGrafico(false);
        kiru::TabelaTexto& t = r.resultplanEditavel();
        t.defineLinhas(linhas + 1);
        for (int i = 1; i <= linhas; ++i)
            t.defineLinha(i, {std::to_string(i), std::to_string(2 * i), std::to_string(i + 1)});
        r.avisaTabelaMudou();
    }

    // Opens the window and waits up to 5 seconds for it to become active, since its options and
    // its closing depend on activation. The check is an EXPECT because a failed ASSERT cannot
    // return from a function with a result.
    Imprimi* abre() {
        Imprimi* j = Imprimi::mostra(projeto, area, principal.get(), [this] { return fluxo; });
        // The activation comes with the next round of events.
        QElapsedTimer t;
        t.start();
        while (!j->isActiveWindow() && t.elapsed() < 5000) QTest::qWait(5);
        EXPECT_TRUE(j->isActiveWindow());
        return j;
    }

    DialogosTeste dialogos;
    // Declared before the main window, so destroyed after it: the flowchart widget inside holds a
    // reference to this project's flowchart.
    kiru::Projeto projeto;
    std::unique_ptr<QMainWindow> principal;
    // These three are owned by the main window through Qt's parent chain; the raw pointers are
    // only for access.
    QMdiArea* area = nullptr;
    FluxoFalso* fluxo = nullptr;
    QMdiSubWindow* fluxoSub = nullptr;
    QTemporaryDir dir;
    QString pdf;
    int dialogosImpressao = 0;
    bool cancelaImpressao = false;
};

// With no results in the project, only the first two options can be used, and they come checked.
TEST_F(ImprimiTest, FreshProjectOptions) {
    Imprimi* j = abre();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Imprimir ..."));
    EXPECT_EQ(j->objectName(), QStringLiteral("Imprimi"));
    const char* textos[] = {"Condições de simulação", "Fluxograma", "Resultados", "Gráfico"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(j->opcao(i)->text(), QString::fromUtf8(textos[i]));
        EXPECT_EQ(j->opcao(i)->objectName(), QStringLiteral("Checkimpri%1").arg(i));
    }
    EXPECT_TRUE(j->opcao(0)->isChecked());
    EXPECT_TRUE(j->opcao(1)->isChecked());
    EXPECT_FALSE(j->opcao(2)->isChecked());
    EXPECT_FALSE(j->opcao(3)->isChecked());
    EXPECT_TRUE(j->opcao(0)->isEnabled());
    EXPECT_FALSE(j->opcao(2)->isEnabled());
    EXPECT_FALSE(j->opcao(3)->isEnabled());
    EXPECT_TRUE(j->okbotao()->isEnabled());
    EXPECT_EQ(j->cancelbotao()->text(), QStringLiteral("Cancelar"));

    // Unchecking every option disables OK; any one enables it again.
    j->opcao(0)->click();
    j->opcao(1)->click();
    EXPECT_FALSE(j->okbotao()->isEnabled());
    j->opcao(1)->click();
    EXPECT_TRUE(j->okbotao()->isEnabled());
    j->opcao(1)->click();
    EXPECT_FALSE(j->okbotao()->isEnabled());

    // A second print command brings up the same window, and its activation checks the
    // first two options anew. (Right after opening, the main window's activation is the
    // opening click's: see StrayActivationRightAfterOpening.)
    const EsperaAbertura passou(0);
    principal->activateWindow();
    QPointer<Imprimi> guarda(j);
    QApplication::processEvents();
    // processEvents alone does not deliver deferred deletions posted at this level, so they are
    // sent explicitly before the guard pointer is examined.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarda.isNull()) << "another window activated: the print window closes";

    j = abre();
    EXPECT_TRUE(j->opcao(0)->isChecked());
    EXPECT_TRUE(j->okbotao()->isEnabled());
    QPointer<Imprimi> g2(j);
    j->cancelbotao()->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(g2.isNull());
}

// The click on the tool button can activate the main window only once the print window is
// open (without a window manager, or with the focus following the mouse): the print window
// takes the focus back and stays. Later, the main window's activation closes it.
TEST_F(ImprimiTest, StrayActivationRightAfterOpening) {
    // The stray activation is tried on both sides of the print window's own, as the order can
    // differ between systems.
    for (bool antesDaJanela : {true, false}) {
        SCOPED_TRACE(antesDaJanela ? "before the print window's own activation" : "after it");
        // However slow the machine, the stray activation falls within the wait...
        std::optional<EsperaAbertura> espera(std::in_place, 3600 * 1000);
        // Opened directly and not through abre, which would wait for the activation and so rule
        // out the first case.
        Imprimi* j = Imprimi::mostra(projeto, area, principal.get(), [this] { return fluxo; });
        QPointer<Imprimi> guarda(j);
        if (!antesDaJanela) {
            QElapsedTimer t;
            t.start();
            while (!j->isActiveWindow() && t.elapsed() < 2000) QTest::qWait(1);
            ASSERT_TRUE(j->isActiveWindow());
        }
        principal->activateWindow();
        QElapsedTimer t;
        t.start();
        while (guarda && !j->isActiveWindow() && t.elapsed() < 2000) QTest::qWait(1);
        // Leaves time for a late close to show itself before the window is declared still open.
        QTest::qWait(20);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(guarda.isNull()) << "the opening click's activation closed the window";
        EXPECT_TRUE(j->isVisible());
        EXPECT_TRUE(j->isActiveWindow());

        // ...and, once it is over, the main window's activation is the user's.
        espera.emplace(0);
        // The emplace above destroys the old guard before building the new one, so the original
        // wait is restored and then saved again. The end of each pass therefore brings back the
        // original value, not the hour.
        principal->activateWindow();
        t.restart();
        // Deletion may take several rounds of events, so each round also delivers the deferred
        // deletes.
        while (guarda && t.elapsed() < 2000) {
            QTest::qWait(5);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_TRUE(guarda.isNull()) << "a later activation of the main window closes it";
    }
}

TEST_F(ImprimiTest, ResultsAndGraphEnabledBySimulationAndMark) {
    resultados(1);  // 2 rows: the fresh shape, nothing simulated
    projeto.resultados().defineCoberturaGrafico(true);
    Imprimi* j = abre();
    EXPECT_FALSE(j->opcao(2)->isEnabled());
    EXPECT_FALSE(j->opcao(3)->isEnabled());
    j->close();
    resultados(1);
    // Heading plus two rows, one more than the fresh shape. The call before it has also set the
    // graph coverage flag back to false, and Y is still marked, so both options open up.
    projeto.resultados().resultplanEditavel().defineLinhas(3);
    j = abre();
    EXPECT_TRUE(j->opcao(2)->isEnabled());
    EXPECT_TRUE(j->opcao(3)->isEnabled());
    j->close();
}

TEST_F(ImprimiTest, CancelledPrintDialogKeepsTheWindow) {
    cancelaImpressao = true;
    Imprimi* j = abre();
    QPointer<Imprimi> guarda(j);
    j->okbotao()->click();
    // Flushes any pending deletion, so a window wrongly scheduled to close would be caught here.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Proves that OK really reached the dialog; otherwise the missing file would say nothing.
    EXPECT_EQ(dialogosImpressao, 1);
    ASSERT_FALSE(guarda.isNull());
    EXPECT_TRUE(j->isVisible());
    EXPECT_FALSE(QFile::exists(pdf));
    j->close();
}

TEST_F(ImprimiTest, AllFourSectionsInOrder) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    condicoes();
    resultados(4);
    ASSERT_NE(mostraGrafico(projeto, area, 0), nullptr);
    // The sizes are noted because printing resizes these windows and must give them back.
    QMdiSubWindow* grafSub = janelas::subJanela(area, janelas::kGrafic);
    const QSize grafAntes = grafSub->size();
    const QSize fluxoAntes = fluxoSub->size();

    Imprimi* j = abre();
    // The first two options are checked on opening, so these two clicks complete the four.
    j->opcao(2)->click();
    j->opcao(3)->click();
    QPointer<Imprimi> guarda(j);
    j->okbotao()->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarda.isNull()) << "printing closes the print window";

    ASSERT_TRUE(QFile::exists(pdf));
    // Text on page 1, one flowchart page (the new flowchart's range fits), the graph.
    EXPECT_EQ(paginasPdf(pdf), 3);
    EXPECT_TRUE(fluxo->semPartesFixas) << "the flowchart's image was taken without its fixed parts";
    // Conditions print one column per stretch, with the values at columns 10 and 21 as in the
    // results table. The <G> mark is dropped from the heading Y.
    const QStringList esperadas{"Condições de Simulação",
                                "Variável independente: X",
                                "Trecho    1          2",
                                "Inicio    0          10",
                                "Fim       10         20",
                                "Intervalo 0.5        1",
                                "Resultados",
                                "X         Y          Z",
                                "1         2          2",
                                "2         4          3",
                                "3         6          4",
                                "4         8          5"};
    EXPECT_EQ(linhasPdf(pdf, 1), esperadas);

    // Everything as it was.
    EXPECT_EQ(fluxoSub->size(), fluxoAntes);
    EXPECT_EQ(grafSub->size(), grafAntes);
    for (const char* nome :
         {"barrapan", "blocdad", "canto", "Hbarra", "Vbarra", "blocpan1", "blocpan3"})
        EXPECT_TRUE(fluxo->findChild<QWidget*>(QString::fromLatin1(nome))->isVisibleTo(fluxo))
            << nome;
    // Slot 2 is deleted: its panel was hidden before printing, so showing every panel afterwards
    // would be wrong.
    EXPECT_FALSE(fluxo->findChild<QWidget*>(QStringLiteral("blocpan2"))->isVisibleTo(fluxo));

    // QFile::copy does not overwrite, so a file already at that path stays as it is.
    if (qEnvironmentVariableIsSet("KIRU_PDF")) QFile::copy(pdf, qEnvironmentVariable("KIRU_PDF"));
}

TEST_F(ImprimiTest, FlowchartPrintsAsAGridOfPages) {
    // The window's inner size at the print size gives the page's share of the flowchart.
    const QSize antes = fluxoSub->size();
    fluxoSub->resize(twipsParaPixels(15540, fluxoSub), twipsParaPixels(11700, fluxoSub));
    // Measured on the inner widget, since the subwindow's frame and title take part of the print
    // size.
    const int W = fluxo->width(), H = fluxo->height();
    fluxoSub->resize(antes);
    kiru::Fluxograma& f = projeto.fluxograma();
    // Twice the page height gives three rows; a little more than one width gives two columns.
    f.defineFaixas({0, W + 10}, {0, 2 * H});
    Imprimi* j = abre();
    j->opcao(0)->click();  // the flowchart only
    j->okbotao()->click();
    // Columns start at 0 and W, because the range runs 10 past one width; rows start at 0, H and
    // 2*H, as the far edge begins a page of its own. Two times three makes 6.
    EXPECT_EQ(paginasPdf(pdf), 6);
    // The last page left the view at the bottom right.
    EXPECT_EQ(f.origemVista(), QPointF(W, 2 * H));
    EXPECT_EQ(fluxoSub->size(), antes);
}

TEST_F(ImprimiTest, LongResultsGoOnOverPagesAndAMaximisedFlowchartComesBack) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    resultados(150);
    // Printing needs a fixed size, so the maximised state has to be left and then brought back,
    // which a plain size check would not show.
    fluxoSub->showMaximized();
    Imprimi* j = abre();
    j->opcao(0)->click();
    j->opcao(2)->click();
    j->okbotao()->click();
    // The results' heading lines and 151 table lines take more than one page; the
    // flowchart's page follows them.
    const int paginas = paginasPdf(pdf);
    // At least two pages of results and one of the flowchart.
    ASSERT_GE(paginas, 3);
    const QStringList primeira = linhasPdf(pdf, 1);
    ASSERT_FALSE(primeira.isEmpty());
    EXPECT_EQ(primeira[0], "Resultados");
    EXPECT_EQ(primeira[1], "X         Y          Z");
    // Pages count from 1 and the flowchart takes the last, so the results end on the one before
    // it.
    const QStringList ultima = linhasPdf(pdf, paginas - 1);
    ASSERT_FALSE(ultima.isEmpty());
    EXPECT_EQ(ultima.last(), "150       300        151");
    EXPECT_TRUE(fluxoSub->isMaximized());
}

// No graph window is open when OK is clicked: the graph is drawn for its page, and no window may
// be left behind.
TEST_F(ImprimiTest, GraphClosedMeanwhileIsDrawnForThePrintout) {
    resultados(4);
    Imprimi* j = abre();
    j->opcao(0)->click();
    j->opcao(1)->click();
    j->opcao(3)->click();
    j->okbotao()->click();
    EXPECT_EQ(paginasPdf(pdf), 1);
    EXPECT_EQ(Grafic::aberta(area), nullptr);
}

// The real flowchart window: its panels go for the pages and come back afterwards, its
// deleted slot stays hidden, the names, equations and links are on the page.
TEST(ImprimiFluxo, RealFlowchartWindow) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    DialogosTeste dialogos;
    QTemporaryDir dir;
    const QString biblioteca = dir.filePath(QStringLiteral("BLOCO.db"));
    teste::criaBiblioteca(biblioteca, {{"A", "Y=2*X"}, {"B", "Z=Y+1"}});
    // Both library tables are pointed at the temporary file before the library state is started,
    // so the test does not depend on an installed library.
    kiru::blocdad().defineCaminho(biblioteca);
    kiru::Blocosdad().defineCaminho(biblioteca);
    kiru::iniciaEstadoBiblioteca();
    {
        // The inner block ends the lives of the project and the windows before the library paths
        // change back. Within it the project comes first, so that it outlives the window showing
        // it.
        kiru::Projeto projeto;
        QMainWindow principal;
        auto* area = new QMdiArea;
        principal.setCentralWidget(area);
        principal.resize(1200, 900);
        auto* fluxo = new Fluxo(projeto);
        QMdiSubWindow* sub = area->addSubWindow(fluxo);
        sub->resize(600, 450);
        sub->show();
        principal.show();
        QApplication::processEvents();
        kiru::Fluxograma& f = projeto.fluxograma();
        // The blocks arrive after the window exists, so the real window must create its panels
        // from the flowchart's changes, unlike the fake one.
        f.esvazia();
        f.restauraBloco(true, 60, 30, "ENTRADA", "Y=2*X");
        f.restauraBloco(false, 60, 200, "APAGADO", "W=1");
        f.restauraBloco(true, 160, 260, "SAIDA", "Z=Y+1");
        // Links name blocks by slot number, and the deleted slot 2 still counts.
        f.restauraLigacao(true, 1, 3);
        QApplication::processEvents();
        const QSize antes = sub->size();

        const QString pdf = dir.filePath(QStringLiteral("fluxo.pdf"));
        // Captures the local pdf path by reference, so it is cleared right after the click and
        // before that path goes out of scope.
        Imprimi::escolheImpressora = [&](QPrinter& impressora, QWidget*) {
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(pdf);
            return true;
        };
        Imprimi* j = Imprimi::mostra(projeto, area, &principal, [fluxo] { return fluxo; });
        QElapsedTimer t;
        t.start();
        while (!j->isActiveWindow() && t.elapsed() < 5000) QTest::qWait(5);
        // Leaves only the flowchart checked, so the page count below is the flowchart's alone.
        j->opcao(0)->click();
        j->okbotao()->click();
        Imprimi::escolheImpressora = nullptr;

        EXPECT_EQ(paginasPdf(pdf), 1);
        EXPECT_EQ(sub->size(), antes);
        // The real window names its panels with the number in parentheses, where the fake one
        // writes blocpan1.
        for (const char* nome :
             {"barrapan", "blocdad", "canto", "Hbarra", "Vbarra", "blocpan(1)", "blocpan(3)"})
            EXPECT_TRUE(fluxo->findChild<QWidget*>(QString::fromLatin1(nome))->isVisibleTo(fluxo))
                << nome;
        EXPECT_FALSE(fluxo->findChild<QWidget*>(QStringLiteral("blocpan(2)"))->isVisibleTo(fluxo));
        // The page is an image: with KIRU_PDF set the test keeps it to be looked at.
        if (qEnvironmentVariableIsSet("KIRU_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("KIRU_PDF"));
    }
    // Later tests in the same process would otherwise look for a library in a deleted folder. The
    // test uses no ASSERT after changing the paths, because its early return would skip these
    // lines.
    kiru::blocdad().defineCaminho(kiru::caminhoBibliotecaPadrao());
    kiru::Blocosdad().defineCaminho(kiru::caminhoBibliotecaPadrao());
}

}  // namespace
