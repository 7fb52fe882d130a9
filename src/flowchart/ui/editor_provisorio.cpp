/*
 * Shows one record of the shared block set Blocosdad() in two fields and lets the user step
 * through the records and edit them. The constructor rereads the set and looks for criterioBloco;
 * each edit goes straight to the set, and mostraRegistro copies the current record back into the
 * fields. Closing stores the name shown in criterioBloco and either releases the set or, when it
 * is empty, keeps the window open on a new record.
 */
#include "flowchart/ui/editor_provisorio.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/ui/dialogos.h"
#include "library/conjunto_blocos.h"
#include "library/estado_biblioteca.h"

EditorProvisorio::EditorProvisorio(QWidget* pai) : QWidget(pai, Qt::Window) {
    setObjectName(QStringLiteral("bloco"));
    setAccessibleName(QStringLiteral("Bloco"));
    setWindowTitle(QStringLiteral("Bloco"));
    // An accepted close also deletes the window, so its owner must not keep using a plain pointer
    // to it.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* grade = new QGridLayout(this);
    auto* botoes = new QHBoxLayout;
    auto* fecha = new QPushButton(QStringLiteral("Fechar"), this);
    fecha->setObjectName(QStringLiteral("Fechabotao"));
    auto* anterior = new QPushButton(QStringLiteral("<"), this);
    anterior->setAccessibleName(QStringLiteral("Bloco anterior"));
    auto* proximo = new QPushButton(QStringLiteral(">"), this);
    proximo->setAccessibleName(QStringLiteral("Próximo bloco"));
    botoes->addWidget(fecha);
    botoes->addWidget(anterior);
    botoes->addWidget(proximo);
    botoes->addStretch();
    grade->addLayout(botoes, 0, 0, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Nome"), this), 1, 0);
    nomtexto_ = new QLineEdit(this);
    nomtexto_->setObjectName(QStringLiteral("nomtexto"));
    nomtexto_->setAccessibleName(QStringLiteral("Nome"));
    grade->addWidget(nomtexto_, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Equação"), this), 2, 0);
    eqtexto_ = new QLineEdit(this);
    eqtexto_->setObjectName(QStringLiteral("eqtexto"));
    eqtexto_->setAccessibleName(QStringLiteral("Equação"));
    grade->addWidget(eqtexto_, 2, 1);
    resize(391, 190);

    kiru::ConjuntoBlocos& c = kiru::Blocosdad();
    c.releia();
    // An empty set is not searched, but the fields are still filled from it below.
    if (!c.vazio()) c.procura(kiru::criterioBloco);
    mostraRegistro();

    connect(fecha, &QPushButton::clicked, this, &QWidget::close);
    connect(anterior, &QPushButton::clicked, this, [this] {
        kiru::ConjuntoBlocos& c = kiru::Blocosdad();
        c.moveAnterior();
        // A step that ends at noInicio is followed by movePrimeiro, so going back from the first
        // block stays there; the next button does the same at the other end.
        if (c.noInicio()) c.movePrimeiro();
        mostraRegistro();
    });
    connect(proximo, &QPushButton::clicked, this, [this] {
        kiru::ConjuntoBlocos& c = kiru::Blocosdad();
        c.moveProximo();
        if (c.noFim()) c.moveUltimo();
        mostraRegistro();
    });
    // textEdited comes only from the user's changes, not from setText, so mostraRegistro does not
    // write the record back into the set.
    connect(nomtexto_, &QLineEdit::textEdited, this,
            [](const QString& t) { kiru::Blocosdad().alteraNome(t); });
    connect(eqtexto_, &QLineEdit::textEdited, this,
            [](const QString& t) { kiru::Blocosdad().alteraEquacao(t); });
}

void EditorProvisorio::mostraRegistro() {
    nomtexto_->setText(kiru::Blocosdad().nome());
    eqtexto_->setText(kiru::Blocosdad().equacao());
}

void EditorProvisorio::focaNome() {
    nomtexto_->setFocus(Qt::OtherFocusReason);
}

void EditorProvisorio::closeEvent(QCloseEvent* e) {
    kiru::ConjuntoBlocos& c = kiru::Blocosdad();
    // Taken before mostraRegistro can replace the field's text in the empty case.
    kiru::criterioBloco = nomtexto_->text();
    c.releia();
    if (c.vazio()) {
        Dialogos::atual().beep();
        c.adicionaNovo();
        mostraRegistro();
        focaNome();
        // Ignoring the event keeps the window open and undeleted. fechado is emitted on this path
        // too, but blocoEscolhido is set only on the other one, before the signal.
        e->ignore();
        emit fechado();
        return;
    }
    c.libera();
    kiru::blocoEscolhido = true;
    e->accept();
    emit fechado();
}
