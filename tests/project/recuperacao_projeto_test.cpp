// The recovery folder: what a session writes, what it removes, and which leftovers another
// program may offer (never a running program's, always a dead one's).
#include "project/recuperacao_projeto.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include "project/ajustes_projeto.h"
#include "project/arquivo_projeto.h"
#include "project/projeto.h"

namespace {

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool escreve(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray bytesDe(const kiru::Projeto& p) {
    QByteArray b;
    EXPECT_TRUE(kiru::gravaProjeto(p, b));
    return b;
}

// A process id that no program holds any more: a child that has come and gone.
qint64 pidMorto() {
    QProcess p;
    p.start(QStringLiteral("/bin/true"), {});
    EXPECT_TRUE(p.waitForStarted());
    const qint64 pid = p.processId();
    EXPECT_TRUE(p.waitForFinished());
    return pid;
}

class RecuperacaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pasta = dir.filePath(QStringLiteral("recuperacao"));
        projeto.defineNomeProjeto(QStringLiteral("/projetos/MOLA.PRJ"));
        projeto.fluxograma().criaBloco();
        projeto.condicoes().defineVitexto("T");
    }
    QStringList entradas() const {
        return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // What a program killed after its write leaves: its files, and its lock naming a process
    // that is gone.
    QString sobraDeMorto() {
        QString sessao;
        {
            kiru::RecuperacaoProjeto morto(pasta);
            EXPECT_TRUE(morto.grava(projeto));
            sessao = morto.sessao() + QStringLiteral("-morto");
            EXPECT_TRUE(QDir().rename(pasta + u'/' + morto.sessao(), pasta + u'/' + sessao));
        }
        EXPECT_TRUE(escreve(pasta + u'/' + sessao + QStringLiteral(".lock"),
                            QByteArray::number(pidMorto()) + "\ntest_project\n" +
                                QSysInfo::machineHostName().toUtf8() + "\n"));
        return sessao;
    }

    QTemporaryDir dir;
    QString pasta;
    kiru::Projeto projeto;
};

TEST_F(RecuperacaoTest, WritesTheSavedBytesAndTheNameAndFollowsLaterEdits) {
    kiru::RecuperacaoProjeto r(pasta);
    ASSERT_TRUE(r.ativa());
    EXPECT_FALSE(QFile::exists(r.arquivo())) << "nothing before the first write";
    projeto.condicoes().defineMetodo(kiru::Metodo::Sistema);
    ASSERT_TRUE(r.grava(projeto));
    EXPECT_EQ(conteudo(r.arquivo()), bytesDe(projeto));
    kiru::Projeto lido;
    ASSERT_TRUE(kiru::leProjeto(lido, r.arquivo(), nullptr));
    ASSERT_TRUE(kiru::leAjustesProjeto(lido, r.arquivo()));
    EXPECT_EQ(lido.condicoes().metodo(), kiru::Metodo::Sistema) << "the settings go with it";

    // A later edit reaches the file at the next write.
    projeto.fluxograma().moveBloco(2, 400, 300);
    ASSERT_TRUE(r.grava(projeto));
    EXPECT_EQ(conteudo(r.arquivo()), bytesDe(projeto));

    // Another program sees the session as a running one's: nothing offered, nothing deleted.
    {
        kiru::RecuperacaoProjeto outro(pasta);
        EXPECT_TRUE(outro.naoSalvos().empty());
    }
    EXPECT_EQ(conteudo(r.arquivo()), bytesDe(projeto));

    // Saved: the files go, the lock stays while the program runs.
    r.remove();
    EXPECT_FALSE(QFile::exists(r.arquivo()));
    EXPECT_EQ(entradas(), QStringList{r.sessao() + QStringLiteral(".lock")});
    ASSERT_TRUE(r.grava(projeto)) << "the same bytes again after a removal are written";
    EXPECT_EQ(conteudo(r.arquivo()), bytesDe(projeto));
}

TEST_F(RecuperacaoTest, ACleanExitLeavesNothing) {
    {
        kiru::RecuperacaoProjeto r(pasta);
        ASSERT_TRUE(r.grava(projeto));
    }
    EXPECT_TRUE(entradas().isEmpty()) << entradas().join(u' ').toStdString();
    kiru::RecuperacaoProjeto depois(pasta);
    EXPECT_TRUE(depois.naoSalvos().empty());
}

TEST_F(RecuperacaoTest, ADeadProgramsSessionIsOfferedOnceWithItsNameAndTime) {
    const QDateTime antes = QDateTime::currentDateTimeUtc().addSecs(-1);
    const QString sessao = sobraDeMorto();
    // A lock left by a dead program that never wrote anything is only tidied away.
    ASSERT_TRUE(escreve(pasta + QStringLiteral("/9-9-9.lock"),
                        QByteArray::number(pidMorto()) + "\ntest_project\n" +
                            QSysInfo::machineHostName().toUtf8() + "\n"));

    kiru::RecuperacaoProjeto r(pasta);
    const std::vector<kiru::ProjetoNaoSalvo> lista = r.naoSalvos();
    ASSERT_EQ(lista.size(), 1u);
    const kiru::ProjetoNaoSalvo& n = lista[0];
    EXPECT_EQ(n.sessao, sessao);
    EXPECT_EQ(n.nomeProjeto, QStringLiteral("/projetos/MOLA.PRJ"));
    EXPECT_TRUE(n.defeito.isEmpty()) << n.defeito.toStdString();
    EXPECT_GE(n.hora, antes);
    EXPECT_LE(n.hora, QDateTime::currentDateTimeUtc());
    EXPECT_EQ(conteudo(n.arquivo), bytesDe(projeto));
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/9-9-9.lock")));

    // Taken over: a third program starting meanwhile does not offer it too.
    {
        kiru::RecuperacaoProjeto terceiro(pasta);
        EXPECT_TRUE(terceiro.naoSalvos().empty());
    }
    r.descarta(n);
    EXPECT_EQ(entradas(), QStringList{r.sessao() + QStringLiteral(".lock")});
}

TEST_F(RecuperacaoTest, ALeftoverLetGoIsOfferedAgainLater) {
    sobraDeMorto();
    {
        kiru::RecuperacaoProjeto r(pasta);
        const auto lista = r.naoSalvos();
        ASSERT_EQ(lista.size(), 1u);
        r.libera(lista[0]);
    }
    kiru::RecuperacaoProjeto depois(pasta);
    const auto lista = depois.naoSalvos();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(conteudo(lista[0].arquivo), bytesDe(projeto));
}

TEST_F(RecuperacaoTest, ADamagedLeftoverSaysWhyAndCanBeDeleted) {
    struct Caso {
        const char* nome;
        const char* arquivo;  // within the session's folder
        QByteArray bytes;     // empty: the file is deleted
    };
    const Caso casos[] = {
        {"project cut short", "projeto.PRJ", "0,191,0,171,3,0\r\n-1,20,20,\"B1\""},
        {"project missing", "projeto.PRJ", {}},
        {"name and time missing", "sobre.json", {}},
        {"name and time unreadable", "sobre.json", "{\"nome\": "},
        {"name empty", "sobre.json", "{\"nome\": \"\", \"hora\": \"2026-01-02T03:04:05.000Z\"}"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString sessao = sobraDeMorto();
        const QString alvo = pasta + u'/' + sessao + u'/' + QString::fromUtf8(c.arquivo);
        if (c.bytes.isEmpty())
            ASSERT_TRUE(QFile::remove(alvo));
        else
            ASSERT_TRUE(escreve(alvo, c.bytes));
        kiru::RecuperacaoProjeto r(pasta);
        const auto lista = r.naoSalvos();
        ASSERT_EQ(lista.size(), 1u);
        EXPECT_FALSE(lista[0].defeito.isEmpty());
        EXPECT_TRUE(lista[0].hora.isValid());
        r.descarta(lista[0]);
        EXPECT_EQ(entradas(), QStringList{r.sessao() + QStringLiteral(".lock")});
    }
}

}  // namespace
