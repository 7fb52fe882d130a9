#pragma once
// The window program's application object. Memory exhaustion in any event handler (opening
// a huge project, a run that outgrows the memory) ends that one command with a message box,
// instead of ending the program with an abort; the program and the user's other work stay.
#include <QApplication>

class AplicacaoKiru : public QApplication {
public:
    AplicacaoKiru(int& argc, char** argv);

    bool notify(QObject* destino, QEvent* evento) override;

    // The text of the message box shown.
    static QString mensagemSemMemoria();
};
