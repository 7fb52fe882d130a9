/*
 * Checks that a project survives the way from its models to the bytes of a project file and back,
 * and that damaged or oversized input ends in a reported reason with the models still consistent.
 * The usual path is to fill a Projeto by editing calls or with le, save it with grava, and compare
 * bytes or read them into a second Projeto. Each test builds its own projects, so no state passes
 * between tests. Saving through grava changes the models, so the order and number of saves matter
 * within a test.
 */
#include "project/arquivo_projeto.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <string>
#include <vector>

#include "project/simulacao_projeto.h"

namespace kiru {
namespace {

// Opened without the Text flag, so CR LF pairs arrive untouched for the byte comparisons. If the
// file cannot be opened the failure is recorded and the result is empty; ASSERT cannot be used in
// a function that returns a value.
QByteArray leFixture(const char* nome) {
    QFile f(QStringLiteral(KIRU_TEST_DATA "/") + QString::fromLatin1(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

// Lines joined with CR LF, the last one ended too.
QByteArray linhas(const std::vector<std::string>& ls) {
    // fromStdString copies raw bytes without decoding, so a test may put Windows-1252 bytes such
    // as \xE3 in a line.
    QByteArray r;
    for (const auto& l : ls) r += QByteArray::fromStdString(l) + "\r\n";
    return r;
}

// Takes the project by non-const reference because the save rule edits it: a second call on the
// same project can return other bytes, as it does for a cell with two commas.
std::string grava(Projeto& p) {
    // What the save command does: the save rule on the models, then the writer.
    p.arrumaCamposParaGravar();
    QByteArray bytes;
    ResultadoArquivo r = gravaProjeto(p, bytes);
    EXPECT_TRUE(r.ok) << r.motivo.toStdString();
    return bytes.toStdString();
}

// The view does not own the bytes. Passing a temporary such as linhas(...) works because it lives
// until the end of the full expression that holds the call.
ResultadoArquivo le(Projeto& p, const QByteArray& bytes, DestinoBiblioteca* b = nullptr) {
    return leProjeto(p, QByteArrayView(bytes), b);
}

// Stands in for the equation library: it records each offer in the order it arrives, then answers
// as falhar says. The offer is recorded before the answer, so the failing case can be counted too.
class BibliotecaFalsa : public DestinoBiblioteca {
public:
    bool acrescentaSeFaltar(const QString& nome, const QString& equacao) override {
        pedidos.emplace_back(nome.toStdString(), equacao.toStdString());
        return !falhar;
    }
    std::vector<std::pair<std::string, std::string>> pedidos;
    bool falhar = false;
};

TEST(ArquivoProjeto, ExampleReadsAndWritesBackIdentically) {
    const QByteArray original = leFixture("exemplo.prj");
    Projeto p;
    ResultadoArquivo r = le(p, original);
    ASSERT_TRUE(r.ok) << r.motivo.toStdString();
    EXPECT_EQ(grava(p), original.toStdString());
}

// The run prepares the equations (their function names become one-character markers) on its
// own copies: after a run the file still holds the equations as typed.
TEST(ArquivoProjeto, EquationsWithFunctionsAreWrittenAsTypedAfterARun) {
    const QByteArray original = leFixture("sim/oscilador.PRJ");
    Projeto p;
    ASSERT_TRUE(le(p, original).ok);
    ASSERT_TRUE(simulaProjeto(p).ok());
    // Shows that the run really produced rows; otherwise the comparison below would prove nothing
    // about what a run leaves behind.
    EXPECT_GT(p.resultados().resultplan().linhas(), 100);
    const std::string gravado = grava(p);
    EXPECT_EQ(gravado, original.toStdString());
    EXPECT_NE(gravado.find("\"D4V = F*SIN(W*T) - K*X - C*V'\""), std::string::npos);
    // The markers are the byte values 1 to 8. CR and LF are 13 and 10, so the line ends do not
    // trip this check.
    for (char c : gravado) EXPECT_FALSE(c >= 1 && c <= 8) << "a marker in the file";
}

TEST(ArquivoProjeto, ExampleFillsEveryModel) {
    Projeto p;
    BibliotecaFalsa biblioteca;
    ASSERT_TRUE(le(p, leFixture("exemplo.prj"), &biblioteca).ok);

    const Fluxograma& f = p.fluxograma();
    // The header line holds the horizontal minimum and maximum, the vertical pair, then the block
    // and link counts: here 0,360,0,280,3,1.
    EXPECT_EQ(f.faixaHorizontal(), (FaixaRolagem{0, 360}));
    EXPECT_EQ(f.faixaVertical(), (FaixaRolagem{0, 280}));
    ASSERT_EQ(f.numBlocos(), 3);
    EXPECT_TRUE(f.bloco(1).visivel);
    EXPECT_FALSE(f.bloco(2).visivel) << "a deleted slot comes back hidden with its number";
    EXPECT_EQ(f.bloco(3).top, 140);
    EXPECT_EQ(f.bloco(3).left, 168) << "top comes before left";
    EXPECT_EQ(f.bloco(3).nome, "BLOCO2");
    EXPECT_EQ(f.bloco(3).equacao, "Z=Y+1");
    EXPECT_EQ(f.bloco(3).estado, EstadoBloco::Fixo);
    // Label positions are not stored in the file. They follow from the panel corner and this unit:
    // the name sits u/3 right of and below the corner at (168, 140), the equation 1.7 units below
    // it.
    const double u = f.unidadeCanto();
    EXPECT_DOUBLE_EQ(f.bloco(3).posicaoNome.x(), 168 + u / 3);
    EXPECT_DOUBLE_EQ(f.bloco(3).posicaoNome.y(), 140 + u / 3);
    EXPECT_DOUBLE_EQ(f.bloco(3).posicaoEquacao.y(), 140 + 1.7 * u);
    EXPECT_EQ(f.blocoAtual(), 1);
    // The link line is "-1,1,3": a visible flag, the source slot and the target slot. Slot numbers
    // count hidden blocks, which is why the target is 3 and not 2.
    ASSERT_EQ(f.numLigacoes(), 1);
    EXPECT_EQ(f.ligDe(1), 1);
    EXPECT_EQ(f.ligPara(1), 3);
    EXPECT_EQ(f.linhaLigacao(1).p1(), f.ancoraSaida(1)) << "line ends recomputed from panels";
    EXPECT_EQ(f.linhaLigacao(1).p2(), f.ancoraEntrada(3));

    const Condicoes& c = p.condicoes();
    EXPECT_EQ(c.vitexto(), "X");
    EXPECT_EQ(c.treTexto(), "1");
    // One segment makes two rows, since row 0 holds the headings.
    ASSERT_EQ(c.trechoplan().linhas(), 2);
    ASSERT_EQ(c.trechoplan().colunas(), 6);
    EXPECT_EQ(c.trechoplan().celula(0, 4), "Y");
    // The file stores columns 2 onwards only, so the start in column 1 is filled in by the reader;
    // the first segment starts at 0.
    EXPECT_EQ(c.trechoplan().celula(1, 1), "0");
    EXPECT_EQ(c.trechoplan().celula(1, 2), "10");
    EXPECT_EQ(c.trechoplan().celula(1, 3), "0.5");
    EXPECT_EQ(c.trechoplan().celula(1, 4), "") << "\"vz\" reads as an empty cell";

    const Resultados& res = p.resultados();
    EXPECT_EQ(res.variTexto(), "2");
    // Two result variables make three columns, because column 0 belongs to the independent
    // variable.
    ASSERT_EQ(res.resultplan().colunas(), 3);
    EXPECT_EQ(res.resultplan().celula(0, 0), "X") << "heading 0 follows the independent variable";
    EXPECT_EQ(res.resultplan().celula(0, 2), "Z<G>");
    // One of the two headings carries the <G> mark. The realistic project further down has two
    // such headings and gives 2.
    EXPECT_EQ(res.numGrafico(), 1);
    EXPECT_FALSE(res.coberturaGrafico());
    EXPECT_EQ(res.resultplan().linhas(), 2) << "no results are read";

    // Three offers for two visible blocks: the hidden slot's line is offered as well.
    ASSERT_EQ(biblioteca.pedidos.size(), 3u) << "every block line is offered to the library";
    EXPECT_EQ(biblioteca.pedidos[2], (std::pair<std::string, std::string>{"BLOCO2", "Z=Y+1"}));
}

// A project built with the editing operations, as a user would.
void montaProjetoRealista(Projeto& p) {
    // The calls depend on each other: each criaBloco takes the next slot number, and the links
    // below name those numbers. Slots 1 to 4 become FONTE, DOBRO, LIXO and SOMA.
    Fluxograma& f = p.fluxograma();
    f.defineRegistroVivo({"FONTE", "A=1"});
    f.fixaBloco(1);
    f.moveBloco(1, 10, 40);
    f.criaBloco({"DOBRO", "B=2*A"});
    f.soltaBloco(2, 300.5, 250);  // beyond the ranges: they widen
    f.criaBloco({"LIXO", "C=B"});
    f.criaLigacao(1, 2);
    f.criaLigacao(2, 3);
    f.criaLigacao(1, 3);
    f.ocultaBloco(3);  // hides links 2 and 3 with it
    f.criaBloco({"SOMA", "D4S=A+B, 0"});
    f.criaLigacao(2, 4);
    // Link 1 is hidden on its own while both of its blocks stay visible. With links 2 and 3
    // already hidden, only link 4 is left visible.
    f.ocultaLigacao(1);
    f.fixaBloco(4);

    Condicoes& c = p.condicoes();
    c.defineVitexto("tempo");
    // Three segments give rows 1 to 3 under the heading row. The seven columns set next leave 4 to
    // 6 for variables.
    c.defineTreTexto("3");
    c.defineColunas(7);
    c.defineCelula(0, 4, "A");
    c.defineCelula(0, 5, "B");
    c.defineCelula(0, 6, "vz");  // a heading that is literally "vz"
    // The commas here and in the next cell exercise the save rule, which turns the first comma of
    // a value into a point: "0,5" becomes "0.5" and "1,2,3" becomes "1.2,3".
    c.defineCelula(1, 2, "0,5");
    c.defineCelula(1, 3, "1,2,3");
    c.defineCelula(2, 2, "10");
    c.defineCelula(2, 3, " ");  // blanks count as empty
    c.defineCelula(3, 2, "20");
    c.defineCelula(3, 3, "2");
    c.defineCelula(2, 4, "-1.5");

    Resultados& r = p.resultados();
    r.defineVariTexto("3");
    r.defineCabecalho(1, "A");
    r.defineCabecalho(2, "B<G>");
    r.defineCabecalho(3, "S,1<G>");
}

TEST(ArquivoProjeto, RealisticProjectRoundTripsByteExact) {
    Projeto p;
    montaProjetoRealista(p);
    const std::string primeiro = grava(p);
    // The layout of the first save, line by line.
    const QList<QByteArray> ls = QByteArray::fromStdString(primeiro).split('\n');
    // Splitting at LF leaves the CR on each piece, so the expected texts below end in \r and also
    // prove the line ends.
    ASSERT_GE(ls.size(), 20);
    EXPECT_EQ(ls[0], "0,357,0,257,4,4\r") << "the drop widened both maxima";
    EXPECT_EQ(ls[1], "-1,40,10,\"FONTE\",\"A=1\"\r");
    // A block line is the visible flag, top, left, name and equation. The fractional top is
    // written with enough digits to read back as the same double.
    EXPECT_EQ(ls[2], "-1,242.57142857142858,244,\"DOBRO\",\"B=2*A\"\r");
    EXPECT_EQ(ls[3], "0,33,0,\"LIXO\",\"C=B\"\r") << "a deleted slot keeps its own copies";
    EXPECT_EQ(ls[4], "-1,33,0,\"SOMA\",\"D4S=A+B, 0\"\r") << "a block's comma is left alone";
    // The first field is the visible flag again: links 1 to 3 are hidden but still written, which
    // keeps the number of link 4.
    EXPECT_EQ(ls[5], "0,1,2\r");
    EXPECT_EQ(ls[6], "0,2,3\r");
    EXPECT_EQ(ls[7], "0,1,3\r");
    EXPECT_EQ(ls[8], "-1,2,4\r");
    // An independent variable, a segment count and a column count; the reader needs both counts to
    // know how many cell lines follow.
    EXPECT_EQ(ls[9], "\"tempo\",3,7\r");
    // Heading row, then rows 1 to 3, columns 2 to 6.
    const std::vector<std::string> celulas = {"Fim", "Intervalo", "A",  "B",  "vz", "0.5",  "1.2,3",
                                              "vz",  "vz",        "vz", "10", "vz", "-1.5", "vz",
                                              "vz",  "20",        "2",  "vz", "vz", "vz"};
    for (size_t i = 0; i < celulas.size(); ++i)
        EXPECT_EQ(ls[10 + static_cast<int>(i)].toStdString(), "\"" + celulas[i] + "\"\r") << i;
    EXPECT_EQ(ls[30], "3\r");
    EXPECT_EQ(ls[31], "\"A\"\r");
    EXPECT_EQ(ls[32], "\"B<G>\"\r");
    EXPECT_EQ(ls[33], "\"S.1<G>\"\r");

    // Saving changed the models as the windows would show it.
    EXPECT_EQ(p.condicoes().trechoplan().celula(1, 2), "0.5");
    // The model takes the changed text too. This is what makes the next save of p replace the
    // second comma.
    EXPECT_EQ(p.condicoes().trechoplan().celula(1, 3), "1.2,3");
    EXPECT_EQ(p.resultados().resultplan().celula(0, 3), "S.1<G>");

    // Every save replaces the first comma of a value, so a cell with two commas changes once
    // more on the next save, read back or not: the file read back writes what the model it
    // came from writes.
    Projeto q;
    ASSERT_TRUE(le(q, QByteArray::fromStdString(primeiro)).ok);
    const std::string deQ = grava(q);
    // This is the second save of p and the first of q, and both start from "1.2,3", so both write
    // "1.2.3".
    EXPECT_EQ(deQ, grava(p));
    std::string semDuasVirgulas = primeiro;
    // Both texts are five characters long, so everything else in the file keeps its place.
    semDuasVirgulas.replace(semDuasVirgulas.find("1.2,3"), 5, "1.2.3");
    EXPECT_EQ(deQ, semDuasVirgulas);
    Projeto r;
    ASSERT_TRUE(le(r, QByteArray::fromStdString(deQ)).ok);
    EXPECT_EQ(grava(r), deQ) << "with one comma at most per value the file comes back as is";
    EXPECT_EQ(q.fluxograma().numBlocos(), 4);
    EXPECT_FALSE(q.fluxograma().bloco(3).visivel);
    EXPECT_FALSE(q.fluxograma().ligacao(1).visivel);
    EXPECT_TRUE(q.fluxograma().ligacao(4).visivel);
    EXPECT_EQ(q.fluxograma().ligPara(4), 4) << "links still point at the right slots";
    EXPECT_EQ(q.condicoes().trechoplan().celula(0, 6), "") << "a literal \"vz\" comes back empty";
    // Column 1 is rebuilt from column 2 of the row above: segment 1 ends at 0.5 and segment 2 at
    // 10, which become the starts of segments 2 and 3.
    EXPECT_EQ(q.condicoes().trechoplan().celula(2, 1), "0.5") << "starts follow the ends";
    EXPECT_EQ(q.condicoes().trechoplan().celula(3, 1), "10");
    EXPECT_EQ(q.condicoes().trechoplan().celula(1, 1), "0");
    EXPECT_EQ(q.resultados().numGrafico(), 2);
}

TEST(ArquivoProjeto, SingleBlockHasNoLinkLinesAndReadsNoFurtherSlot) {
    Projeto p;
    p.novo({"B1", "Y=1"});
    const std::string s = grava(p);
    const QList<QByteArray> ls = QByteArray::fromStdString(s).split('\n');
    ASSERT_GE(ls.size(), 3);
    // The ranges are those of an untouched flowchart, followed by one block and no links.
    EXPECT_EQ(ls[0], "0,191,0,171,1,0\r");
    EXPECT_EQ(ls[1], "-1,33,0,\"B1\",\"Y=1\"\r") << "a live slot is written with its record";
    // An empty independent variable is written as "vz", and the conditions follow the block line
    // directly because there is no link line. Four columns are numbers 0 to 3, so no variable has
    // a column yet.
    EXPECT_EQ(ls[2], "\"vz\",1,4\r");
    Projeto q;
    ASSERT_TRUE(le(q, QByteArray::fromStdString(s)).ok);
    EXPECT_EQ(q.fluxograma().numBlocos(), 1);
    EXPECT_EQ(q.fluxograma().numLigacoes(), 0);
    EXPECT_EQ(grava(q), s);
}

TEST(ArquivoProjeto, ResultsCountEmptyIsVzAndHeadingsAreStillWritten) {
    Projeto p;
    const std::string s = grava(p);
    EXPECT_NE(s.find("\r\n\"vz\"\r\n\"\"\r\n"), std::string::npos)
        << "count vz, then heading 1 as an empty text";
    // The last ten bytes are "vz" with its quotes and CR LF, six bytes, plus an empty quoted text
    // with CR LF, four.
    EXPECT_EQ(s.substr(s.size() - 10), "\"vz\"\r\n\"\"\r\n");
}

TEST(ArquivoProjeto, BlockCountOfZeroOrLessStillReadsOneBlockLine) {
    for (const char* n : {"0", "-4"}) {
        Projeto p;
        // The results count is "vz" and nothing follows it: the reader accepts a file without the
        // empty heading line that the writer adds.
        ASSERT_TRUE(
            le(p, linhas({std::string("0,191,0,171,") + n + ",0", "-1,5,6,\"A\",\"Y=1\"",
                          "\"X\",1,4", "\"Fim\"", "\"Intervalo\"", "\"1\"", "\"1\"", "\"vz\""}))
                .ok)
            << n;
        EXPECT_EQ(p.fluxograma().numBlocos(), 1);
        // The block line gives top 5 and then left 6.
        EXPECT_EQ(p.fluxograma().bloco(1).left, 6);
        EXPECT_EQ(p.condicoes().vitexto(), "X") << "reading went on after the one block line";
    }
}

TEST(ArquivoProjeto, EmptyCountIsSavedAsOneSegmentAndTableRowsDecide) {
    Projeto p;
    p.condicoes().defineTreTexto("3");
    p.condicoes().defineTreTexto("");  // disabled, rows stay
    // An empty count is replaced by "1" on saving, and the table shrinks with it from four rows to
    // two.
    std::string s = grava(p);
    EXPECT_EQ(p.condicoes().treTexto(), "1");
    EXPECT_EQ(p.condicoes().trechoplan().linhas(), 2);
    EXPECT_NE(s.find("\"vz\",1,4\r\n"), std::string::npos);

    p.condicoes().defineTreTexto("3");
    p.condicoes().defineTreTexto("0");  // disabled with 4 rows
    // Unlike the empty text, "0" does not reset the table: its four rows stay, so the count
    // written is 4 - 1 = 3.
    s = grava(p);
    EXPECT_NE(s.find("\"vz\",3,4\r\n"), std::string::npos)
        << "the count written is the table's rows minus one";
}

TEST(ArquivoProjeto, IndependentVariableCommaAndVzLiteral) {
    Projeto p;
    p.condicoes().defineVitexto("a,b,c");
    std::string s = grava(p);
    EXPECT_EQ(p.condicoes().vitexto(), "a.b,c");
    // Heading 0 of the results copies the independent variable, so it must take the comma change
    // as well.
    EXPECT_EQ(p.resultados().resultplan().celula(0, 0), "a.b,c");
    EXPECT_NE(s.find("\"a.b,c\",1,4"), std::string::npos);

    // "vz" is also the mark for an empty text, so a variable of that name cannot be told from an
    // empty one when the file is read back.
    p.condicoes().defineVitexto("vz");
    s = grava(p);
    Projeto q;
    ASSERT_TRUE(le(q, QByteArray::fromStdString(s)).ok);
    EXPECT_EQ(q.condicoes().vitexto(), "");
}

TEST(ArquivoProjeto, ReaderAcceptsBlanksAndLineEndsAsSeparators) {
    const QByteArray original = leFixture("exemplo.prj");
    // The same fields, laid out differently: blanks around fields, fields split over lines
    // and joined on one line, bare LF line ends.
    const QByteArray torto =
        " 0 , 360\n0,280 ,3,1\r\n-1,68,24,  \"BLOCO1\" ,\"Y=2*X\"\r\n0,68,144,\"BLOCO1\",\r\n"
        "\"Y=2*X\"\r\n-1,140,168,\"BLOCO2\",\"Z=Y+1\",-1,1,3\r\n\"X\",1,6\r\n\"Fim\",\"Intervalo\""
        "\r\n\"Y\"\r\n\"Z\"\r\n\"10\"\r\n\"0.5\"\r\n\"vz\"\r\n\"vz\"\r\n 2 \r\n\"Y\"\r\n\"Z<G>\"";
    // The text above ends right at the closing quote of the last field, with no line end, and
    // still has to count as whole.
    Projeto p;
    ResultadoArquivo r = le(p, torto);
    ASSERT_TRUE(r.ok) << r.motivo.toStdString();
    EXPECT_EQ(grava(p), original.toStdString());
}

TEST(ArquivoProjeto, Windows1252TextsReadAndWriteBack) {
    // Bytes 80, 93 and 94 are the euro sign and curly quotes in Windows-1252 but control
    // characters in Latin-1, so they tell the two encodings apart. The curly quotes must not close
    // the field as a straight quote would.
    const QByteArray bytes =
        linhas({"0,191,0,171,1,0", "-1,1,2,\"Tens\xE3o\",\"V=\x80*2\"", "\"\xE2ngulo\",1,4",
                "\"Fim\"", "\"Intervalo\"", "\"1\"", "\"1\"", "1", "\"\x93x\x94\""});
    Projeto p;
    ASSERT_TRUE(le(p, bytes).ok);
    EXPECT_EQ(p.fluxograma().bloco(1).nome, "Tensão");
    EXPECT_EQ(p.fluxograma().bloco(1).equacao, "V=€*2");
    EXPECT_EQ(p.condicoes().vitexto(), "ângulo");
    EXPECT_EQ(p.resultados().resultplan().celula(0, 1), "“x”");
    EXPECT_EQ(QByteArray::fromStdString(grava(p)), bytes);
}

TEST(ArquivoProjeto, UnencodableCharacterOrQuoteFailsTheSaveAndWritesNothing) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("p.PRJ"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Known old content, so that a save which fails after opening or truncating the target
        // would show.
        f.write("antigo");
    }
    struct Caso {
        const char* nome;
        std::string motivoContem;
    };
    // The Greek letter has no byte in Windows-1252, and a straight quote would end the quoted
    // field early. The reason must show the letter in one case and speak of quotes in the other.
    for (const Caso& caso : {Caso{"Ω", "Ω"}, Caso{"a\"b", "aspas"}}) {
        Projeto p;
        p.fluxograma().defineRegistroVivo({caso.nome, "Y=1"});
        // Calls the writer directly, because grava records a failed save as a test failure.
        ResultadoArquivo r = gravaProjeto(p, caminho);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.motivo.toStdString().find(caso.motivoContem), std::string::npos)
            << r.motivo.toStdString();
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "antigo");
    }
    Projeto p;
    p.resultados().defineVariTexto("1");
    p.resultados().defineCabecalho(1, "α");
    // Filled beforehand so that the check below sees the writer empty it, not an array that was
    // empty all along.
    QByteArray bytes = "x";
    EXPECT_FALSE(gravaProjeto(p, bytes).ok);
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(ArquivoProjeto, FailedWriteKeepsThePreviousFile) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("p.PRJ"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    Projeto p;
    montaProjetoRealista(p);

    // A file size limit makes the disk "full" for this process, also when running as root.
    struct rlimit antes {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    // Going over the limit raises SIGXFSZ, whose default action ends the process. With the signal
    // ignored the write call fails with an error that the writer can report.
    auto sinalAntes = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit pequeno = antes;
    // Only the soft limit is lowered. A process without privileges may raise it again up to the
    // hard limit, but could not undo a lowered hard limit. The saved project is far longer than 64
    // bytes.
    pequeno.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &pequeno), 0);
    ResultadoArquivo r = gravaProjeto(p, caminho);
    // Put back before any check, as the limit holds for the whole process and would also hit the
    // files other code writes.
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, sinalAntes);

    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.motivo.isEmpty());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "antigo");
    // The only file is p.PRJ itself; a leftover partial copy would make the count 2.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file left";

    // A directory that cannot be written (only meaningful when not running as root).
    if (geteuid() != 0) {
        // Without write permission on the directory no new file can be created next to the old
        // one. Root is not held back by these bits, hence the test above.
        ASSERT_TRUE(
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        r = gravaProjeto(p, caminho);
        // Restored before the checks, so that a failing ASSERT still leaves a directory that
        // QTemporaryDir can empty and remove.
        QFile::setPermissions(
            dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(r.ok);
        QFile g(caminho);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        EXPECT_EQ(g.readAll(), "antigo");
    }

    // And a later save works as before.
    r = gravaProjeto(p, caminho);
    ASSERT_TRUE(r.ok) << r.motivo.toStdString();
    Projeto q;
    ASSERT_TRUE(leProjeto(q, caminho, nullptr).ok);
    // The save to the path was made without the save rule, so both projects pass through it here,
    // once each, before the bytes are compared.
    EXPECT_EQ(grava(q), grava(p));
}

TEST(ArquivoProjeto, MissingFileIsReportedAndLeavesTheModels) {
    Projeto p;
    p.novo({"B1", "Y=1"});
    // The failure comes before any model is touched: the project keeps its single block, still
    // live.
    ResultadoArquivo r = leProjeto(p, QStringLiteral("/nao/existe/p.PRJ"), nullptr);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.motivo.isEmpty());
    EXPECT_EQ(p.fluxograma().numBlocos(), 1);
    EXPECT_EQ(p.fluxograma().bloco(1).estado, EstadoBloco::Vivo);
}

TEST(ArquivoProjeto, TruncatedAnywhereIsReportedWithoutCrash) {
    const QByteArray original = leFixture("exemplo.prj");
    // Every prefix is tried, from the empty file to one byte short of the whole, so cuts fall
    // inside numbers, quotes and CR LF pairs.
    for (qsizetype n = 0; n < original.size(); ++n) {
        const QByteArray parte = original.left(n);
        Projeto p;
        ResultadoArquivo r = le(p, parte);
        // Only the missing final line end leaves the file whole.
        const bool inteiro = n >= original.size() - 2;
        EXPECT_EQ(r.ok, inteiro) << "cut at byte " << n;
        if (!r.ok) {
            EXPECT_FALSE(r.motivo.isEmpty());
        }
        EXPECT_LE(p.fluxograma().numBlocos(), 3);
    }
}

TEST(ArquivoProjeto, DamagedFilesNeverBreakTheModels) {
    // Bytes of the example overwritten with field-shaped garbage, from a fixed seed.
    const QByteArray original = leFixture("exemplo.prj");
    const char pedacos[] = {'"', ',', '\r', '\n', '-', '9', '.', 'e', ' ', 'v', 'z', '\0'};
    unsigned semente = 12345;
    auto aleatorio = [&](unsigned n) {
        // A linear congruential generator: unsigned overflow wraps by definition, so the same
        // damage comes up on each run. The low bits of such a generator repeat quickly, so the
        // result is drawn from the upper ones.
        semente = semente * 1103515245u + 12345u;
        return (semente >> 16) % n;
    };
    for (int i = 0; i < 3000; ++i) {
        QByteArray b = original;
        // One to four changes per file. About a third insert one to six nines, which blows up
        // counts and coordinates, and the rest overwrite a single byte.
        const unsigned trocas = 1 + aleatorio(4);
        for (unsigned t = 0; t < trocas; ++t) {
            // The size is taken anew each time, since an insertion makes the array longer.
            const auto pos = static_cast<qsizetype>(aleatorio(static_cast<unsigned>(b.size())));
            if (aleatorio(3) == 0)
                b.insert(pos, QByteArray(1 + aleatorio(6), '9'));
            else
                b[pos] = pedacos[aleatorio(sizeof pedacos)];
        }
        Projeto p;
        ResultadoArquivo r = le(p, b);
        // Success and an empty reason go together, so a caller may rely on either.
        EXPECT_EQ(r.ok, r.motivo.isEmpty());
        const Fluxograma& f = p.fluxograma();
        // These hold whether or not the read succeeded: at least one slot, no more than the
        // maximum, and no link to a slot that does not exist.
        ASSERT_GE(f.numBlocos(), 1);
        ASSERT_LE(f.numBlocos(), Fluxograma::kMaxSlots);
        for (int j = 1; j <= f.numLigacoes(); ++j) {
            ASSERT_TRUE(f.existeBloco(f.ligDe(j)) && f.existeBloco(f.ligPara(j)));
        }
        ASSERT_LE(p.condicoes().trechoplan().colunas(), Condicoes::kMaxColunas);
        ASSERT_LE(p.resultados().resultplan().colunas(), Resultados::kMaxVariaveis + 1);
        if (r.ok) {
            QByteArray escrito;
            // A file that reads may still hold something the writer refuses. In that case no bytes
            // may come out.
            EXPECT_TRUE(gravaProjeto(p, escrito).ok || escrito.isEmpty());
        }
    }
}

TEST(ArquivoProjeto, TruncatedAtALineSetsWhatCameBefore) {
    const QList<QByteArray> ls = leFixture("exemplo.prj").split('\n');
    struct Caso {
        int linhasLidas;
        int blocos;
        int ligacoes;
        const char* vitexto;
    };
    // After line 1 the flowchart is the caller's (1 fresh slot); after line 3 two slots...
    for (const Caso& c :
         {Caso{1, 1, 0, ""}, Caso{3, 2, 0, ""}, Caso{5, 3, 1, ""}, Caso{7, 3, 1, "X"}}) {
        QByteArray parte;
        // The split removed the LF but left the CR, so adding LF restores the original line ends.
        for (int i = 0; i < c.linhasLidas; ++i) parte += ls[i] + "\n";
        Projeto p;
        EXPECT_FALSE(le(p, parte).ok);
        EXPECT_EQ(p.fluxograma().numBlocos(), c.blocos) << c.linhasLidas;
        EXPECT_EQ(p.fluxograma().numLigacoes(), c.ligacoes) << c.linhasLidas;
        EXPECT_EQ(p.condicoes().vitexto(), c.vitexto) << c.linhasLidas;
        EXPECT_EQ(p.fluxograma().faixaHorizontal().maximo, 360);
    }
}

TEST(ArquivoProjeto, WrongFieldKindsAndHugeCountsAreReported) {
    struct Caso {
        std::vector<std::string> linhas;
        const char* motivoContem;
    };
    const std::vector<std::string> resto = {"\"X\",1,4", "\"Fim\"", "\"Intervalo\"",
                                            "\"1\"",     "\"1\"",   "\"vz\""};
    // The list is taken by value and extended with a valid remainder, so the damaged line is what
    // the reader trips over and not a missing end.
    auto com = [&](std::vector<std::string> ini) {
        ini.insert(ini.end(), resto.begin(), resto.end());
        return ini;
    };
    // The counts of 101 blocks or links fail as "número": the reader goes on to expect another
    // block or link line and meets the text "X" where a number belongs. Slot 7 is refused because
    // only slot 1 exists, and two columns are too few to hold the end and interval in columns 2
    // and 3.
    const std::vector<Caso> casos = {
        {com({"\"0\",191,0,171,1,0", "-1,1,2,\"A\",\"Y=1\""}), "número"},
        {com({"0,abc,0,171,1,0", "-1,1,2,\"A\",\"Y=1\""}), "número"},
        {com({"0,191,0,171,1,0", "-1,1,\"2\",\"A\",\"Y=1\""}), "número"},
        {com({"0,191,0,171,1,0", "-1,,2,\"A\",\"Y=1\""}), "número"},
        {com({"0,99999,0,171,1,0", "-1,1,2,\"A\",\"Y=1\""}), "limite"},
        {com({"0,191,0,171,101,0", "-1,1,2,\"A\",\"Y=1\""}), "número"},
        {com({"0,191,0,171,1,101", "-1,1,2,\"A\",\"Y=1\""}), "número"},
        {com({"0,191,0,171,1,1", "-1,1,2,\"A\",\"Y=1\"", "-1,1,7"}), "blocos 1 a 1"},
        {{"0,191,0,171,1,0", "-1,1,2,\"A\",\"Y=1\"", "\"X\",30000000,4"}, "trechos"},
        {{"0,191,0,171,1,0", "-1,1,2,\"A\",\"Y=1\"", "\"X\",1,30000"}, "colunas"},
        {{"0,191,0,171,1,0", "-1,1,2,\"A\",\"Y=1\"", "\"X\",1,2"}, "colunas"},
        {{"0,191,0,171,1,0", "-1,1,2,\"A\",\"Y=1\"", "\"X\",1,4", "\"Fim\"", "\"Intervalo\"",
          "\"1\"", "\"1\"", "900000000"},
         "variáveis"},
        {{"0,191,0,171,1,0", "-1,1,2,\"A\",\"Y=1\"", "\"X\",1,4", "\"Fim\"", "\"Intervalo\"",
          "\"1\"", "\"1\"", "\"tres\""},
         "número"},
        {{"0,191,0,171,1,0", "-1,1,2,\"A\",\"Y=1"}, "aspas"},
    };
    for (const Caso& c : casos) {
        Projeto p;
        ResultadoArquivo r = le(p, linhas(c.linhas));
        EXPECT_FALSE(r.ok) << c.linhas[0] << " / " << c.linhas[1];
        EXPECT_NE(r.motivo.toStdString().find(c.motivoContem), std::string::npos)
            << r.motivo.toStdString();
        // Refused counts must not have grown the models on the way; the extra row is the headings.
        EXPECT_LE(p.fluxograma().numBlocos(), Fluxograma::kMaxSlots);
        EXPECT_LE(p.condicoes().trechoplan().linhas(), Condicoes::kMaxTrechos + 1);
    }
}

TEST(ArquivoProjeto, MoreThanAHundredSlotsReadsTheFirstHundred) {
    std::vector<std::string> ls = {"0,191,0,171,150,120"};
    for (int i = 1; i <= 150; ++i) ls.push_back("-1," + std::to_string(i) + ",0,\"B\",\"Y=1\"");
    Projeto p;
    ResultadoArquivo r = le(p, linhas(ls));
    EXPECT_FALSE(r.ok);
    // The first hundred slots stay in the model although the read as a whole fails.
    EXPECT_EQ(p.fluxograma().numBlocos(), 100);
    EXPECT_EQ(p.fluxograma().blocoAtual(), 1);

    ls = {"0,191,0,171,2,120", "-1,0,0,\"A\",\"Y=1\"", "-1,0,0,\"B\",\"Z=1\""};
    // The 120 links are identical, and repeated links are not merged: exactly 100 are kept.
    for (int j = 1; j <= 120; ++j) ls.push_back("0,1,2");
    Projeto q;
    r = le(q, linhas(ls));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.motivo.toStdString().find("120"), std::string::npos);
    EXPECT_EQ(q.fluxograma().numLigacoes(), 100);
}

TEST(ArquivoProjeto, LibraryFailureDoesNotStopReading) {
    BibliotecaFalsa biblioteca;
    biblioteca.falhar = true;
    // The library refuses each offer, yet the read succeeds and offers all three lines.
    Projeto p;
    EXPECT_TRUE(le(p, leFixture("exemplo.prj"), &biblioteca).ok);
    EXPECT_EQ(biblioteca.pedidos.size(), 3u);
    EXPECT_EQ(p.fluxograma().bloco(1).equacao, "Y=2*X")
        << "the flowchart shows the file's equation whatever the library holds";
}

TEST(ArquivoProjeto, ReadingKeepsResultRowsOfAnEarlierRun) {
    Projeto p;
    // Two variables, as in the example, so the table has the same columns before and after the
    // read. Only the rows could be lost.
    p.resultados().defineVariTexto("2");
    p.resultados().resultplanEditavel().defineLinhas(4);
    p.resultados().resultplanEditavel().defineCelula(3, 1, "42");
    ASSERT_TRUE(le(p, leFixture("exemplo.prj")).ok);
    EXPECT_EQ(p.resultados().resultplan().linhas(), 4);
    EXPECT_EQ(p.resultados().resultplan().celula(3, 1), "42");
}

}  // namespace
}  // namespace kiru

namespace kiru {
namespace {

// The rest of a readable file after the header and one block line.
const std::vector<std::string> kCondicoesEResultados = {
    "\"X\",1,4", "\"Fim\"", "\"Intervalo\"", "\"1\"", "\"1\"", "1", "\"Y\""};

// Builds a file with exactly one block line, so the header passed in has to announce one block and
// no links; otherwise the fields after it would be taken for something else.
std::vector<std::string> projetoCom(
    const std::string& cabecalho, const std::vector<std::string>& depois = kCondicoesEResultados) {
    std::vector<std::string> ls = {cabecalho, "-1,1,2,\"A\",\"Y=1\""};
    ls.insert(ls.end(), depois.begin(), depois.end());
    return ls;
}

TEST(ArquivoProjeto, LimitsAreReadUpToTheirValueAndRefusedOneBeyond) {
    // Scroll limits are 16-bit: the flowchart keeps them within, so a file it writes reads back.
    {
        const QByteArray bytes = linhas(projetoCom("-32768,32767,-32768,32767,1,0"));
        Projeto p;
        // Both ends of the signed 16-bit range are accepted and written back unchanged.
        ASSERT_TRUE(le(p, bytes).ok);
        EXPECT_EQ(p.fluxograma().faixaHorizontal(), (FaixaRolagem{-32768, 32767}));
        EXPECT_EQ(grava(p), bytes.toStdString());
    }
    // Each header puts one of the four limits a single step outside the range, in turn.
    for (const char* cabecalho : {"32768,191,0,171,1,0", "0,32768,0,171,1,0",
                                  "0,191,-32769,171,1,0", "0,191,0,32768,1,0"}) {
        Projeto p;
        const ResultadoArquivo r = le(p, linhas(projetoCom(cabecalho)));
        EXPECT_TRUE(r.motivo.contains(QStringLiteral("fora do limite"))) << cabecalho;
    }

    // Segments: 32767 rows of segments are read, 32768 refused.
    for (const int s : {32767, 32768}) {
        std::vector<std::string> depois = {"\"X\"," + std::to_string(s) + ",4"};
        // With four columns each row stores only columns 2 and 3. Row 0 has the headings and row i
        // ends at i, which makes s + 1 rows in all.
        for (int i = 0; i <= s; ++i) {
            depois.push_back(i == 0 ? "\"Fim\"" : "\"" + std::to_string(i) + "\"");
            depois.push_back(i == 0 ? "\"Intervalo\"" : "\"1\"");
        }
        // The mark for an empty count, here without quotes, which the reader accepts too.
        depois.push_back("vz");
        Projeto p;
        const ResultadoArquivo r = le(p, linhas(projetoCom("0,191,0,171,1,0", depois)));
        if (s == 32767) {
            EXPECT_TRUE(r.ok) << r.motivo.toStdString();
            EXPECT_EQ(p.condicoes().trechoplan().linhas(), s + 1);
            // The start of the last segment is the end of the one before: for s = 32767 that is
            // 32766.
            EXPECT_EQ(p.condicoes().trechoplan().celula(s, Condicoes::kColunaInicio),
                      std::to_string(s - 1));
        } else {
            EXPECT_TRUE(r.motivo.contains(QStringLiteral("linha 3: 32768 trechos")))
                << r.motivo.toStdString();
        }
    }

    // Results columns: 255 are read, 256 refused.
    for (const int k : {255, 256}) {
        // Drops the last two entries, the count 1 and its heading, so that the loop can supply its
        // own.
        std::vector<std::string> depois(kCondicoesEResultados.begin(),
                                        kCondicoesEResultados.end() - 2);
        depois.push_back(std::to_string(k));
        for (int c = 1; c <= k; ++c) depois.push_back("\"V" + std::to_string(c) + "\"");
        Projeto p;
        const ResultadoArquivo r = le(p, linhas(projetoCom("0,191,0,171,1,0", depois)));
        if (k == 255) {
            EXPECT_TRUE(r.ok) << r.motivo.toStdString();
            // 255 variables plus column 0 for the independent variable.
            EXPECT_EQ(p.resultados().resultplan().colunas(), 256);
            EXPECT_EQ(p.resultados().resultplan().celula(0, 255), "V255");
        } else {
            EXPECT_TRUE(r.motivo.contains(QStringLiteral("256 variáveis")))
                << r.motivo.toStdString();
        }
    }
}

TEST(ArquivoProjeto, ReadErrorsNameTheLineOfCrLfFilesAndQuoteLongFieldsShortened) {
    // CR LF is one line end, not two.
    for (const char* fim : {"\r\n", "\n"}) {
        QByteArray bytes;
        for (const char* l : {"0,191,0,171,1,0", "-1,1,2,\"A\",\"Y=1\"", "\"X\",abc,4"})
            bytes += QByteArray(l) + fim;
        Projeto p;
        const ResultadoArquivo r = le(p, bytes);
        EXPECT_TRUE(
            r.motivo.contains(QStringLiteral("linha 3: o número de trechos deveria ser um "
                                             "número e é \"abc\"")))
            << r.motivo.toStdString();
    }
    // A field of a megabyte is quoted by its ends.
    const QByteArray enorme =
        "0,191,0,171,1,0\r\n-1,1,2,\"A\",\"Y=1\"\r\n\"X\",1" + QByteArray(1 << 20, '7') + "x,4\r\n";
    Projeto p;
    // The field is a 1, then 1,048,576 sevens, then x. The message may show only its start, an
    // ellipsis and its end, which keeps it below 300 characters.
    const ResultadoArquivo r = le(p, enorme);
    EXPECT_FALSE(r.ok);
    EXPECT_LT(r.motivo.size(), 300) << r.motivo.toStdString();
    EXPECT_TRUE(r.motivo.contains(QStringLiteral("\"1777")) && r.motivo.contains(QChar(0x2026)) &&
                r.motivo.contains(QStringLiteral("77x\"")))
        << r.motivo.toStdString();
    // Control characters are shown by their pictures: a NUL would cut a C string short.
    Projeto q;
    // A hundred NUL bytes with no separator form a single field where the first number is
    // expected.
    const ResultadoArquivo nulos = le(q, QByteArray(100, '\0'));
    EXPECT_TRUE(nulos.motivo.contains(QStringLiteral("é \"␀␀␀"))) << nulos.motivo.toStdString();
    EXPECT_FALSE(nulos.motivo.contains(QChar(0))) << nulos.motivo.toStdString();
}

TEST(ArquivoProjeto, ADeviceIsReadWholeUpToTheLimit) {
    QBuffer exemplo;
    exemplo.setData(leFixture("exemplo.prj"));
    ASSERT_TRUE(exemplo.open(QIODevice::ReadOnly));
    Projeto p;
    // Goes through the overload that reads from an open device, here a buffer in memory.
    ASSERT_TRUE(leProjeto(p, exemplo, nullptr).ok);
    EXPECT_EQ(p.fluxograma().numBlocos(), 3);

    QBuffer grande;
    // 64 * 1024 * 1024 is 67,108,864 bytes, and one more is over the limit. Blanks alone would
    // fail as a project anyway, so the message is checked to prove that the size was the cause.
    grande.setData(QByteArray(64 * 1024 * 1024 + 1, ' '));
    ASSERT_TRUE(grande.open(QIODevice::ReadOnly));
    const ResultadoArquivo r = leProjeto(p, grande, nullptr);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.motivo.contains(QStringLiteral("limite de 64.0 MB"))) << r.motivo.toStdString();
}

}  // namespace
}  // namespace kiru
