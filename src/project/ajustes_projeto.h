#pragma once
// A project's settings that its .PRJ file cannot hold, kept in a small JSON file beside it,
// NAME.PRJ.kiru.json: {"formato": 1, "metodo": "classico", ...}. AjustesProjeto is the one
// place that reads and writes that file; the keys it does not know are kept as they were read
// and written back, so settings of a later version survive a save by this one. The .PRJ bytes
// never depend on any of it, and a project without the file runs as it always did.
#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include "comum/resultado_arquivo.h"

namespace kiru {

class Projeto;

class AjustesProjeto {
public:
    static constexpr int kFormato = 1;
    static inline const QString kChaveFormato = QStringLiteral("formato");

    // NAME.PRJ.kiru.json beside NAME.PRJ.
    static QString caminhoAoLado(const QString& caminhoProjeto);

    // Replaces the settings by the file's. A missing file gives no settings and succeeds; a
    // file that cannot be read or is not a JSON object with a numeric "formato" (when it has
    // one) gives no settings and the reason.
    ResultadoArquivo le(const QString& caminhoProjeto);
    ResultadoArquivo le(QByteArrayView bytes);
    // The file's content: every key held, "formato" first set when missing.
    QByteArray bytes() const;
    // Written atomically: on any failure the previous file stays as it was.
    ResultadoArquivo grava(const QString& caminhoProjeto) const;

    QJsonValue valor(const QString& chave) const { return objeto_.value(chave); }
    // An undefined value removes the key.
    void defineValor(const QString& chave, const QJsonValue& valor);
    QStringList chaves() const { return objeto_.keys(); }
    void limpa() { objeto_ = {}; }

private:
    QJsonObject objeto_;
};

// The settings file beside `caminhoProjeto` read into the project: the method into its
// conditions, every other key kept in Projeto::ajustes(). A missing file leaves the defaults
// (the classic method); a damaged one, or an unknown method, leaves them too and gives the
// reason, which the caller reports once.
ResultadoArquivo leAjustesProjeto(Projeto& projeto, const QString& caminhoProjeto);

// Writes the project's settings beside `caminhoProjeto` when there is anything but the
// defaults to keep, or when the file is there already (so it never goes stale).
ResultadoArquivo gravaAjustesProjeto(const Projeto& projeto, const QString& caminhoProjeto);

// What saving a project writes: the .PRJ file, then, when it was written, the settings beside
// it. Either failure is the save's failure, with its reason. The project is only read (the
// save rule of the fields is the save command's, before this).
ResultadoArquivo gravaProjetoComAjustes(const Projeto& projeto, const QString& caminhoProjeto);

}  // namespace kiru
