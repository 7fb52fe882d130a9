#pragma once
// Files as the operating system gives them: reading a whole file with a size limit without
// ever blocking on a pipe or a device, writing every byte or the system's own reason, and
// file names kept as the bytes the system uses.
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "comum/resultado_arquivo.h"

namespace kiru {

// Well above any file the program writes whole (a project of 100 blocks with long equations
// is a few hundred KB): anything larger is not one of its files, and reading it would only
// cost memory.
inline constexpr qint64 kLimiteLeitura = 64 * 1024 * 1024;

// Reads the regular file `caminho` whole into `bytes` with one allocation. A FIFO, a
// device, a socket or a folder is refused at once (never opened in a way that could block),
// and so is a file larger than `limite`, with a message naming its size. On failure `bytes`
// is empty and the reason names the file's trouble in plain Portuguese.
ResultadoArquivo leArquivoRegular(const QString& caminho, QByteArray& bytes,
                                  qint64 limite = kLimiteLeitura);
// The same for a name given as the system's own bytes (a command-line argument), which need
// not be text in any character set.
ResultadoArquivo leArquivoRegularNoSistema(const QByteArray& nome, QByteArray& bytes,
                                           qint64 limite = kLimiteLeitura);

// Writes all of `bytes`, going on after a short write so that a failure carries the reason
// the system gave for it (a full disk, a file size limit) rather than none.
ResultadoArquivo escreveTudo(QIODevice& destino, const char* dados, qint64 tamanho);
inline ResultadoArquivo escreveTudo(QIODevice& destino, const QByteArray& bytes) {
    return escreveTudo(destino, bytes.constData(), bytes.size());
}

// A file name given as the system's bytes (a command-line argument) as a QString for QFile.
// Fails with a message when the name has no QString form that encodes back to the same
// bytes: another name would then be read or written.
ResultadoArquivo nomeDoSistema(const QByteArray& bytes, QString& nome);

// A size for messages: bytes, or KB or MB with one decimal ("1.5 MB").
QString tamanhoLegivel(qint64 bytes);

}  // namespace kiru
