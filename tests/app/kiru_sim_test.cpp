// kiru-sim PROJECT.PRJ [-o FILE.dat] on the projects of tests/data/sim: each NAME.PRJ must
// give NAME.dat byte for byte; NAME.falha, when present, holds a part of the failure's reason
// and the run must exit 1 with the message and that reason on stderr.
#include <gtest/gtest.h>

#include <QDir>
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
