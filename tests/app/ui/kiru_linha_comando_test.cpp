// The kiru program's own command line, run as a process: --help and --version answer
// without a display; a wrong command line is told on stderr, exits 2, opens no window and
// writes nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// Runs the built program as a child process and keeps its exit code and both output streams for
// exact checks. rodaKiru gives the child an environment whose home and working folder are the
// test's temporary folder, waits for it to end and collects the result. The tests then look at
// that folder, which must still be empty.
struct Execucao {
    // Stays -1 for a run that did not exit normally, so it cannot be mistaken for the 0 or 2 the
    // tests expect.
    int codigo = -1;
    QByteArray saida;
    QByteArray erros;
};

Execucao rodaKiru(const QStringList& argumentos, bool semTela, const QString& pasta) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // All three must go: an inherited QT_QPA_PLATFORM=offscreen would let the program start a GUI
    // without a display and hide the very thing tested.
    if (semTela) {
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            ambiente.remove(QString::fromLatin1(v));
    } else {
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    // A home of its own: a library the program made would show up there.
    ambiente.insert(QStringLiteral("HOME"), pasta);
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), pasta + QStringLiteral("/dados"));
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.setWorkingDirectory(pasta);
    p.start(QStringLiteral(KIRU_PATH), argumentos);
    // After 30 seconds the child is killed, and the second wait lets its end be recorded before
    // the status is read. ADD_FAILURE is used because a function that returns a value cannot use
    // ASSERT.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "kiru did not end: " << argumentos.join(' ').toStdString();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

TEST(KiruLinhaDeComando, HelpAndVersionWithoutADisplay) {
    QTemporaryDir pasta;
    const Execucao v = rodaKiru({QStringLiteral("--version")}, true, pasta.path());
    EXPECT_EQ(v.codigo, 0);
    EXPECT_EQ(v.saida, QByteArray("kiru " KIRU_VERSAO_ESPERADA "\n"));
    EXPECT_TRUE(v.erros.isEmpty()) << v.erros.toStdString();
    for (const char* opcao : {"--help", "-h"}) {
        const Execucao h = rodaKiru({QString::fromLatin1(opcao)}, true, pasta.path());
        EXPECT_EQ(h.codigo, 0) << opcao;
        EXPECT_TRUE(h.saida.startsWith("uso:\n  kiru [PROJETO.PRJ]\n")) << h.saida.toStdString();
        EXPECT_TRUE(h.saida.contains("--version"));
        EXPECT_TRUE(h.erros.isEmpty()) << h.erros.toStdString();
    }
    EXPECT_TRUE(QDir(pasta.path()).isEmpty()) << "nothing written";
}

TEST(KiruLinhaDeComando, AWrongCommandLineIsToldOnStderr) {
    struct Caso {
        QStringList argumentos;
        const char* mensagem;
    };
    // {""} is one argument with no text, not an empty command line.
    const Caso casos[] = {
        {{"--abrir"}, "kiru: opção desconhecida: --abrir\n"},
        {{"A.PRJ", "B.PRJ"}, "kiru: um projeto de cada vez; foram dados 2: A.PRJ, B.PRJ\n"},
        {{""}, "kiru: nome de arquivo vazio\n"},
        // Qt takes its own options first: what is left is still checked.
        {{"-platform", "offscreen", "-x"}, "kiru: opção desconhecida: -x\n"},
    };
    QTemporaryDir pasta;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        const Execucao e = rodaKiru(c.argumentos, false, pasta.path());
        EXPECT_EQ(e.codigo, 2);
        EXPECT_TRUE(e.saida.isEmpty()) << e.saida.toStdString();
        EXPECT_TRUE(e.erros.contains(c.mensagem)) << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains("uso:\n")) << e.erros.toStdString();
    }
    // The folder is shared by the cases, so one check after the loop covers them all.
    EXPECT_TRUE(QDir(pasta.path()).isEmpty()) << "nothing written";
}

}  // namespace
