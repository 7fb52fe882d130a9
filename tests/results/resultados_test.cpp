/*
 * Checks the state behind the results window and the writer of the .dat file. The count given to
 * defineVariTexto() shapes the table, cliqueTabela() chooses the heading that typing and
 * double-clicks then act on, and two covers tell whether the graph and save commands are blocked.
 * The writer tests compare exact bytes, in memory and on disk, and check that a failed save leaves
 * the old file alone.
 */
#include "results/resultados.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "results/arquivo_resultados.h"

namespace kiru {
namespace {

TEST(Resultados, FreshWindow) {
    Resultados r;
    EXPECT_EQ(r.variTexto(), "");
    EXPECT_FALSE(r.habilitada());
    EXPECT_EQ(r.resultplan().linhas(), 2);
    EXPECT_EQ(r.resultplan().colunas(), 2);
    EXPECT_EQ(r.resultplan().celula(0, 0), "V.Ind.");
    // A cover that is true blocks its command; with no mark and no completed run, both start that
    // way.
    EXPECT_TRUE(r.coberturaGrafico());
    EXPECT_TRUE(r.coberturaSalvar());
    EXPECT_EQ(r.numGrafico(), 0);
}

TEST(Resultados, CountReshapesAndDisables) {
    struct Caso {
        const char* texto;
        bool habilitada;
        int colunas;
    };
    // 2.5 gives 3.5 columns, which a whole count rounds half to even.
    for (const Caso& c :
         {Caso{"3", true, 4}, Caso{"1", true, 2}, Caso{"2.5", true, 4}, Caso{"1.5", true, 2},
          Caso{"0", false, 2}, Caso{"x", false, 2}, Caso{"-3", false, 2}, Caso{"", false, 2},
          Caso{"300", false, 2}, Caso{"1e9", false, 2}}) {
        // By the same rule 1.5 gives 2.5 columns, rounded to 2. Texts that are no number, counts
        // that are not positive and counts as large as 300 leave the window disabled with two
        // columns.
        Resultados r;
        r.defineVariTexto(c.texto);
        EXPECT_EQ(r.habilitada(), c.habilitada) << c.texto;
        EXPECT_EQ(r.resultplan().colunas(), c.colunas) << c.texto;
    }
    Resultados r;
    r.defineVariTexto("3");
    r.defineCabecalho(3, "Z");
    r.defineVariTexto("2");
    r.defineVariTexto("3");
    EXPECT_EQ(r.resultplan().celula(0, 3), "") << "a dropped column comes back empty";
}

TEST(Resultados, TypingEditsTheClickedHeadingOnly) {
    Resultados r;
    r.defineVariTexto("3");
    r.defineCelulaAtual(1, 2);  // a result cell
    // The click gives only a column: the current cell goes to that column's heading, even from a
    // result row.
    r.cliqueTabela(2);
    EXPECT_EQ(r.linhaAtual(), 0);
    // The two backspaces remove the 1 and the comma, and Enter and Tab add nothing, so Y is left.
    for (char32_t t : std::u32string(U"Y,1\b\b\r\t")) r.digita(t);
    EXPECT_EQ(r.resultplan().celula(0, 2), "Y");
    EXPECT_EQ(r.resultplan().celula(1, 2), "");
    r.cliqueTabela(0);
    EXPECT_FALSE(r.digita(U'Q')) << "heading 0 belongs to the independent variable";
    EXPECT_EQ(r.resultplan().celula(0, 0), "V.Ind.");
    r.defineCelulaAtual(1, 1);
    EXPECT_FALSE(r.digita(U'Q'));
}

TEST(Resultados, DoubleClickTogglesTheGraphMark) {
    Resultados r;
    r.defineVariTexto("3");
    r.defineCabecalho(2, "Y");
    r.cliqueTabela(2);
    // The return value is the number of beeps: one for a changed mark, two when the last mark
    // goes.
    EXPECT_EQ(r.duploClique(), 1);
    EXPECT_EQ(r.resultplan().celula(0, 2), "Y<G>");
    EXPECT_FALSE(r.coberturaGrafico());
    EXPECT_EQ(r.numGrafico(), 1);
    EXPECT_EQ(r.duploClique(), 2) << "the last mark gone: two beeps";
    EXPECT_EQ(r.resultplan().celula(0, 2), "Y");
    EXPECT_TRUE(r.coberturaGrafico());

    r.defineCabecalho(1, "Y<G>abc");
    r.defineCabecalho(2, "Z");
    r.cliqueTabela(2);
    r.duploClique();  // Z<G>: 1 mark counted
    r.cliqueTabela(1);
    // defineCabecalho() put a mark on column 1 without counting it, so the count is set by hand to
    // the two marks present. Taking one off then leaves 1: a single beep, and the graph command
    // stays open.
    r.defineNumGrafico(2);
    EXPECT_EQ(r.duploClique(), 1);
    EXPECT_EQ(r.resultplan().celula(0, 1), "Y") << "cut back to the text before the mark";
    EXPECT_FALSE(r.coberturaGrafico());

    r.cliqueTabela(0);
    r.duploClique();
    EXPECT_EQ(r.resultplan().celula(0, 0), "V.Ind.<G>") << "column 0 can be marked too";
    // The name ends at the first mark, not the last.
    EXPECT_EQ(Resultados::nomeVariavel("Z<G>x<G>"), "Z");
}

TEST(Resultados, CountChangeRecountsTheMarks) {
    Resultados r;
    r.defineVariTexto("3");
    r.defineCabecalho(3, "Z");
    r.cliqueTabela(3);
    r.duploClique();
    r.defineVariTexto("2");
    EXPECT_EQ(r.numGrafico(), 0);
    EXPECT_TRUE(r.coberturaGrafico()) << "the only marked column went";
    r.defineCabecalho(1, "A<G>");
    r.defineCabecalho(0, "X<G>");
    r.defineVariTexto("1");
    // The recount includes column 0, so a count of one variable can still give two marks.
    EXPECT_EQ(r.numGrafico(), 2);
    EXPECT_FALSE(r.coberturaGrafico());
    r.defineVariTexto("0");
    EXPECT_TRUE(r.coberturaGrafico()) << "a non-positive count greys the graph command";
}

TEST(Resultados, SaveCoverIsLiftedByACompletedRunOnly) {
    Resultados r;
    int mudou = 0;
    QObject::connect(&r, &Resultados::coberturaSalvarMudou, [&] { ++mudou; });
    r.defineVariTexto("2");
    EXPECT_TRUE(r.coberturaSalvar());
    r.simulacaoConcluida();
    EXPECT_FALSE(r.coberturaSalvar());
    // Setting the count left the cover as it was and sent no signal; only the lift did.
    EXPECT_EQ(mudou, 1);
    r.novo();
    EXPECT_TRUE(r.coberturaSalvar());
}

std::string escreve(const TabelaTexto& t) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    EXPECT_TRUE(gravaResultados(t, b).ok);
    return b.data().toStdString();
}

TEST(ArquivoResultados, CellsFollowedByASpaceAndCrLf) {
    TabelaTexto t(2, 2);
    t.defineLinha(0, {"V.Ind.", "Y"});
    t.defineLinha(1, {"0", "1"});
    EXPECT_EQ(escreve(t), "V.Ind. Y \r\n0 1 \r\n");

    // An empty cell still gets its space, so row 1 has two spaces in a row. ç and ã come out as
    // the single bytes E7 and E3, not as UTF-8.
    TabelaTexto u(3, 3);
    u.defineLinha(0, {"X", "Y", "Z<G>"});
    u.defineLinha(1, {"0", "", "2"});
    u.defineLinha(2, {"0.5", "1.5", "Ação"});
    EXPECT_EQ(escreve(u), "X Y Z<G> \r\n0  2 \r\n0.5 1.5 A\xE7\xE3o \r\n");
}

TEST(ArquivoResultados, AtomicSaveAndFailures) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("r.dat"));
    {
        // The inner scope closes the file, so the old content is on disk before the save below.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    TabelaTexto t(2, 1);
    // Ω does not exist in the file's single-byte encoding, so the save fails, its reason names the
    // character, and the old file must survive.
    t.defineCelula(0, 0, "Ω");
    ResultadoArquivo r = gravaResultados(t, caminho);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.motivo.contains(QStringLiteral("Ω")));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "antigo");
    // An open QFile cannot be opened again, and the same object reads the new file below.
    f.close();

    // A large table is streamed in pieces and lands whole.
    TabelaTexto grande(200001, 3);
    for (int i = 1; i < grande.linhas(); ++i)
        grande.defineLinha(i, {std::to_string(i), "1.5", "-2E-05"});
    ASSERT_TRUE(gravaResultados(grande, caminho).ok);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tudo = f.readAll();
    // Row 0 was never filled: its three empty cells give the three spaces at the start.
    EXPECT_TRUE(tudo.startsWith("   \r\n1 1.5 -2E-05 \r\n2 1.5"));
    EXPECT_TRUE(tudo.endsWith("200000 1.5 -2E-05 \r\n"));

    EXPECT_FALSE(gravaResultados(t, dir.filePath(QStringLiteral("nao/existe.dat"))).ok);
}

TEST(ArquivoResultados, ProposedNameReplacesTheExtension) {
    struct Caso {
        const char* projeto;
        const char* proposto;
    };
    // The dot in a.b belongs to a folder and must not be taken for an extension, so .dat is
    // appended there. An extension in small letters is replaced too.
    for (const Caso& c :
         {Caso{"C:\\P\\TESTE.PRJ", "C:\\P\\TESTE.dat"}, Caso{"projeto1", "projeto1.dat"},
          Caso{"/home/a.b/proj", "/home/a.b/proj.dat"}, Caso{"/home/x/p.prj", "/home/x/p.dat"}}) {
        EXPECT_EQ(nomeArquivoResultados(QString::fromUtf8(c.projeto)).toStdString(), c.proposto);
    }
}

}  // namespace
}  // namespace kiru
