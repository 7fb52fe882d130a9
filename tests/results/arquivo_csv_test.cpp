/*
 * Checks the writing of a table of texts as CSV, both through the library functions and through
 * the kiru-sim program, and the tab-separated and HTML forms of a table range. The fixed table
 * from exemplo() feeds the library tests, which compare whole byte strings. The program tests
 * start kiru-sim as a child process: one has a Python script read its CSV back and compare it with
 * the .dat beside each project, the other looks only at exit codes.
 */
#include "results/arquivo_csv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "results/copia_tabela.h"

namespace kiru {
namespace {

// Writes to a buffer in memory, so the bytes can be compared without a file. A failed write is
// reported by EXPECT, and whatever reached the buffer is still returned.
QByteArray csv(const TabelaTexto& t, OpcoesCsv o = {}) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    EXPECT_TRUE(gravaCsv(t, o, b).ok);
    return b.data();
}

// Gathers the cases that matter for quoting and numbers: a heading with both a comma and quotes, a
// negative number with an exponent, an empty cell, and x.y, which has a point but is no number.
TabelaTexto exemplo() {
    TabelaTexto t(3, 3);
    t.defineLinha(0, {"V.Ind.", "Y<G>", "a,\"b\""});
    t.defineLinha(1, {"0", "1.5", "-2.5E-07"});
    t.defineLinha(2, {"0.5", "", "x.y"});
    return t;
}

TEST(ArquivoCsv, QuotesOnlyWhatMustBeAndChangesOnlyTheNumbersDecimalMark) {
    struct Caso {
        OpcoesCsv opcoes;
        const char* esperado;
    };
    for (const Caso& c : {
             // The last heading is quoted under every separator here: even where the comma does
             // not separate, the quotes inside the cell require it, and each of them is doubled.
             Caso{{',', false}, "V.Ind.,Y<G>,\"a,\"\"b\"\"\"\r\n0,1.5,-2.5E-07\r\n0.5,,x.y\r\n"},
             // Headings and texts that are not numbers keep their points.
             Caso{{';', true}, "V.Ind.;Y<G>;\"a,\"\"b\"\"\"\r\n0;1,5;-2,5E-07\r\n0,5;;x.y\r\n"},
             // A decimal comma under a comma separator is quoted, as RFC 4180 wants.
             Caso{{',', true},
                  "V.Ind.,Y<G>,\"a,\"\"b\"\"\"\r\n0,\"1,5\",\"-2,5E-07\"\r\n\"0,5\",,x.y\r\n"},
             Caso{{'\t', false},
                  "V.Ind.\tY<G>\t\"a,\"\"b\"\"\"\r\n0\t1.5\t-2.5E-07\r\n0.5\t\tx.y\r\n"},
         }) {
        EXPECT_EQ(csv(exemplo(), c.opcoes), QByteArray(c.esperado)) << c.opcoes.separador;
    }
    // UTF-8 as it stands, no byte-order mark.
    TabelaTexto t(1, 1);
    // ç and ã take two bytes each in UTF-8, so the four letters give six bytes before the CR LF.
    t.defineCelula(0, 0, "Ação");
    EXPECT_EQ(csv(t), QByteArray("A\xc3\xa7\xc3\xa3o\r\n"));
}

TEST(ArquivoCsv, ProposedNameAndAFailedSaveKeepsThePreviousFile) {
    EXPECT_EQ(nomeArquivoCsv("C:\\P\\TESTE.PRJ"), "C:\\P\\TESTE.csv");
    // With no extension to replace, .csv is appended.
    EXPECT_EQ(nomeArquivoCsv("projeto1"), "projeto1.csv");
    QTemporaryDir dir;
    const QString caminho = dir.filePath("r.csv");
    ASSERT_TRUE(gravaCsv(exemplo(), {}, caminho).ok);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), csv(exemplo()));
    // The folder nao does not exist, so the file cannot be created and the save must say so.
    EXPECT_FALSE(gravaCsv(exemplo(), {}, dir.filePath("nao/existe.csv")).ok);
}

TEST(CopiaTabela, TabsAndHtmlOfARangeAndOfTheWholeTable) {
    const TabelaTexto t = exemplo();
    // A range is first row, first column, last row, last column, with both ends included. Row 2
    // has an empty cell in column 1, hence the second line that opens with a tab.
    EXPECT_EQ(textoTabulado(t, {1, 1, 2, 2}), "1.5\t-2.5E-07\r\n\tx.y\r\n");
    EXPECT_EQ(textoTabulado(t, faixaInteira(t)),
              "V.Ind.\tY<G>\t\"a,\"\"b\"\"\"\r\n0\t1.5\t-2.5E-07\r\n0.5\t\tx.y\r\n");
    // A tab inside a cell would read as a column break, so that cell is quoted.
    TabelaTexto comTab(1, 2);
    comTab.defineLinha(0, {"a\tb", "c"});
    EXPECT_EQ(textoTabulado(comTab, faixaInteira(comTab)), "\"a\tb\"\tc\r\n");
    // Row 0 gives th cells and later rows td cells; the angle brackets of the mark are escaped.
    EXPECT_EQ(htmlTabela(t, {0, 1, 1, 1}),
              "<meta charset=\"utf-8\"><table><tr><th>Y&lt;G&gt;</th></tr><tr><td>1.5</td></tr>"
              "</table>");
    // A range beyond the table is cut to it.
    EXPECT_EQ(textoTabulado(t, {2, 2, 9, 9}), "x.y\r\n");
}

// kiru-sim --format csv on every project of tests/data/sim, read back by Python's csv module
// and by pandas: the same cells as the project's .dat, with either decimal mark.
TEST(ArquivoCsv, KiruSimCsvReadsBackAsTheResultsFileInPythonAndPandas) {
    // Debian's own Python, where python3-pandas installs, before any other on the path.
    QString python;
    // QProcess::execute returns a negative number when the program cannot start, so a missing
    // interpreter is passed over just like one without pandas.
    for (const QString& p : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")})
        if (QProcess::execute(p, {"-c", "import pandas"}) == 0) {
            python = p;
            break;
        }
    if (python.isEmpty()) GTEST_SKIP() << "python3-pandas não instalado";
    const QString dados = QStringLiteral(KIRU_TEST_DATA "/sim");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = dir.filePath("compara.py");
    QFile s(script);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    // A failed assert ends Python with a non-zero exit code and its message on standard error; the
    // last check of the test reads both. Commas are turned back into points from the second row on
    // only, because the headings are never converted.
    s.write(R"PY(
import csv, sys
import pandas as pd
def compara(dat, csvfile, sep, decimal):
    with open(dat, 'rb') as f:
        linhas = f.read().decode('cp1252').split('\r\n')
    assert linhas[-1] == ''
    with open(csvfile, newline='', encoding='utf-8') as f:
        lido = list(csv.reader(f, delimiter=sep, strict=True))
    def ponto(c):
        return c.replace(',', '.') if decimal == ',' else c
    lido = [lido[0]] + [[ponto(c) for c in r] for r in lido[1:]]
    # A .dat line is every cell followed by one space (headings may hold spaces themselves).
    assert [''.join(c + ' ' for c in r) for r in lido] == linhas[:-1], (lido[:3], linhas[:3])
    # No header row for pandas: it would rename repeated headings.
    quadro = pd.read_csv(csvfile, sep=sep, decimal=decimal, encoding='utf-8', dtype=str,
                         keep_default_na=False, header=None)
    texto = [[ponto(c) if i else c for c in r] for i, r in enumerate(quadro.values.tolist())]
    assert texto == lido, (texto[:3], lido[:3])
    valores = lido[1:]
    if valores and all(c for r in valores for c in r):
        # pandas' default number reader may miss by one unit in the last place; the exact
        # one is asked for.
        numeros = pd.read_csv(csvfile, sep=sep, decimal=decimal, encoding='utf-8', header=None,
                              skiprows=1, float_precision='round_trip')
        for i, r in enumerate(valores):
            for j, c in enumerate(r):
                assert numeros.iat[i, j] == float(c), (i, j, numeros.iat[i, j], c)
# Groups of four arguments: .dat, .csv, separator, decimal mark.
for i in range(1, len(sys.argv), 4):
    compara(*sys.argv[i:i + 4])

)PY");
    // Closing flushes the script to disk before Python opens it.
    s.close();
    const QStringList projetos = QDir(dados).entryList({"*.PRJ"}, QDir::Files, QDir::Name);
    // Without this an empty or wrong folder would give no comparison at all, and the test would
    // pass.
    ASSERT_GE(projetos.size(), 8);
    struct Variante {
        QStringList argumentos;
        QString separador, decimal;
    };
    // Pairs the program's options with the separator and decimal mark the script needs to read the
    // result. The first variant names neither, so it also checks the defaults.
    const Variante variantes[] = {
        {{"--format", "csv"}, ",", "."},
        {{"--format", "csv", "--csv-sep", ";", "--decimal-comma"}, ";", ","},
    };
    QStringList comparacoes{script};
    int n = 0;
    for (const QString& nome : projetos) {
        const QString base = dados + "/" + QFileInfo(nome).completeBaseName();
        for (const Variante& v : variantes) {
            SCOPED_TRACE((nome + " " + v.argumentos.join(' ')).toStdString());
            // Python reads these files only after both loops, so each run needs a name of its own.
            // o.csv is compared at once and can be overwritten.
            const QString saida = dir.filePath(QString("saida%1.csv").arg(n++));
            QProcess sim;
            sim.setStandardOutputFile(saida);
            sim.start(QStringLiteral(KIRU_SIM_PATH),
                      QStringList{dados + "/" + nome} + v.argumentos);
            // Also false when the program could not be started, not just after 60 seconds.
            ASSERT_TRUE(sim.waitForFinished(60000));
            comparacoes << base + ".dat" << saida << v.separador << v.decimal;
            // -o writes the same bytes.
            const QString arquivo = dir.filePath("o.csv");
            QProcess::execute(QStringLiteral(KIRU_SIM_PATH),
                              QStringList{dados + "/" + nome, "-o", arquivo} + v.argumentos);
            QFile a(arquivo), b(saida);
            ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            EXPECT_EQ(a.readAll(), b.readAll());
        }
    }
    QProcess py;
    py.start(python, comparacoes);
    ASSERT_TRUE(py.waitForFinished(60000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace kiru

namespace kiru {
namespace {

TEST(ArquivoCsv, KiruSimRefusesAnUnknownFormatOrAQuoteAsSeparator) {
    const QString projeto = QStringLiteral(KIRU_TEST_DATA "/sim/y_2x.PRJ");
    // Each list has one thing wrong: an unknown format, a quote as separator, a separator of two
    // characters, and --format with no value after it.
    for (const QStringList& errado :
         {QStringList{projeto, "--format", "xls"}, QStringList{projeto, "--csv-sep", "\""},
          QStringList{projeto, "--csv-sep", ";;"}, QStringList{projeto, "--format"}}) {
        QProcess p;
        p.start(QStringLiteral(KIRU_SIM_PATH), errado);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 2) << errado.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace kiru
