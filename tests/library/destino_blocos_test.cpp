/*
 * Checks how blocks met while reading a project reach a library file on disk. One test passes the
 * destination to the project reader and compares the resulting table; the other calls it directly
 * on a file that is no database and expects a refusal with an error text.
 */
#include "library/destino_blocos.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "library/tabela_nomes.h"
#include "project/projeto.h"

namespace {

TEST(DestinoBlocos, ReadingAProjectAddsOnlyTheBlocksTheLibraryLacks) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("BLOCO.db"));
    teste::criaBiblioteca(caminho, {{"A", "Y=1"}, {"B", "Y=2"}});
    kiru::ConjuntoBlocos conjunto(caminho);
    kiru::DestinoBlocos destino(conjunto);

    // The leading 0 marks APAGADO as a deleted slot; the other two records carry -1.
    const QByteArray prj =
        "0,191,0,171,3,0\r\n"
        "-1,20,20,\"a\",\"Y=outra\"\r\n"
        "-1,20,160,\"NOVO\",\"Z=Y+1\"\r\n"
        "0,90,20,\"APAGADO\",\"W=3\"\r\n"
        "\"X\",1,4\r\n\"Fim\"\r\n\"Intervalo\"\r\n\"1\"\r\n\".1\"\r\nvz\r\n";
    kiru::Projeto projeto;
    ASSERT_TRUE(kiru::leProjeto(projeto, QByteArrayView(prj), &destino)) << "read";
    EXPECT_TRUE(destino.ultimoErro().isEmpty());
    // "a" is "A" to the library, whose equation stays; deleted slots bring their blocks too.
    const teste::Linhas esperado = {
        {"A", "Y=1"}, {"B", "Y=2"}, {"NOVO", "Z=Y+1"}, {"APAGADO", "W=3"}};
    // Row order counts too: old rows first, then additions in project order.
    EXPECT_EQ(teste::leTabela(caminho), esperado);
    // The project keeps its own equation although the library kept Y=1.
    EXPECT_EQ(projeto.fluxograma().bloco(1).equacao, "Y=outra");
}

TEST(DestinoBlocos, ALibraryThatCannotBeUpdatedSaysWhy) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("BLOCO.db"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é um banco de dados");
    // Closing flushes the text to disk before the library opens the file.
    f.close();
    kiru::ConjuntoBlocos conjunto(caminho);
    kiru::DestinoBlocos destino(conjunto);
    EXPECT_FALSE(destino.acrescentaSeFaltar(QStringLiteral("N"), QStringLiteral("Y=1")));
    EXPECT_FALSE(destino.ultimoErro().isEmpty());
}

}  // namespace
