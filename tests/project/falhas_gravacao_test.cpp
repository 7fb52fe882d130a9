// Saving a project and saving the results table when the disk, the folder or the path fails
// the save: the previous file stays as it was, the reason reaches the user, a later save works.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "comum/gravacao_atomica.h"
#include "project/arquivo_projeto.h"
#include "project/simulacao_projeto.h"
#include "results/arquivo_resultados.h"
#include "support/usuario_comum.h"

namespace kiru {
namespace {

const QByteArray kAntigo = "conteúdo anterior, que não pode se perder\r\n";

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

void escreveArquivo(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

std::string txt(const QString& s) {
    return s.toStdString();
}

QString descricao(int erro) {
    return QString::fromLocal8Bit(std::strerror(erro));
}

// The two files the user saves, each through its real writer: the device form (for faults
// injected while the content is being written) and the path form the commands use.
struct Gravador {
    const char* nome;
    std::function<ResultadoArquivo(QIODevice&)> escreve;
    std::function<ResultadoArquivo(const QString&)> grava;
};

class FalhasGravacao : public ::testing::Test {
protected:
    void SetUp() override {
        QFile f(QStringLiteral(KIRU_TEST_DATA "/sim/d4_d3.PRJ"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(leProjeto(projeto_, QByteArrayView(f.readAll()), nullptr).ok);
        ASSERT_TRUE(simulaProjeto(projeto_).ok());
        gravadores_ = {
            {"projeto", [this](QIODevice& d) { return gravaProjeto(projeto_, d); },
             [this](const QString& c) { return gravaProjeto(projeto_, c); }},
            {"resultados",
             [this](QIODevice& d) {
                 return gravaResultados(projeto_.resultados().resultplan(), d);
             },
             [this](const QString& c) {
                 return gravaResultados(projeto_.resultados().resultplan(), c);
             }},
        };
    }

    // What a successful save of `g` writes.
    QByteArray esperado(const Gravador& g) {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        EXPECT_TRUE(g.escreve(b).ok);
        return b.data();
    }

    // The save failed with a reason and left the previous file, and nothing else, in place.
    static void confereFalha(const ResultadoArquivo& r, const QString& caminho,
                             const QString& motivoContem = {}) {
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.motivo.isEmpty());
        if (!motivoContem.isEmpty()) {
            EXPECT_TRUE(r.motivo.contains(motivoContem)) << txt(r.motivo);
        }
        EXPECT_EQ(conteudo(caminho), kAntigo);
        EXPECT_EQ(QDir(QFileInfo(caminho).path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
            << "no temporary file is left beside it";
    }

    QString pasta() const { return dir_.path(); }

    Projeto projeto_;
    std::vector<Gravador> gravadores_;
    QTemporaryDir dir_;
};

TEST_F(FalhasGravacao, DiskFullKeepsThePreviousFile) {
    for (const Gravador& g : gravadores_) {
        SCOPED_TRACE(g.nome);
        const QString caminho = dir_.filePath(QStringLiteral("arquivo"));
        escreveArquivo(caminho, kAntigo);
        // A file size limit fills the disk for this process at 64 bytes, also under root.
        struct rlimit antes {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
        auto sinalAntes = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit pequeno = antes;
        pequeno.rlim_cur = 64;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &pequeno), 0);
        const ResultadoArquivo r = g.grava(caminho);
        setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, sinalAntes);
        confereFalha(r, caminho);

        ASSERT_TRUE(g.grava(caminho).ok);
        EXPECT_EQ(conteudo(caminho), esperado(g));
    }
}

TEST_F(FalhasGravacao, DiskFullGivesTheSystemsReasonForALargeWriteToo) {
    // Writes far larger than the file's own buffer go to the disk directly, and one cut short
    // by the limit reports no error of its own: the reason must still be the system's.
    QByteArray bytes = "0,191,0,171,1,0\r\n-1,10,10,\"B\",\"Y=";
    for (int i = 0; i < 100000; ++i) bytes += "X+";
    bytes += "X\"\r\n";
    Projeto grande;
    leProjeto(grande, QByteArrayView(bytes), nullptr);
    ASSERT_GT(grande.fluxograma().bloco(1).equacao.size(), 200000u);
    TabelaTexto tabela(200000, 3);
    for (int r = 0; r < tabela.linhas(); ++r) tabela.defineLinha(r, {"0.1234567", "1.5", "-2.25"});
    const Gravador grandes[] = {
        {"projeto", {}, [&](const QString& c) { return gravaProjeto(grande, c); }},
        {"resultados", {}, [&](const QString& c) { return gravaResultados(tabela, c); }},
    };
    for (const Gravador& g : grandes) {
        SCOPED_TRACE(g.nome);
        const QString caminho = dir_.filePath(QStringLiteral("arquivo"));
        escreveArquivo(caminho, kAntigo);
        struct rlimit antes {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
        auto sinalAntes = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit pequeno = antes;
        pequeno.rlim_cur = 100 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &pequeno), 0);
        const ResultadoArquivo r = g.grava(caminho);
        setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, sinalAntes);
        confereFalha(r, caminho, descricao(EFBIG));
    }
}

TEST_F(FalhasGravacao, FullDeviceIsWrittenInPlaceAndReportsTheDiskFull) {
    // A device node of our own (as /dev/full and /dev/null are): as root a save that replaced
    // the target by a renamed file would replace the system's own device.
    const QString cheio = dir_.filePath(QStringLiteral("cheio"));
    const QString nulo = dir_.filePath(QStringLiteral("nulo"));
    const bool proprios =
        mknod(QFile::encodeName(cheio).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0 &&
        mknod(QFile::encodeName(nulo).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    QString alvoCheio = cheio, alvoNulo = nulo;
    if (!proprios) {
        // Without mknod only an ordinary user may write to the system's nodes: it cannot
        // create files in /dev, so nothing there can be replaced.
        if (geteuid() == 0) GTEST_SKIP() << "mknod não é permitido e o teste roda como root";
        alvoCheio = QStringLiteral("/dev/full");
        alvoNulo = QStringLiteral("/dev/null");
    }
    for (const Gravador& g : gravadores_) {
        SCOPED_TRACE(g.nome);
        const ResultadoArquivo r = g.grava(alvoCheio);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.motivo.contains(descricao(ENOSPC))) << txt(r.motivo);
        EXPECT_TRUE(g.grava(alvoNulo).ok);
        for (const QString& no : {alvoCheio, alvoNulo}) {
            struct stat st {};
            ASSERT_EQ(stat(QFile::encodeName(no).constData(), &st), 0);
            EXPECT_TRUE(S_ISCHR(st.st_mode)) << txt(no) << " is still a device";
        }
    }
    EXPECT_EQ(QDir(pasta()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(),
              proprios ? 2 : 0);
}

TEST_F(FalhasGravacao, ReadOnlyFolderOrFileKeepsThePreviousFile) {
    // Folder readable and searchable by everyone; `fechada` cannot be written, `aberta` can,
    // but holds a read-only file.
    ASSERT_EQ(chmod(QFile::encodeName(pasta()).constData(), 0755), 0);
    const QString fechada = dir_.filePath(QStringLiteral("fechada"));
    const QString aberta = dir_.filePath(QStringLiteral("aberta"));
    ASSERT_TRUE(QDir().mkpath(fechada));
    ASSERT_TRUE(QDir().mkpath(aberta));
    const QString naFechada = QDir(fechada).filePath(QStringLiteral("arquivo"));
    const QString soLeitura = QDir(aberta).filePath(QStringLiteral("arquivo"));
    escreveArquivo(naFechada, kAntigo);
    escreveArquivo(soLeitura, kAntigo);
    ASSERT_EQ(chmod(QFile::encodeName(naFechada).constData(), 0666), 0);
    ASSERT_EQ(chmod(QFile::encodeName(fechada).constData(), 0555), 0);
    ASSERT_EQ(chmod(QFile::encodeName(soLeitura).constData(), 0444), 0);
    ASSERT_EQ(chmod(QFile::encodeName(aberta).constData(), 0777), 0);

    teste::comoUsuarioComum([&] {
        for (const Gravador& g : gravadores_) {
            SCOPED_TRACE(g.nome);
            confereFalha(g.grava(naFechada), naFechada, descricao(EACCES));
            confereFalha(g.grava(soLeitura), soLeitura);
        }
    });
    EXPECT_EQ(conteudo(naFechada), kAntigo);
    EXPECT_EQ(conteudo(soLeitura), kAntigo);
    ASSERT_EQ(chmod(QFile::encodeName(fechada).constData(), 0755), 0);
}

TEST_F(FalhasGravacao, VanishingPathIsReported) {
    for (const Gravador& g : gravadores_) {
        SCOPED_TRACE(g.nome);
        // The folder is gone before the save.
        const QString sumida = dir_.filePath(QStringLiteral("sumida/arquivo"));
        ResultadoArquivo r = g.grava(sumida);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.motivo.contains(descricao(ENOENT))) << txt(r.motivo);
        EXPECT_FALSE(QFileInfo::exists(sumida));

        // The folder is moved away while the content is written: the previous file goes with
        // it, untouched, and nothing appears at the old place.
        const QString antes = dir_.filePath(QStringLiteral("antes"));
        const QString depois = dir_.filePath(QStringLiteral("depois"));
        ASSERT_TRUE(QDir().mkpath(antes));
        const QString caminho = QDir(antes).filePath(QStringLiteral("arquivo"));
        escreveArquivo(caminho, kAntigo);
        r = gravaAtomico(caminho, [&](QIODevice& d) {
            EXPECT_TRUE(QDir().rename(antes, depois));
            return g.escreve(d);
        });
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.motivo.isEmpty());
        EXPECT_EQ(conteudo(QDir(depois).filePath(QStringLiteral("arquivo"))), kAntigo);
        EXPECT_FALSE(QFileInfo::exists(antes));

        // The folder is deleted, previous file and all, while the content is written.
        ASSERT_TRUE(QDir(depois).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(antes));
        escreveArquivo(caminho, kAntigo);
        r = gravaAtomico(caminho, [&](QIODevice& d) {
            EXPECT_TRUE(QDir(antes).removeRecursively());
            return g.escreve(d);
        });
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.motivo.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(antes));

        // A save to a path that exists again works.
        ASSERT_TRUE(QDir().mkpath(antes));
        ASSERT_TRUE(g.grava(caminho).ok);
        EXPECT_EQ(conteudo(caminho), esperado(g));
        ASSERT_TRUE(QDir(antes).removeRecursively());
    }
}

}  // namespace
}  // namespace kiru
