// kiru-sim PROJECT.PRJ [-o FILE.dat] on the projects of tests/data/sim: each NAME.PRJ must
// give NAME.dat byte for byte (with the settings NAME.PRJ.kiru.json beside it); NAME.falha, when
// present, holds a part of the failure's reason and the run must exit 1 with the message and that
// reason on stderr.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app/kiru_sim_processo.h"

namespace {

using kiru::teste::conteudo;
using kiru::teste::Execucao;
using kiru::teste::rodaKiruSim;

const QString kDados = QStringLiteral(KIRU_TEST_DATA "/sim");

QStringList projetos() {
    return QDir(kDados).entryList({QStringLiteral("*.PRJ")}, QDir::Files, QDir::Name);
}

TEST(KiruSim, EveryProjectGivesItsResultsFileByteForByte) {
    const QStringList nomes = projetos();
    ASSERT_GE(nomes.size(), 8);
    for (const QString& nome : nomes) {
        const QString base = kDados + "/" + QFileInfo(nome).completeBaseName();
        SCOPED_TRACE(nome.toStdString());
        const Execucao e = rodaKiruSim({kDados + "/" + nome});
        EXPECT_EQ(e.saida, conteudo(base + ".dat"));
        if (QFile::exists(base + ".falha")) {
            EXPECT_EQ(e.codigo, 1);
            const QByteArray motivo = conteudo(base + ".falha").trimmed();
            EXPECT_TRUE(e.erros.contains("Verifique se todos os dados estão corretos"))
                << e.erros.toStdString();
            EXPECT_TRUE(e.erros.contains(motivo)) << e.erros.toStdString();
        } else {
            EXPECT_EQ(e.codigo, 0);
            EXPECT_TRUE(e.erros.isEmpty()) << e.erros.toStdString();
        }
    }
}

TEST(KiruSim, WritesTheSameBytesToAFileAlsoAfterAFailure) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* nome : {"d4_d3", "falha_aritmetica"}) {
        const QString destino = dir.filePath(QString(nome) + ".dat");
        const Execucao e = rodaKiruSim({kDados + "/" + nome + ".PRJ", "-o", destino});
        EXPECT_EQ(e.codigo, QString(nome).startsWith("falha") ? 1 : 0) << nome;
        EXPECT_TRUE(e.saida.isEmpty());
        EXPECT_EQ(conteudo(destino), conteudo(kDados + "/" + nome + ".dat")) << nome;
    }
    // -o may come first.
    const QString destino = dir.filePath("y.dat");
    EXPECT_EQ(rodaKiruSim({"-o", destino, kDados + "/y_2x.PRJ"}).codigo, 0);
    EXPECT_EQ(conteudo(destino), conteudo(kDados + "/y_2x.dat"));
}

TEST(KiruSim, AWrongCommandLineOrAMissingProjectExits2) {
    QTemporaryDir dir;
    const QStringList errados[] = {
        {dir.filePath("nao_existe.PRJ")},
        {kDados + "/y_2x.PRJ", "-o"},
        {kDados + "/y_2x.PRJ", kDados + "/d4_d3.PRJ"},
        {kDados + "/y_2x.PRJ", "-o", dir.filePath("sem/pasta/y.dat")},
    };
    for (const QStringList& argumentos : errados) {
        const Execucao e = rodaKiruSim(argumentos);
        EXPECT_EQ(e.codigo, 2) << argumentos.join(' ').toStdString();
        EXPECT_FALSE(e.erros.isEmpty());
    }
}

// y' = y - t^2 + 1: the schemes differ. The method comes from the settings file beside the
// project, --metodo overrides it, a damaged file is a warning and the classic scheme runs.
TEST(KiruSim, TheMethodComesFromTheFileBesideTheProjectOrTheCommandLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString prj = dir.filePath("NAOAUTONOMO.PRJ");
    const QString json = prj + ".kiru.json";
    {
        QFile f(prj);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "0,191,0,171,1,0\r\n-1,20,20,\"B1\",\"D4Y = Y' - T^2 + 1\"\r\n\"T\",1,5\r\n"
            "\"Fim\"\r\n\"Intervalo\"\r\n\"Y\"\r\n\"2\"\r\n\".25\"\r\n\".5\"\r\n1\r\n"
            "\"Y\"\r\n");
    }
    auto escreveJson = [&](const QByteArray& bytes) {
        QFile f(json);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    const Execucao classico = rodaKiruSim({prj});
    ASSERT_EQ(classico.codigo, 0) << classico.erros.toStdString();
    const Execucao sistema = rodaKiruSim({prj, "--metodo", "sistema"});
    ASSERT_EQ(sistema.codigo, 0) << sistema.erros.toStdString();
    EXPECT_NE(sistema.saida, classico.saida);
    // The last row: y(2) = 9 - e^2 / 2 = 5.30547, met to 3E-4 (h = 0.25); the classic 4.087.
    EXPECT_TRUE(sistema.saida.endsWith("\r\n2 5.30520972243466 \r\n"))
        << sistema.saida.toStdString();
    EXPECT_TRUE(classico.saida.endsWith("\r\n2 4.08708550495305 \r\n"));

    escreveJson(R"({"formato": 1, "metodo": "sistema"})");
    EXPECT_EQ(rodaKiruSim({prj}).saida, sistema.saida);
    EXPECT_EQ(rodaKiruSim({"--metodo", "classico", prj}).saida, classico.saida);

    escreveJson("{");
    const Execucao danificado = rodaKiruSim({prj});
    EXPECT_EQ(danificado.codigo, 0);
    EXPECT_EQ(danificado.saida, classico.saida);
    EXPECT_TRUE(danificado.erros.contains("aviso: " + json.toUtf8()))
        << danificado.erros.toStdString();

    for (const QStringList& errado :
         {QStringList{prj, "--metodo", "rk45"}, QStringList{prj, "--metodo"},
          QStringList{prj, "--metodo", "sistema", "--metodo", "classico"}}) {
        const Execucao e = rodaKiruSim(errado);
        EXPECT_EQ(e.codigo, 2) << errado.join(' ').toStdString();
        EXPECT_FALSE(e.erros.isEmpty());
    }
}

}  // namespace

namespace {

// kiru-sim run by /bin/sh, so that arguments may be bytes that are no text: `script` sees the
// program as "$0" and `octais` expands to printf's output of its argument.
Execucao rodaNoShell(const QString& pasta, const QString& script) {
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.start(QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), script, QStringLiteral(KIRU_SIM_PATH)});
    EXPECT_TRUE(p.waitForFinished(60000)) << script.toStdString();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

TEST(KiruSim, WhatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fila.PRJ"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // One byte over the limit; a sparse file takes no room on the disk.
    const QString grande = dir.filePath(QStringLiteral("grande.PRJ"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(64 * 1024 * 1024 + 1));
    }
    struct Caso {
        QString caminho;
        const char* motivo;
    };
    for (const Caso& c :
         {Caso{QStringLiteral("/dev/zero"), "é um dispositivo"}, Caso{fifo, "é um pipe (FIFO)"},
          Caso{dir.path(), "é uma pasta"}, Caso{grande, "67108865 bytes"}}) {
        SCOPED_TRACE(c.caminho.toStdString());
        QElapsedTimer relogio;
        relogio.start();
        const Execucao e = rodaKiruSim({c.caminho});
        EXPECT_EQ(e.codigo, 2);
        EXPECT_TRUE(e.erros.contains(c.motivo)) << e.erros.toStdString();
        EXPECT_TRUE(e.saida.isEmpty());
        // Nothing waits for a writer or reads the device: far below the runner's limit.
        EXPECT_LT(relogio.elapsed(), 20000);
    }
    // A file of exactly the limit is read (and, being no project, simulated as a fresh one).
    {
        QFile f(grande);
        ASSERT_TRUE(f.resize(64 * 1024 * 1024));
    }
    const Execucao e = rodaKiruSim({grande});
    EXPECT_FALSE(e.erros.contains("limite")) << e.erros.toStdString();
    EXPECT_TRUE(e.erros.contains("aviso")) << e.erros.toStdString();
}

TEST(KiruSim, NamesAreTheSystemsBytesAndNeverReplacedByOthers) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // "proj\xe9.PRJ": Latin-1 bytes, not UTF-8 (Qt itself cannot list or remove such a file,
    // so the shell does).
    ASSERT_TRUE(QFile::copy(kDados + "/y_2x.PRJ", dir.filePath(QStringLiteral("copia.PRJ"))));
    Execucao e =
        rodaNoShell(dir.path(), QStringLiteral("mv copia.PRJ \"$(printf 'proj\\351.PRJ')\" && "
                                               "\"$0\" \"$(printf 'proj\\351.PRJ')\""));
    EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_EQ(e.saida, conteudo(kDados + "/y_2x.dat"));

    // A results name that is no text is refused, and no file of any name is written.
    e = rodaNoShell(
        dir.path(),
        QStringLiteral("\"$0\" \"$(printf 'proj\\351.PRJ')\" -o \"$(printf 'out\\351.dat')\"; "
                       "r=$?; ls -1 | wc -l; rm -f \"$(printf 'proj\\351.PRJ')\"; exit $r"));
    EXPECT_EQ(e.codigo, 2);
    EXPECT_TRUE(e.erros.contains("nome do arquivo")) << e.erros.toStdString();
    EXPECT_EQ(e.saida.trimmed(), "1") << "only the project is in the folder";

    // A name that is UTF-8 text is written under exactly that name.
    e = rodaKiruSim({kDados + "/y_2x.PRJ", "-o", dir.filePath(QStringLiteral("saída.dat"))});
    EXPECT_EQ(e.codigo, 0);
    EXPECT_EQ(conteudo(dir.filePath(QStringLiteral("saída.dat"))), conteudo(kDados + "/y_2x.dat"));
}

// AddressSanitizer reserves far more address space than any limit the test could set.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIRU_SEM_LIMITE_MEMORIA
#endif
#endif
#if !defined(__SANITIZE_ADDRESS__) && !defined(KIRU_SEM_LIMITE_MEMORIA)
TEST(KiruSim, MemoryExhaustionIsAFailureWithAMessageNotAnAbort) {
    // A file within the limit and an address space too small to hold it: the allocation for
    // its bytes fails. kiru-sim runs a small project in 60 MB of address space.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("p.PRJ"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(60 * 1024 * 1024));
    }
    QProcess p;
    const rlim_t limite = 80ull * 1024 * 1024;
    p.setChildProcessModifier([limite] {
        const struct rlimit r { limite, limite };
        setrlimit(RLIMIT_AS, &r);
    });
    p.start(QStringLiteral(KIRU_SIM_PATH), {kDados + "/y_2x.PRJ"});
    ASSERT_TRUE(p.waitForFinished(60000));
    if (p.exitCode() != 0) GTEST_SKIP() << "kiru-sim não parte com " << limite << " bytes";
    p.start(QStringLiteral(KIRU_SIM_PATH), {arquivo});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().contains("memória insuficiente"));
}
#endif

}  // namespace
