/*
 * Keeps a library of named equations in the SQLite table NOMES and walks through it by way of a
 * list in memory, a cursor and an edit buffer. releia opens the file when needed and fills the
 * list; searching, moving, adding and deleting then pass through prepara, which saves a changed
 * buffer first and stops the action if that fails. Changes of cursor end in posiciona, which
 * refills the buffer and signals the change. Failures return false and leave their text in
 * ultimoErro_. Two global sets, each with its own connection, can work on one file, so updates and
 * deletions check that the row still holds what was read.
 */
#include "library/conjunto_blocos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>
#include <algorithm>

namespace kiru {

namespace {

// Turns an SQL error into the cause that falha puts into its sentence, with the database's own
// text in brackets. An extended code keeps its low byte: 778 gives 10, a read or write error. A
// code that is not a number gives 0 and takes the default.
QString descreveErro(const QSqlError& erro) {
    // SQLite's primary result code; the driver passes extended codes through unchanged.
    const int codigo = erro.nativeErrorCode().toInt() & 0xff;
    QString causa;
    switch (codigo) {
        case 3:   // SQLITE_PERM
        case 23:  // SQLITE_AUTH
            causa = QStringLiteral("sem permissão de acesso");
            break;
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            causa = QStringLiteral("o arquivo está bloqueado por outro programa");
            break;
        case 8:  // SQLITE_READONLY
            causa = QStringLiteral("o arquivo não pode ser gravado (somente leitura)");
            break;
        case 10:  // SQLITE_IOERR
            causa = QStringLiteral("erro de leitura ou gravação no disco");
            break;
        case 11:  // SQLITE_CORRUPT
            causa = QStringLiteral("o arquivo está danificado");
            break;
        case 13:  // SQLITE_FULL
            causa = QStringLiteral("o disco está cheio");
            break;
        case 14:  // SQLITE_CANTOPEN
            causa = QStringLiteral("o arquivo não pode ser aberto nem criado");
            break;
        case 26:  // SQLITE_NOTADB
            causa = QStringLiteral("o arquivo não é um banco de dados");
            break;
        default:
            causa = QStringLiteral("erro no banco de dados");
            break;
    }
    // The database's text is the more exact one; the driver's serves when there is none.
    const QString texto = erro.databaseText().isEmpty() ? erro.driverText() : erro.databaseText();
    if (!texto.isEmpty()) causa += QStringLiteral(" (%1)").arg(texto);
    return causa;
}

// A file cut short (a copy broken off, a full disk) still opens, and its last page reads as
// zeros: a record would come back with part of its equation gone, without a word. SQLite's
// header gives the page size and, when it is current, the page count; a file shorter than
// that, or not a whole number of pages, is cut. Empty when the file looks whole.
QString causaArquivoCortado(const QString& caminho) {
    QFile f(caminho);
    // A file that cannot be opened, or is not there yet, is not judged here; abre goes on and
    // SQLite creates it or reports the error.
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray h = f.read(100);
    const qint64 tamanho = f.size();
    // An empty file or one of another format is no cut database; the schema query in abre deals
    // with it. The 16 bytes compared include the closing zero.
    if (h.size() < 100 || !h.startsWith(QByteArrayView("SQLite format 3\0", 16))) return {};
    // A journal or a write-ahead log beside it holds pages the file may still lack.
    if (QFileInfo::exists(caminho + QStringLiteral("-journal")) ||
        QFileInfo::exists(caminho + QStringLiteral("-wal")))
        return {};
    // Goes through uchar because char may be signed: a byte 0xFF would otherwise widen to
    // 0xFFFFFFFF and spoil the sums.
    const auto u = [&](int i) { return static_cast<quint32>(static_cast<uchar>(h[i])); };
    const auto be32 = [&](int i) { return u(i) << 24 | u(i + 1) << 16 | u(i + 2) << 8 | u(i + 3); };
    // The page size is two bytes, high byte first. 65536 does not fit in them and is stored as 1.
    const quint32 pagina = (u(16) << 8 | u(17)) == 1 ? 65536 : (u(16) << 8 | u(17));
    // SQLite pages are powers of two from 512 up; with any other value the length cannot be
    // judged.
    if (pagina < 512 || (pagina & (pagina - 1)) != 0) return {};
    // Rounds up to whole pages: 10000 bytes in pages of 4096 leave a rest of 1808, so 2288 are
    // added to make 12288. The outer remainder adds nothing to a length that is already whole.
    qint64 esperado = tamanho + (pagina - tamanho % pagina) % pagina;
    // The page count holds only if the change counter at 24 matches the one noted at 92 when the
    // count was written. A count of 5 with pages of 4096 asks for 20480 bytes, so a file of 12288
    // lacks two pages.
    if (be32(92) == be32(24) && be32(28) > 0)
        esperado = std::max<qint64>(esperado, qint64(be32(28)) * pagina);
    if (tamanho >= esperado) return {};
    return QStringLiteral("o arquivo está danificado (cortado: %1 de %2 bytes)")
        .arg(tamanho)
        .arg(esperado);
}

// Qt keeps connections by name for the whole program, and adding a name again replaces the earlier
// connection. The counter keeps the sets apart.
QString novaConexao() {
    static int contador = 0;
    return QStringLiteral("kiru-blocos-%1").arg(++contador);
}

// Empty texts are stored as '' rather than NULL, so every reader sees text.
QVariant comoTexto(const QString& texto) {
    // A null QString would be bound as NULL, and the comparisons with = in grava and apaga are
    // never true for NULL.
    return texto.isNull() ? QVariant(QStringLiteral("")) : QVariant(texto);
}

ConjuntoBlocos* editorGlobal = nullptr;
ConjuntoBlocos* fluxogramaGlobal = nullptr;

// The pointers go back to null so that global does not hand out a deleted set. Deleting a set
// closes its connection without saving the buffer.
void apagaGlobais() {
    delete editorGlobal;
    editorGlobal = nullptr;
    delete fluxogramaGlobal;
    fluxogramaGlobal = nullptr;
}

// Takes the pointer itself by reference, so the set made on first use is kept for later calls. The
// clean-up is registered once and serves both sets.
ConjuntoBlocos& global(ConjuntoBlocos*& conjunto) {
    if (conjunto == nullptr) {
        static bool registrado = false;
        if (!registrado) {
            // Connections must close while the SQL plugin and the application still exist.
            qAddPostRoutine(apagaGlobais);
            registrado = true;
        }
        conjunto = new ConjuntoBlocos();
    }
    return *conjunto;
}

}  // namespace

// The folder need not exist yet; abre creates it.
QString caminhoBibliotecaPadrao() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("BLOCO.db"));
}

// abre inserts these in the order given when the table is missing, and releia reads by rowid, so a
// new library lists them in this order.
const std::vector<BlocoBiblioteca>& blocosIniciais() {
    // No blanks inside the expressions: the evaluator counts blanks as part of a name.
    static const std::vector<BlocoBiblioteca> blocos = {
        {QStringLiteral("GANHO"), QStringLiteral("Y = K*U")},
        {QStringLiteral("SOMA"), QStringLiteral("Y = U1+U2")},
        {QStringLiteral("PRODUTO"), QStringLiteral("Y = U1*U2")},
        {QStringLiteral("RETA"), QStringLiteral("Y = A*X+B")},
        {QStringLiteral("EXPONENCIAL"), QStringLiteral("Y = A*EXP(B*X)")},
        {QStringLiteral("DECAIMENTO EXPONENCIAL"), QStringLiteral("D4Y = -K*Y'")},
        {QStringLiteral("CRESCIMENTO LOGÍSTICO"), QStringLiteral("D4N = R*N'*(1-N'/NMAX)")},
        {QStringLiteral("ATRASO DE PRIMEIRA ORDEM"), QStringLiteral("D4Y = (U-Y')/TAU")},
        {QStringLiteral("RESFRIAMENTO"), QStringLiteral("D3T = -K*(T'-TAMB)")},
    };
    return blocos;
}

ConjuntoBlocos::ConjuntoBlocos(QString caminho, QObject* pai)
    : QObject(pai), caminho_(std::move(caminho)) {}

// An unsaved buffer is dropped here; an owner who wants it kept calls libera first.
ConjuntoBlocos::~ConjuntoBlocos() {
    fecha();
}

// libera has to run before the path changes, since it saves into the old file and falha names
// caminho_ in the error. The set stays closed until the next releia.
void ConjuntoBlocos::defineCaminho(const QString& caminho) {
    libera();
    fecha();  // even when saving failed: the buffer belonged to the old file
    caminho_ = caminho;
}

// Returns false in every case, so that a caller can record the cause and leave in one statement.
bool ConjuntoBlocos::falha(const QString& causa) {
    ultimoErro_ = QStringLiteral("Biblioteca de blocos \"%1\": %2.")
                      .arg(QDir::toNativeSeparators(caminho_), causa);
    return false;
}

// Opens the connection and makes the table if it is missing, but reads no records; that is left to
// releia. Does nothing when already open.
bool ConjuntoBlocos::abre() {
    if (aberto_) return true;
    const QFileInfo arquivo(caminho_);
    // SQLite creates a missing file but not a missing folder. mkpath also succeeds when the folder
    // is there.
    if (!QDir().mkpath(arquivo.absolutePath())) {
        return falha(QStringLiteral("não foi possível criar a pasta \"%1\"")
                         .arg(QDir::toNativeSeparators(arquivo.absolutePath())));
    }
    if (const QString cortado = causaArquivoCortado(caminho_); !cortado.isEmpty())
        return falha(cortado);
    conexao_ = novaConexao();
    QString causa;
    {
        // db and q live in a block of their own because removeDatabase below needs every object
        // using the connection gone. The cause is carried out of the block in causa.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao_);
        db.setDatabaseName(caminho_);
        // Another program writing the file holds its lock for milliseconds; a longer wait
        // means it is stuck, and the user is better told so than left waiting.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(esperaBloqueioMs_));
        if (!db.open()) {
            causa = descreveErro(db.lastError());
        } else {
            // Reading the schema is also what tells a file that is not a database.
            QSqlQuery q(db);
            // SQLite takes table names without regard to case, so a table called nomes has to
            // count as found; creating NOMES beside it would fail.
            if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master "
                                       "WHERE type = 'table' AND name = 'NOMES' COLLATE NOCASE")) ||
                !q.next()) {
                causa = descreveErro(q.lastError());
            } else if (q.value(0).toInt() == 0) {
                // Ends the SELECT, so that it is not still reading while the table is made.
                q.finish();
                // A missing table gets the starter library, all of it or nothing.
                bool ok = db.transaction();
                // After the first failure the rest of the chain is skipped, so q still holds the
                // error of the statement that failed.
                ok = ok && q.exec(QStringLiteral("CREATE TABLE NOMES (NOME TEXT, EQUACAO TEXT)"));
                ok = ok &&
                     q.prepare(QStringLiteral("INSERT INTO NOMES (NOME, EQUACAO) VALUES (?, ?)"));
                for (const BlocoBiblioteca& b : blocosIniciais()) {
                    if (!ok) break;
                    q.bindValue(0, b.nome);
                    q.bindValue(1, b.equacao);
                    ok = q.exec();
                }
                if (ok) {
                    ok = db.commit();
                    if (!ok) causa = descreveErro(db.lastError());
                } else {
                    // If the transaction itself did not start, q has no error and the connection's
                    // is used. The text is taken before finish and rollback, which can replace it.
                    causa = descreveErro(q.lastError().isValid() ? q.lastError() : db.lastError());
                    q.finish();
                    db.rollback();
                }
            }
        }
    }
    if (!causa.isEmpty()) {
        // The name is cleared too, so fecha finds nothing to close and the next abre starts with a
        // fresh connection.
        QSqlDatabase::removeDatabase(conexao_);
        conexao_.clear();
        return falha(causa);
    }
    aberto_ = true;
    return true;
}

// Drops the buffer unsaved and forgets the list and cursor. It may be called again on a closed
// set, as defineCaminho does after libera.
void ConjuntoBlocos::fecha() {
    if (!conexao_.isEmpty()) {
        {
            // The false asks for the connection without opening it. The inner block ends this
            // handle before removeDatabase.
            QSqlDatabase db = QSqlDatabase::database(conexao_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(conexao_);
        conexao_.clear();
    }
    aberto_ = false;
    registros_.clear();
    posicao_ = Posicao::Inicio;
    indice_ = 0;
    adicionando_ = false;
    bufferNome_.clear();
    bufferEquacao_.clear();
}

// Makes the buffer equal to the current record, or empty when there is none or a new one is being
// added. Either way alterado answers false afterwards, and anything typed is lost.
void ConjuntoBlocos::carregaBuffer() {
    if (!adicionando_ && temAtual()) {
        bufferNome_ = registros_[indice_].nome;
        bufferEquacao_ = registros_[indice_].equacao;
    } else {
        bufferNome_.clear();
        bufferEquacao_.clear();
    }
}

// Ends any adding and overwrites the buffer, so callers save beforehand. The signal comes last,
// when cursor and buffer agree, since its receivers may read both.
void ConjuntoBlocos::posiciona(Posicao posicao, std::size_t indice) {
    adicionando_ = false;
    posicao_ = posicao;
    indice_ = indice;
    carregaBuffer();
    emit registroMudou();
}

// Goes before each action that leaves the current record. If the save fails the action must stop,
// because moving on would overwrite the text the user typed.
bool ConjuntoBlocos::prepara() {
    ultimoErro_.clear();
    if (!aberto_) {
        return falha(QStringLiteral("o conjunto de blocos está fechado; releia-o antes de usá-lo"));
    }
    return gravaSeAlterado();
}

// Reads the table afresh and stands on the first record, or at Inicio when there is none. The rows
// are gathered in a separate list, so a failed read keeps the old list, cursor and buffer.
bool ConjuntoBlocos::releia() {
    ultimoErro_.clear();
    if (aberto_ && !gravaSeAlterado()) return false;
    if (!abre()) return false;
    std::vector<Registro> lidos;
    {
        QSqlQuery q(QSqlDatabase::database(conexao_, false));
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT rowid, NOME, EQUACAO FROM NOMES ORDER BY rowid"))) {
            return falha(descreveErro(q.lastError()));
        }
        while (q.next()) {
            lidos.push_back(
                {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
        }
        // next returns false at the end of the rows and on an error alike; only lastError tells a
        // complete read from a broken one.
        if (q.lastError().isValid()) return falha(descreveErro(q.lastError()));
    }
    registros_ = std::move(lidos);
    if (registros_.empty()) {
        posiciona(Posicao::Inicio, 0);
    } else {
        posiciona(Posicao::Registro, 0);
    }
    return true;
}

// Stops at the first match in list order; without one the cursor stays, though a pending edit has
// been saved. Qt's comparison also folds accented letters, so "crescimento logístico" finds
// "CRESCIMENTO LOGÍSTICO".
bool ConjuntoBlocos::procura(const QString& nome) {
    if (!prepara()) return false;
    for (std::size_t i = 0; i < registros_.size(); ++i) {
        if (QString::compare(registros_[i].nome, nome, Qt::CaseInsensitive) == 0) {
            posiciona(Posicao::Registro, i);
            return true;
        }
    }
    return false;
}

// Answers from the list and not the buffer, so text being typed does not show here until it is
// saved.
QString ConjuntoBlocos::nomeGravado() const {
    return !adicionando_ && temAtual() ? registros_[indice_].nome : QString();
}

QString ConjuntoBlocos::equacaoGravada() const {
    return !adicionando_ && temAtual() ? registros_[indice_].equacao : QString();
}

// Nothing is inserted until grava. The old position and index are left alone, so apaga can drop an
// empty new record and return to where the cursor was.
bool ConjuntoBlocos::adicionaNovo() {
    if (!prepara()) return false;
    adicionando_ = true;
    carregaBuffer();
    emit registroMudou();
    return true;
}

// Without a record to edit the text is ignored; otherwise it would stay in a buffer that belongs
// to no record.
void ConjuntoBlocos::alteraNome(const QString& nome) {
    if (aberto_ && (adicionando_ || temAtual())) bufferNome_ = nome;
}

void ConjuntoBlocos::alteraEquacao(const QString& equacao) {
    if (aberto_ && (adicionando_ || temAtual())) bufferEquacao_ = equacao;
}

// A new record counts as changed only once something is typed, so moving away from a blank one
// stores nothing. Null and empty strings compare equal.
bool ConjuntoBlocos::alterado() const {
    if (adicionando_) return !bufferNome_.isEmpty() || !bufferEquacao_.isEmpty();
    if (!temAtual()) return false;
    const Registro& r = registros_[indice_];
    return bufferNome_ != r.nome || bufferEquacao_ != r.equacao;
}

bool ConjuntoBlocos::gravaSeAlterado() {
    return alterado() ? grava() : true;
}

bool ConjuntoBlocos::grava() {
    ultimoErro_.clear();
    if (!aberto_) {
        return falha(QStringLiteral("o conjunto de blocos está fechado; releia-o antes de usá-lo"));
    }
    // An explicit call stores a new record even when blank, whereas gravaSeAlterado passes over
    // it.
    if (!adicionando_ && !alterado()) return true;

    QSqlDatabase db = QSqlDatabase::database(conexao_, false);
    QSqlQuery q(db);
    const auto insere = [&]() -> bool {
        if (!q.prepare(QStringLiteral("INSERT INTO NOMES (NOME, EQUACAO) VALUES (?, ?)"))) {
            return false;
        }
        q.bindValue(0, comoTexto(bufferNome_));
        q.bindValue(1, comoTexto(bufferEquacao_));
        return q.exec();
    };

    if (adicionando_) {
        if (!insere()) return falha(descreveErro(q.lastError()));
        // The rowid given by SQLite is kept, because later updates and deletions find the row by
        // it. posiciona then ends the adding.
        registros_.push_back({q.lastInsertId().toLongLong(), bufferNome_, bufferEquacao_});
        posiciona(Posicao::Registro, registros_.size() - 1);
        return true;
    }

    // A reference into registros_: the list must not grow or shrink while it is in use, so the
    // fallback below changes this entry instead of adding one.
    Registro& r = registros_[indice_];
    // Only the record this set read is overwritten: if the other record set has deleted or
    // changed it since (its rowid may even have been taken by a newer record), the edit is
    // kept as a new record instead.
    bool ok =
        q.prepare(QStringLiteral("UPDATE NOMES SET NOME = ?, EQUACAO = ? WHERE rowid = ? "
                                 "AND CAST(COALESCE(NOME, '') AS TEXT) = ? "
                                 "AND CAST(COALESCE(EQUACAO, '') AS TEXT) = ?"));
    if (ok) {
        q.bindValue(0, comoTexto(bufferNome_));
        q.bindValue(1, comoTexto(bufferEquacao_));
        q.bindValue(2, r.rowid);
        // These are the texts as last read, not the buffer's. In the statement, COALESCE lets a
        // stored NULL match the empty text it was read as, and CAST compares a stored number as
        // text.
        q.bindValue(3, comoTexto(r.nome));
        q.bindValue(4, comoTexto(r.equacao));
        ok = q.exec();
    }
    if (!ok) return falha(descreveErro(q.lastError()));
    // If row 7 was read as GANHO and the other set has renamed it, no row matches. The edit then
    // goes in as a new row, say 12, and the renamed row 7 stays.
    if (q.numRowsAffected() == 0) {
        if (!insere()) return falha(descreveErro(q.lastError()));
        // The entry now stands for the new row. It keeps its place in the list until releia sorts
        // by rowid again.
        r.rowid = q.lastInsertId().toLongLong();
    }
    r.nome = bufferNome_;
    r.equacao = bufferEquacao_;
    emit registroMudou();
    return true;
}

// prepara saves first, so a new record with text in it is inserted, becomes the current one and is
// then deleted. A blank one is only dropped, and the result is false.
bool ConjuntoBlocos::apaga() {
    if (!prepara()) return false;
    if (adicionando_) {
        // A new record nothing was typed into: dropping it is all there is to delete.
        adicionando_ = false;
        carregaBuffer();
        emit registroMudou();
        return falha(QStringLiteral("não há bloco atual para apagar"));
    }
    if (!temAtual()) return falha(QStringLiteral("não há bloco atual para apagar"));

    const Registro& r = registros_[indice_];
    QSqlQuery q(QSqlDatabase::database(conexao_, false));
    // As in grava: a record the other set changed meanwhile is not this set's to delete.
    bool ok =
        q.prepare(QStringLiteral("DELETE FROM NOMES WHERE rowid = ? "
                                 "AND CAST(COALESCE(NOME, '') AS TEXT) = ? "
                                 "AND CAST(COALESCE(EQUACAO, '') AS TEXT) = ?"));
    if (ok) {
        q.bindValue(0, r.rowid);
        q.bindValue(1, comoTexto(r.nome));
        q.bindValue(2, comoTexto(r.equacao));
        ok = q.exec();
    }
    if (!ok) return falha(descreveErro(q.lastError()));
    // The entry leaves the list even if the DELETE matched no row; a row the other set changed
    // stays in the file and shows again after releia.
    registros_.erase(registros_.begin() + static_cast<std::ptrdiff_t>(indice_));
    // The index is kept as the gap: after deleting index 2 of five, moveProximo goes to index 2,
    // the former 3, and moveAnterior to 1.
    posiciona(Posicao::Apagado, indice_);
    return true;
}

bool ConjuntoBlocos::movePrimeiro() {
    if (!prepara()) return false;
    if (registros_.empty()) {
        posiciona(Posicao::Inicio, 0);
    } else {
        posiciona(Posicao::Registro, 0);
    }
    return true;
}

// With an empty list this ends at Fim, where movePrimeiro ends at Inicio.
bool ConjuntoBlocos::moveUltimo() {
    if (!prepara()) return false;
    if (registros_.empty()) {
        posiciona(Posicao::Fim, 0);
    } else {
        posiciona(Posicao::Registro, registros_.size() - 1);
    }
    return true;
}

// True means the move was carried out, not that a record is there: from the last record it goes to
// Fim, which noFim reports.
bool ConjuntoBlocos::moveProximo() {
    if (!prepara()) return false;
    // Counted after prepara, since saving a new record makes the list longer.
    const std::size_t n = registros_.size();
    std::size_t destino = n;  // n: past the end
    switch (posicao_) {
        case Posicao::Inicio:
            destino = 0;
            break;
        case Posicao::Registro:
            destino = indice_ + 1;
            break;
        case Posicao::Apagado:
            destino = indice_;  // the record after the removed one now stands there
            break;
        case Posicao::Fim:
            break;
    }
    if (destino < n) {
        posiciona(Posicao::Registro, destino);
    } else {
        posiciona(Posicao::Fim, 0);
    }
    return true;
}

bool ConjuntoBlocos::moveAnterior() {
    if (!prepara()) return false;
    const std::size_t n = registros_.size();
    bool antesDoInicio = true;
    std::size_t destino = 0;
    switch (posicao_) {
        case Posicao::Inicio:
            break;
        case Posicao::Registro:
        case Posicao::Apagado:
            // The test for zero comes first because the index is unsigned and would wrap. After
            // deleting the last of three, the index is 2 and n is 2, so the move goes to 1.
            if (indice_ > 0 && indice_ - 1 < n) {
                destino = indice_ - 1;
                antesDoInicio = false;
            }
            break;
        case Posicao::Fim:
            if (n > 0) {
                destino = n - 1;
                antesDoInicio = false;
            }
            break;
    }
    if (antesDoInicio) {
        posiciona(Posicao::Inicio, 0);
    } else {
        posiciona(Posicao::Registro, destino);
    }
    return true;
}

// An empty list is at its end and its beginning at once. On the last record this is still false;
// one more moveProximo is needed.
bool ConjuntoBlocos::noFim() const {
    return registros_.empty() || posicao_ == Posicao::Fim;
}

bool ConjuntoBlocos::noInicio() const {
    return registros_.empty() || posicao_ == Posicao::Inicio;
}

// If the save fails the set stays open with its buffer, so the edit can be corrected or undone
// before another try.
bool ConjuntoBlocos::libera() {
    ultimoErro_.clear();
    if (aberto_ && !gravaSeAlterado()) return false;
    fecha();
    emit registroMudou();
    return true;
}

// Puts back the text last read or saved. During adding it empties the buffer and the set stays in
// adding mode.
void ConjuntoBlocos::desfaz() {
    carregaBuffer();
    emit registroMudou();
}

// This set and the one from blocdad have separate lists, cursors and buffers, so moving in one
// leaves the other where it is.
ConjuntoBlocos& Blocosdad() {
    return global(editorGlobal);
}

ConjuntoBlocos& blocdad() {
    return global(fluxogramaGlobal);
}

// Adds the blocks whose names the file lacks, in one transaction: all of them or none. A name
// already there keeps its equation, even if a different one is given.
bool ConjuntoBlocos::acrescentaFaltantes(const std::vector<BlocoBiblioteca>& blocos,
                                         const std::function<void(int)>& aoAcrescentar) {
    ultimoErro_.clear();
    if (!aberto_ && !releia()) return false;
    // Saves a pending edit before the transaction starts, so that a rollback cannot take it away.
    if (!prepara()) return false;

    QSqlDatabase db = QSqlDatabase::database(conexao_, false);
    QSqlQuery q(db);
    // IMMEDIATE takes the write lock before the names are read: a second program doing the
    // same waits here (the busy timeout) and then sees what this one added.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return falha(descreveErro(q.lastError()));
    QString causa;
    std::vector<QString> nomes;
    // Read from the file rather than from registros_, which may miss what another connection has
    // added.
    if (!q.exec(QStringLiteral("SELECT NOME FROM NOMES"))) {
        causa = descreveErro(q.lastError());
    } else {
        while (q.next()) nomes.push_back(q.value(0).toString());
        if (q.lastError().isValid()) causa = descreveErro(q.lastError());
    }
    q.finish();
    const auto existe = [&](const QString& nome) {
        return std::any_of(nomes.begin(), nomes.end(), [&](const QString& n) {
            return QString::compare(n, nome, Qt::CaseInsensitive) == 0;
        });
    };
    int feitos = 0;
    if (causa.isEmpty() &&
        !q.prepare(QStringLiteral("INSERT INTO NOMES (NOME, EQUACAO) VALUES (?, ?)")))
        causa = descreveErro(q.lastError());
    for (const BlocoBiblioteca& b : blocos) {
        if (!causa.isEmpty()) break;
        if (existe(b.nome)) continue;
        q.bindValue(0, comoTexto(b.nome));
        q.bindValue(1, comoTexto(b.equacao));
        if (!q.exec()) {
            causa = descreveErro(q.lastError());
            break;
        }
        // A name just added counts as present, so a list with both "GANHO" and "ganho" adds only
        // the first.
        nomes.push_back(b.nome);
        ++feitos;
        // Called with the running count while the transaction is still open; a later failure can
        // still undo the blocks counted.
        if (aoAcrescentar) aoAcrescentar(feitos);
    }
    q.finish();
    if (causa.isEmpty() && !q.exec(QStringLiteral("COMMIT"))) causa = descreveErro(q.lastError());
    if (!causa.isEmpty()) {
        // A failed COMMIT can leave the transaction open, so it is rolled back as well. The
        // outcome is not read: the cause is already recorded, and SQLite may have rolled back by
        // itself.
        QSqlQuery desfazer(db);
        desfazer.exec(QStringLiteral("ROLLBACK"));
        return falha(causa);
    }
    // With nothing added the list and cursor stay; otherwise the reload moves to the first record.
    // If only the reload fails the result is false, though the new rows are already stored.
    return feitos == 0 || releia();
}

// erro may be null and is written only on failure, so a caller must not take its text as a sign of
// success.
bool acrescentaSeFaltar(ConjuntoBlocos& conjunto, const QString& nome, const QString& equacao,
                        QString* erro) {
    const bool ok = conjunto.acrescentaFaltantes({{nome, equacao}});
    if (!ok && erro != nullptr) *erro = conjunto.ultimoErro();
    return ok;
}

bool acrescentaSeFaltar(const QString& nome, const QString& equacao, QString* erro) {
    return acrescentaSeFaltar(Blocosdad(), nome, equacao, erro);
}

}  // namespace kiru
