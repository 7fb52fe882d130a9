#pragma once
// Runs the built kiru-sim as a user does: its exit status and what it printed.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace kiru::teste {

struct Execucao {
    int codigo = -1;  // -1: it crashed or did not end in time
    QByteArray saida;
    QByteArray erros;
    QString textoSaida() const { return QString::fromUtf8(saida); }
    QString textoErros() const { return QString::fromUtf8(erros); }
};

inline Execucao rodaKiruSim(const QStringList& argumentos, int milissegundos = 60000) {
    QProcess p;
    p.start(QStringLiteral(KIRU_SIM_PATH), argumentos);
    if (!p.waitForFinished(milissegundos)) {
        ADD_FAILURE() << "kiru-sim did not end: " << argumentos.join(' ').toStdString();
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

inline QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

}  // namespace kiru::teste
