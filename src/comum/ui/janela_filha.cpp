#include "comum/ui/janela_filha.h"

#include <QCloseEvent>

JanelaFilha::JanelaFilha(QWidget* conteudo, QSize tamanho, QWidget* parent)
    : QMdiSubWindow(parent), tamanho_(tamanho) {
    setWidget(conteudo);
    setWindowTitle(conteudo->windowTitle());
    setAccessibleName(conteudo->windowTitle());
    setWindowIcon(conteudo->windowIcon());
    conteudo->installEventFilter(this);
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates antes, Qt::WindowStates agora) {
                const bool eraAtiva = antes.testFlag(Qt::WindowActive);
                const bool eAtiva = agora.testFlag(Qt::WindowActive);
                if (eAtiva && !eraAtiva) emit ativada();
                if (!eAtiva && eraAtiva) emit desativada();
            });
}

JanelaFilha::~JanelaFilha() {
    // The frame's own destructor still reports a change of state: nobody hears it here.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr);
    // The window inside goes first, while its frame is still whole: it may still look at
    // its frame on its way out.
    delete widget();
}

QSize JanelaFilha::sizeHint() const {
    return tamanho_.isValid() ? tamanho_ : QMdiSubWindow::sizeHint();
}

void JanelaFilha::closeEvent(QCloseEvent* evento) {
    if (!fechavel_) {
        evento->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(evento);
}

bool JanelaFilha::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == widget() && evento->type() == QEvent::WindowTitleChange) {
        setWindowTitle(widget()->windowTitle());
        // The changes marker is for the eye only.
        setAccessibleName(QString(widget()->windowTitle()).remove(QStringLiteral("[*]")));
    }
    return QMdiSubWindow::eventFilter(objeto, evento);
}
