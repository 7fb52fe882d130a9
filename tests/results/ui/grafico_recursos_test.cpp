#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>
#include <QWheelEvent>
#include <QXmlStreamReader>
#include <cmath>
#include <memory>

#include "perguntas_teste.h"
#include "project/projeto.h"
#include "project/ui/janelas_projeto.h"
#include "results/resultados.h"
#include "results/ui/grafic.h"
#include "results/ui/grafico_interacao.h"
#include "support/dialogos_teste.h"

namespace {

class GraficoRecursosTeste : public ::testing::Test {
protected:
    void SetUp() override {
        principal = std::make_unique<QMainWindow>();
        area = new QMdiArea;
        principal->setCentralWidget(area);
        principal->resize(1200, 900);
        auto* dados = new QWidget;
        dados->setObjectName(janelas::kDados);
        dados->setWindowTitle(QStringLiteral("Resultados (C:\\P\\TESTE.PRJ)"));
        outra = area->addSubWindow(dados);
        outra->show();
        principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
        projeto.defineNomeProjeto(QStringLiteral("C:\\P\\TESTE.PRJ"));
    }

    // Headings X, Y<G>, Z<G> and `linhas` rows with x from `inicio` by 0.5: y = 2x, z = x * x.
    void simula(int linhas, double inicio = 0) {
        kiru::Resultados& r = projeto.resultados();
        r.defineVariTexto("2");
        r.defineCabecalhoIndependente("X");
        r.defineCabecalho(1, "Y<G>");
        r.defineCabecalho(2, "Z<G>");
        kiru::TabelaTexto& t = r.resultplanEditavel();
        t.defineLinhas(linhas + 1);
        for (int i = 1; i <= linhas; ++i) {
            const double x = inicio + (i - 1) * 0.5;
            t.defineLinha(i, {std::to_string(x), std::to_string(2 * x), std::to_string(x * x)});
        }
        r.avisaTabelaMudou();
    }
    Grafic* abre() {
        Grafic* g = mostraGrafico(projeto, area, 0);
        EXPECT_NE(g, nullptr);
        if (!g) return nullptr;
        janelas::subJanela(area, janelas::kGrafic)->resize(640, 480);
        QApplication::processEvents();
        return g;
    }
    static std::pair<double, double> faixa(Grafic* g, Qt::Orientation o) {
        QAbstractAxis* a = g->chart()->axes(o).value(0);
        if (auto* v = qobject_cast<QValueAxis*>(a)) return {v->min(), v->max()};
        auto* l = qobject_cast<QLogValueAxis*>(a);
        return {l->min(), l->max()};
    }
    static QLineSeries* serie(Grafic* g, int i) {
        return qobject_cast<QLineSeries*>(g->chart()->series().value(i));
    }
    // Where a value lies in the graph component's viewport.
    static QPoint em(Grafic* g, QPointF valor) {
        return g->chart()->mapToPosition(valor, serie(g, 0)).toPoint();
    }

    DialogosTeste dialogos;
    PerguntasTeste perguntas;
    kiru::Projeto projeto;
    std::unique_ptr<QMainWindow> principal;
    QMdiArea* area = nullptr;
    QMdiSubWindow* outra = nullptr;
};

TEST_F(GraficoRecursosTeste, ZoomPanAndBackToTheFittedView) {
    simula(21);  // x from 0 to 10
    Grafic* g = abre();
    ASSERT_NE(g, nullptr);
    auto* vista = static_cast<VistaGrafico*>(g->grafico());
    const auto x0 = faixa(g, Qt::Horizontal), y0 = faixa(g, Qt::Vertical);
    ASSERT_EQ(x0, std::make_pair(0.0, 10.0));

    // The wheel zooms around the pointer: the value under it stays under it.
    const QPoint p = em(g, {2.5, 5});
    const double sob = g->chart()->mapToValue(p, serie(g, 0)).x();
    QWheelEvent roda(p, vista->viewport()->mapToGlobal(p), {}, {0, 120}, Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(vista->viewport(), &roda);
    auto x1 = faixa(g, Qt::Horizontal), y1 = faixa(g, Qt::Vertical);
    EXPECT_NEAR(x1.second - x1.first, 10 / 1.25, 0.05);
    EXPECT_NEAR(y1.second - y1.first, (y0.second - y0.first) / 1.25, 0.05);
    // Within a pixel or two: the tick labels may take another width after the zoom.
    EXPECT_NEAR(g->chart()->mapToValue(p, serie(g, 0)).x(), sob, 0.1);

    // Shift: only x; Ctrl: only y.
    QWheelEvent soX(p, vista->viewport()->mapToGlobal(p), {}, {0, 120}, Qt::NoButton,
                    Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vista->viewport(), &soX);
    EXPECT_EQ(faixa(g, Qt::Vertical), y1);
    EXPECT_LT(faixa(g, Qt::Horizontal).second - faixa(g, Qt::Horizontal).first,
              x1.second - x1.first - 0.1);
    x1 = faixa(g, Qt::Horizontal);
    QWheelEvent soY(p, vista->viewport()->mapToGlobal(p), {}, {0, -120}, Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vista->viewport(), &soY);
    EXPECT_EQ(faixa(g, Qt::Horizontal), x1);
    EXPECT_GT(faixa(g, Qt::Vertical).second - faixa(g, Qt::Vertical).first,
              y1.second - y1.first + 0.1);

    // Home back to the fitted view; + zooms, the right arrow moves a tenth to the right.
    QTest::keyClick(vista, Qt::Key_Home);
    EXPECT_EQ(faixa(g, Qt::Horizontal), x0);
    EXPECT_EQ(faixa(g, Qt::Vertical), y0);
    QTest::keyClick(vista, Qt::Key_Plus);
    EXPECT_NEAR(faixa(g, Qt::Horizontal).second - faixa(g, Qt::Horizontal).first, 8, 0.05);
    QTest::keyClick(vista, Qt::Key_Minus);
    EXPECT_NEAR(faixa(g, Qt::Horizontal).first, 0, 0.05);
    EXPECT_NEAR(faixa(g, Qt::Horizontal).second, 10, 0.05);
    QTest::keyClick(vista, Qt::Key_Right);
    EXPECT_NEAR(faixa(g, Qt::Horizontal).first, 1, 0.05);
    EXPECT_NEAR(faixa(g, Qt::Horizontal).second, 11, 0.05);
    QTest::keyClick(vista, Qt::Key_Up);
    EXPECT_GT(faixa(g, Qt::Vertical).first, y0.first);

    // A rectangle dragged from (2, 4) to (6, 12) fills the plot.
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, em(g, {5, 10}));
    EXPECT_EQ(faixa(g, Qt::Horizontal), x0) << "a double-click fits";
    const QPoint a = em(g, {2, 12}), b = em(g, {6, 4});
    QTest::mousePress(vista->viewport(), Qt::LeftButton, {}, a);
    QTest::mouseMove(vista->viewport(), (a + b) / 2);
    QTest::mouseMove(vista->viewport(), b);
    QTest::mouseRelease(vista->viewport(), Qt::LeftButton, {}, b);
    EXPECT_NEAR(faixa(g, Qt::Horizontal).first, 2, 0.1);
    EXPECT_NEAR(faixa(g, Qt::Horizontal).second, 6, 0.1);
    EXPECT_NEAR(faixa(g, Qt::Vertical).first, 4, 0.5);
    EXPECT_NEAR(faixa(g, Qt::Vertical).second, 12, 0.5);

    // The middle button drags the view along.
    const auto antes = faixa(g, Qt::Horizontal);
    const QPoint c = vista->chart()->plotArea().center().toPoint();
    QTest::mousePress(vista->viewport(), Qt::MiddleButton, {}, c);
    QTest::mouseMove(vista->viewport(), c + QPoint(50, 0));
    QTest::mouseRelease(vista->viewport(), Qt::MiddleButton, {}, c + QPoint(50, 0));
    EXPECT_LT(faixa(g, Qt::Horizontal).first, antes.first - 0.1);
}

TEST_F(GraficoRecursosTeste, ReadoutGivesTheNearestRowsOwnTextsAndLeavesHiddenSeriesOut) {
    simula(11);
    Grafic* g = abre();
    ASSERT_NE(g, nullptr);
    // Near x = 2 (row 5): the cells as the table holds them, not numbers written anew.
    g->mostraLeitura(em(g, {2.1, 3}));
    EXPECT_EQ(g->leitura(), QStringLiteral("X = 2.000000\nY = 4.000000\nZ = 4.000000"));
    auto* rotulo = g->findChild<QLabel*>(QStringLiteral("leitura"));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_FALSE(rotulo->accessibleName().isEmpty());
    EXPECT_EQ(g->grafico()->accessibleDescription(), g->leitura());

    // A real pointer move does the same.
    QTest::mouseMove(g->grafico()->viewport(), em(g, {3.9, 1}));
    EXPECT_TRUE(g->leitura().startsWith(QStringLiteral("X = 4.000000\n")))
        << g->leitura().toStdString();

    // A click on Z's legend entry hides Z, keeps its entry and drops it from the readout.
    QLegendMarker* z = g->chart()->legend()->markers().value(1);
    ASSERT_NE(z, nullptr);
    emit z->clicked();
    EXPECT_FALSE(serie(g, 1)->isVisible());
    EXPECT_TRUE(z->isVisible());
    g->mostraLeitura(em(g, {2.1, 3}));
    EXPECT_EQ(g->leitura(), QStringLiteral("X = 2.000000\nY = 4.000000"));
    emit z->clicked();
    EXPECT_TRUE(serie(g, 1)->isVisible());

    // Outside the plot there is nothing to read.
    g->mostraLeitura(QPointF(1, 1));
    EXPECT_TRUE(g->leitura().isEmpty());
}

TEST_F(GraficoRecursosTeste, PaletteAndLineStylesKeepSeriesApart) {
    kiru::DadosGrafico dados;
    dados.posicoes = {0, 1};
    for (int i = 0; i < 5; ++i) dados.series.push_back({QString::number(i), {0.0 + i, 1.0 + i}});
    Grafic g;
    g.desenha(dados, QString());
    QSet<QRgb> cores;
    QSet<int> estilos;
    for (QAbstractSeries* s : g.chart()->series()) {
        auto* l = qobject_cast<QLineSeries*>(s);
        cores.insert(l->pen().color().rgb());
        estilos.insert(int(l->pen().style()));
        EXPECT_TRUE(l->pointsVisible());
    }
    EXPECT_EQ(cores.size(), 5);
    EXPECT_EQ(estilos.size(), 5);
    EXPECT_TRUE(cores.contains(qRgb(0x00, 0x72, 0xB2)));
}

TEST_F(GraficoRecursosTeste, LogScaleIsRefusedOverValuesNotAboveZero) {
    simula(11);  // x and y start at 0
    Grafic* g = abre();
    ASSERT_NE(g, nullptr);
    EixosGrafico e = g->eixos();
    EXPECT_EQ(e.x.minimo, 0);
    EXPECT_EQ(e.x.maximo, 5);
    EXPECT_TRUE(e.grade);
    for (bool emX : {true, false}) {
        EixosGrafico pedido = g->eixos();
        (emX ? pedido.x : pedido.y).logaritmico = true;
        (emX ? pedido.x : pedido.y).minimo = 1;  // the range is fine, the data are not
        EXPECT_FALSE(g->aplicaEixos(pedido));
        ASSERT_FALSE(dialogos.mensagens.isEmpty());
        EXPECT_EQ(dialogos.mensagens.back().texto,
                  QStringLiteral("A escala logarítmica só aceita valores maiores que zero."));
        EXPECT_EQ(dialogos.mensagens.back().icone, Dialogos::Icone::Exclamacao);
    }
    EXPECT_NE(qobject_cast<QValueAxis*>(g->chart()->axes(Qt::Horizontal).value(0)), nullptr);
    EXPECT_NE(qobject_cast<QValueAxis*>(g->chart()->axes(Qt::Vertical).value(0)), nullptr);

    // A range, ticks and the grid through the dialog.
    perguntas.eixosEscolhidos = [](EixosGrafico& e) {
        e.x.minimo = 1;
        e.x.maximo = 3;
        e.x.marcas = 3;
        e.grade = false;
    };
    g->pedeEixos();
    EXPECT_EQ(faixa(g, Qt::Horizontal), std::make_pair(1.0, 3.0));
    auto* x = qobject_cast<QValueAxis*>(g->chart()->axes(Qt::Horizontal).value(0));
    EXPECT_EQ(x->tickCount(), 3);
    EXPECT_FALSE(x->isGridLineVisible());
    EXPECT_EQ(perguntas.eixosMostrados.x.maximo, 5);
}

TEST_F(GraficoRecursosTeste, LogScaleOverPositiveData) {
    simula(11, 0.5);  // x from 0.5 to 5.5, all values above zero
    Grafic* g = abre();
    ASSERT_NE(g, nullptr);
    EixosGrafico e = g->eixos();
    e.x.logaritmico = e.y.logaritmico = true;
    e.x.minimo = 0.5;
    e.y.minimo = 0.25;
    ASSERT_TRUE(g->aplicaEixos(e));
    auto* lx = qobject_cast<QLogValueAxis*>(g->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(lx, nullptr);
    EXPECT_EQ(lx->titleText(), "X");
    EXPECT_EQ(lx->min(), 0.5);
    EXPECT_NE(qobject_cast<QLogValueAxis*>(g->chart()->axes(Qt::Vertical).value(0)), nullptr);
    EXPECT_EQ(serie(g, 0)->attachedAxes().size(), 2);
    // The fitted view of a log axis is the data's range; the readout still works.
    g->vistaAjustada();
    EXPECT_EQ(faixa(g, Qt::Horizontal), std::make_pair(0.5, 5.5));
    g->mostraLeitura(em(g, {1.4, 2}));
    EXPECT_TRUE(g->leitura().startsWith(QStringLiteral("X = 1.500000\n")))
        << g->leitura().toStdString();
    // Zooming a log axis keeps it above zero.
    auto* vista = static_cast<VistaGrafico*>(g->grafico());
    vista->zoom(1 / 4.0, g->chart()->plotArea().center());
    EXPECT_GT(faixa(g, Qt::Horizontal).first, 0);
    EXPECT_GT(faixa(g, Qt::Horizontal).second, 5.5);
    vista->zoom(8, g->chart()->plotArea().center());
    EXPECT_GT(faixa(g, Qt::Horizontal).first, 0.5);
    // Back to linear.
    e.x.logaritmico = e.y.logaritmico = false;
    ASSERT_TRUE(g->aplicaEixos(e));
    EXPECT_NE(qobject_cast<QValueAxis*>(g->chart()->axes(Qt::Horizontal).value(0)), nullptr);
}

TEST_F(GraficoRecursosTeste, AnyColumnAsTheHorizontalAxisInTableOrder) {
    // Y = sin, Z = cos: a circle, its x not in order.
    kiru::Resultados& r = projeto.resultados();
    r.defineVariTexto("2");
    r.defineCabecalhoIndependente("T");
    r.defineCabecalho(1, "Y<G>");
    r.defineCabecalho(2, "Z<G>");
    kiru::TabelaTexto& t = r.resultplanEditavel();
    const int n = 40;
    t.defineLinhas(n + 1);
    for (int i = 1; i <= n; ++i) {
        const double a = i * 0.2;
        t.defineLinha(
            i, {std::to_string(a), std::to_string(std::sin(a)), std::to_string(std::cos(a))});
    }
    r.avisaTabelaMudou();
    Grafic* g = abre();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->colunaX(), 0);
    g->defineColunaX(1);
    EXPECT_EQ(g->colunaX(), 1);
    auto* x = g->chart()->axes(Qt::Horizontal).value(0);
    EXPECT_EQ(x->titleText(), "Y");
    QLineSeries* z = serie(g, 1);
    ASSERT_EQ(z->count(), n);
    for (int i = 0; i < n; ++i) {
        const double a = (i + 1) * 0.2;
        EXPECT_NEAR(z->at(i).x(), std::sin(a), 1e-6);
        EXPECT_NEAR(z->at(i).y(), std::cos(a), 1e-6);
    }
    // The readout finds the point nearest the pointer: (sin 0.2, cos 0.2) is row 1.
    g->mostraLeitura(em(g, {std::sin(0.2), std::cos(0.2)}));
    EXPECT_TRUE(g->leitura().contains(
        QStringLiteral("Z: Y = ") + QString::fromStdString(std::to_string(std::sin(0.2))) +
        QStringLiteral(", Z = ") + QString::fromStdString(std::to_string(std::cos(0.2)))))
        << g->leitura().toStdString();
    // A column that is not all numbers is refused; the graph stays as it was.
    t.defineCelula(3, 2, "abc");
    g->defineColunaX(2);
    EXPECT_EQ(g->colunaX(), 1);
    EXPECT_EQ(dialogos.mensagens.back().texto,
              QStringLiteral("Verifique se todos os dados estão corretos"));
}

TEST_F(GraficoRecursosTeste, APinnedGraphStaysOpenAndFollowsRunsAndMarks) {
    simula(5);
    Grafic* g = abre();
    ASSERT_NE(g, nullptr);
    auto* pino = g->findChild<QToolButton*>(QStringLiteral("fixarbotao"));
    ASSERT_NE(pino, nullptr);
    pino->click();
    EXPECT_TRUE(g->fixado());
    area->setActiveSubWindow(outra);
    QApplication::processEvents();
    ASSERT_EQ(Grafic::aberta(area), g) << "pinned: stays";

    // A new run with more rows, then one mark less: the graph follows each.
    simula(9);
    QApplication::processEvents();
    EXPECT_EQ(serie(g, 0)->count(), 9);
    projeto.resultados().defineCabecalho(2, "Z");
    QApplication::processEvents();
    EXPECT_EQ(g->chart()->series().size(), 1);

    // Unpinned, it unloads itself on the next activation elsewhere, as before.
    pino->click();
    EXPECT_FALSE(g->fixado());
    area->setActiveSubWindow(janelas::subJanela(area, janelas::kGrafic));
    area->setActiveSubWindow(outra);
    QApplication::processEvents();
    EXPECT_EQ(Grafic::aberta(area), nullptr);
}

TEST_F(GraficoRecursosTeste, PicturesAsShown) {
    simula(11);
    Grafic* g = abre();
    ASSERT_NE(g, nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // PNG: proposed at 300 dpi for the window's size and proportions.
    const QString png = dir.filePath("g.png");
    dialogos.arquivos.push_back(png);
    g->exportaPngPedido();
    const QSize tela = g->grafico()->viewport()->size();
    const double fator = 300.0 / g->grafico()->logicalDpiX();
    EXPECT_EQ(perguntas.propostaPng.tamanho,
              QSize(qRound(tela.width() * fator), qRound(tela.height() * fator)));
    EXPECT_EQ(perguntas.propostaPng.dpi, 300);
    EXPECT_EQ(dialogos.propostosArquivo.value(0), QStringLiteral("C:\\P\\TESTE.png"));
    QImage img(png);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), perguntas.propostaPng.tamanho);
    EXPECT_NEAR(img.dotsPerMeterX() * 0.0254, 300, 1);
    QSet<QRgb> cores;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) cores.insert(img.pixel(x, y));
    EXPECT_GT(cores.size(), 10) << "not blank";
    EXPECT_TRUE(cores.contains(qRgb(0x00, 0x72, 0xB2))) << "the first series is drawn";

    // SVG: one stroked group per visible series, in its colour, holding its line; a hidden
    // series is left out.
    emit g->chart()->legend()->markers().value(1)->clicked();
    const QString svg = dir.filePath("g.svg");
    ASSERT_TRUE(g->exportaSvg(svg));
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    int azul = 0, vermelho = 0;
    bool titulo = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"g") {
            const QString cor = xml.attributes().value("stroke").toString().toLower();
            if (cor == "#0072b2") ++azul;
            if (cor == "#d55e00") ++vermelho;
        }
        if (xml.isCharacters() && xml.text().contains(u"C:\\P\\TESTE.PRJ")) titulo = true;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(azul, 1);
    EXPECT_EQ(vermelho, 0);
    EXPECT_TRUE(titulo);
    emit g->chart()->legend()->markers().value(1)->clicked();

    // PDF: vector text, the titles found by pdftotext.
    const QString pdf = dir.filePath("g.pdf");
    ASSERT_TRUE(g->exportaPdf(pdf));
    QProcess texto;
    texto.start("pdftotext", {pdf, "-"});
    if (texto.waitForFinished(30000) && texto.exitCode() == 0) {
        const QString t = QString::fromUtf8(texto.readAllStandardOutput());
        EXPECT_TRUE(t.contains(QStringLiteral("C:\\P\\TESTE.PRJ"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Y"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("X"))) << t.toStdString();
    } else {
        ADD_FAILURE() << "pdftotext";
    }

    // The clipboard holds the picture at screen size; a zoomed view exports zoomed.
    g->copiaImagem();
    EXPECT_EQ(QApplication::clipboard()->image().size(), tela);
    const QImage inteira = g->imagem(QSize(400, 300));
    static_cast<VistaGrafico*>(g->grafico())->zoom(4, g->chart()->plotArea().center());
    EXPECT_NE(g->imagem(QSize(400, 300)), inteira);
    // Cancelled options or file: nothing written.
    perguntas.cancelaPng = true;
    dialogos.arquivos.push_back(dir.filePath("nao.png"));
    g->exportaPngPedido();
    EXPECT_FALSE(QFile::exists(dir.filePath("nao.png")));
}

}  // namespace

namespace {

TEST_F(GraficoRecursosTeste, ALineDenserThanThePixelsIsThinnedWithoutMarkersUntilZoomedIn) {
    simula(20'000);
    Grafic* g = abre();
    ASSERT_NE(g, nullptr);
    QLineSeries* y = serie(g, 0);
    EXPECT_LT(y->count(), 4 * int(g->chart()->plotArea().width()) + 8);
    EXPECT_FALSE(y->pointsVisible());
    // The last point is the table's: the line ends where the data end.
    EXPECT_EQ(y->at(y->count() - 1), QPointF(9999.5, 19999));
    // Zoomed into a hundred rows: every row drawn, with its marker.
    EixosGrafico e = g->eixos();
    e.x.minimo = 100;
    e.x.maximo = 150;
    ASSERT_TRUE(g->aplicaEixos(e));
    EXPECT_TRUE(y->pointsVisible());
    EXPECT_EQ(y->count(), 103);
    // The pictures draw what is shown: the zoomed stretch, exported finer.
    EXPECT_FALSE(g->imagem(QSize(1600, 1200)).isNull());
    EXPECT_EQ(y->count(), 103);
}

}  // namespace
