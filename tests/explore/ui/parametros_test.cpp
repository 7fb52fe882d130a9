// The parameters window in the main window: sliders that write the project and run it again,
// the pinned graph that follows, the kept runs and the rows kept with the project.
#include "explore/ui/parametros.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLineSeries>
#include <QMdiArea>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <memory>

#include "app/ui/simula.h"
#include "engine/numero.h"
#include "project/ajustes_projeto.h"
#include "project/projeto.h"
#include "results/ui/grafic.h"
#include "support/dialogos_teste.h"

namespace {

class ParametrosTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        caminho = dir.filePath("decaimento.PRJ");
        ASSERT_TRUE(QFile::copy(QStringLiteral(KIRU_TEST_DATA "/lote/decaimento.PRJ"), caminho));
        janela = abre(caminho);
    }
    // K = 2, D4Y = -K*Y', R = Y*2 over two segments; Y and R marked for the graph.
    std::unique_ptr<Simula> abre(const QString& prj) {
        auto j = std::make_unique<Simula>();
        j->resize(1300, 900);
        j->show();
        j->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(j.get()));
        j->abreArquivo(prj);
        j->projeto().resultados().defineCabecalho(1, "Y<G>");
        j->projeto().resultados().defineCabecalho(2, "R<G>");
        return j;
    }
    Parametros* parametros(Simula& j) {
        QAction* a = j.findChild<QAction*>(QStringLiteral("parametrosmenu"));
        EXPECT_TRUE(a);
        EXPECT_EQ(a->shortcut(), QKeySequence(Qt::Key_F6));
        a->trigger();
        Parametros* p = Parametros::aberta(j.area());
        EXPECT_TRUE(p);
        return p;
    }
    // Waits for the newest request's outcome to be shown.
    static bool esperaExecucao(Parametros* p, int ms = 30000) {
        QElapsedTimer t;
        t.start();
        while ((p->executor().ocupado()) && t.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::processEvents();
        return !p->executor().ocupado();
    }
    // The table a plain run of the project as it stands gives.
    kiru::TabelaTexto executaCopia(const kiru::Projeto& projeto) {
        kiru::TabelaTexto trechos = projeto.condicoes().trechoplan();
        kiru::TabelaTexto resultados = projeto.resultados().resultplan();
        kiru::executaSimulacao(projeto.entradaSimulacao(), trechos, resultados);
        return resultados;
    }
    static void expectIguais(const kiru::TabelaTexto& a, const kiru::TabelaTexto& b) {
        ASSERT_EQ(a.linhas(), b.linhas());
        for (int r = 0; r < a.linhas(); ++r) EXPECT_EQ(a.celulasUnidas(r), b.celulasUnidas(r));
    }
    // A drag of the slider's handle by dx pixels, in moves of 5.
    static void arrasta(QSlider* s, int dx) {
        const int y = s->height() / 2;
        int x = QStyle::sliderPositionFromValue(s->minimum(), s->maximum(), s->value(),
                                                s->width() - 10) +
                5;
        QTest::mousePress(s, Qt::LeftButton, {}, QPoint(x, y));
        for (int feito = 0; std::abs(feito) < std::abs(dx); feito += dx > 0 ? 5 : -5)
            QTest::mouseMove(s, QPoint(x + feito, y));
        QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(x + dx, y));
    }
    void clica(Parametros* p, const char* nome) {
        auto* b = p->findChild<QPushButton*>(QString::fromUtf8(nome));
        ASSERT_TRUE(b) << nome;
        b->click();
    }

    DialogosTeste dialogos;
    QTemporaryDir dir;
    QString caminho;
    std::unique_ptr<Simula> janela;
};

TEST_F(ParametrosTeste, AMoveWritesTheProjectRunsItAndThePinnedGraphFollows) {
    Parametros* p = parametros(*janela);
    kiru::Projeto& projeto = janela->projeto();
    ASSERT_TRUE(p->acrescenta("K"));
    ASSERT_TRUE(p->acrescenta("Fim", 2));
    EXPECT_EQ(p->linha(1).rotulo(), "2:Fim");
    EXPECT_EQ(p->linha(0).maximo, 4);
    EXPECT_EQ(p->deslizante(0)->value(), 50);  // the current value, 2, in the middle

    // A drag: the slider's own mouse handling, moves the knob in steps.
    QSlider* k = p->deslizante(0);
    QTest::mousePress(k, Qt::LeftButton, {}, QPoint(k->width() / 2, k->height() / 2));
    for (int x = k->width() / 2; x > k->width() / 4; x -= 5)
        QTest::mouseMove(k, QPoint(x, k->height() / 2));
    QTest::mouseRelease(k, Qt::LeftButton, {}, QPoint(k->width() / 4, k->height() / 2));
    ASSERT_TRUE(esperaExecucao(p));
    const std::string valor = kiru::valorNaPosicao(p->linha(0), k->value());
    EXPECT_LT(k->value(), 50);
    EXPECT_EQ(p->campoValor(0)->text().toStdString(), valor);
    EXPECT_EQ(projeto.fluxograma().bloco(1).equacao, "K =" + valor);
    EXPECT_TRUE(projeto.modificado());
    expectIguais(projeto.resultados().resultplan(), executaCopia(projeto));

    p->deslizante(1)->setValue(75);  // 2:Fim = 3
    ASSERT_TRUE(esperaExecucao(p));
    EXPECT_EQ(projeto.condicoes().trechoplan().celula(2, 2), "3");
    expectIguais(projeto.resultados().resultplan(), executaCopia(projeto));
    const kiru::TabelaTexto& t = projeto.resultados().resultplan();
    EXPECT_NEAR(kiru::textoParaNumero(t.celula(t.linhas() - 1, 0)), 3, 1e-5);  // a 32-bit T

    Grafic* g = Grafic::aberta(janela->area());
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->fixado());
    auto* y = qobject_cast<QLineSeries*>(g->chart()->series().value(0));
    ASSERT_TRUE(y);
    QApplication::processEvents();
    EXPECT_NEAR(y->at(y->count() - 1).x(), 3, 1e-5);  // drawn from the newest run
    EXPECT_TRUE(dialogos.mensagens.isEmpty());

    // A value typed into the row's field goes in as typed (a comma as a point).
    QLineEdit* campo = p->campoValor(0);
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, "1,25");
    QTest::keyClick(campo, Qt::Key_Return);
    ASSERT_TRUE(esperaExecucao(p));
    EXPECT_EQ(projeto.fluxograma().bloco(1).equacao, "K =1.25");
    EXPECT_EQ(p->deslizante(0)->value(), 31);  // the nearest position
    expectIguais(projeto.resultados().resultplan(), executaCopia(projeto));

    // A value typed in the conditions window shows in its row.
    projeto.condicoes().defineCelulaAtual(2, 2);
    projeto.condicoes().digita(U'5');
    QApplication::processEvents();
    EXPECT_EQ(p->campoValor(1)->text(), "35");
    EXPECT_EQ(p->deslizante(1)->value(), 100);  // beyond the range: at its end
    projeto.condicoes().digita(8);
    QApplication::processEvents();
    EXPECT_EQ(p->campoValor(1)->text(), "3");

    // Restaurar: every original text back, and the run of the project as it was.
    clica(p, "restaurar");
    ASSERT_TRUE(esperaExecucao(p));
    EXPECT_EQ(projeto.fluxograma().bloco(1).equacao, "K = 2");
    EXPECT_EQ(projeto.condicoes().trechoplan().celula(2, 2), "2");
    EXPECT_EQ(projeto.historico().pilha().undoText(), "restaurar os parâmetros");  // one step
    EXPECT_EQ(p->deslizante(0)->value(), 50);
    EXPECT_EQ(p->campoValor(1)->text(), "2");
    expectIguais(projeto.resultados().resultplan(), executaCopia(projeto));
}

TEST_F(ParametrosTeste, ADragIsOneUndoStepAndUndoRunsAgain) {
    Parametros* p = parametros(*janela);
    kiru::Projeto& projeto = janela->projeto();
    ASSERT_TRUE(p->acrescenta("K"));
    QUndoStack& pilha = projeto.historico().pilha();
    const int antes = pilha.count();
    auto equacao = [&] { return projeto.fluxograma().bloco(1).equacao; };
    arrasta(p->deslizante(0), -60);
    ASSERT_TRUE(esperaExecucao(p));
    EXPECT_EQ(pilha.count(), antes + 1);  // many moves, one step
    EXPECT_EQ(pilha.undoText(), "ajustar K");
    const std::string primeiro = equacao();
    arrasta(p->deslizante(0), 40);
    ASSERT_TRUE(esperaExecucao(p));
    EXPECT_EQ(pilha.count(), antes + 2);  // another drag, another step
    EXPECT_NE(equacao(), primeiro);

    const struct {
        bool desfaz;
        std::string equacao;
    } passos[] = {{true, primeiro}, {true, "K = 2"}, {false, primeiro}};
    for (const auto& passo : passos) {
        SCOPED_TRACE(passo.equacao);
        passo.desfaz ? pilha.undo() : pilha.redo();
        QApplication::processEvents();
        ASSERT_TRUE(esperaExecucao(p));
        EXPECT_EQ(equacao(), passo.equacao);
        EXPECT_EQ(p->campoValor(0)->text(), QString::fromStdString(passo.equacao).mid(3).trimmed());
        expectIguais(projeto.resultados().resultplan(), executaCopia(projeto));  // run again
    }
}

TEST_F(ParametrosTeste, AFailedRunTellsItsReasonInTheStatusLine) {
    Parametros* p = parametros(*janela);
    ASSERT_TRUE(p->acrescenta("Intervalo", 2));
    for (int k : {40, 0, 10, 0}) p->deslizante(0)->setValue(k);  // 0: an interval of zero
    ASSERT_TRUE(esperaExecucao(p));
    EXPECT_TRUE(p->status().startsWith("A simulação falhou: ")) << p->status().toStdString();
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    p->deslizante(0)->setValue(50);
    ASSERT_TRUE(esperaExecucao(p));
    EXPECT_EQ(p->status(), "");

    // A name the settings rule refuses is told there too.
    EXPECT_FALSE(p->acrescenta("R"));
    EXPECT_TRUE(p->status().contains("R é calculado pelo bloco 3 a cada passo"));
    EXPECT_EQ(p->linhas(), 1);
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
}

TEST_F(ParametrosTeste, KeptRunsStayOnTheGraphLighterWithTheirSettings) {
    Parametros* p = parametros(*janela);
    ASSERT_TRUE(p->acrescenta("K"));
    p->deslizante(0)->setValue(40);  // K = 1.6
    ASSERT_TRUE(esperaExecucao(p));
    clica(p, "manterExecucao");
    p->deslizante(0)->setValue(25);  // K = 1
    ASSERT_TRUE(esperaExecucao(p));
    Grafic* g = Grafic::aberta(janela->area());
    ASSERT_TRUE(g);
    g->mantemExecucao();  // the graph's own command
    p->deslizante(0)->setValue(75);
    ASSERT_TRUE(esperaExecucao(p));
    QApplication::processEvents();

    QStringList nomes;
    for (QAbstractSeries* s : g->chart()->series()) nomes << s->name();
    EXPECT_EQ(nomes,
              QStringList({"Y", "R", "Y (K = 1.6)", "R (K = 1.6)", "Y (K = 1)", "R (K = 1)"}));
    EXPECT_EQ(g->curvasMantidas(), 4);
    auto* atual = qobject_cast<QLineSeries*>(g->chart()->series()[0]);
    auto* mantida = qobject_cast<QLineSeries*>(g->chart()->series()[2]);
    EXPECT_GT(mantida->pen().color().lightness(), atual->pen().color().lightness());
    EXPECT_GT(mantida->count(), 0);
    // The kept curve is the run it was: Y decays slower with K = 1.6 than now with K = 3.
    EXPECT_GT(mantida->at(mantida->count() - 1).y(), atual->at(atual->count() - 1).y());

    clica(p, "limparExecucoes");
    QApplication::processEvents();
    EXPECT_EQ(g->chart()->series().size(), 2);
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
}

TEST_F(ParametrosTeste, RowsAreKeptWithTheProjectAndDamagedOnesIgnored) {
    Parametros* p = parametros(*janela);
    ASSERT_TRUE(p->acrescenta("K"));
    ASSERT_TRUE(p->acrescenta("Y", 2));
    ASSERT_TRUE(p->defineFaixa(1, 0.01, 100, 4, true));
    EXPECT_FALSE(p->defineFaixa(1, 0, 100, 4, true));  // no logarithm down to zero
    EXPECT_TRUE(p->status().contains("logarítmica"));
    p->deslizante(0)->setValue(40);
    ASSERT_TRUE(esperaExecucao(p));
    const QString salvo = dir.filePath("salvo.PRJ");
    dialogos.arquivos.push_back(salvo);
    janela->salvaProjetoComo();
    ASSERT_TRUE(QFile::exists(kiru::AjustesProjeto::caminhoAoLado(salvo)));
    janela.reset();

    auto outra = abre(salvo);
    Parametros* q = parametros(*outra);
    ASSERT_EQ(q->linhas(), 2);
    EXPECT_EQ(q->linha(0).rotulo(), "K");
    EXPECT_EQ(q->linha(0).original, " 2");
    EXPECT_EQ(q->linha(1).rotulo(), "2:Y");
    EXPECT_TRUE(q->linha(1).logaritmica);
    EXPECT_EQ(q->linha(1).minimo, 0.01);
    EXPECT_EQ(q->deslizante(0)->value(), 40);  // the saved value, K = 1.6
    EXPECT_EQ(q->campoValor(0)->text(), "1.6");
    // Restaurar after opening: the value the row was made with.
    q->restaura();
    ASSERT_TRUE(esperaExecucao(q));
    EXPECT_EQ(outra->projeto().fluxograma().bloco(1).equacao, "K = 2");
    outra.reset();

    // Damaged rows: the project opens as before, the window says why it shows none.
    QFile json(kiru::AjustesProjeto::caminhoAoLado(salvo));
    ASSERT_TRUE(json.open(QIODevice::WriteOnly | QIODevice::Truncate));
    json.write(R"({"formato": 1, "parametros": [{"nome": "K", "minimo": 5, "maximo": 1}]})");
    json.close();
    dialogos.mensagens.clear();
    auto terceira = abre(salvo);
    EXPECT_EQ(terceira->projeto().fluxograma().bloco(1).equacao, "K =1.6");
    Parametros* r = parametros(*terceira);
    EXPECT_EQ(r->linhas(), 0);
    EXPECT_TRUE(r->status().contains("ignorados")) << r->status().toStdString();
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
}

}  // namespace
