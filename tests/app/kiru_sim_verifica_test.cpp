// kiru-sim --check on project files: the findings' lines, JSON and the exit status.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "app/kiru_sim_processo.h"

namespace {

using kiru::teste::Execucao;
using kiru::teste::rodaKiruSim;

// KIRU_TEST_DATA must expand to a string literal, since the compiler joins it with "/sim" before
// QStringLiteral takes the result.
const QString kDados = QStringLiteral(KIRU_TEST_DATA "/sim");

// Each run is one case of the exit status: 0 for no finding or notes alone, 1 once a warning or an
// error is found, 2 when the check could not be made. Findings go to stdout and the reason for a 2
// to stderr.
TEST(KiruSimVerifica, ExitsZeroOnACleanModelOneOnAWarningOrErrorAndTwoOnWrongUse) {
    const Execucao limpo = rodaKiruSim({"--check", kDados + "/y_2x.PRJ"});
    EXPECT_EQ(limpo.codigo, 0);
    EXPECT_TRUE(limpo.saida.isEmpty()) << limpo.saida.toStdString();

    const Execucao aviso = rodaKiruSim({"--check", kDados + "/divisao.PRJ"});
    EXPECT_EQ(aviso.codigo, 1);
    // Pins the field order of a line, severity, kind, place and message with a tab between them,
    // and that this finding comes first.
    EXPECT_TRUE(aviso.saida.startsWith("aviso\tsem-valor\tbloco 1\tZ não é calculado"))
        << aviso.saida.toStdString();

    const Execucao erro = rodaKiruSim({"--check", kDados + "/falha_intervalo.PRJ"});
    EXPECT_EQ(erro.codigo, 1);
    // Unlike the warning above, this may follow other findings, so it is searched for anywhere in
    // the output.
    EXPECT_TRUE(erro.saida.contains("erro\ttrecho\ttrecho 2, Intervalo\t"))
        << erro.saida.toStdString();

    // Notes alone leave the exit status at 0.
    const Execucao notas = rodaKiruSim({"--check", kDados + "/mistura.PRJ"});
    EXPECT_EQ(notas.codigo, 0);
    EXPECT_TRUE(notas.saida.startsWith("nota\tmetodo\t")) << notas.saida.toStdString();

    // No project, an unknown format and a file that does not exist. Empty stdout matters here: on
    // a clean model it also means no findings, so only the status and stderr tell the two apart.
    for (const QStringList& errado :
         {QStringList{"--check"}, QStringList{"--check", kDados + "/y_2x.PRJ", "--format", "xml"},
          QStringList{"--check", kDados + "/nao_existe.PRJ"}}) {
        const Execucao e = rodaKiruSim(errado);
        EXPECT_EQ(e.codigo, 2) << errado.join(' ').toStdString();
        EXPECT_TRUE(e.saida.isEmpty());
        EXPECT_FALSE(e.erros.isEmpty());
    }
}

// The method beside the project decides: the classic scheme's note does not apply to the
// coupled scheme.
TEST(KiruSimVerifica, TheMethodBesideTheProjectDecidesWhatApplies) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString classico = dir.filePath("OSCILADOR.PRJ");
    // Only the project is copied, not a settings file beside it, so the copy falls back to the
    // classic scheme.
    ASSERT_TRUE(QFile::copy(kDados + "/sistema_oscilador.PRJ", classico));
    const Execucao c = rodaKiruSim({"--check", classico});
    EXPECT_EQ(c.codigo, 0);  // notes only
    EXPECT_TRUE(c.saida.contains("nota\tmetodo\t")) << c.saida.toStdString();

    // The same project bytes, checked where they lie in the test data: the note is gone, so it
    // depended on the settings beside the file and not on the model.
    const Execucao s = rodaKiruSim({"--check", kDados + "/sistema_oscilador.PRJ"});
    EXPECT_EQ(s.codigo, 0);
    EXPECT_TRUE(s.saida.isEmpty()) << s.saida.toStdString();
}

TEST(KiruSimVerifica, JsonHoldsTheSameFindings) {
    const Execucao e = rodaKiruSim({"--check", kDados + "/falha_titulo.PRJ", "--format", "json"});
    EXPECT_EQ(e.codigo, 1);
    QJsonParseError falha;
    const QJsonDocument doc = QJsonDocument::fromJson(e.saida, &falha);
    ASSERT_EQ(falha.error, QJsonParseError::NoError) << e.saida.toStdString();
    const QJsonArray achados = doc.array();
    // Leaves the test here when the count differs, so achados[0] below is read only from an array
    // that has it.
    ASSERT_EQ(achados.size(), 1);
    const QJsonObject a = achados[0].toObject();
    EXPECT_EQ(a["gravidade"].toString(), "erro");
    EXPECT_EQ(a["tipo"].toString(), "titulo");
    EXPECT_EQ(a["celulas"].toArray()[0].toObject()["tabela"].toString(), "resultados");
    // toInt gives 0 for a missing or non-numeric value, so expecting 2 also proves that the field
    // is there as a number.
    EXPECT_EQ(a["celulas"].toArray()[0].toObject()["coluna"].toInt(), 2);
    EXPECT_TRUE(a["mensagem"].toString().contains("\"Q\""));
}

// The cell is given as row:column, and the column by its variable: "2:Y" finds the one headed
// "Y<G>". The weighted sum of k1 to k4 must be -0.570975 here, as 1 - 0.570975 / 6 = 0.9048375.
TEST(KiruSimExplica, PrintsHowACellWasCalculatedOrSaysWhyNot) {
    const Execucao e = rodaKiruSim({"--explain", "2:Y", kDados + "/d4_d3.PRJ"});
    EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_TRUE(e.saida.startsWith("Linha 2, coluna 1 (\"Y<G>\"): 0.9048375\n"))
        << e.saida.toStdString();
    EXPECT_TRUE(e.saida.contains("Y = 1 + (k1 + 2*(k2 + k3) + k4)/6 = 0.9048375"));

    // A well-formed request for a row that the results do not have exits 1, apart from the
    // malformed ones below, which exit 2.
    const Execucao fora = rodaKiruSim({"--explain", "99:Y", kDados + "/d4_d3.PRJ"});
    EXPECT_EQ(fora.codigo, 1);
    EXPECT_TRUE(fora.erros.contains("a linha 99 não está")) << fora.erros.toStdString();

    for (const QStringList& errado :
         {QStringList{"--explain", kDados + "/d4_d3.PRJ"},
          QStringList{"--explain", "Y:2", kDados + "/d4_d3.PRJ"},
          QStringList{"--explain", "2:", kDados + "/d4_d3.PRJ"},
          QStringList{"--explain", "2:Y", kDados + "/nao_existe.PRJ"}}) {
        const Execucao x = rodaKiruSim(errado);
        EXPECT_EQ(x.codigo, 2) << errado.join(' ').toStdString();
        EXPECT_TRUE(x.saida.isEmpty());
    }
}

}  // namespace
