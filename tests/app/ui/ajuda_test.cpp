// Help for a newcomer: the user guide window (F1 at the focused window's section, its links
// and pictures), "Sobre o KIRU", and the example projects opened from the menu as copies.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QToolButton>
#include <memory>

#include "app/ui/exemplos.h"
#include "app/ui/manual.h"
#include "app/ui/simula.h"
#include "app/ui/sobre.h"
#include "project/ui/janelas_projeto.h"
#include "results/arquivo_resultados.h"
#include "support/dialogos_teste.h"
#include "support/janela_principal_teste.h"

namespace {

// Two levels above the test data, in the source tree, so the tests can compare the program's
// built-in copy with the files it was made from.
const QString kPastaManual = QStringLiteral(KIRU_TEST_DATA "/../../docs/manual");

// A file that cannot be opened gives an empty array and no failure here; it is for the caller to
// compare the bytes or check that there are some.
QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Adds to the main window fixture what the help tests share: finding an action or the open guide,
// pressing F1 and checking where the guide's page is scrolled to.
class AjudaTeste : public JanelaPrincipalTeste<> {
protected:
    void TearDown() override {
        // The guide and "Sobre" are top-level windows, and the tests find them by searching all of
        // those. One left over would be found by the next test, so they are deleted before the
        // main window goes.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("manual") ||
                w->objectName() == QStringLiteral("sobre"))
                delete w;
        janela.reset();
    }
    // Searches the main window's whole object tree by object name. A missing action is reported
    // with its name, and null is returned.
    QAction* acao(const QString& nome) const {
        auto* a = janela->findChild<QAction*>(nome);
        EXPECT_TRUE(a) << nome.toStdString();
        return a;
    }
    // Hidden guides do not count, so a guide that was closed gives null, as does one never opened.
    static Manual* manualAberto() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<Manual*>(w); m && m->isVisible()) return m;
        return nullptr;
    }
    // F1 pressed where the focus is now.
    static void f1() {
        // An ASSERT only leaves this function, so callers wrap f1 in ASSERT_NO_FATAL_FAILURE to
        // stop as well.
        QWidget* alvo = QApplication::focusWidget();
        ASSERT_TRUE(alvo);
        QTest::keyClick(alvo, Qt::Key_F1);
    }
    // The heading of `secao` is at the top of the guide's page.
    static void mostraNoTopo(Manual* m, const QString& secao) {
        QTextDocument* doc = m->texto()->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            // Level 0 is ordinary text. A heading is recognised by deriving its anchor again from
            // its text, and the first match decides.
            if (b.blockFormat().headingLevel() == 0 || manual::ancora(b.text()) != secao) continue;
            // The block's top in document coordinates is also the scroll bar's value once the
            // block is at the top of the view; 12 pixels of difference are allowed.
            const int y = static_cast<int>(doc->documentLayout()->blockBoundingRect(b).top());
            EXPECT_NEAR(m->texto()->verticalScrollBar()->value(), y, 12) << secao.toStdString();
            // With y at 0 the check above would pass on a page that never scrolled.
            EXPECT_GT(y, 0) << secao.toStdString();
            return;
        }
        ADD_FAILURE() << "no heading for " << secao.toStdString();
    }
};

TEST(AncoraManual, HeadingsGetTheAnchorsTheGuidesLinksUse) {
    // Letters become lower case and keep their accents, spaces become hyphens, outer spaces go and
    // punctuation is dropped. The dash of "Lotka–Volterra" counts as punctuation and vanishes,
    // giving "lotkavolterra", while the plain hyphen of "kiru-sim" stays.
    const struct {
        const char* titulo;
        const char* ancora;
    } casos[] = {
        {"O fluxograma", "o-fluxograma"},
        {"As condições de simulação", "as-condições-de-simulação"},
        {"Arquivos .PRJ e .dat", "arquivos-prj-e-dat"},
        {"Presa e predador (Lotka–Volterra)", "presa-e-predador-lotkavolterra"},
        {"  kiru-sim, a linha de comando ", "kiru-sim-a-linha-de-comando"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(manual::ancora(QString::fromUtf8(c.titulo)), QString::fromUtf8(c.ancora));
}

TEST_F(AjudaTeste, F1OpensTheGuideAtTheSectionOfTheFocusedWindow) {
    struct Caso {
        QMdiSubWindow* janela;
        const char* secao;
    };
    const Caso casos[] = {{janela->janelaCondex(), "as-condições-de-simulação"},
                          {janela->janelaFluxo(), "o-fluxograma"},
                          {janela->janelaDados(), "os-resultados"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.secao);
        // From the second case on, the guide opened by the case before may hold the focus. The
        // main window must be active again before setFocus can make one of its widgets the
        // application's focus widget, which is where f1 sends the key.
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        janela->area()->setActiveSubWindow(c.janela);
        c.janela->widget()->setFocus();
        QApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(f1());
        Manual* m = manualAberto();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->windowTitle(), QStringLiteral("Manual do KIRU"));
        EXPECT_EQ(m->secao(), QString::fromUtf8(c.secao));
        mostraNoTopo(m, QString::fromUtf8(c.secao));
    }
    // From the block editor, a window outside the main window.
    auto* arquivo = janela->findChild<QToolButton*>(QStringLiteral("arqblbotao(0)"));
    ASSERT_TRUE(arquivo);
    arquivo->click();
    QWidget* bloco = nullptr;
    // The editor is not a child of the main window's area, so it is looked for among the top-level
    // windows, by name and only if visible.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("bloco") && w->isVisible()) bloco = w;
    ASSERT_TRUE(bloco);
    QApplication::setActiveWindow(bloco);
    bloco->findChild<QLineEdit*>(QStringLiteral("nomtexto"))->setFocus();
    ASSERT_NO_FATAL_FAILURE(f1());
    EXPECT_EQ(manualAberto()->secao(), QStringLiteral("a-biblioteca-de-blocos"));
    bloco->close();

    // The guide's own window, or one without a section, opens it at the top; still one window.
    Manual* m = manualAberto();
    QApplication::setActiveWindow(m);
    m->texto()->setFocus();
    // Makes sure the key goes to the guide itself; with the focus elsewhere the checks below would
    // test another window's section.
    ASSERT_EQ(QApplication::focusWidget(), m->texto());
    ASSERT_NO_FATAL_FAILURE(f1());
    // The same pointer proves that the open guide was reused. It stood at the block library's
    // section, so an empty section and a scroll value of 0 show that it really moved.
    EXPECT_EQ(manualAberto(), m);
    EXPECT_TRUE(m->secao().isEmpty());
    EXPECT_EQ(m->texto()->verticalScrollBar()->value(), 0);

    // Every window with a section of its own has it in the guide.
    for (const char* nome : {"FLUXO", "bloco", "procurar", "Testar", "Condex", "dados", "GRAFIC",
                             "Imprimi", "parametros"}) {
        // A bare widget with the window's name is enough, as the section is looked up by object
        // name. The question is asked about a child, as the focus is normally inside a window and
        // not on it.
        QWidget w;
        w.setObjectName(QString::fromLatin1(nome));
        // Declared after w so that it is destroyed first and leaves its parent; otherwise w would
        // try to delete an object on the stack.
        QWidget dentro(&w);
        const QString secao = manual::secaoDaJanela(&dentro);
        EXPECT_FALSE(secao.isEmpty()) << nome;
        EXPECT_TRUE(m->texto()->ancoras().contains(secao)) << nome << " " << secao.toStdString();
    }
}

TEST_F(AjudaTeste, TheGuidesLinksAndPicturesResolve) {
    // The program's copy is the repository's.
    const QByteArray md = conteudo(QStringLiteral(":/manual/manual.md"));
    ASSERT_FALSE(md.isEmpty());
    EXPECT_EQ(md, conteudo(kPastaManual + QStringLiteral("/manual.md")));

    acao(QStringLiteral("manualmenu"))->trigger();
    Manual* m = manualAberto();
    ASSERT_TRUE(m);
    const QStringList ancoras = m->texto()->ancoras();
    // A set drops duplicates, so the sizes differ when two headings share an anchor, and a link to
    // it would be ambiguous.
    EXPECT_EQ(ancoras.size(), QSet<QString>(ancoras.begin(), ancoras.end()).size())
        << "two headings with one anchor";

    // Markdown links and pictures: [text](target) and ![text](picture).
    static const QRegularExpression ligacao(QStringLiteral(R"((!?)\[[^\]]*\]\(([^)\s]+)\))"));
    int figuras = 0, internas = 0;
    const QString texto = QString::fromUtf8(md);
    for (auto it = ligacao.globalMatch(texto); it.hasNext();) {
        const auto achado = it.next();
        const QString alvo = achado.captured(2);
        SCOPED_TRACE(alvo.toStdString());
        EXPECT_FALSE(alvo.contains(QStringLiteral("://"))) << "the guide works offline";
        if (alvo.startsWith(u'#')) {
            ++internas;
            EXPECT_TRUE(ancoras.contains(alvo.mid(1)));
            continue;
        }
        // A target must exist both beside the guide in the repository and among the program's
        // resources, so the guide works when read in either place.
        EXPECT_TRUE(QFileInfo::exists(kPastaManual + u'/' + alvo));
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/manual/") + alvo));
        if (achado.captured(1) == QStringLiteral("!")) ++figuras;
    }
    // Without a lower bound, an expression that matched nothing would skip the loop and pass.
    EXPECT_GE(figuras, 5);
    EXPECT_GE(internas, 5);

    // Every picture of the page is loaded, and none is wider than the page allows.
    int mostradas = 0;
    QTextDocument* doc = m->texto()->document();
    // Pictures are fragments inside the text blocks, so each fragment of each block is looked at.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto f = b.begin(); !f.atEnd(); ++f) {
            if (!f.fragment().charFormat().isImageFormat()) continue;
            const QTextImageFormat img = f.fragment().charFormat().toImageFormat();
            ++mostradas;
            EXPECT_TRUE(doc->resource(QTextDocument::ImageResource, QUrl(img.name())).isValid())
                << img.name().toStdString();
            EXPECT_LE(img.width(), NavegadorManual::kLarguraMaxImagem);
        }
    // As many pictures in the page as in the Markdown source: none was lost in the conversion.
    EXPECT_EQ(mostradas, figuras);

    // Following a link inside the guide scrolls to its heading.
    m->texto()->setSource(QUrl(Manual::kFonte + QStringLiteral("#as-condições-de-simulação")));
    mostraNoTopo(m, QStringLiteral("as-condições-de-simulação"));

    // Each example has its lines in the guide.
    for (const exemplos::Exemplo& e : exemplos::lista())
        EXPECT_TRUE(ancoras.contains(e.secao)) << e.secao.toStdString();
}

TEST_F(AjudaTeste, SobreShowsTheVersionAndTheLicences) {
    acao(QStringLiteral("sobremenu"))->trigger();
    Sobre* s = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Sobre*>(w); d && d->isVisible()) s = d;
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Sobre o KIRU"));
    // Not being modal, it lets trigger return while it is still open, which is how the search
    // above can find it.
    EXPECT_FALSE(s->isModal());
    const QString texto = s->findChild<QLabel*>(QStringLiteral("textoSobre"))->text();
    EXPECT_TRUE(texto.contains(QStringLiteral("Versão ") + Sobre::versao()));
    // With an empty version the check above would be met by the word "Versão" alone.
    EXPECT_FALSE(Sobre::versao().isEmpty());
    // qVersion() is the version of the Qt library loaded at run time, so the text must name that
    // one and not a number fixed when the program was built.
    for (const char* parte :
         {"LGPL versão 3", "Qt Charts: GPL versão 3", "SQLite", "domínio público", qVersion()})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte;
}

TEST_F(AjudaTeste, EveryExampleOpensAsACopyRunsAndGivesItsReference) {
    const QList<exemplos::Exemplo>& lista = exemplos::lista();
    // One menu entry per example, and one example per installed file.
    const QStringList arquivos = QDir(QStringLiteral(KIRU_TEST_DATA "/../../exemplos"))
                                     .entryList({QStringLiteral("*.PRJ")}, QDir::Files);
    // Equal counts, together with each example's file being found in the folder below, tie the
    // menu to the installed files in both directions.
    ASSERT_EQ(lista.size(), arquivos.size());
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    for (const exemplos::Exemplo& e : lista) {
        SCOPED_TRACE(e.arquivo.toStdString());
        EXPECT_TRUE(arquivos.contains(e.arquivo));
        EXPECT_EQ(exemplos::conteudo(e.arquivo),
                  conteudo(QStringLiteral(KIRU_TEST_DATA "/../../exemplos/") + e.arquivo));
        dialogos.mensagens.clear();
        dialogos.respostas = {Dialogos::Resposta::Nao};  // do not save the example before
        // Read before the trigger, which replaces the project. A project of at most one block is
        // replaced without a question.
        const bool pergunta = janela->projeto().fluxograma().numBlocos() > 1;
        acao(QStringLiteral("exemplo:") + e.arquivo)->trigger();
        // After an example of several blocks the save question comes, as for any project.
        EXPECT_EQ(dialogos.mensagens.size(), pergunta ? 1 : 0);
        // The copy bears the name of a new project, not the example's path, which is why "Salvar"
        // must ask for a name further down.
        EXPECT_EQ(janela->projeto().nomeProjeto(), kiru::Projeto::kNomeNovo);
        EXPECT_EQ(janelas::titulo(janela->area(), janelas::kFluxo),
                  QStringLiteral("Fluxograma (exemplo ") + exemplos::nome(e) + u')');
        EXPECT_GE(janela->projeto().resultados().numGrafico(), 1);

        // Messages are counted before the run, because the save question may already be in the
        // list; the simulation must add none.
        const auto mostradas = dialogos.mensagens.size();
        janela->simula();
        ASSERT_EQ(dialogos.mensagens.size(), mostradas)
            << dialogos.mensagens.last().texto.toStdString();
        // The results are written to memory in the .dat format and compared byte for byte with the
        // reference of the same base name.
        QBuffer dat;
        dat.open(QIODevice::WriteOnly);
        ASSERT_TRUE(kiru::gravaResultados(janela->projeto().resultados().resultplan(), dat).ok);
        EXPECT_EQ(dat.data(),
                  conteudo(QStringLiteral(KIRU_TEST_DATA "/exemplos/") +
                           QFileInfo(e.arquivo).completeBaseName() + QStringLiteral(".dat")));
    }

    // "Salvar" on an example asks for a name, and the copy saved is the example's file.
    const exemplos::Exemplo& e = lista.first();
    // The last example of the loop is still open and may bring up the save question again; it is
    // declined.
    dialogos.respostas = {Dialogos::Resposta::Nao};
    acao(QStringLiteral("exemplo:") + e.arquivo)->trigger();
    dialogos.titulosArquivo.clear();
    const QString destino = pasta.filePath(QStringLiteral("MEU.PRJ"));
    dialogos.arquivos = {destino};
    acao(QStringLiteral("SalvMenu"))->trigger();
    EXPECT_EQ(dialogos.titulosArquivo, QStringList{QStringLiteral("Salvar como ...")});
    EXPECT_EQ(janela->projeto().nomeProjeto(), destino);
    // Nothing was simulated or edited since the example was opened, so reading and saving it must
    // give back the same bytes.
    EXPECT_EQ(conteudo(destino), exemplos::conteudo(e.arquivo));
}

}  // namespace
