#include "library/ui/encontra.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comum/ui/dialogos.h"
#include "comum/ui/pagina_rolavel.h"
#include "comum/ui/unidades.h"
#include "library/conjunto_blocos.h"
#include "library/regra_equacao.h"
#include "library/ui/bloco.h"

Procurar::Procurar(Bloco* editor)
    : QWidget(editor, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      editor_(editor) {
    setObjectName(QStringLiteral("procurar"));
    setWindowTitle(QStringLiteral("Localizar"));
    setAccessibleName(QStringLiteral("Localizar"));
    setFont(fonteProjetada(font()));
    setAttribute(Qt::WA_DeleteOnClose);

    nmlabel_ = new QLabel(QStringLiteral("nome do bloco:"), this);
    nmlabel_->setObjectName(QStringLiteral("nmlabel"));
    nmlabel_->setAccessibleName(QStringLiteral("nome do bloco:"));
    colocaEmTwips(nmlabel_, 600, 480, 1692, 252);

    enctexto_ = new QLineEdit(this);
    enctexto_->setObjectName(QStringLiteral("enctexto"));
    enctexto_->setAccessibleName(QStringLiteral("nome do bloco"));
    colocaEmTwips(enctexto_, 2280, 480, 3612, 288);
    enctexto_->installEventFilter(this);
    nmlabel_->setBuddy(enctexto_);

    okbotao_ = new QPushButton(QStringLiteral("OK"), this);
    okbotao_->setObjectName(QStringLiteral("okbotao"));
    okbotao_->setAccessibleName(QStringLiteral("OK"));
    // Enter presses the focused button as the space bar does; no button is the window's default.
    okbotao_->setAutoDefault(true);
    colocaEmTwips(okbotao_, 3360, 1080, 1092, 372);

    canbotao_ = new QPushButton(QStringLiteral("Cancelar"), this);
    canbotao_->setObjectName(QStringLiteral("canbotao"));
    canbotao_->setAccessibleName(QStringLiteral("Cancelar"));
    canbotao_->setAutoDefault(true);
    colocaEmTwips(canbotao_, 1320, 1080, 1092, 372);

    setFixedSize(twipsParaPixels(6420, 1680, this));
    QWidget::setTabOrder(enctexto_, okbotao_);
    QWidget::setTabOrder(okbotao_, canbotao_);

    connect(okbotao_, &QPushButton::clicked, this, &Procurar::okClicado);
    connect(canbotao_, &QPushButton::clicked, this, &QWidget::close);
    enctexto_->setFocus(Qt::OtherFocusReason);
    // A screen too small for the designed size: the controls scroll instead of being cut.
    PaginaRolavel::cabeNaTela(this);
}

bool Procurar::event(QEvent* evento) {
    if (evento->type() == QEvent::WindowActivate) enctexto_->setFocus(Qt::ActiveWindowFocusReason);
    return QWidget::event(evento);
}

bool Procurar::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == enctexto_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            okClicado();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void Procurar::okClicado() {
    if (editor_ && editor_->procuraBloco(enctexto_->text())) {
        close();
        // The editor comes to the front with the block found.
        editor_->raise();
        editor_->activateWindow();
        return;
    }
    // A library that failed has said so already.
    if (!editor_ || !kiru::Blocosdad().ultimoErro().isEmpty()) return;
    Dialogos::atual().mensagem(this, QString::fromUtf8(kiru::kMensagemBlocoNaoExiste));
    // The platform may have activated another window when the box went (without a window
    // manager, the one under the mouse): what the user types next must reach this field.
    activateWindow();
    enctexto_->setFocus(Qt::OtherFocusReason);
}
