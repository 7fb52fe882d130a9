#pragma once
// The outcome of reading or writing a file: ok, or the reason in plain Portuguese, ready to
// be shown in a message box by the caller (core code never opens one).
#include <QString>

namespace kiru {

struct ResultadoArquivo {
    bool ok = true;
    QString motivo;  // empty when ok

    static ResultadoArquivo sucesso() { return {}; }
    static ResultadoArquivo falha(const QString& motivo) { return {false, motivo}; }
    explicit operator bool() const { return ok; }
};

}  // namespace kiru
