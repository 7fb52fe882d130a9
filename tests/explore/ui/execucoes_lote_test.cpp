// The batch window and the step check inside the main window: the summary is kiru-sim's for
// the same project and request, a cancelled batch keeps the runs that ended, only the newest
// batch is shown, a run opens as a project with its settings, the step check's table is
// kiru-sim's, and halving the intervals.
#include "explore/ui/execucoes_lote.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <cmath>
#include <memory>

#include "app/kiru_sim_processo.h"
#include "app/ui/simula.h"
#include "conditions/condicoes.h"
#include "explore/confere_passo.h"
#include "explore/ui/conferir_passo.h"
#include "support/dialogos_teste.h"
#include "support/janela_principal_teste.h"

namespace {

const QString kDecaimento = QStringLiteral(KIRU_TEST_DATA "/lote/decaimento.PRJ");

// Each test begins with the decay project open in a main window. Dialogs are answered from lists:
// a test adds the file name or the reply to `dialogos` before the action that will ask for it.
class ExplorarTeste : public JanelaPrincipalTeste<> {
protected:
    void SetUp() override {
        JanelaPrincipalTeste::SetUp();
        janela->abreArquivo(kDecaimento);
    }

    void aciona(const char* nome) {
        auto* a = janela->findChild<QAction*>(QString::fromUtf8(nome));
        // A failed ASSERT leaves this helper only; the test that called it goes on, marked as
        // failed.
        ASSERT_TRUE(a) << nome;
        a->trigger();
    }
    // Opens the batch window through its menu entry when there is none and otherwise returns the
    // one that is open. After the window has been closed, the next call therefore makes a new one.
    ExecucoesLote* lote() {
        if (!janela->janelaLote()) aciona("lotemenu");
        return janela->janelaLote();
    }
    template <typename T>
    T* campo(const char* nome) {
        // Fields are found by object name inside the batch window, which is opened first if
        // needed.
        auto* w = lote()->findChild<T*>(QString::fromUtf8(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }
    void texto(const char* nome, const QString& t) { campo<QLineEdit>(nome)->setText(t); }
    bool esperaLote(ExecucoesLote* l) {
        // The spy sees only signals sent from here on, so this must be called before the event
        // loop has had time to deliver the end of the batch.
        QSignalSpy fim(l, &ExecucoesLote::loteTerminado);
        return fim.wait(60000);
    }
    QByteArray exportado(ExecucoesLote* l) {
        const QString caminho = dir.filePath(QStringLiteral("exportado.csv"));
        // The path is queued first because exportaCsv takes its file name from a dialog.
        dialogos.arquivos.push_back(caminho);
        l->exportaCsv();
        return kiru::teste::conteudo(caminho);
    }

    QTemporaryDir dir;
};

TEST_F(ExplorarTeste, TheMenuFollowsSimularWithTheBatchAndStepCheckEntries) {
    const auto menus = janela->menuBar()->actions();
    int simular = -1, explorar = -1;
    for (int i = 0; i < menus.size(); ++i) {
        if (menus[i]->text() == QStringLiteral("&Simular")) simular = i;
        if (menus[i]->text() == QStringLiteral("&Explorar")) explorar = i;
    }
    ASSERT_GE(simular, 0);
    // Checks the neighbouring position and not just the presence of the menu. The asserted index
    // of "Simular" is needed because both start at -1.
    EXPECT_EQ(explorar, simular + 1);
    QStringList itens;
    for (QAction* a : menus[explorar]->menu()->actions()) itens << a->text();
    EXPECT_TRUE(itens.contains(QStringLiteral("Execuções em &lote...")));
    EXPECT_TRUE(itens.contains(QStringLiteral("Conferir &passo...")));
    EXPECT_LT(itens.indexOf(QStringLiteral("Execuções em &lote...")),
              itens.indexOf(QStringLiteral("Conferir &passo...")));
}

// Each request as the window's fields and as kiru-sim's options: the summaries are the same
// bytes.
TEST_F(ExplorarTeste, TheSummaryIsKiruSimsForTheSameRequest) {
    // One request in two forms: the texts for the window's fields and, in `opcoes`, the same
    // request for kiru-sim. A field the form does not use stays empty, or at 1 for the segment. A
    // new row must keep the two forms in step, as nothing derives one from the other.
    struct Caso {
        const char* nome;
        int forma;  // 0 sweep, 1 Monte Carlo, 2 Latin hypercube
        QString nome1, de1, ate1, quantidade1, lista1, distribuicao1;
        bool log1;
        QString nome2;
        int trecho2;
        QString lista2, distribuicao2;
        QString execucoes, semente;
        QStringList opcoes;
    };
    // The first row is a grid: 4 values of K by 2 values of Y make 8 runs, so its summary has 9
    // lines with the heading. The random forms give a seed on both sides, without which the drawn
    // values could not be compared.
    const Caso casos[] = {
        {"grade de duas varreduras",
         0,
         "K",
         "0",
         "1",
         "4",
         "",
         "",
         false,
         "Y",
         2,
         "0.5,1",
         "",
         "",
         "",
         {"--sweep", "K=0:1:4", "--sweep", "2:Y=0.5,1"}},
        {"varredura log",
         0,
         "K",
         "1",
         "100",
         "3",
         "",
         "",
         true,
         "",
         1,
         "",
         "",
         "",
         "",
         {"--sweep", "K=1:100:3:log"}},
        {"lista",
         0,
         "K",
         "",
         "",
         "",
         "1,2,3",
         "",
         false,
         "",
         1,
         "",
         "",
         "",
         "",
         {"--sweep", "K=1,2,3"}},
        {"Monte Carlo",
         1,
         "K",
         "",
         "",
         "",
         "",
         "uniform:0.5:2",
         false,
         "Y",
         1,
         "",
         "normal:1:0.1",
         "7",
         "42",
         {"--sample", "K=uniform:0.5:2", "--sample", "Y=normal:1:0.1", "--runs", "7", "--seed",
          "42"}},
        {"hipercubo",
         2,
         "K",
         "",
         "",
         "",
         "",
         "triangular:0:1:3",
         false,
         "",
         1,
         "",
         "",
         "5",
         "3",
         {"--sample", "K=triangular:0:1:3", "--runs", "5", "--seed", "3", "--lhs"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecucoesLote* l = lote();
        // The rows have to match kiru-sim's byte for byte with 3 tasks as well, so the order in
        // which runs end must not show in the summary.
        l->defineTarefas(3);
        // The window is the same for all rows, so every field is written each time, the empty ones
        // too; a text left from the row before would change the request.
        campo<QComboBox>("forma")->setCurrentIndex(c.forma);
        campo<QComboBox>("nome1")->setCurrentText(c.nome1);
        texto("de1", c.de1);
        texto("ate1", c.ate1);
        texto("quantidade1", c.quantidade1);
        texto("lista1", c.lista1);
        texto("distribuicao1", c.distribuicao1);
        campo<QCheckBox>("log1")->setChecked(c.log1);
        campo<QComboBox>("nome2")->setCurrentText(c.nome2);
        campo<QSpinBox>("trecho2")->setValue(c.trecho2);
        texto("lista2", c.lista2);
        texto("distribuicao2", c.distribuicao2);
        texto("execucoes", c.execucoes);
        texto("semente", c.semente);
        campo<QPushButton>("executar")->click();
        ASSERT_TRUE(esperaLote(l));
        EXPECT_TRUE(dialogos.mensagens.isEmpty());

        // A folder for each row, so the summary read below cannot be one written for another
        // request.
        const QString pasta = dir.filePath(QString::fromUtf8(c.nome));
        const kiru::teste::Execucao e = kiru::teste::rodaKiruSim(
            QStringList{kDecaimento, "--out-dir", pasta, "--summary-only"} + c.opcoes);
        ASSERT_EQ(e.codigo, 0) << e.textoErros().toStdString();
        const QByteArray esperado = kiru::teste::conteudo(pasta + QStringLiteral("/summary.csv"));
        EXPECT_EQ(exportado(l), esperado);
        const int linhas = l->vistaResumo()->model()->rowCount();
        // Each line of the CSV ends in "\r\n", so the count is the runs plus the heading.
        EXPECT_EQ(linhas + 1, esperado.count("\r\n"));
        // The table of the summary keeps the heading as its row 0, while the model behind the view
        // has the runs alone.
        EXPECT_EQ(l->resumo().linhas(), linhas + 1);
        EXPECT_EQ(l->resumo().celula(0, 0), "execução");
        // Every run that ended drew its curve.
        EXPECT_EQ(l->graficoCurvas()->chart()->series().size(), linhas);
        EXPECT_FALSE(l->graficoParametro()->chart()->series().isEmpty());
    }
}

TEST_F(ExplorarTeste, ARequestThatCannotBeMadeSaysWhyAndRunsNothing) {
    ExecucoesLote* l = lote();
    campo<QComboBox>("nome1")->setCurrentText(QStringLiteral("R"));  // computed at every step
    texto("lista1", QStringLiteral("1,2"));
    campo<QPushButton>("executar")->click();
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_TRUE(dialogos.mensagens[0].texto.contains(QStringLiteral("pode ser ajustado")))
        << dialogos.mensagens[0].texto.toStdString();
    EXPECT_FALSE(l->executando());
    // The request is refused before a batch exists, so there is no result object, not an empty
    // one.
    EXPECT_EQ(l->resultado(), nullptr);
}

TEST_F(ExplorarTeste, CancellingKeepsTheRunsThatEndedInOrder) {
    ExecucoesLote* l = lote();
    l->defineTarefas(2);
    campo<QComboBox>("nome1")->setCurrentText(QStringLiteral("K"));
    texto("de1", QStringLiteral("0"));
    texto("ate1", QStringLiteral("1"));
    // So many runs that the batch is still going when it is cancelled about 50 ms later.
    texto("quantidade1", QStringLiteral("200000"));
    campo<QPushButton>("executar")->click();
    EXPECT_TRUE(l->executando());
    QTest::qWait(50);
    campo<QPushButton>("cancelar")->click();
    // A cancelled batch announces its end by the same signal as a complete one.
    ASSERT_TRUE(esperaLote(l));
    const kiru::ResultadoLote* r = l->resultado();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->resumo.interrompido);
    EXPECT_LT(static_cast<long long>(r->linhas.size()), r->total);
    // The numbers must be 1, 2, 3 and so on without a gap. With two tasks a later run may end
    // before an earlier one, and what is kept must still be an unbroken beginning of the batch.
    for (size_t i = 0; i < r->numeros.size(); ++i) ASSERT_EQ(r->numeros[i], (long long)i + 1);
    EXPECT_TRUE(l->estado().startsWith(QStringLiteral("Cancelado"))) << l->estado().toStdString();
    EXPECT_TRUE(campo<QPushButton>("executar")->isEnabled());
    EXPECT_FALSE(l->executando());
}

TEST_F(ExplorarTeste, ClosingTheWindowStopsTheBatchGoing) {
    ExecucoesLote* l = lote();
    campo<QComboBox>("nome1")->setCurrentText(QStringLiteral("K"));
    texto("de1", QStringLiteral("0"));
    texto("ate1", QStringLiteral("1"));
    texto("quantidade1", QStringLiteral("200000"));
    l->executa();
    QTest::qWait(30);
    // A QPointer becomes null when its object is destroyed, so the deletion can be checked without
    // touching the window itself.
    QPointer<ExecucoesLote> vigia(l);
    l->parentWidget()->close();  // the child window deletes itself and its contents
    // Gives the event loop time to carry out the deletion that the closing asked for.
    QTest::qWait(50);
    EXPECT_FALSE(vigia);
    EXPECT_FALSE(janela->janelaLote());
    // Opened again, it is a fresh window.
    EXPECT_EQ(lote()->resultado(), nullptr);
}

TEST_F(ExplorarTeste, OnlyTheNewestBatchIsShown) {
    ExecucoesLote* l = lote();
    campo<QComboBox>("nome1")->setCurrentText(QStringLiteral("K"));
    texto("de1", QStringLiteral("0"));
    texto("ate1", QStringLiteral("1"));
    texto("quantidade1", QStringLiteral("200000"));
    l->executa();
    texto("quantidade1", QStringLiteral("3"));
    // Started while the first batch of 200,000 is still going; from here on the first must not be
    // shown.
    l->executa();
    QSignalSpy fim(l, &ExecucoesLote::loteTerminado);
    ASSERT_TRUE(fim.wait(60000));
    ASSERT_TRUE(l->resultado());
    // The total tells the two batches apart: 3 for the new one, 200,000 for the old.
    EXPECT_EQ(l->resultado()->total, 3);
    EXPECT_FALSE(l->resultado()->resumo.interrompido);
    // Time for a late end of the first batch to arrive, if one were sent; the spy must still hold
    // a single signal.
    QTest::qWait(200);
    EXPECT_EQ(fim.size(), 1);
    EXPECT_EQ(l->resultado()->total, 3);
}

TEST_F(ExplorarTeste, ARunOpensAsAProjectWithItsSettings) {
    ExecucoesLote* l = lote();
    campo<QComboBox>("nome1")->setCurrentText(QStringLiteral("K"));
    texto("lista1", QStringLiteral("1,2.5,4"));
    campo<QComboBox>("nome2")->setCurrentText(QStringLiteral("Fim"));
    campo<QSpinBox>("trecho2")->setValue(1);
    texto("lista2", QStringLiteral("0.5,1.5"));
    l->executa();
    ASSERT_TRUE(esperaLote(l));
    // Rows count from 0. The second setting changes fastest, so the runs are (1, 0.5), (1, 1.5),
    // (2.5, 0.5), (2.5, 1.5), and row 3 is the last of these.
    l->vistaResumo()->selectRow(3);  // run 4: K = 2.5, the first segment ending at 1.5
    dialogos.respostas.push_back(Dialogos::Resposta::Nao);  // do not save the project
    l->abreComoProjeto();

    kiru::Projeto& p = janela->projeto();
    EXPECT_EQ(p.nomeProjeto(), kiru::Projeto::kNomeNovo);
    // As every run of a batch writes it: the text up to the "=", then the value.
    EXPECT_EQ(p.fluxograma().bloco(1).equacao, "K =2.5");
    EXPECT_EQ(p.fluxograma().bloco(2).equacao, "D4Y = -K*Y'");
    const kiru::TabelaTexto& t = p.condicoes().trechoplan();
    EXPECT_EQ(t.celula(1, kiru::Condicoes::kColunaFim), "1.5");
    // Moving the end of the first segment also moves the start of the second, so the two still
    // meet at 1.5; the end of the second stays at 2.
    EXPECT_EQ(t.celula(2, kiru::Condicoes::kColunaInicio), "1.5");
    EXPECT_EQ(t.celula(2, kiru::Condicoes::kColunaFim), "2");
    // Although it carries the run's settings, the new project counts as unchanged.
    EXPECT_FALSE(p.modificado());
    // The batch window stays open over the new project.
    EXPECT_EQ(janela->janelaLote(), l);

    // Saved and run by kiru-sim, it gives run 4's row of the summary.
    const QString salvo = dir.filePath(QStringLiteral("execucao4.PRJ"));
    // The saved file is run without any setting, so the values can reach kiru-sim only through the
    // project itself.
    dialogos.arquivos.push_back(salvo);
    ASSERT_TRUE(janela->findChild<QAction*>(QStringLiteral("SalvASMenu")));
    janela->findChild<QAction*>(QStringLiteral("SalvASMenu"))->trigger();
    const kiru::teste::Execucao e =
        kiru::teste::rodaKiruSim({salvo, "--out-dir", dir.filePath("unica"), "--summary-only"});
    ASSERT_EQ(e.codigo, 0) << e.textoErros().toStdString();
    const QList<QByteArray> sozinho =
        kiru::teste::conteudo(dir.filePath("unica/summary.csv")).split('\n');
    // The window's rows count from 0 here too: index 3 is run 4.
    const QList<QByteArray> lote4 =
        QByteArray::fromStdString(l->resultado()->linhas[3]).trimmed().split(',');
    ASSERT_GE(sozinho.size(), 2);
    // "1,ok,,<stats>" against "4,2.5,1.5,ok,,<stats>": the same statistics.
    EXPECT_EQ(sozinho[1].trimmed().split(',').mid(3), lote4.mid(5));
}

TEST_F(ExplorarTeste, TheStepCheckTableIsKiruSimsAndHalvingChangesEveryInterval) {
    // Called on the spot: it triggers the menu entry and keeps the window this opens.
    auto* passo = [&] {
        auto* a = janela->findChild<QAction*>(QStringLiteral("passomenu"));
        a->trigger();
        return janela->janelaPasso();
    }();
    ASSERT_TRUE(passo);
    // Writes the window's table in the form kiru-sim prints: the title, then the headings, then
    // the rows, with tabs between the cells and a line break after each line. It reads the window
    // at each call, so it can be used again after a new check.
    auto tabelaComoTexto = [&] {
        QString t = passo->titulo() + '\n';
        QTableWidget* tab = passo->tabela();
        QStringList cab;
        for (int c = 0; c < tab->columnCount(); ++c) cab << tab->horizontalHeaderItem(c)->text();
        t += cab.join('\t') + '\n';
        for (int r = 0; r < tab->rowCount(); ++r) {
            QStringList l;
            for (int c = 0; c < tab->columnCount(); ++c) l << tab->item(r, c)->text();
            t += l.join('\t') + '\n';
        }
        return t;
    };
    // Opening the window already starts a check, so the test waits for its end without asking for
    // one.
    QSignalSpy conferido(passo, &ConferirPasso::conferido);
    ASSERT_TRUE(conferido.wait(30000));
    kiru::teste::Execucao e = kiru::teste::rodaKiruSim({"--check-step", kDecaimento});
    ASSERT_EQ(e.codigo, 0);
    EXPECT_EQ(tabelaComoTexto(), e.textoSaida());
    EXPECT_EQ(passo->tabela()->rowCount(), 2);

    passo->findChild<QPushButton*>(QStringLiteral("reduzirIntervalos"))->click();
    // A reference to the project's own table, so the checks after the undo and the redo read the
    // current cells and not a copy.
    const kiru::TabelaTexto& t = janela->projeto().condicoes().trechoplan();
    EXPECT_EQ(t.celula(1, kiru::Condicoes::kColunaIntervalo), ".05");
    EXPECT_EQ(t.celula(2, kiru::Condicoes::kColunaIntervalo), ".05");
    EXPECT_TRUE(janela->projeto().modificado());
    // Changing the intervals starts a new check by itself; its end has to arrive before the table
    // is compared again.
    ASSERT_TRUE(conferido.wait(30000));
    // One undo step puts every interval back.
    QUndoStack& pilha = janela->projeto().historico().pilha();
    EXPECT_EQ(pilha.undoText(), QStringLiteral("reduzir intervalos à metade"));
    // A single undo must bring back both segments, so the two cells have to be one entry in the
    // history.
    pilha.undo();
    EXPECT_EQ(t.celula(1, kiru::Condicoes::kColunaIntervalo), ".1");
    EXPECT_EQ(t.celula(2, kiru::Condicoes::kColunaIntervalo), ".1");
    // The intervals are halved again before saving, so the file and the window hold the same model
    // for the last comparison.
    pilha.redo();
    EXPECT_EQ(t.celula(2, kiru::Condicoes::kColunaIntervalo), ".05");
    const QString salvo = dir.filePath(QStringLiteral("metade.PRJ"));
    dialogos.arquivos.push_back(salvo);
    janela->findChild<QAction*>(QStringLiteral("SalvASMenu"))->trigger();
    e = kiru::teste::rodaKiruSim({"--check-step", salvo});
    ASSERT_EQ(e.codigo, 0);
    EXPECT_EQ(tabelaComoTexto(), e.textoSaida());
}

TEST(ReduzIntervalos, HalvesEveryNumberAndLeavesOtherCells) {
    kiru::Condicoes c;
    c.novo();
    c.defineTreTexto("4");
    // "1,5" is read with a decimal comma and its half is written ".75", with a point and no
    // leading zero. The empty cell and "x" are no numbers and stay as they are.
    const char* antes[] = {".1", "1,5", "", "x"};
    const char* depois[] = {".05", ".75", "", "x"};
    // Row 0 of the table is the heading, so the segments are rows 1 to 4.
    for (int l = 1; l <= 4; ++l) c.defineCelula(l, kiru::Condicoes::kColunaIntervalo, antes[l - 1]);
    // The result is the number of cells changed: 2 of the 4.
    EXPECT_EQ(kiru::reduzIntervalosAMetade(c), 2);
    for (int l = 1; l <= 4; ++l)
        EXPECT_EQ(c.trechoplan().celula(l, kiru::Condicoes::kColunaIntervalo), depois[l - 1]) << l;
}

}  // namespace

namespace {

TEST(MedidaDaExecucao, EachMeasureOfAColumn) {
    // One run of one varied setting: the summary's fields and the run's table.
    kiru::ResultadoLote r;
    r.rotulos = {"K"};
    r.colunas = {"Y"};
    // The fields in order: the run number, the value of K, the state, the reason, then the final
    // value, the minimum and the maximum of Y. They agree with the table below, whose values are
    // 3, -2, 7 and 1.
    r.campos = {{"1", "2", "ok", "", "1", "-2", "7"}};
    // Five rows because the heading is one of them, and two columns: T and the one result.
    r.tabelas.emplace_back(5, 2);
    const char* linhas[][2] = {{"T", "Y"}, {"0", "3"}, {"0.5", "-2"}, {"1", "7"}, {"1.5", "1"}};
    for (int l = 0; l < 5; ++l) r.tabelas[0].defineLinha(l, {linhas[l][0], linhas[l][1]});
    struct Caso {
        kiru::MedidaLote medida;
        // `x` matters for EmX alone; the other measures pass 0.
        double x, esperado;
    };
    // EmX takes the row whose T is nearest: 0.9 and 1.1 both go to T = 1 and give 7. At 0.75,
    // halfway between 0.5 and 1, the earlier row wins and gives -2. Beyond the ends the first or
    // the last row is used, so -5 gives 3 and 99 gives 1.
    const Caso casos[] = {
        {kiru::MedidaLote::Final, 0, 1},   {kiru::MedidaLote::Minimo, 0, -2},
        {kiru::MedidaLote::Maximo, 0, 7},  {kiru::MedidaLote::EmX, 0.9, 7},
        {kiru::MedidaLote::EmX, 0.75, -2}, {kiru::MedidaLote::EmX, 1.1, 7},
        {kiru::MedidaLote::EmX, -5, 3},    {kiru::MedidaLote::EmX, 99, 1},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(kiru::medidaDaExecucao(r, 0, 0, k.medida, k.x), k.esperado)
            << static_cast<int>(k.medida) << " " << k.x;
    std::vector<double> x, y;
    kiru::curvaDaExecucao(r, 0, 0, x, y);
    // The heading row gives no point, so the four rows of numbers give four.
    EXPECT_EQ(x, (std::vector<double>{0, 0.5, 1, 1.5}));
    EXPECT_EQ(y, (std::vector<double>{3, -2, 7, 1}));
    // A run without a table (failed, cancelled) and a column it does not have give no point.
    r.campos.push_back({"2", "3", "falhou", "motivo", "", "", ""});
    // The fields and the tables share one index, so a run without a table still needs an empty one
    // in its place.
    r.tabelas.emplace_back();
    for (kiru::MedidaLote m : {kiru::MedidaLote::Final, kiru::MedidaLote::EmX})
        EXPECT_TRUE(std::isnan(kiru::medidaDaExecucao(r, 1, 0, m, 0)));
    // The one result column has index 0, so index 1 is past the end and the answer is NaN; isnan
    // is needed because NaN is not equal even to itself.
    EXPECT_TRUE(std::isnan(kiru::medidaDaExecucao(r, 0, 1, kiru::MedidaLote::Final, 0)));
}

}  // namespace
