#pragma once
// The main window's part in keeping unsaved work for after a crash (the files are
// kiru::RecuperacaoProjeto's): while the project has changes it is written every
// `intervalo()` milliseconds and before every run; once the project has none (saved, opened,
// new) the file goes, and the program's clean exit removes the rest. At start, what a program
// that ended without exiting left is offered to the user.
#include <QObject>
#include <QTimer>

#include "project/recuperacao_projeto.h"

class CicloProjeto;
class QWidget;

namespace kiru {
class Projeto;
}

class GuardaRecuperacao : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalo = 30000;

    // A session in the application's data folder (or the one a test set).
    explicit GuardaRecuperacao(kiru::Projeto& projeto, QObject* pai = nullptr);

    int intervalo() const { return relogio_.interval(); }
    void defineIntervalo(int ms) { relogio_.setInterval(ms); }
    // Writes the project now when it has changes (before a run).
    void gravaAgora();
    kiru::RecuperacaoProjeto& recuperacao() { return recuperacao_; }

    // The start-up offer, newest first: "Recuperar o projeto não salvo de <hora>?" with Sim and
    // Não. Sim opens it through `ciclo` (as a project with changes under its old name), Não
    // deletes it; a damaged one is told and deleted. Once one is opened, the others wait for a
    // later start.
    void ofereceNaoSalvos(CicloProjeto& ciclo, QWidget* pai);

private:
    kiru::Projeto& projeto_;
    kiru::RecuperacaoProjeto recuperacao_;
    QTimer relogio_;
};
