/*
 * Exercises ConjuntoBlocos, a record set over the NOMES table of an SQLite file, together with
 * acrescentaSeFaltar() and the program-wide library state. A set is opened by releia(), which
 * reads the records and stands on the first one; moves, lookups and edits then work on that
 * reading. Edits go into a buffer that reaches the file through grava() or through whatever leaves
 * the record, and desfaz() drops it. Most tests therefore check two things: what the set shows,
 * and what the table holds when read back from the file.
 */
#include "library/conjunto_blocos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "library/estado_biblioteca.h"
#include "library/tabela_nomes.h"
#include "support/usuario_comum.h"

using kiru::ConjuntoBlocos;
using teste::Linhas;

namespace {

// GoogleTest builds a new fixture for every test, so each one has its own temporary folder,
// removed when the fixture goes. No library file exists there until cria() or the set itself makes
// one.
class Biblioteca : public ::testing::Test {
protected:
    QString caminho() const { return dir_.filePath(QStringLiteral("BLOCO.db")); }
    void cria(const Linhas& linhas) { teste::criaBiblioteca(caminho(), linhas); }
    // Reads the file and not a record set, so it shows what was really stored, in stored order.
    Linhas tabela() const { return teste::leTabela(caminho()); }

    QTemporaryDir dir_;
};

// The number in each equation follows the position, so a row that was moved, lost or overwritten
// shows in a comparison.
const Linhas kTres = {{"A", "Y=1"}, {"B", "Y=2"}, {"C", "Y=3"}};

std::string txt(const QString& s) {
    return s.toStdString();
}

using teste::comoUsuarioComum;

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(Biblioteca, MissingFileGetsStarterLibraryOnce) {
    // Neither folder exists yet, so releia() has to create the path as well as the file and its
    // table.
    const QString emPasta = dir_.filePath(QStringLiteral("nova/pasta/BLOCO.db"));
    {
        ConjuntoBlocos c(emPasta);
        ASSERT_TRUE(c.releia()) << txt(c.ultimoErro());
        const auto& iniciais = kiru::blocosIniciais();
        ASSERT_EQ(c.contaRegistros(), static_cast<int>(iniciais.size()));
        // The set starts on its first record, so one step per starter block walks both lists
        // together; this also proves that the stored order is the order of blocosIniciais().
        for (const auto& b : iniciais) {
            EXPECT_EQ(c.nome(), b.nome);
            EXPECT_EQ(c.equacao(), b.equacao);
            c.moveProximo();
        }
        EXPECT_TRUE(c.noFim());
        ASSERT_TRUE(c.procura(QStringLiteral("DECAIMENTO EXPONENCIAL")));
        EXPECT_EQ(c.equacao(), QStringLiteral("D4Y = -K*Y'"));
    }
    // A second opening finds the table and adds nothing.
    ConjuntoBlocos outro(emPasta);
    ASSERT_TRUE(outro.releia());
    EXPECT_EQ(outro.contaRegistros(), static_cast<int>(kiru::blocosIniciais().size()));
}

// What brings in the starter blocks is the missing table, not a missing file. Creating it must
// leave the other tables of the database alone.
TEST_F(Biblioteca, DatabaseWithoutTheTableGetsItAndKeepsTheRest) {
    teste::comConexao(caminho(), [](QSqlDatabase& db) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE OUTRA (X TEXT)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO OUTRA VALUES ('guardado')")));
    });
    ConjuntoBlocos c(caminho());
    ASSERT_TRUE(c.releia()) << txt(c.ultimoErro());
    EXPECT_EQ(c.contaRegistros(), static_cast<int>(kiru::blocosIniciais().size()));
    teste::comConexao(caminho(), [](QSqlDatabase& db) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT X FROM OUTRA")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("guardado"));
    });
}

// A table that exists but has no rows is not refilled. With no records, noInicio() and noFim() are
// both true, and a move still succeeds although it reaches nothing; false is kept for real
// failures.
TEST_F(Biblioteca, EmptyTableStaysEmpty) {
    cria({});
    ConjuntoBlocos c(caminho());
    ASSERT_TRUE(c.releia());
    EXPECT_TRUE(c.vazio());
    EXPECT_EQ(c.contaRegistros(), 0);
    EXPECT_FALSE(c.temAtual());
    EXPECT_TRUE(c.noFim());
    EXPECT_TRUE(c.noInicio());
    EXPECT_EQ(c.nome(), QString());
    EXPECT_TRUE(c.moveProximo());
    EXPECT_TRUE(c.moveUltimo());
    EXPECT_FALSE(c.temAtual());
}

// Records keep the order in which they were stored and are not sorted: A stays at index 2, after B
// and DUPLO.
TEST_F(Biblioteca, StoredOrderAndTheFirstOfTwoEqualNames) {
    cria({{"B", "Y=1"}, {"DUPLO", "Y=primeiro"}, {"A", "Y=3"}, {"duplo", "Y=segundo"}});
    ConjuntoBlocos c(caminho());
    ASSERT_TRUE(c.releia());
    QStringList nomes;
    for (; !c.noFim(); c.moveProximo()) nomes << c.nome();
    EXPECT_EQ(nomes, QStringList({"B", "DUPLO", "A", "duplo"}));

    // Starting on the last record, itself named "duplo", shows that a lookup searches from the
    // beginning and not from the current position: it must return to index 1.
    c.moveUltimo();
    ASSERT_TRUE(c.procura(QStringLiteral("Duplo")));
    EXPECT_EQ(c.indiceAtual(), 1);
    EXPECT_EQ(c.equacao(), QStringLiteral("Y=primeiro"));
    // The second one is reached only by moving.
    c.moveProximo();
    c.moveProximo();
    EXPECT_EQ(c.equacao(), QStringLiteral("Y=segundo"));
}

// Quotes, % and _ are ordinary characters in a lookup. Case is ignored for accented letters too,
// so "AÇÃO" finds "Ação", but the accent itself counts and "acao" finds nothing. Blanks count as
// well: "OK " is not "OK".
TEST_F(Biblioteca, NamesAreComparedAsValuesIgnoringCase) {
    cria({{"O'K", "Y=1"},
          {"Robert'); DROP TABLE NOMES;--", "Y=2"},
          {"OK", "Y=3"},
          {"CRESCIMENTO LOGÍSTICO", "Y=4"},
          {"Ação", "Y=5"},
          {"", "Y=6"}});
    ConjuntoBlocos c(caminho());
    ASSERT_TRUE(c.releia());
    struct Caso {
        const char* nome;
        int indice;  // -1: not found
    };
    const Caso casos[] = {
        {"O'K", 0},
        {"o'k", 0},
        {"ok", 2},
        {"Robert'); DROP TABLE NOMES;--", 1},
        {"' OR '1'='1", -1},
        {"%", -1},
        {"O_K", -1},
        {"crescimento logístico", 3},
        {"AÇÃO", 4},
        {"acao", -1},
        {"OK ", -1},
        {" ", -1},  // the neutral lookup
        {"", 5},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        c.moveUltimo();  // a failed lookup must leave the position alone
        const bool achou = c.procura(QString::fromUtf8(caso.nome));
        // For the empty name the expected index is 5, the same as the starting position, so only
        // this result tells a hit from a miss there.
        EXPECT_EQ(achou, caso.indice >= 0);
        EXPECT_EQ(c.indiceAtual(), caso.indice >= 0 ? caso.indice : 5);
        // Finding nothing is an ordinary answer, so no error text may be set.
        EXPECT_TRUE(c.ultimoErro().isEmpty());
    }
    // All six rows are still there, so the name that holds an SQL statement was treated as a plain
    // value.
    EXPECT_EQ(tabela().size(), 6u);
}

// Names are not trimmed: the empty name and the name of two blanks both come earlier, and neither
// may match the single blank.
TEST_F(Biblioteca, NeutralLookupFindsOnlyABlockNamedByOneBlank) {
    cria({{"", "Y=vazio"}, {"  ", "Y=dois"}, {" ", "Y=um"}});
    ConjuntoBlocos c(caminho());
    ASSERT_TRUE(c.releia());
    ASSERT_TRUE(c.procura(kiru::criterioNeutro()));
    EXPECT_EQ(c.equacao(), QStringLiteral("Y=um"));
}

// Beyond each end of the list lies one position without a record. noInicio() and noFim() are true
// there and not on the first or last record itself, so a loop that runs until noFim() still
// handles the last record.
TEST_F(Biblioteca, MovesAndEndTests) {
    cria(kTres);
    ConjuntoBlocos c(caminho());
    ASSERT_TRUE(c.releia());
    EXPECT_EQ(c.nome(), QStringLiteral("A"));
    EXPECT_FALSE(c.noInicio());
    EXPECT_FALSE(c.noFim());

    c.moveAnterior();
    EXPECT_TRUE(c.noInicio());
    EXPECT_FALSE(c.temAtual());
    EXPECT_EQ(c.nome(), QString());
    // A further step past the end must not be counted: after two moves back, one move forward has
    // to land on A again.
    c.moveAnterior();
    EXPECT_TRUE(c.noInicio());
    c.moveProximo();
    EXPECT_EQ(c.nome(), QStringLiteral("A"));

    c.moveUltimo();
    EXPECT_EQ(c.nome(), QStringLiteral("C"));
    EXPECT_FALSE(c.noFim());
    c.moveProximo();
    EXPECT_TRUE(c.noFim());
    EXPECT_FALSE(c.temAtual());
    c.moveProximo();
    EXPECT_TRUE(c.noFim());
    c.moveAnterior();
    EXPECT_EQ(c.nome(), QStringLiteral("C"));
    c.moveAnterior();
    EXPECT_EQ(c.nome(), QStringLiteral("B"));
    c.movePrimeiro();
    EXPECT_EQ(c.nome(), QStringLiteral("A"));
    EXPECT_EQ(c.contaRegistros(), 3);
}

// The new record goes to the end wherever the set stood: adding from index 1 gives index 3. Saving
// ends the adding state, which is why the second grava() changes that row and the table stays at
// four.
TEST_F(Biblioteca, AddSaveAndItsRecordBecomesCurrent) {
    cria(kTres);
    ConjuntoBlocos c(caminho());
    ASSERT_TRUE(c.releia());
    c.moveProximo();
    ASSERT_TRUE(c.adicionaNovo());
    EXPECT_TRUE(c.adicionando());
    EXPECT_EQ(c.nome(), QString());
    EXPECT_EQ(c.equacao(), QString());
    c.alteraNome(QStringLiteral("NOVO"));
    c.alteraEquacao(QStringLiteral("Z=X*2"));
    ASSERT_TRUE(c.grava()) << txt(c.ultimoErro());
    EXPECT_FALSE(c.adicionando());
    EXPECT_EQ(c.indiceAtual(), 3);
    EXPECT_EQ(c.nomeGravado(), QStringLiteral("NOVO"));
    EXPECT_EQ(c.contaRegistros(), 4);
    EXPECT_EQ(tabela().back(), std::make_pair(QString("NOVO"), QString("Z=X*2")));

    // Editing the stored record and saving changes it in place.
    c.alteraEquacao(QStringLiteral("Z=X*3"));
    ASSERT_TRUE(c.grava());
    EXPECT_EQ(tabela().size(), 4u);
    EXPECT_EQ(tabela().back().second, QStringLiteral("Z=X*3"));
}

TEST_F(Biblioteca, NewRecordIsStoredOnlyWhenSomethingWasTyped) {
    cria(kTres);
    ConjuntoBlocos c(caminho());
    ASSERT_TRUE(c.releia());
    c.moveProximo();
    // Nothing typed: a move drops it and goes on from where the set stood.
    c.adicionaNovo();
    c.moveProximo();
    EXPECT_EQ(c.nome(), QStringLiteral("C"));
    EXPECT_EQ(tabela().size(), 3u);
    // Typed and erased again: still nothing to store.
    c.adicionaNovo();
    c.alteraNome(QStringLiteral("X"));
    c.alteraNome(QString());
    // The test for changes goes by content and not by whether anything was typed, so X typed and
    // erased counts as unchanged.
    EXPECT_FALSE(c.alterado());
    c.moveProximo();
    EXPECT_EQ(tabela().size(), 3u);
    // An explicit save stores even an empty record, as text, not NULL.
    c.adicionaNovo();
    ASSERT_TRUE(c.grava());
    EXPECT_EQ(tabela().back(), std::make_pair(QString(""), QString("")));
}

// A deleted record leaves a gap between its neighbours, and the next move goes to one of them.
// Without B, moving forward reaches C; without C, moving back reaches A, since B is already gone.
// The count drops at once, before any move.
TEST_F(Biblioteca, DeleteLeavesNoCurrentRecordUntilTheNextMove) {
    cria({{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}});
    ConjuntoBlocos c(caminho());
    ASSERT_TRUE(c.releia());
    c.moveProximo();
    ASSERT_TRUE(c.apaga());
    EXPECT_FALSE(c.temAtual());
    EXPECT_EQ(c.nome(), QString());
    EXPECT_EQ(c.contaRegistros(), 3);
    c.moveProximo();
    EXPECT_EQ(c.nome(), QStringLiteral("C"));  // the next one after the removed B

    c.apaga();
    c.moveAnterior();
    EXPECT_EQ(c.nome(), QStringLiteral("A"));  // the one before the removed C

    c.moveUltimo();
    c.apaga();  // D, the last
    // D was the last record, so nothing follows the gap and the move ends past the end. Only A is
    // left for moveUltimo() to find.
    c.moveProximo();
    EXPECT_TRUE(c.noFim());
    c.moveUltimo();
    EXPECT_EQ(c.nome(), QStringLiteral("A"));
    ASSERT_TRUE(c.apaga());
    EXPECT_TRUE(c.vazio());
    c.moveProximo();
    EXPECT_TRUE(c.noFim());
    EXPECT_TRUE(tabela().empty());

    // Deleting without a current record is an error with a message, unlike moving in an empty set,
    // which succeeds.
    EXPECT_FALSE(c.apaga());  // nothing current
    EXPECT_FALSE(c.ultimoErro().isEmpty());
}

TEST_F(Biblioteca, ChangedBufferIsSavedByEveryChangeOfRecord) {
    // Each entry returns true when the operation did what was expected. The failed lookup is
    // negated for that reason: it finds nothing, yet must have saved the buffer before searching.
    const std::pair<const char*, std::function<bool(ConjuntoBlocos&)>> operacoes[] = {
        {"moveProximo", [](ConjuntoBlocos& c) { return c.moveProximo(); }},
        {"moveAnterior", [](ConjuntoBlocos& c) { return c.moveAnterior(); }},
        {"movePrimeiro", [](ConjuntoBlocos& c) { return c.movePrimeiro(); }},
        {"moveUltimo", [](ConjuntoBlocos& c) { return c.moveUltimo(); }},
        {"procura", [](ConjuntoBlocos& c) { return c.procura(QStringLiteral("C")); }},
        {"procura sem achar", [](ConjuntoBlocos& c) { return !c.procura(QStringLiteral("?")); }},
        {"adicionaNovo", [](ConjuntoBlocos& c) { return c.adicionaNovo(); }},
        {"releia", [](ConjuntoBlocos& c) { return c.releia(); }},
        {"libera", [](ConjuntoBlocos& c) { return c.libera(); }},
        {"gravaSeAlterado", [](ConjuntoBlocos& c) { return c.gravaSeAlterado(); }},
    };
    for (const auto& [nome, operacao] : operacoes) {
        SCOPED_TRACE(nome);
        // All rounds use the same path, so the file is removed and built anew. The set of the
        // previous round is local to the loop body and already destroyed by then.
        QFile::remove(caminho());
        cria(kTres);
        ConjuntoBlocos c(caminho());
        ASSERT_TRUE(c.releia());
        c.moveProximo();
        // Both fields are changed, so the table shows that name and equation are written together,
        // in the row of B and without moving it.
        c.alteraNome(QStringLiteral("B2"));
        c.alteraEquacao(QStringLiteral("Y=22"));
        EXPECT_TRUE(c.alterado());
        EXPECT_TRUE(operacao(c)) << txt(c.ultimoErro());
        EXPECT_EQ(tabela(), Linhas({{"A", "Y=1"}, {"B2", "Y=22"}, {"C", "Y=3"}}));
    }
}

// Leaving a new record that has been typed into stores it first, whether by a move or by a delete.
TEST_F(Biblioteca, NewRecordIsSavedByAChangeOfRecordAndDeleteRemovesWhatIsShown) {
    cria(kTres);
    ConjuntoBlocos c(caminho());
    ASSERT_TRUE(c.releia());
    c.adicionaNovo();
    c.alteraNome(QStringLiteral("N"));
    c.alteraEquacao(QStringLiteral("Y=0"));
    // Saved first, then it is the current record, so this deletes the new block, not A.
    ASSERT_TRUE(c.apaga());
    EXPECT_EQ(tabela(), kTres);
    c.adicionaNovo();
    c.alteraNome(QStringLiteral("N"));
    // The name alone is enough to make the record worth storing; its equation is then stored as
    // empty text.
    c.movePrimeiro();
    EXPECT_EQ(tabela().back(), std::make_pair(QString("N"), QString("")));
}

TEST_F(Biblioteca, UndoDropsTheBuffer) {
    cria(kTres);
    ConjuntoBlocos c(caminho());
    ASSERT_TRUE(c.releia());
    c.alteraNome(QStringLiteral("MUDADO"));
    c.alteraEquacao(QStringLiteral("Y=99"));
    // nome() shows the buffer, while nomeGravado() keeps giving the stored name until a save.
    EXPECT_EQ(c.nome(), QStringLiteral("MUDADO"));
    EXPECT_EQ(c.nomeGravado(), QStringLiteral("A"));
    c.desfaz();
    EXPECT_EQ(c.nome(), QStringLiteral("A"));
    EXPECT_EQ(c.equacao(), QStringLiteral("Y=1"));
    EXPECT_FALSE(c.alterado());
    // Both calls would save a changed buffer, so the untouched table proves that desfaz() really
    // emptied it of changes.
    c.moveProximo();
    c.releia();
    EXPECT_EQ(tabela(), kTres);

    // Undo while adding empties the new record and keeps adding.
    c.adicionaNovo();
    c.alteraNome(QStringLiteral("NOVO"));
    c.desfaz();
    EXPECT_TRUE(c.adicionando());
    EXPECT_EQ(c.nome(), QString());
    // The emptied record counts as one with nothing typed, so the move drops it and stores
    // nothing.
    c.moveProximo();
    EXPECT_EQ(tabela(), kTres);
}

// With no record to belong to, typed text must not enter the buffer. Otherwise releia(), which
// saves changes first, would try to store it.
TEST_F(Biblioteca, EditsWithoutACurrentRecordAreIgnored) {
    cria(kTres);
    ConjuntoBlocos c(caminho());
    ASSERT_TRUE(c.releia());
    c.moveUltimo();
    c.moveProximo();  // past the end
    c.alteraNome(QStringLiteral("X"));
    EXPECT_EQ(c.nome(), QString());
    EXPECT_FALSE(c.alterado());
    EXPECT_TRUE(c.releia());
    EXPECT_EQ(tabela(), kTres);
}

// Each set works on its own reading of the table. The editor adds one record and deletes another,
// so the count is 3 before and after; only lookups and equations show the difference.
TEST_F(Biblioteca, TwoRecordSetsSeeEachOtherOnlyAfterARereading) {
    cria(kTres);
    ConjuntoBlocos editor(caminho());
    ConjuntoBlocos fluxograma(caminho());
    ASSERT_TRUE(editor.releia());
    ASSERT_TRUE(fluxograma.releia());

    editor.adicionaNovo();
    editor.alteraNome(QStringLiteral("NOVO"));
    editor.alteraEquacao(QStringLiteral("Y=4"));
    ASSERT_TRUE(editor.grava());
    editor.movePrimeiro();
    editor.alteraEquacao(QStringLiteral("Y=100"));
    // The move saves Y=100 into A before it reaches B, so the delete that follows removes B alone.
    editor.moveProximo();
    ASSERT_TRUE(editor.apaga());  // B

    EXPECT_EQ(fluxograma.contaRegistros(), 3);
    EXPECT_FALSE(fluxograma.procura(QStringLiteral("NOVO")));
    // B is already gone from the file, yet the lookup finds it with its old equation, because it
    // searches the earlier reading.
    ASSERT_TRUE(fluxograma.procura(QStringLiteral("B")));
    EXPECT_EQ(fluxograma.equacao(), QStringLiteral("Y=2"));
    ASSERT_TRUE(fluxograma.procura(QStringLiteral("A")));
    EXPECT_EQ(fluxograma.equacao(), QStringLiteral("Y=1"));

    ASSERT_TRUE(fluxograma.releia());
    EXPECT_EQ(fluxograma.contaRegistros(), 3);
    // Re-reading goes back to the first record, so this is A with the editor's equation.
    EXPECT_EQ(fluxograma.equacao(), QStringLiteral("Y=100"));
    EXPECT_TRUE(fluxograma.procura(QStringLiteral("NOVO")));
    EXPECT_FALSE(fluxograma.procura(QStringLiteral("B")));

    // The editor's own view showed its changes all along.
    EXPECT_EQ(editor.contaRegistros(), 3);
    EXPECT_TRUE(editor.procura(QStringLiteral("NOVO")));
}

// A save or delete may touch a row only if it still holds what this set read; the rowid alone is
// no proof, since SQLite can give a freed one to a new row. The table goes from A, B, C to A, B,
// D, and the stale edit then adds C at the end instead of replacing D.
TEST_F(Biblioteca, AStaleRecordSetNeverOverwritesAnotherRecord) {
    cria(kTres);
    ConjuntoBlocos editor(caminho());
    ConjuntoBlocos antigo(caminho());
    ASSERT_TRUE(editor.releia());
    ASSERT_TRUE(antigo.releia());
    // The editor deletes C and adds D, which may well take C's old rowid.
    editor.moveUltimo();
    editor.apaga();
    editor.adicionaNovo();
    editor.alteraNome(QStringLiteral("D"));
    editor.alteraEquacao(QStringLiteral("Y=4"));
    ASSERT_TRUE(editor.grava());
    // The stale set still shows C; its edit is kept as a record of its own.
    antigo.moveUltimo();
    ASSERT_EQ(antigo.nome(), QStringLiteral("C"));
    antigo.alteraEquacao(QStringLiteral("Y=33"));
    ASSERT_TRUE(antigo.grava());
    // A changed record is not the stale set's to delete either.
    antigo.movePrimeiro();
    editor.movePrimeiro();
    editor.alteraEquacao(QStringLiteral("Y=11"));
    ASSERT_TRUE(editor.grava());
    // The delete reports success although A stays in the file with the editor's Y=11.
    ASSERT_TRUE(antigo.apaga());
    EXPECT_EQ(tabela(), Linhas({{"A", "Y=11"}, {"B", "Y=2"}, {"D", "Y=4"}, {"C", "Y=33"}}));
}

// registroMudou is sent when the set itself changes what is shown, as by releia() and desfaz(),
// and not for text that came in through alteraNome().
TEST_F(Biblioteca, ReleasedSetRefusesWorkUntilRereadAndSignalsChanges) {
    cria(kTres);
    ConjuntoBlocos c(caminho());
    int sinais = 0;
    QObject::connect(&c, &ConjuntoBlocos::registroMudou, [&] { ++sinais; });
    ASSERT_TRUE(c.releia());
    EXPECT_EQ(sinais, 1);
    c.alteraNome(QStringLiteral("X"));
    EXPECT_EQ(sinais, 1);  // typing is the window's own business
    c.desfaz();
    EXPECT_EQ(sinais, 2);
    ASSERT_TRUE(c.libera());
    EXPECT_FALSE(c.aberto());
    EXPECT_TRUE(c.vazio());
    // A released set refuses moves, whereas an open set without records accepts them. Both are
    // vazio(), so only aberto() tells them apart.
    EXPECT_FALSE(c.moveProximo());
    EXPECT_FALSE(c.procura(QStringLiteral("A")));
    EXPECT_FALSE(c.ultimoErro().isEmpty());
    EXPECT_FALSE(c.adicionaNovo());
    ASSERT_TRUE(c.releia());
    // A successful reading clears the message left by the refused calls.
    EXPECT_TRUE(c.ultimoErro().isEmpty());
    EXPECT_EQ(c.nome(), QStringLiteral("A"));
}

// The text repeated 200 times makes 11,600 bytes, far more than the 100-byte header of an SQLite
// file, so the file is refused for its content and not for being too short.
TEST_F(Biblioteca, NotADatabaseIsReportedAndLeftUntouched) {
    const QByteArray lixo = "Isto nao e um banco de dados, mas guarda algo importante.\n";
    {
        // The inner block closes the file, and so writes it out, before the record set opens it.
        QFile f(caminho());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lixo.repeated(200));
    }
    ConjuntoBlocos c(caminho());
    EXPECT_FALSE(c.releia());
    EXPECT_TRUE(c.ultimoErro().contains(caminho())) << txt(c.ultimoErro());
    EXPECT_TRUE(c.ultimoErro().contains(QStringLiteral("não é um banco de dados")))
        << txt(c.ultimoErro());
    EXPECT_FALSE(c.aberto());
    EXPECT_TRUE(c.vazio());
    EXPECT_FALSE(c.procura(QStringLiteral("A")));
    EXPECT_FALSE(c.adicionaNovo());
    QString erro;
    EXPECT_FALSE(kiru::acrescentaSeFaltar(c, QStringLiteral("A"), QStringLiteral("Y=1"), &erro));
    // The failure also comes back through the caller's own string, and it names the file as
    // ultimoErro() does.
    EXPECT_TRUE(erro.contains(caminho()));
    EXPECT_EQ(conteudo(caminho()), lixo.repeated(200));
}

// An edit that cannot be saved blocks every attempt to leave the record, and the buffer stays as
// typed. Only desfaz() frees the set again.
TEST_F(Biblioteca, ReadOnlyFileIsReadButNeverLosesAnEdit) {
    cria(kTres);
    // QTemporaryDir makes its folder for the owner alone, so it is opened to other users here.
    // With the folder writable, the mode of the file is the only obstacle left. Permission bits do
    // not stop root, so the checks depend on running inside comoUsuarioComum().
    ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0777), 0);
    ASSERT_EQ(chmod(QFile::encodeName(caminho()).constData(), 0444), 0);
    const QString arquivo = caminho();
    comoUsuarioComum([&] {
        ConjuntoBlocos c(arquivo);
        ASSERT_TRUE(c.releia()) << txt(c.ultimoErro());
        EXPECT_EQ(c.contaRegistros(), 3);
        c.moveProximo();
        c.alteraEquacao(QStringLiteral("Y=22"));
        EXPECT_FALSE(c.moveProximo());
        EXPECT_TRUE(c.ultimoErro().contains(arquivo)) << txt(c.ultimoErro());
        EXPECT_TRUE(c.ultimoErro().contains(QStringLiteral("somente leitura")))
            << txt(c.ultimoErro());
        // The move did not happen and the typing is still there.
        EXPECT_EQ(c.nome(), QStringLiteral("B"));
        EXPECT_EQ(c.equacao(), QStringLiteral("Y=22"));
        // Re-reading and releasing would both discard the buffer, so they have to fail as well
        // while it cannot be saved.
        EXPECT_FALSE(c.releia());
        EXPECT_FALSE(c.libera());
        EXPECT_EQ(c.equacao(), QStringLiteral("Y=22"));
        c.desfaz();
        EXPECT_TRUE(c.moveProximo());
        EXPECT_FALSE(c.apaga());
        EXPECT_FALSE(c.ultimoErro().isEmpty());
        QString erro;
        EXPECT_FALSE(
            kiru::acrescentaSeFaltar(c, QStringLiteral("NOVO"), QStringLiteral("Y=0"), &erro));
        EXPECT_TRUE(erro.contains(arquivo)) << txt(erro);
        EXPECT_EQ(teste::leTabela(arquivo), kTres);
    });
    EXPECT_EQ(tabela(), kTres);
}

// In both cases releia() would normally create something, a file or a table, and the permissions
// forbid it. The set must name the file and stay closed.
TEST_F(Biblioteca, UnwritablePlacesAreReportedByName) {
    // A read-only folder without the file, and a read-only file without the table.
    const QString pasta = dir_.filePath(QStringLiteral("fechada"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString semArquivo = QDir(pasta).filePath(QStringLiteral("BLOCO.db"));
    const QString semTabela = caminho();
    teste::comConexao(semTabela, [](QSqlDatabase& db) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE OUTRA (X TEXT)")));
    });
    ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0777), 0);
    // The modes are set last, once everything has been created. With 0555 the folder can be
    // entered and listed, but no file can be added to it.
    ASSERT_EQ(chmod(QFile::encodeName(pasta).constData(), 0555), 0);
    ASSERT_EQ(chmod(QFile::encodeName(semTabela).constData(), 0444), 0);
    // Taken before the attempt, so that the final comparison shows a failed creation changing not
    // a single byte.
    const QByteArray antes = conteudo(semTabela);
    comoUsuarioComum([&] {
        for (const QString& arquivo : {semArquivo, semTabela}) {
            SCOPED_TRACE(txt(arquivo));
            ConjuntoBlocos c(arquivo);
            EXPECT_FALSE(c.releia());
            EXPECT_TRUE(c.ultimoErro().contains(arquivo)) << txt(c.ultimoErro());
            EXPECT_FALSE(c.aberto());
        }
        EXPECT_FALSE(QFile::exists(semArquivo));
    });
    EXPECT_EQ(conteudo(semTabela), antes);
}

// The set has to survive a failed reading: the same object reads the table once the lock is gone,
// without being built again.
TEST_F(Biblioteca, LockedFileIsReportedAndWorksOnceFree) {
    cria(kTres);
    const QString nome = teste::conexaoDeTeste();
    {
        QSqlDatabase trava = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        trava.setDatabaseName(caminho());
        ASSERT_TRUE(trava.open());
        QSqlQuery q(trava);
        // In SQLite's default journal mode an exclusive transaction keeps other connections from
        // reading too, so releia() already fails and not just a later save.
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        // Writes every equation back as it was, so the table must still equal kTres after the
        // commit.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE NOMES SET EQUACAO = EQUACAO")));

        ConjuntoBlocos c(caminho());
        c.defineEsperaBloqueio(0);  // fails at once: the lock is never let go meanwhile
        EXPECT_FALSE(c.releia());
        EXPECT_TRUE(c.ultimoErro().contains(caminho())) << txt(c.ultimoErro());
        EXPECT_TRUE(c.ultimoErro().contains(QStringLiteral("bloqueado"))) << txt(c.ultimoErro());

        ASSERT_TRUE(q.exec(QStringLiteral("COMMIT")));
        ASSERT_TRUE(c.releia()) << txt(c.ultimoErro());
        EXPECT_EQ(c.contaRegistros(), 3);
        trava.close();
    }
    // Qt wants a connection removed only after every QSqlDatabase and QSqlQuery using it is gone.
    // The inner block above ends their lives first.
    QSqlDatabase::removeDatabase(nome);
    EXPECT_EQ(tabela(), kTres);
}

// True means that a block of that name is in the library, not that one was added. "o'k" matches
// O'K and leaves Y=1 alone, and "novo" likewise finds NOVO and does not store Y=4.
TEST_F(Biblioteca, AddIfMissingNeverChangesAnExistingBlock) {
    cria({{"O'K", "Y=1"}, {"B", "Y=2"}});
    ConjuntoBlocos c(caminho());
    QString erro;
    // Works on a record set that was never read or was released.
    EXPECT_TRUE(
        kiru::acrescentaSeFaltar(c, QStringLiteral("o'k"), QStringLiteral("Y=outra"), &erro))
        << txt(erro);
    EXPECT_TRUE(kiru::acrescentaSeFaltar(c, QStringLiteral("NOVO"), QStringLiteral("Y=3"), &erro));
    // Re-read afterwards: the set is on the first record and sees the addition.
    EXPECT_EQ(c.nome(), QStringLiteral("O'K"));
    EXPECT_EQ(c.contaRegistros(), 3);
    EXPECT_TRUE(kiru::acrescentaSeFaltar(c, QStringLiteral("novo"), QStringLiteral("Y=4"), &erro));
    // An empty name is a name like the others. The first call stores an empty block, and the
    // second finds it and therefore does not write Y=5.
    EXPECT_TRUE(kiru::acrescentaSeFaltar(c, QString(), QString(), &erro));
    EXPECT_TRUE(kiru::acrescentaSeFaltar(c, QString(), QStringLiteral("Y=5"), &erro));
    EXPECT_EQ(tabela(), Linhas({{"O'K", "Y=1"}, {"B", "Y=2"}, {"NOVO", "Y=3"}, {"", ""}}));
}

// These variables belong to the whole process, so the first checks hold only if no test run
// earlier has changed them. The reset at the end also leaves them neutral for later tests.
TEST(EstadoBiblioteca, StartsNeutralAndResets) {
    EXPECT_EQ(kiru::criterioNeutro(), QStringLiteral(" "));
    EXPECT_EQ(kiru::criterioBloco, QStringLiteral(" "));
    EXPECT_FALSE(kiru::blocoEscolhido);
    kiru::criterioBloco = QStringLiteral("GANHO");
    kiru::blocoEscolhido = true;
    kiru::iniciaEstadoBiblioteca();
    EXPECT_EQ(kiru::criterioBloco, QStringLiteral(" "));
    EXPECT_FALSE(kiru::blocoEscolhido);
}

// The folder comes from Qt's standard location for application data, which depends on the
// application's name, so the test asks Qt for it as well. The addresses are compared because the
// program's two record sets must be separate objects, each with its own position and buffer.
TEST(CaminhoBiblioteca, IsBlocoDbInTheApplicationDataFolder) {
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    EXPECT_EQ(kiru::caminhoBibliotecaPadrao(), QDir(pasta).filePath(QStringLiteral("BLOCO.db")));
    EXPECT_EQ(kiru::Blocosdad().caminho(), kiru::caminhoBibliotecaPadrao());
    EXPECT_NE(&kiru::Blocosdad(), &kiru::blocdad());
    // Left open on purpose: the program's record sets are closed when the application goes.
    QTemporaryDir dir;
    // The path is changed before the first reading, so this test creates its library in the
    // temporary folder and not among the user's data. Each call of blocdad() must return the same
    // object for the new path to hold.
    kiru::blocdad().defineCaminho(dir.filePath(QStringLiteral("BLOCO.db")));
    ASSERT_TRUE(kiru::blocdad().releia()) << txt(kiru::blocdad().ultimoErro());
    // The file did not exist, so the records found here are the starter blocks.
    EXPECT_FALSE(kiru::blocdad().vazio());
}
