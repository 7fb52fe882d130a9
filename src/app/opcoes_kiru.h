#pragma once
// kiru's command line: kiru [PROJETO.PRJ], kiru --help, kiru --version. Qt's own options
// (-platform, -style, -session ...) are taken out by QApplication before the rest is read.
#include <QString>
#include <QStringList>

namespace kiru {

struct OpcoesKiru {
    enum class Acao { Janelas, Ajuda, Versao, Erro };
    Acao acao = Acao::Janelas;
    // The project to open once the windows are up, as given; empty for none.
    QString arquivo;
    // For Erro: what is wrong, one line.
    QString erro;
};

// `argumentos` without the program's name. --help and --version win wherever they stand
// (before "--"); otherwise an unknown option or more than one file is an error.
OpcoesKiru leOpcoesKiru(const QStringList& argumentos);

// The --help text, also shown after a wrong command line.
QString ajudaKiru();

}  // namespace kiru
