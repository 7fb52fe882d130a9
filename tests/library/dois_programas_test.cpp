// Two programs on one library file, as two KIRU windows of one user are: adding the blocks a
// project brings never stores a name twice, and a program killed while adding leaves all of
// its blocks or none. The programs are this test program run again in a helper mode.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <map>
#include <memory>

#include "library/conjunto_blocos.h"
#include "library/tabela_nomes.h"

using kiru::BlocoBiblioteca;
using kiru::ConjuntoBlocos;
using teste::Linhas;

namespace {

constexpr const char* kBiblioteca = "KIRU_TESTE_BIBLIOTECA";
constexpr const char* kSinal = "KIRU_TESTE_SINAL";       // a file whose appearance starts the add
constexpr const char* kMorre = "KIRU_TESTE_MORRE_EM";    // killed after that many records
constexpr const char* kSegura = "KIRU_TESTE_SEGURA_MS";  // only holds the write lock so long

std::string txt(const QString& s) {
    return s.toStdString();
}

std::vector<BlocoBiblioteca> cemBlocos() {
    std::vector<BlocoBiblioteca> blocos;
    for (int i = 1; i <= 100; ++i)
        blocos.push_back({QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0')),
                          QStringLiteral("Y=%1*X").arg(i)});
    return blocos;
}

// The helper mode: adds the hundred blocks to the library named by the environment, or holds
// its write lock for a while.
TEST(DoisProgramas, Filho) {
    const QString caminho = qEnvironmentVariable(kBiblioteca);
    if (caminho.isEmpty()) GTEST_SKIP() << "só roda como programa auxiliar dos outros testes";
    const QString sinal = qEnvironmentVariable(kSinal);
    if (const int ms = qEnvironmentVariableIntValue(kSegura); ms > 0) {
        teste::comConexao(caminho, [&](QSqlDatabase& db) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QFile(sinal).open(QIODevice::WriteOnly);  // locked: the parent may try now
            QThread::msleep(static_cast<unsigned long>(ms));
            ASSERT_TRUE(q.exec(QStringLiteral("COMMIT")));
        });
        return;
    }
    while (!sinal.isEmpty() && !QFile::exists(sinal)) QThread::usleep(200);
    ConjuntoBlocos c(caminho);
    c.defineEsperaBloqueio(20000);
    const int morre = qEnvironmentVariableIntValue(kMorre);
    ASSERT_TRUE(c.acrescentaFaltantes(cemBlocos(), [morre](int feitos) {
        if (feitos == morre) std::raise(SIGKILL);
    })) << c.ultimoErro().toStdString();
}

QProcess* filho(const QString& caminho, const QString& sinal, int morreEm = 0, int seguraMs = 0) {
    auto* p = new QProcess;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(kBiblioteca, caminho);
    ambiente.insert(kSinal, sinal);
    if (morreEm > 0) ambiente.insert(kMorre, QString::number(morreEm));
    if (seguraMs > 0) ambiente.insert(kSegura, QString::number(seguraMs));
    p->setProcessEnvironment(ambiente);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_filter=DoisProgramas.Filho")});
    EXPECT_TRUE(p->waitForStarted());
    return p;
}

std::map<QString, int> contagem(const Linhas& linhas) {
    std::map<QString, int> n;
    for (const auto& [nome, equacao] : linhas) ++n[nome];
    return n;
}

TEST(DoisProgramas, AddingTheSameBlocksAtOnceStoresEachNameOnce) {
    for (int vez = 0; vez < 20; ++vez) {
        SCOPED_TRACE(vez);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("BLOCO.db"));
        teste::criaBiblioteca(caminho, {{"b050", "Y=antiga"}});
        const QString sinal = dir.filePath(QStringLiteral("vai"));
        std::unique_ptr<QProcess> a(filho(caminho, sinal)), b(filho(caminho, sinal));
        QThread::msleep(30);  // both are up and polling: the two adds start together
        QFile(sinal).open(QIODevice::WriteOnly);
        for (QProcess* p : {a.get(), b.get()}) {
            ASSERT_TRUE(p->waitForFinished(60000));
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p->exitCode(), 0);
        }
        const Linhas tabela = teste::leTabela(caminho);
        ASSERT_EQ(tabela.size(), 100u);
        EXPECT_EQ(tabela[0], (std::pair<QString, QString>("b050", "Y=antiga")));
        for (const auto& [nome, vezes] : contagem(tabela)) EXPECT_EQ(vezes, 1) << txt(nome);
    }
}

TEST(DoisProgramas, AProgramKilledWhileAddingLeavesNoneOfItsBlocks) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("BLOCO.db"));
    teste::criaBiblioteca(caminho, {{"A", "Y=1"}});
    std::unique_ptr<QProcess> morto(filho(caminho, {}, 50));
    ASSERT_TRUE(morto->waitForFinished(60000));
    EXPECT_EQ(morto->exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(QFile::exists(caminho + QStringLiteral("-journal"))) << "killed mid-transaction";

    // The next program to open the file rolls the half-done add back, then adds all of it.
    ConjuntoBlocos c(caminho);
    ASSERT_TRUE(c.releia()) << txt(c.ultimoErro());
    EXPECT_EQ(c.contaRegistros(), 1);
    ASSERT_TRUE(c.acrescentaFaltantes(cemBlocos())) << txt(c.ultimoErro());
    EXPECT_EQ(c.contaRegistros(), 101);
    EXPECT_EQ(teste::leTabela(caminho).size(), 101u);
}

TEST(DoisProgramas, ALockedLibraryIsWaitedForUpToTheSetTime) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("BLOCO.db"));
    teste::criaBiblioteca(caminho, {{"A", "Y=1"}});
    for (const int espera : {0, 20000}) {
        SCOPED_TRACE(espera);
        const QString travado = dir.filePath(QStringLiteral("travado%1").arg(espera));
        std::unique_ptr<QProcess> outro(filho(caminho, travado, 0, 300));
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(travado) && t.elapsed() < 20000) QThread::msleep(1);
        ASSERT_TRUE(QFile::exists(travado));
        ConjuntoBlocos c(caminho);
        c.defineEsperaBloqueio(espera);
        const bool ok = c.acrescentaFaltantes({{QStringLiteral("B"), QStringLiteral("Y=2")}});
        if (espera == 0) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(c.ultimoErro().contains(QStringLiteral("bloqueado")))
                << txt(c.ultimoErro());
        } else {
            EXPECT_TRUE(ok) << txt(c.ultimoErro());
        }
        ASSERT_TRUE(outro->waitForFinished(60000));
        EXPECT_EQ(outro->exitCode(), 0);
    }
    EXPECT_EQ(teste::leTabela(caminho), Linhas({{"A", "Y=1"}, {"B", "Y=2"}}));
}

}  // namespace
