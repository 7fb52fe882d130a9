#include "comum/arquivo_sistema.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kiru {

namespace {

QString descricaoSistema(int erro) {
    return QString::fromLocal8Bit(std::strerror(erro));
}

ResultadoArquivo grandeDemais(qint64 tamanho, qint64 limite) {
    return ResultadoArquivo::falha(
        QStringLiteral("o arquivo tem %1 (%2 bytes), mais que o limite de %3")
            .arg(tamanhoLegivel(tamanho))
            .arg(tamanho)
            .arg(tamanhoLegivel(limite)));
}

#ifdef Q_OS_UNIX
QString tipoNaoComum(mode_t modo) {
    if (S_ISDIR(modo)) return QStringLiteral("uma pasta");
    if (S_ISFIFO(modo)) return QStringLiteral("um pipe (FIFO)");
    if (S_ISCHR(modo) || S_ISBLK(modo)) return QStringLiteral("um dispositivo");
    if (S_ISSOCK(modo)) return QStringLiteral("um socket");
    return QStringLiteral("um arquivo especial");
}

ResultadoArquivo naoComum(mode_t modo) {
    return ResultadoArquivo::falha(
        QStringLiteral("não é um arquivo comum, é %1").arg(tipoNaoComum(modo)));
}

class Descritor {
public:
    explicit Descritor(int fd) : fd_(fd) {}
    ~Descritor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};
#endif

}  // namespace

QString tamanhoLegivel(qint64 bytes) {
    if (bytes < 1024) return QStringLiteral("%1 bytes").arg(bytes);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(static_cast<double>(bytes) / 1024.0, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(static_cast<double>(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

ResultadoArquivo leArquivoRegular(const QString& caminho, QByteArray& bytes, qint64 limite) {
    return leArquivoRegularNoSistema(QFile::encodeName(caminho), bytes, limite);
}

ResultadoArquivo leArquivoRegularNoSistema(const QByteArray& nome, QByteArray& bytes,
                                           qint64 limite) {
    bytes.clear();
#ifdef Q_OS_UNIX
    // A look at the name first: a FIFO or a device is refused without being opened at all.
    struct stat st {};
    if (::stat(nome.constData(), &st) != 0) return ResultadoArquivo::falha(descricaoSistema(errno));
    if (!S_ISREG(st.st_mode)) return naoComum(st.st_mode);
    if (st.st_size > limite) return grandeDemais(st.st_size, limite);
    // The name may point elsewhere by the time it is opened: opened without waiting for a
    // writer, then looked at again through the descriptor itself.
    const Descritor arquivo(::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (arquivo.fd() < 0) return ResultadoArquivo::falha(descricaoSistema(errno));
    if (::fstat(arquivo.fd(), &st) != 0) return ResultadoArquivo::falha(descricaoSistema(errno));
    if (!S_ISREG(st.st_mode)) return naoComum(st.st_mode);
    if (st.st_size > limite) return grandeDemais(st.st_size, limite);

    // One buffer of the size the file has; a file that grows while it is read may take up
    // to the limit and one byte more, which tells it went past.
    QByteArray lidos(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (total == lidos.size()) {
            if (total > limite) return grandeDemais(total, limite);
            lidos.resize(static_cast<qsizetype>(std::min<qint64>(total + 65536, limite + 1)));
        }
        const ssize_t n =
            ::read(arquivo.fd(), lidos.data() + total, static_cast<size_t>(lidos.size() - total));
        if (n < 0) {
            if (errno == EINTR) continue;
            return ResultadoArquivo::falha(descricaoSistema(errno));
        }
        if (n == 0) break;
        total += n;
    }
    if (total > limite) return grandeDemais(total, limite);
    lidos.resize(static_cast<qsizetype>(total));
    bytes = std::move(lidos);
    return ResultadoArquivo::sucesso();
#else
    QFile arquivo(QFile::decodeName(nome));
    if (!arquivo.open(QIODevice::ReadOnly)) return ResultadoArquivo::falha(arquivo.errorString());
    if (arquivo.isSequential())
        return ResultadoArquivo::falha(QStringLiteral("não é um arquivo comum"));
    if (arquivo.size() > limite) return grandeDemais(arquivo.size(), limite);
    bytes = arquivo.read(limite + 1);
    if (bytes.size() > limite) {
        const qint64 n = bytes.size();
        bytes.clear();
        return grandeDemais(n, limite);
    }
    return ResultadoArquivo::sucesso();
#endif
}

ResultadoArquivo escreveTudo(QIODevice& destino, const char* dados, qint64 tamanho) {
    qint64 feito = 0;
    while (feito < tamanho) {
        errno = 0;
        const qint64 n = destino.write(dados + feito, tamanho - feito);
        const int erro = errno;
        if (n <= 0) {
            // A device that set no reason of its own gets the one the system left.
            const auto* arquivo = qobject_cast<const QFileDevice*>(&destino);
            const bool semMotivo = arquivo ? arquivo->error() == QFileDevice::NoError
                                           : destino.errorString().isEmpty();
            if (semMotivo && erro != 0) return ResultadoArquivo::falha(descricaoSistema(erro));
            return ResultadoArquivo::falha(destino.errorString());
        }
        // A short write: the next one meets the fault itself and says why.
        feito += n;
    }
    return ResultadoArquivo::sucesso();
}

ResultadoArquivo nomeDoSistema(const QByteArray& bytes, QString& nome) {
    nome = QFile::decodeName(bytes);
    if (QFile::encodeName(nome) == bytes) return ResultadoArquivo::sucesso();
    nome.clear();
    return ResultadoArquivo::falha(
        QStringLiteral("o nome do arquivo contém bytes que não formam texto no conjunto de "
                       "caracteres do sistema; use outro nome"));
}

}  // namespace kiru
