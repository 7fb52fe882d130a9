// kiru-sim on the example projects: each gives its reference results byte for byte, on every
// evaluation path this program is run with (the suite runs it with KIRU_AVALIADOR=texto and
// KIRU_SEM_FMA=1 too).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

TEST(KiruSimExemplos, EachExampleGivesItsReferenceResults) {
    const QDir exemplos(QStringLiteral(KIRU_TEST_DATA "/../../exemplos"));
    const QStringList nomes = exemplos.entryList({QStringLiteral("*.PRJ")}, QDir::Files);
    ASSERT_GE(nomes.size(), 7);
    for (const QString& nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        QProcess p;
        p.start(QStringLiteral(KIRU_SIM_PATH), {exemplos.filePath(nome)});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QFile referencia(QStringLiteral(KIRU_TEST_DATA "/exemplos/") +
                         QFileInfo(nome).completeBaseName() + QStringLiteral(".dat"));
        ASSERT_TRUE(referencia.open(QIODevice::ReadOnly));
        EXPECT_EQ(p.readAllStandardOutput(), referencia.readAll());
    }
}

}  // namespace
