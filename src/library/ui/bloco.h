#pragma once
// The block editor "Bloco": one library block at a time, over the editor's record set
// Blocosdad(). A separate, non-modal, fixed-size window; at most one exists.
//
// How the flowchart uses it:
//   - set kiru::criterioBloco to its current block's name, then call Bloco::abre(janela):
//     the editor opens on that block (or, when already open, just comes to the front);
//   - connect fechado(): the editor has closed, criterioBloco names the block the user last
//     had on screen and blocoEscolhido is true; bring the flowchart forward so its
//     activation takes the block over;
//   - connect fechamentoRecusado(): the user tried to close on an empty library, which is
//     refused (the editor stays open, adding a block); bring the flowchart forward too, so
//     its activation shows its empty-library notice and opens the editor again.
// The project reader adds blocks through Blocosdad() itself and closes the editor with
// Bloco::atual()->close() afterwards.
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QFrame;
class Procurar;
class Testar;

class Bloco : public QWidget {
    Q_OBJECT
public:
    // Creates, shows and activates the editor, or raises the one already open. The window is
    // placed over `referencia` (the main window) when given, and deleted when it closes.
    static Bloco* abre(QWidget* referencia = nullptr);
    // The open editor, or nullptr.
    static Bloco* atual();

    ~Bloco() override;

    // The find dialog's lookup: the first block called `nome` (letter case ignored) becomes
    // the current one, the unsaved change being saved first. False when no block is so called
    // (the current block stays) or the library failed (its message has been shown).
    bool procuraBloco(const QString& nome);

    // Brings the editor forward with the input focus in the name field.
    void focaNome();

    QLineEdit* campoNome() const { return nomtexto_; }
    QLineEdit* campoEquacao() const { return eqtexto_; }

signals:
    void fechado();
    void fechamentoRecusado();

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    explicit Bloco(QWidget* referencia);

    // What every operation on the record set does first; `adicionando` for a new record.
    void antesDeOperar(bool adicionando = false);
    // Shows the library's failure, if the last operation left one. Returns `ok`.
    bool confere(bool ok);
    void mostraRegistro();
    void nomeMudou(const QString& texto);
    // The fields must always edit something: an empty library is always adding a block.
    void garanteRegistro();
    void iniciaNovo();

    void fechaClicado();
    void apagaClicado();
    void voltaClicado();
    void adicionaClicado();
    void atualizaClicado();
    void procuraClicado();
    void testaClicado();
    void movePrimeiro();
    void moveAnterior();
    void moveProximo();
    void moveUltimo();

    QPushButton* Fechabotao_;
    QPushButton* apagbotao_;
    QPushButton* canbotao_;
    QPushButton* adibotao_;
    QPushButton* AtuaBotao_;
    QPushButton* Encobotao_;
    QPushButton* testbotao_;
    QLineEdit* nomtexto_;
    QLineEdit* eqtexto_;
    QFrame* Blocosdad_;
    QLabel* legenda_;
    QPointer<Procurar> procurar_;
    QPointer<Testar> testar_;
};
