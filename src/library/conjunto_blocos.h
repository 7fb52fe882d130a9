#pragma once
// The block library: one SQLite file "BLOCO.db" in the user's application-data folder,
// table "NOMES" with the text fields "NOME" and "EQUACAO", kept in insertion order (rowid).
//
// A window works on the library through its own record set, a ConjuntoBlocos: a snapshot of
// the whole table taken at each re-read, a current record and one edit buffer. The program
// has two, Blocosdad() for the block editor and blocdad() for the flowchart; they never share
// state, so one sees what the other added, changed or deleted only after its own re-read.
// What a record set writes itself shows in its own snapshot at once.
//
// Typical use. Editor: releia() on opening, then procura(criterioBloco) or, on an empty
// library, adicionaNovo(); user edits go to alteraNome/alteraEquacao (from textEdited, not from
// setText); "Voltar" is desfaz(); "Apagar" and "Testar" call gravaSeAlterado() first; closing
// takes nome() into criterioBloco, then releia() and libera(). Flowchart: releia() and
// procura(criterioBloco), then show nome()/equacao(). Every window showing a set refreshes its
// fields on registroMudou(), which also covers moves made by the find dialog.
//
// Nothing here opens a dialog. An operation that fails returns false and leaves a message in
// ultimoErro() that names the file and the cause; the windows show it. A failed save keeps the
// edit buffer, so nothing the user typed is lost, and a file that is not a block library is
// never written to.
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace kiru {

// AppDataLocation/BLOCO.db (under ~/.qttest in QStandardPaths test mode).
QString caminhoBibliotecaPadrao();

struct BlocoBiblioteca {
    QString nome;
    QString equacao;
};

// What a missing library (or a file without the table "NOMES") is filled with.
const std::vector<BlocoBiblioteca>& blocosIniciais();

class ConjuntoBlocos : public QObject {
    Q_OBJECT
public:
    // The file is opened at the first re-read, not here; the folder is created then.
    explicit ConjuntoBlocos(QString caminho = caminhoBibliotecaPadrao(), QObject* pai = nullptr);
    // Drops an unsaved buffer: owners re-read or release before.
    ~ConjuntoBlocos() override;
    ConjuntoBlocos(const ConjuntoBlocos&) = delete;
    ConjuntoBlocos& operator=(const ConjuntoBlocos&) = delete;

    QString caminho() const { return caminho_; }
    // Releases the record set and points it at another file; the next re-read opens it.
    void defineCaminho(const QString& caminho);

    // How long an operation waits for another program that holds the file's write lock
    // before it fails with "bloqueado". Takes effect at the next opening.
    static constexpr int kEsperaBloqueioPadraoMs = 1000;
    void defineEsperaBloqueio(int ms) { esperaBloqueioMs_ = ms; }
    int esperaBloqueio() const { return esperaBloqueioMs_; }

    // --- The record operations -------------------------------------------------------------

    // Re-read: saves a changed buffer first, then takes a fresh snapshot of the whole table
    // and makes the first record current (none on an empty table). Opens the file first,
    // creating it with the starter library when it or the table is missing. On failure the
    // record set stays as it was (a released one stays closed).
    bool releia();
    // True when the snapshot holds no record (also while released).
    bool vazio() const { return registros_.empty(); }
    // Saves a changed buffer, then makes current the first record, in table order, whose
    // "NOME" equals `nome` ignoring letter case (accented letters too). When none matches
    // returns false with ultimoErro() empty, and the current record stays where it was. The
    // name is only ever compared, never part of a query.
    bool procura(const QString& nome);
    // The fields as shown: the current record with the buffer's unsaved changes; empty when
    // there is no current record. While adding, the new record's fields.
    QString nome() const { return bufferNome_; }
    QString equacao() const { return bufferEquacao_; }
    // The stored fields of the current record (empty while adding or with no current record).
    QString nomeGravado() const;
    QString equacaoGravada() const;
    // Saves a changed buffer, then starts a new record with empty fields in the buffer. It
    // becomes a table record when saved; until then the previous position is kept, and a move
    // made before anything was typed into it drops it.
    bool adicionaNovo();
    // Edit the buffer (call them from user edits). Ignored with no current record and not adding.
    void alteraNome(const QString& nome);
    void alteraEquacao(const QString& equacao);
    // Save: writes the buffer to the table. A new record is stored even with empty fields and
    // then becomes the current record (at the end of the snapshot); a current record is written
    // only when its buffer differs from the stored fields. A record the other record set deleted
    // or changed meanwhile is stored as a new record rather than overwrite anything.
    bool grava();
    // Saves only when there is a change (what every change of record does): a new record with
    // both fields still empty is not stored.
    bool gravaSeAlterado();
    // Saves a changed buffer, then removes the current record; there is no current record until
    // the next move, which goes on from the place of the removed one. False when there is none.
    bool apaga();
    // Moves; each saves a changed buffer first. Moving next from the last record goes past the
    // end (noFim), previous from the first before the beginning (noInicio); moving on from
    // there stays there. Like every operation here they return false only when the record set
    // is closed or a save failed (and then do not move).
    bool movePrimeiro();
    bool moveProximo();
    bool moveAnterior();
    bool moveUltimo();
    // End and beginning tests; both true on an empty record set.
    bool noFim() const;
    bool noInicio() const;
    // Records in this record set's view of the table.
    int contaRegistros() const { return static_cast<int>(registros_.size()); }
    // Release: saves a changed buffer and closes the record set (and its file); the owner
    // re-reads before using it again. When saving fails it stays open and returns false.
    bool libera();
    // Undo ("Voltar"): drops the buffer's changes, putting the stored fields back. While adding
    // it empties the new record's fields and keeps adding.
    void desfaz();

    // For reading a project: adds each of `blocos` whose name the table lacks (the lookup of
    // procura, against the table as it stands, not the snapshot), in the given order, the first
    // of two equal names only. All of it is one write transaction: another program can neither
    // add the same name in between nor see part of it, and a program killed on the way leaves
    // none of it. Saves a changed buffer first and re-reads afterwards (opening a released set).
    // `aoAcrescentar`, when given, is called after each record is inserted, with their count so
    // far.
    bool acrescentaFaltantes(const std::vector<BlocoBiblioteca>& blocos,
                             const std::function<void(int)>& aoAcrescentar = {});

    // --- State for the windows ---------------------------------------------------------------

    bool aberto() const { return aberto_; }
    // A stored record is current (while adding: the one the set stood on before).
    bool temAtual() const { return posicao_ == Posicao::Registro; }
    bool adicionando() const { return adicionando_; }
    // The buffer holds something a change of record would save.
    bool alterado() const;
    // 0-based index of the current record in the snapshot, -1 with none.
    int indiceAtual() const { return temAtual() ? static_cast<int>(indice_) : -1; }
    // Why the last failing operation failed, naming the file; empty after one that succeeded.
    QString ultimoErro() const { return ultimoErro_; }

signals:
    // The current record or the buffer changed by an operation (not by alteraNome/Equacao):
    // windows showing this record set refresh their fields.
    void registroMudou();

private:
    struct Registro {
        qint64 rowid;
        QString nome;
        QString equacao;
    };
    enum class Posicao { Registro, Inicio, Fim, Apagado };

    bool abre();
    void fecha();
    bool falha(const QString& causa);
    bool prepara();  // open and save a changed buffer: what every operation does first
    void carregaBuffer();
    void posiciona(Posicao posicao, std::size_t indice);

    QString caminho_;
    QString conexao_;
    bool aberto_ = false;
    std::vector<Registro> registros_;
    Posicao posicao_ = Posicao::Inicio;
    std::size_t indice_ = 0;  // with Posicao::Apagado: where the removed record stood
    bool adicionando_ = false;
    QString bufferNome_;
    QString bufferEquacao_;
    QString ultimoErro_;
    int esperaBloqueioMs_ = kEsperaBloqueioPadraoMs;
};

// The program's two record sets on the default file, made on first use and closed when the
// application object goes away. Tests may point them elsewhere with defineCaminho.
ConjuntoBlocos& Blocosdad();  // the block editor's
ConjuntoBlocos& blocdad();    // the flowchart's

// For reading a project: when `conjunto`'s table has no block called `nome` (the lookup of
// procura), adds one with `equacao` and re-reads (acrescentaFaltantes with one block). A
// block that exists is never changed.
// True when the block is in the library afterwards; otherwise *erro (if given) says why.
bool acrescentaSeFaltar(ConjuntoBlocos& conjunto, const QString& nome, const QString& equacao,
                        QString* erro = nullptr);
// The same through the editor's record set, Blocosdad().
bool acrescentaSeFaltar(const QString& nome, const QString& equacao, QString* erro = nullptr);

}  // namespace kiru
