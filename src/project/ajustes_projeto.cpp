/*
 * Reads and writes the JSON settings beside a project file and carries the method between them and
 * the project's conditions. AjustesProjeto holds the JSON object with all its keys; the free
 * functions below add the meaning of "metodo" and decide whether a file is needed at all. On
 * opening, the file fills the object and the method goes from there to the conditions; on saving,
 * the conditions' method is put into a copy of the object, which is then written.
 */
#include "project/ajustes_projeto.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include "comum/arquivo_sistema.h"
#include "comum/gravacao_atomica.h"
#include "engine/metodo.h"
#include "project/arquivo_projeto.h"
#include "project/projeto.h"

namespace kiru {

namespace {

const QString kChaveMetodo = QStringLiteral("metodo");

}  // namespace

QString AjustesProjeto::caminhoAoLado(const QString& caminhoProjeto) {
    return caminhoProjeto + QStringLiteral(".kiru.json");
}

ResultadoArquivo AjustesProjeto::le(const QString& caminhoProjeto) {
    // Emptied before the file is looked for, so a project without one does not keep the settings
    // of the project read before it.
    objeto_ = {};
    const QString caminho = caminhoAoLado(caminhoProjeto);
    if (!QFileInfo::exists(caminho)) return ResultadoArquivo::sucesso();
    // A regular file of a sane size only: a pipe or a device there must not hold the open.
    QByteArray conteudo;
    // The path is put before the reason here because the overload for bytes has no path to name.
    ResultadoArquivo r = leArquivoRegular(caminho, conteudo);
    if (r) r = le(QByteArrayView(conteudo));
    if (!r) r.motivo = caminho + QStringLiteral(": ") + r.motivo;
    return r;
}

// objeto_ is filled only after the last check, so text that fails part of the way leaves no
// settings behind.
ResultadoArquivo AjustesProjeto::le(QByteArrayView bytes) {
    objeto_ = {};
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes.toByteArray(), &erro);
    if (erro.error != QJsonParseError::NoError)
        return ResultadoArquivo::falha(QStringLiteral("o texto não é JSON válido (%1, posição %2)")
                                           .arg(erro.errorString())
                                           .arg(erro.offset));
    if (!doc.isObject())
        return ResultadoArquivo::falha(QStringLiteral("o texto não é um objeto JSON"));
    const QJsonObject objeto = doc.object();
    // Only the type of "formato" is checked, not its value: a file with 2 there is read just as
    // one with 1.
    if (objeto.contains(kChaveFormato) && !objeto.value(kChaveFormato).isDouble())
        return ResultadoArquivo::falha(QStringLiteral("\"formato\" não é um número"));
    objeto_ = objeto;
    return ResultadoArquivo::sucesso();
}

QByteArray AjustesProjeto::bytes() const {
    QJsonObject objeto = objeto_;
    // A "formato" that was read is kept, so a file read with 2 is written back with 2 and not
    // lowered to kFormato.
    if (!objeto.contains(kChaveFormato)) objeto.insert(kChaveFormato, kFormato);
    return QJsonDocument(objeto).toJson(QJsonDocument::Indented);
}

ResultadoArquivo AjustesProjeto::grava(const QString& caminhoProjeto) const {
    const QByteArray conteudo = bytes();
    return gravaAtomico(caminhoAoLado(caminhoProjeto),
                        [&](QIODevice& destino) { return escreveTudo(destino, conteudo); });
}

// Only undefined removes the key; a JSON null is a value like another and is stored.
void AjustesProjeto::defineValor(const QString& chave, const QJsonValue& valor) {
    if (valor.isUndefined())
        objeto_.remove(chave);
    else
        objeto_.insert(chave, valor);
}

// After a failed read the settings are empty, so the method is not found, the classic one is set
// and the read's own reason is returned.
ResultadoArquivo leAjustesProjeto(Projeto& projeto, const QString& caminhoProjeto) {
    AjustesProjeto& ajustes = projeto.ajustes();
    ResultadoArquivo r = ajustes.le(caminhoProjeto);
    Metodo metodo = Metodo::Classico;
    const QJsonValue valor = ajustes.valor(kChaveMetodo);
    if (!valor.isUndefined()) {
        const std::optional<Metodo> lido = metodoDoNome(valor.toString().toStdString());
        // toString() gives an empty text for a value that is not a string, such as 3, so
        // isString() is asked too. The message goes through toVariant() to show that 3 instead of
        // nothing.
        if (lido && valor.isString()) {
            metodo = *lido;
        } else if (r) {
            r = ResultadoArquivo::falha(AjustesProjeto::caminhoAoLado(caminhoProjeto) +
                                        QStringLiteral(": o método \"%1\" é desconhecido")
                                            .arg(valor.toVariant().toString()));
        }
    }
    // Set in every case, failures included; otherwise the method of the project held before would
    // carry over to this one.
    projeto.condicoes().defineMetodo(metodo);
    return r;
}

// Works on a copy, as the project is only read. The method in the conditions wins over the
// "metodo" key held, which may be older, or unknown when the file was read.
ResultadoArquivo gravaAjustesProjeto(const Projeto& projeto, const QString& caminhoProjeto) {
    AjustesProjeto ajustes = projeto.ajustes();
    const Metodo metodo = projeto.condicoes().metodo();
    ajustes.defineValor(kChaveMetodo, QString::fromUtf8(nomeDoMetodo(metodo)));
    bool soPadroes = metodo == Metodo::Classico;
    for (const QString& chave : ajustes.chaves())
        soPadroes = soPadroes && (chave == kChaveMetodo || chave == AjustesProjeto::kChaveFormato);
    // With the classic method and no other key, a project that has no settings file gets none. If
    // one exists it is rewritten, since it may still name the method used before the user went
    // back to the classic one.
    if (soPadroes && !QFileInfo::exists(AjustesProjeto::caminhoAoLado(caminhoProjeto)))
        return ResultadoArquivo::sucesso();
    ResultadoArquivo r = ajustes.grava(caminhoProjeto);
    if (!r)
        r.motivo = AjustesProjeto::caminhoAoLado(caminhoProjeto) + QStringLiteral(": ") + r.motivo;
    return r;
}

// The settings are not touched when the project file fails. When only the settings fail, the
// project file has already been replaced and stays so.
ResultadoArquivo gravaProjetoComAjustes(const Projeto& projeto, const QString& caminhoProjeto) {
    if (ResultadoArquivo r = gravaProjeto(projeto, caminhoProjeto); !r) return r;
    ResultadoArquivo r = gravaAjustesProjeto(projeto, caminhoProjeto);
    if (!r) r.motivo = QStringLiteral("Não foi possível gravar os ajustes do projeto: ") + r.motivo;
    return r;
}

}  // namespace kiru
