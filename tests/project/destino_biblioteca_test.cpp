#include "project/destino_biblioteca_blocos.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "library/conjunto_blocos.h"
#include "library/tabela_nomes.h"
#include "project/arquivo_projeto.h"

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
