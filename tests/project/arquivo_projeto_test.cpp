#include "project/arquivo_projeto.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kiru {
namespace {

QByteArray leFixture(const char* nome) {
    QFile f(QStringLiteral(KIRU_TEST_DATA "/") + QString::fromLatin1(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

TEST(ArquivoProjeto, ExampleReadsAndWritesBackIdentically) {
    const QByteArray original = leFixture("exemplo.prj");
    Projeto p;
    ResultadoArquivo r = leProjeto(p, QByteArrayView(original), nullptr);
    ASSERT_TRUE(r.ok) << r.motivo.toStdString();
    QByteArray escrito;
    ASSERT_TRUE(gravaProjeto(p, escrito).ok);
    EXPECT_EQ(escrito.toStdString(), original.toStdString());
}

}  // namespace
}  // namespace kiru
