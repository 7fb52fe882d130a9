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

}  // namespace
