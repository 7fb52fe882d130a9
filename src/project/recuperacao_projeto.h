#pragma once
// Unsaved work kept for after a crash. While the project has changes the window layer has it
// written now and then (`grava`); a save, giving the changes up or a clean exit removes it.
// What a program that ended without exiting left behind is found at the next start
// (`naoSalvos`) and offered to the user.
//
// The folder (AppDataLocation/recuperacao) holds one session per running program, named by
// its process id and start time:
//   ID.lock                held for the program's whole run (QLockFile: process id, name, host)
//   ID/projeto.PRJ         the project as `gravaProjeto` writes it on a save, written atomically
//   ID/projeto.PRJ.kiru.json  its settings, as a save writes them beside the file
//   ID/sobre.json          {"nome": the project's name, "hora": when written, UTC ISO 8601}
// A session whose lock is held by a running program is never offered nor deleted; the lock of
// a process that is gone is stale and taken over, so each leftover is offered by one program.
#include <QDateTime>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "comum/resultado_arquivo.h"

class QLockFile;

namespace kiru {

class Projeto;

// One leftover session: a project with changes that its program never saved nor gave up.
struct ProjetoNaoSalvo {
    QString sessao;
    QString arquivo;      // its .PRJ, to be read as a project file
    QString nomeProjeto;  // the name the project had: "Projeto1" or its file's path
    QDateTime hora;       // when it was last written
    QString defeito;      // why it cannot be read back; empty when it can
};

class RecuperacaoProjeto {
public:
    // The application's data folder, or what a test set.
    static QString pastaPadrao();
    // For tests: the folder the next sessions use (empty: the application's data folder).
    static void definePastaPadrao(const QString& pasta);

    // Starts this program's session in `pasta` (created when missing) and takes its lock.
    explicit RecuperacaoProjeto(QString pasta = pastaPadrao());
    // A clean exit: this session's files and its lock are removed.
    ~RecuperacaoProjeto();
    RecuperacaoProjeto(const RecuperacaoProjeto&) = delete;
    RecuperacaoProjeto& operator=(const RecuperacaoProjeto&) = delete;

    const QString& pasta() const { return pasta_; }
    const QString& sessao() const { return sessao_; }
    // Whether this session holds its lock; without it nothing is written.
    bool ativa() const;
    // This session's project file (whether written or not).
    QString arquivo() const;
    bool gravado() const { return gravado_; }

    // Writes the project, its settings and its name, unless they are what was written last.
    ResultadoArquivo grava(const Projeto& projeto);
    // The work was saved or given up: this session's files go.
    void remove();

    // The sessions of programs that ended without exiting, newest first, each locked by this
    // object until `descarta` or `libera`. Those of running programs are left out; a stale
    // lock without files is removed on the way. A leftover that cannot be read back says why
    // in its `defeito`.
    std::vector<ProjetoNaoSalvo> naoSalvos();
    // Deletes a leftover's files, then its lock.
    void descarta(const ProjetoNaoSalvo& naoSalvo);
    // Lets a leftover go untouched (offered again at a later start).
    void libera(const ProjetoNaoSalvo& naoSalvo);

private:
    QString pastaSessao(const QString& sessao) const;
    QString caminhoTrava(const QString& sessao) const;
    std::optional<ProjetoNaoSalvo> examina(const QString& sessao);

    QString pasta_;
    QString sessao_;
    std::unique_ptr<QLockFile> trava_;
    std::map<QString, std::unique_ptr<QLockFile>> travasAlheias_;
    bool gravado_ = false;
    QByteArray ultimoProjeto_;
    QString ultimoNome_;
    int ultimoMetodo_ = -1;
};

}  // namespace kiru
