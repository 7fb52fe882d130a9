#include "comum/gravacao_atomica.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kiru {

ResultadoArquivo gravaAtomico(const QString& caminho,
                              const std::function<ResultadoArquivo(QIODevice&)>& escreve) {
    // A device or a pipe (/dev/null, /dev/full) is written in place: renaming a temporary file
    // over it would replace the device itself by a plain file.
    const QFileInfo alvo(caminho);
    if (alvo.exists() && !alvo.isFile() && !alvo.isDir()) {
        QFile direto(caminho);
        if (!direto.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return ResultadoArquivo::falha(direto.errorString());
        return escreve(direto);
    }

    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly)) return ResultadoArquivo::falha(arquivo.errorString());
    ResultadoArquivo r = escreve(arquivo);
    if (!r) {
        arquivo.cancelWriting();
        return r;
    }
    // A write cut short by a full disk can pass as done: the file must hold every byte
    // before it may replace the old one.
    const qint64 esperado = arquivo.pos();
    if (!arquivo.flush() || arquivo.size() != esperado) {
        QString motivo =
            arquivo.error() != QFileDevice::NoError
                ? arquivo.errorString()
                : QStringLiteral("Só %1 de %2 bytes puderam ser gravados (disco cheio?)")
                      .arg(arquivo.size())
                      .arg(esperado);
        arquivo.cancelWriting();
        return ResultadoArquivo::falha(motivo);
    }
    if (!arquivo.commit()) return ResultadoArquivo::falha(arquivo.errorString());
    return ResultadoArquivo::sucesso();
}

}  // namespace kiru
