/*
 * Puts questions to the user through Qt's message boxes and file dialogs, behind one replaceable
 * object. Callers fetch the current implementation with atual(), which yields what define() stored
 * last, or a built-in DialogosQt when that is null. A message translates the program's icon,
 * button set and default answer into Qt's, runs the box modally and translates the pressed button
 * back. The modal calls hold a DevolveFoco on the stack, so the focus returns to the parent window
 * as the dialog ends.
 */
#include "comum/ui/dialogos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {
// Not owned: define() only stores the pointer, so the object must outlive its use here or be
// replaced first.
Dialogos* instalado = nullptr;

QMessageBox::StandardButton botaoDe(Dialogos::Resposta r) {
    switch (r) {
        case Dialogos::Resposta::Sim:
            return QMessageBox::Yes;
        case Dialogos::Resposta::Nao:
            return QMessageBox::No;
        case Dialogos::Resposta::Cancelar:
            return QMessageBox::Cancel;
        case Dialogos::Resposta::Ok:
            break;
    }
    return QMessageBox::Ok;
}

// Without a window manager (or with focus following the mouse) the focus goes, once a box
// or a file dialog is gone, to whatever window lies under the mouse: give it back to where
// it was, so the menus' access keys and the typing go to the window the user was in.
class DevolveFoco {
public:
    // The focus is noted at construction, so the guard must exist before the dialog opens. Without
    // a parent janela_ stays null and the destructor does nothing.
    explicit DevolveFoco(QWidget* pai)
        : janela_(pai ? pai->window() : nullptr), foco_(QApplication::focusWidget()) {}
    ~DevolveFoco() {
        if (!janela_ || !janela_->isVisible()) return;
        janela_->activateWindow();
        // A widget of another window may have held the focus: then only the parent window is
        // activated.
        if (foco_ && foco_->window() == janela_) foco_->setFocus(Qt::ActiveWindowFocusReason);
    }
    DevolveFoco(const DevolveFoco&) = delete;
    DevolveFoco& operator=(const DevolveFoco&) = delete;

private:
    // The dialog runs its own event loop, in which either widget may be deleted; a QPointer then
    // turns null instead of dangling.
    QPointer<QWidget> janela_;
    QPointer<QWidget> foco_;
};
}  // namespace

Dialogos& Dialogos::atual() {
    static DialogosQt reais;
    return instalado ? *instalado : reais;
}

void Dialogos::define(Dialogos* dialogos) {
    instalado = dialogos;
}

Dialogos::Resposta DialogosQt::mensagem(QWidget* pai, const QString& texto, Icone icone,
                                        Botoes botoes, Resposta padrao, const QString& titulo,
                                        const QString& detalhe) {
    QMessageBox caixa(pai);
    caixa.setWindowTitle(titulo);
    caixa.setText(texto);
    if (!detalhe.isEmpty()) caixa.setDetailedText(detalhe);
    switch (icone) {
        case Icone::Nenhum:
            caixa.setIcon(QMessageBox::NoIcon);
            break;
        case Icone::Informacao:
            caixa.setIcon(QMessageBox::Information);
            break;
        case Icone::Exclamacao:
            caixa.setIcon(QMessageBox::Warning);
            break;
        case Icone::Pergunta:
            caixa.setIcon(QMessageBox::Question);
            break;
        case Icone::Parada:
            caixa.setIcon(QMessageBox::Critical);
            break;
    }
    switch (botoes) {
        case Botoes::Ok:
            caixa.setStandardButtons(QMessageBox::Ok);
            caixa.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
            break;
        case Botoes::SimNao:
            caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            caixa.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
            caixa.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
            break;
        case Botoes::SimNaoCancelar:
            caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            caixa.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
            caixa.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
            caixa.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
            break;
        case Botoes::OkCancelar:
            caixa.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            caixa.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
            break;
    }
    // Comes after the button set, since Qt ignores a default the box does not hold: Resposta::Ok
    // with Botoes::SimNao would set none.
    caixa.setDefaultButton(botaoDe(padrao));
    // Enter answers the box: the details button, once it has the focus, must not take it.
    for (QAbstractButton* b : caixa.buttons())
        if (auto* p = qobject_cast<QPushButton*>(b);
            p && caixa.buttonRole(b) == QMessageBox::ActionRole) {
            p->setAutoDefault(false);
            p->setDefault(false);
        }
    int resposta = 0;
    {
        const DevolveFoco devolve(pai);
        resposta = caixa.exec();
    }
    // Escape arrives here as the button Qt picks for it: Cancel where there is one, No for a Yes
    // and No pair.
    switch (resposta) {
        case QMessageBox::Yes:
            return Resposta::Sim;
        case QMessageBox::No:
            return Resposta::Nao;
        case QMessageBox::Cancel:
            return Resposta::Cancelar;
        default:
            return Resposta::Ok;
    }
}

QString DialogosQt::abrirArquivo(QWidget* pai, const QString& titulo, const QString& filtro,
                                 const QString& proposto) {
    const DevolveFoco devolve(pai);
    // A cancelled dialog gives a null string, passed on as it is. Qt takes the starting path
    // before the filter, the reverse of this method's order.
    return QFileDialog::getOpenFileName(pai, titulo, proposto, filtro);
}

QString DialogosQt::salvarArquivo(QWidget* pai, const QString& titulo, const QString& filtro,
                                  const QString& proposto) {
    // The overwrite question is the program's own, asked after the dialog.
    const DevolveFoco devolve(pai);
    // The nullptr means the filter the user picked is not reported back; only the path is.
    return QFileDialog::getSaveFileName(pai, titulo, proposto, filtro, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

void DialogosQt::beep() {
    QApplication::beep();
}
