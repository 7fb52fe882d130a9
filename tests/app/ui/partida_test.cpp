// kiru FILE.PRJ: the file named on the command line opens once the start-up windows are up,
// through the same command as "Abrir Projeto...", with its messages for a file it cannot read.
#include "app/ui/partida.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

#include "app/ui/simula.h"
#include "library/conjunto_blocos.h"
#include "project/ui/ciclo_projeto.h"
#include "project/ui/janelas_projeto.h"
#include "support/dialogos_teste.h"

namespace {

// Opens files in the main window the way the command line does, and checks the project's name, the
// window titles and the messages shown. parte hands the file over and checks that nothing has
// changed yet, then lets events run; esperaAberto polls until the project has arrived. For files
// that fail, the test compares snapshots of the folder and the library instead. A file that cannot
// be opened reads here as empty bytes.
QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under `pasta` with its bytes: what a command wrote shows up as a difference.
std::map<QString, QByteArray> arquivosEm(const QString& pasta) {
    std::map<QString, QByteArray> mapa;
    // Hidden files count too, but folders do not: a new empty folder would not show up as a
    // difference.
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        mapa[f] = conteudo(f);
    }
    return mapa;
}

class PartidaTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        projetoBom = pasta.filePath(QStringLiteral("Y 2X.PRJ"));
        // A copy, so saving or damaging it cannot touch the shared sample. The space in the name
        // is carried through the whole opening path.
        ASSERT_TRUE(QFile::copy(QStringLiteral(KIRU_TEST_DATA "/sim/y_2x.PRJ"), projetoBom));
        janela = std::make_unique<Simula>();
        janela->resize(1200, 800);
    }
    // As the program starts: the window shown, then the file handed over.
    void parte(const QString& arquivo) {
        janela->show();
        // Only schedules the opening: no events run before the titles are checked, so a file
        // opened at once would fail there.
        abreNaPartida(*janela, arquivo);
        // Not before the windows are on screen.
        esperaTitulosDesenho();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }
    QString titulo(const QString& nome) const { return janelas::titulo(janela->area(), nome); }
    void esperaTitulosDesenho() const {
        EXPECT_EQ(titulo(janelas::kFluxo), janelas::kTituloFluxo);
        EXPECT_EQ(titulo(janelas::kDados), janelas::kTituloDados);
        EXPECT_EQ(titulo(janelas::kCondex), janelas::kTituloCondex);
    }
    void esperaAberto(const QString& caminho) {
        // Polls while events run. The name comes first because the titles and blocks below hold
        // only once the file is loaded.
        QTRY_COMPARE(janela->projeto().nomeProjeto(), caminho);
        EXPECT_EQ(titulo(janelas::kFluxo), janelas::tituloFluxo(caminho));
        EXPECT_EQ(titulo(janelas::kDados), janelas::tituloDados(caminho));
        EXPECT_EQ(titulo(janelas::kCondex), janelas::tituloCondex(caminho));
        // Comes from the file's content, so a project that merely took the name would not be
        // enough.
        EXPECT_EQ(janela->projeto().fluxograma().nomeMostrado(1), "B1");
    }

    QTemporaryDir pasta;
    QString projetoBom;
    // Declared before janela, so it is destroyed after it and is still there while the window goes
    // away.
    DialogosTeste dialogos;
    std::unique_ptr<Simula> janela;
};

TEST_F(PartidaTeste, OpensTheFileAfterTheWindowsAppear) {
    parte(projetoBom);
    esperaAberto(projetoBom);
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    EXPECT_TRUE(dialogos.titulosArquivo.isEmpty()) << "no file dialog";
    // The project is loaded into the three existing windows and adds none.
    EXPECT_EQ(janela->area()->subWindowList().size(), 3);
}

TEST_F(PartidaTeste, ARelativePathBecomesTheFullPath) {
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(pasta.filePath(QStringLiteral("."))));
    QDir(pasta.path()).mkdir(QStringLiteral("sub"));
    parte(QStringLiteral("sub/../Y 2X.PRJ"));
    // Put back before the wait below, so the path must not depend on the directory being current
    // later. The name expected is absolute, with "sub/.." folded away, and uses the canonical
    // folder because the current directory may be reported with its links resolved.
    QDir::setCurrent(antes);
    esperaAberto(QDir(pasta.path()).canonicalPath() + QStringLiteral("/Y 2X.PRJ"));
}

TEST_F(PartidaTeste, AFileThatCannotBeReadIsReportedAndNothingIsWritten) {
    const QString naoProjeto = pasta.filePath(QStringLiteral("notas.prj"));
    {
        QFile f(naoProjeto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Isto não é um projeto do KIRU,\r\n1,2,3\r\n");
    }
    const QString faltando = pasta.filePath(QStringLiteral("NAOHA.PRJ"));
    const QString diretorio = pasta.filePath(QStringLiteral("PASTA.PRJ"));
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("PASTA.PRJ")));

    // Shown here and not through parte, as the three files go one after another through the same
    // window.
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    const QString biblioteca = kiru::caminhoBibliotecaPadrao();
    const QByteArray bibliotecaAntes = conteudo(biblioteca);
    // Taken once the window is up, so anything written at start-up is not counted against the
    // failed files. The library gets its own snapshot because it need not lie in this folder.
    const auto arquivosAntes = arquivosEm(pasta.path());
    for (const QString& arquivo : {faltando, diretorio, naoProjeto}) {
        SCOPED_TRACE(arquivo.toStdString());
        // Without this the messages of earlier files would add up and the wait for exactly one
        // would fail.
        dialogos.mensagens.clear();
        abreNaPartida(*janela, arquivo);
        QTRY_COMPARE(dialogos.mensagens.size(), 1);
        const auto& m = dialogos.mensagens.first();
        EXPECT_EQ(m.texto, QStringLiteral("Não foi possível ler o projeto ") + arquivo);
        EXPECT_EQ(m.titulo, QStringLiteral("KIRU"));
        EXPECT_EQ(m.icone, Dialogos::Icone::Exclamacao);
        EXPECT_FALSE(m.detalhe.isEmpty()) << "the reason comes as the details";
        // A failed opening leaves the fresh project in place: its name, the titles and its single
        // block.
        EXPECT_EQ(janela->projeto().nomeProjeto(), kiru::Projeto::kNomeNovo);
        esperaTitulosDesenho();
        EXPECT_EQ(janela->projeto().fluxograma().numBlocos(), 1);
    }
    EXPECT_EQ(arquivosEm(pasta.path()), arquivosAntes);
    EXPECT_EQ(conteudo(biblioteca), bibliotecaAntes);
    EXPECT_FALSE(QFile::exists(faltando));

    // The program goes on as usual: the Open command opens a project.
    dialogos.arquivos = {projetoBom};
    janela->abreProjeto();
    esperaAberto(projetoBom);
    // Still the one message from the last failed file; the successful opening added none.
    EXPECT_EQ(dialogos.mensagens.size(), 1);
}

}  // namespace
