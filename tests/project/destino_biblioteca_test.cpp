/*
 * Reads projects with a library destination attached and checks what reaches the block library.
 * Each test makes its own database in a temporary folder, opens a record set on it, wraps that in
 * a destination and hands the destination to leProjeto. Reading fills two things at once, the
 * flowchart and the library, and the tests check them separately, because the two may differ or
 * one may fail alone. Library trouble is looked up in primeiroErro(), not in the reader's own
 * result.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "library/conjunto_blocos.h"
#include "library/tabela_nomes.h"
#include "project/arquivo_projeto.h"
#include "project/destino_biblioteca_blocos.h"

using namespace kiru;

TEST(DestinoBibliotecaBlocos, ReadingAProjectAddsOnlyTheMissingBlocks) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("BLOCO.db"));
    teste::criaBiblioteca(caminho, {{"BLOCO1", "Y=3*X"}});
    ConjuntoBlocos conjunto(caminho);
    DestinoBibliotecaBlocos destino(&conjunto);

    Projeto projeto;
    ResultadoArquivo r =
        leProjeto(projeto, QStringLiteral(KIRU_TEST_DATA "/exemplo.prj"), &destino);
    ASSERT_TRUE(r.ok) << r.motivo.toStdString();
    EXPECT_TRUE(destino.primeiroErro().isEmpty());

    // BLOCO1 keeps its own equation; BLOCO2, which the library lacked, arrives once.
    const teste::Linhas esperado{{"BLOCO1", "Y=3*X"}, {"BLOCO2", "Z=Y+1"}};
    EXPECT_EQ(teste::leTabela(caminho), esperado);
    EXPECT_EQ(projeto.fluxograma().bloco(1).equacao, "Y=2*X") << "the flowchart shows the file's";
}

TEST(DestinoBibliotecaBlocos, AnUnwritableLibraryIsReportedAndReadingGoesOn) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("BLOCO.db"));
    {
        // The inner scope closes the file, so its bytes are on disk before the record set opens
        // the path.
        QFile lixo(caminho);
        ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
        lixo.write("isto nao e um banco de dados, nem de longe, nem de perto.....");
    }
    ConjuntoBlocos conjunto(caminho);
    DestinoBibliotecaBlocos destino(&conjunto);
    Projeto projeto;
    leProjeto(projeto, QStringLiteral(KIRU_TEST_DATA "/exemplo.prj"), &destino);
    EXPECT_FALSE(destino.primeiroErro().isEmpty());
    EXPECT_EQ(projeto.fluxograma().numBlocos(), 3);
}

TEST(DestinoBibliotecaBlocos, BlocksReadBeforeAFaultAreAddedTogetherTheFirstOfEachName) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("BLOCO.db"));
    teste::criaBiblioteca(caminho, {{"A", "Y=1"}});
    ConjuntoBlocos conjunto(caminho);
    DestinoBibliotecaBlocos destino(&conjunto);
    // Cut after the block lines: no conditions follow.
    const QByteArray bytes =
        "0,191,0,171,4,0\r\n-1,1,1,\"a\",\"Y=9\"\r\n-1,1,1,\"N\",\"Y=2\"\r\n"
        "-1,1,1,\"n\",\"Y=3\"\r\n-1,1,1,\"M\",\"Y=4\"\r\n";
    Projeto projeto;
    EXPECT_FALSE(leProjeto(projeto, QByteArrayView(bytes), &destino).ok);
    EXPECT_TRUE(destino.primeiroErro().isEmpty()) << destino.primeiroErro().toStdString();
    // Names match whatever their case: "a" finds A and its Y=9 is dropped, and "n" repeats N, so
    // Y=3 is dropped.
    const teste::Linhas esperado{{"A", "Y=1"}, {"N", "Y=2"}, {"M", "Y=4"}};
    EXPECT_EQ(teste::leTabela(caminho), esperado);
    // The editor's record set was read again and shows them.
    EXPECT_EQ(conjunto.contaRegistros(), 3);
}
