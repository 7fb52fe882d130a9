/*
 * Builds the about dialog, a rich-text label above an OK button, and shows it without blocking the
 * caller. The text is a fixed template with two markers, filled with the program's version, set at
 * compile time, and the Qt version, asked for at run time. Callers go through mostra(), which
 * holds on to the living dialog and brings it forward instead of making a second one.
 */
#include "app/ui/sobre.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtGlobal>

#include "comum/ui/icones.h"

#ifndef KIRU_VERSAO
// Applies only when the build sets no KIRU_VERSAO. A value from the build must be a string
// literal, since versao() hands it to QStringLiteral.
#define KIRU_VERSAO "0.1"
#endif

QString Sobre::versao() {
    return QStringLiteral(KIRU_VERSAO);
}

// Both markers are filled by one arg() call, so a percent sign inside the first value is not
// mistaken for a marker.
QString Sobre::texto() {
    return QStringLiteral(
               "<h2>KIRU</h2>"
               "<p>Versão %1</p>"
               "<p>Simulador de sistemas de equações desenhados como diagramas de blocos: "
               "blocos algébricos e diferenciais (Runge-Kutta de 4ª ordem, D4, e de Kutta de "
               "3ª ordem, D3), calculados trecho a trecho da variável independente.</p>"
               "<p><b>Feito com</b></p>"
               "<ul>"
               "<li>Qt %2 (Core, GUI, Widgets, SQL, Print Support): LGPL versão 3</li>"
               "<li>Qt Charts: GPL versão 3</li>"
               "<li>SQLite, a biblioteca de blocos: domínio público</li>"
               "<li>MD4C, a leitura do manual em Markdown (dentro do Qt): licença MIT</li>"
               "<li>ICU, a conversão de textos (dentro do Qt): licença Unicode</li>"
               "<li>Biblioteca padrão do C++ do GCC (libstdc++): GPL versão 3 com a exceção "
               "da biblioteca de execução do GCC</li>"
               "</ul>")
        .arg(versao(), QString::fromLatin1(qVersion()));
}

Sobre::Sobre(QWidget* pai) : QDialog(pai), rotulo_(new QLabel(this)) {
    setObjectName(QStringLiteral("sobre"));
    setWindowTitle(QStringLiteral("Sobre o KIRU"));
    setAccessibleName(QStringLiteral("Sobre o KIRU"));
    setWindowIcon(icones::simular());
    rotulo_->setObjectName(QStringLiteral("textoSobre"));
    rotulo_->setTextFormat(Qt::RichText);
    rotulo_->setWordWrap(true);
    rotulo_->setText(texto());
    rotulo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    botoes->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okbotao"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rotulo_);
    layout->addWidget(botoes);
    setMinimumWidth(480);
}

Sobre* Sobre::mostra(QWidget* principal) {
    static QPointer<Sobre> unico;
    // The QPointer becomes null once the dialog is destroyed, so a call after closing builds a new
    // one; while it is open, principal is ignored.
    if (!unico) {
        unico = new Sobre(principal);
        // OK ends in accept(), which also deletes a dialog with this attribute, so callers must
        // not keep the returned pointer past closing.
        unico->setAttribute(Qt::WA_DeleteOnClose);
    }
    unico->show();
    unico->raise();
    unico->activateWindow();
    return unico;
}
