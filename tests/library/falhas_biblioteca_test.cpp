// The library file damaged or busy: a truncated file, a lock held while an edit is saved, a
// disk that fills up under a save. Each is reported with a message naming the file, nothing
// crashes, the damaged file is never written to, and no record the user made is lost.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "library/conjunto_blocos.h"
#include "library/tabela_nomes.h"

namespace {

using kiru::ConjuntoBlocos;
using teste::Linhas;

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::string txt(const QString& s) {
    return s.toStdString();
}

// Enough records for the table to fill several pages of the file.
Linhas muitos() {
    Linhas l;
    for (int i = 0; i < 60; ++i)
        l.emplace_back(QStringLiteral("BLOCO%1").arg(i),
                       QStringLiteral("Y%1 = %1*X + EXP(-X/%1)").arg(i).repeated(8));
    return l;
}

TEST(FalhasBiblioteca, TruncatedFileIsReportedAndNeverWritten) {
    QTemporaryDir dir;
    const QString inteiro = dir.filePath(QStringLiteral("inteiro.db"));
    teste::criaBiblioteca(inteiro, muitos());
    const QByteArray bytes = conteudo(inteiro);
    ASSERT_GT(bytes.size(), 4 * 4096);

    for (const qsizetype n :
         {qsizetype(10), qsizetype(50), qsizetype(100), qsizetype(1000), qsizetype(4096),
          qsizetype(4097), bytes.size() / 2, bytes.size() - 4096, bytes.size() - 1}) {
        SCOPED_TRACE("cut at " + std::to_string(n));
        const QString caminho = dir.filePath(QStringLiteral("cortado%1.db").arg(n));
        {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes.left(n));
        }
        // SQLite itself opens a file cut at its last page and reads the missing bytes as
        // zeros, so a record would come back short without a word: the cut must be told.
        ConjuntoBlocos c(caminho);
        EXPECT_FALSE(c.releia());
        EXPECT_TRUE(c.ultimoErro().contains(caminho)) << txt(c.ultimoErro());
        EXPECT_TRUE(c.ultimoErro().contains(QStringLiteral("danificado")) ||
                    c.ultimoErro().contains(QStringLiteral("não é um banco de dados")))
            << txt(c.ultimoErro());
        EXPECT_FALSE(c.aberto());
        EXPECT_TRUE(c.vazio());
        // Adding a block met in a project must not write into a damaged file either.
        QString erro;
        EXPECT_FALSE(
            kiru::acrescentaSeFaltar(c, QStringLiteral("NOVO"), QStringLiteral("Y=0"), &erro));
        EXPECT_TRUE(erro.contains(caminho)) << txt(erro);
        EXPECT_EQ(conteudo(caminho), bytes.left(n)) << "a damaged library is left as it was";
    }
}

TEST(FalhasBiblioteca, EditSavedWhileLockedIsKeptAndStoredOnceFree) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("BLOCO.db"));
    teste::criaBiblioteca(caminho, {{"A", "Y=1"}, {"B", "Y=2"}});
    ConjuntoBlocos c(caminho);
    c.defineEsperaBloqueio(0);  // the lock is held until the test lets it go
    ASSERT_TRUE(c.releia());

    const QString nome = teste::conexaoDeTeste();
    {
        QSqlDatabase trava = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        trava.setDatabaseName(caminho);
        ASSERT_TRUE(trava.open());
        QSqlQuery q(trava);
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE NOMES SET EQUACAO = EQUACAO")));

        // A changed record: the move that saves it fails, the typing stays.
        c.alteraEquacao(QStringLiteral("Y=11"));
        EXPECT_FALSE(c.moveProximo());
        EXPECT_TRUE(c.ultimoErro().contains(QStringLiteral("bloqueado"))) << txt(c.ultimoErro());
        EXPECT_TRUE(c.ultimoErro().contains(caminho));
        EXPECT_EQ(c.nome(), QStringLiteral("A"));
        EXPECT_EQ(c.equacao(), QStringLiteral("Y=11"));

        ASSERT_TRUE(q.exec(QStringLiteral("COMMIT")));
        EXPECT_TRUE(c.moveProximo()) << txt(c.ultimoErro());
        EXPECT_EQ(c.nome(), QStringLiteral("B"));

        // A new record: its save fails while locked and succeeds once, and only once, after.
        ASSERT_TRUE(c.adicionaNovo());
        c.alteraNome(QStringLiteral("C"));
        c.alteraEquacao(QStringLiteral("Y=3"));
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE NOMES SET EQUACAO = EQUACAO")));
        EXPECT_FALSE(c.grava());
        EXPECT_TRUE(c.adicionando());
        EXPECT_EQ(c.nome(), QStringLiteral("C"));
        ASSERT_TRUE(q.exec(QStringLiteral("COMMIT")));
        EXPECT_TRUE(c.grava()) << txt(c.ultimoErro());
        EXPECT_TRUE(c.libera());
        trava.close();
    }
    QSqlDatabase::removeDatabase(nome);
    EXPECT_EQ(teste::leTabela(caminho), Linhas({{"A", "Y=11"}, {"B", "Y=2"}, {"C", "Y=3"}}));
}

TEST(FalhasBiblioteca, DiskFullUnderASaveKeepsTheEditAndEveryRecord) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("BLOCO.db"));
    teste::criaBiblioteca(caminho, muitos());
    ConjuntoBlocos c(caminho);
    ASSERT_TRUE(c.releia());
    ASSERT_TRUE(c.adicionaNovo());
    const QString longa =
        QStringLiteral("Y = ") + QStringLiteral("X + ").repeated(20000) + QStringLiteral("1");
    c.alteraNome(QStringLiteral("GRANDE"));
    c.alteraEquacao(longa);

    // The file may not grow: the record needs new pages.
    struct rlimit antes {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    auto sinalAntes = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limite = antes;
    limite.rlim_cur = static_cast<rlim_t>(QFileInfo(caminho).size());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    const bool gravou = c.grava();
    const QString erro = c.ultimoErro();
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, sinalAntes);

    EXPECT_FALSE(gravou);
    EXPECT_TRUE(erro.contains(caminho)) << txt(erro);
    EXPECT_TRUE(c.adicionando());
    EXPECT_EQ(c.equacao(), longa);
    EXPECT_EQ(teste::leTabela(caminho), muitos()) << "the failed save took nothing away";

    ASSERT_TRUE(c.grava()) << txt(c.ultimoErro());
    Linhas depois = muitos();
    depois.emplace_back(QStringLiteral("GRANDE"), longa);
    EXPECT_EQ(teste::leTabela(caminho), depois);
}

}  // namespace
