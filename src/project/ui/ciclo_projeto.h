#pragma once
// The project commands of the main window: new, open, save and save as, and the question
// before the program ends (podeSair). The project's
// name `nomeProjeto` lives in kiru::Projeto; this controller keeps the windows' titles in
// step with it, asks the questions and shows the file dialogs (all through Dialogos).
//
// Closing a project asks about saving when the flowchart holds more than one block slot or
// the project has unsaved changes; the question can be cancelled. Answering Yes and then not
// saving (the save-as dialog cancelled, the writing failed) stops the command that closes the
// project too, so the work the user wanted kept stays open. The windows' titles show
// whether the project has unsaved changes.
//
// The main window creates one CicloProjeto, gives it the function that loads its project
// windows, and calls the commands from its menus and tool buttons.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QMdiArea;
class QWidget;

namespace kiru {
class DestinoBiblioteca;
class Projeto;
}  // namespace kiru

class CicloProjeto : public QObject {
    Q_OBJECT
public:
    // `carregaJanelas` loads and shows the results, flowchart and conditions windows from the
    // models as they stand, with their design titles, gives the flowchart window the focus
    // and cascades the windows: what the main window does at start-up.
    // `biblioteca` receives the blocks a project file brings (null: the library is left alone).
    CicloProjeto(kiru::Projeto& projeto, QMdiArea* area, std::function<void()> carregaJanelas,
                 kiru::DestinoBiblioteca* biblioteca, QObject* pai = nullptr);

    // `editor` returns the block library editor's window when it is open (else null): reading
    // a project closes it, as the blocks the file brings may be missing from what it shows.
    void defineEditorBiblioteca(std::function<QWidget*()> editor);

    // Offers to save the current project, then replaces it by a fresh one. False when the
    // user cancelled, or asked to save and the save did not happen: the project then stays
    // as it was.
    bool novoProjeto();
    // Before the program ends: with unsaved changes, asks whether to save them. False when
    // the program must stay open (cancelled, or the save did not happen).
    bool podeSair();
    // Lets the user choose a .PRJ file and opens it.
    void abreProjeto();
    // Opens the file at `caminho` (a full path) as if the user had chosen it in the dialog.
    void abreArquivo(const QString& caminho);
    // The last projects opened, newest first (at most kMaxRecentes, kept in the settings).
    static constexpr int kMaxRecentes = 8;
    static QStringList recentes();
    // Opens one of them; a file that is gone is dropped from the list, with a message.
    void abreRecente(const QString& caminho);
    // Opens a copy of a project given as bytes (an example): after the save question, the
    // project is read from them but keeps the fresh name, so saving asks for a file; the
    // windows' titles carry `rotulo` instead. False when nothing was opened.
    bool abreCopia(const QByteArray& bytes, const QString& rotulo);
    // Opens unsaved work kept after a crash: the project read from `arquivo` (with its
    // settings beside it) under the name it had, `nome`, and with changes, so that saving
    // goes to that name's file. False when nothing was opened, or when the file could not be
    // read whole (what was read then stays, under the fresh name).
    bool abreRecuperado(const QString& arquivo, const QString& nome);
    // Saves under the current name, or asks for one. True when the file was written.
    bool salvaProjeto();
    // Asks for a file name and saves under it. True when the file was written.
    bool salvaProjetoComo();

private:
    static void guardaRecentes(const QStringList& lista);
    // The save question; false when the command that closes the project must stop.
    bool perguntaSalvar();
    // Writes the project to nomeProjeto; a failure is shown with its description.
    bool grava();
    void descarregaJanelas();
    void defineTitulosProjeto(bool comGrafico);
    void defineTitulos(const QString& nome, bool comGrafico);
    void fechaEditorBiblioteca();
    void defineTitulosDesenho();

    kiru::Projeto& projeto_;
    QMdiArea* area_;
    std::function<void()> carregaJanelas_;
    kiru::DestinoBiblioteca* biblioteca_;
    std::function<QWidget*()> editorBiblioteca_;
};
