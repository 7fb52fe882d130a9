// The main window's "&Editar" menu: undo and redo of the project's history, and the
// clipboard commands handed to the active project window (AlvoEdicao).
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>
#include <functional>
#include <vector>

#include "app/ui/simula.h"
#include "project/ui/alvo_edicao.h"

namespace {

bool ehDesfazerOuRefazer(const QKeyEvent* tecla) {
    return tecla->matches(QKeySequence::Undo) || tecla->matches(QKeySequence::Redo) ||
           tecla->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
           tecla->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z);
}

bool ehTeclaDeEdicao(const QKeyEvent* tecla) {
    return ehDesfazerOuRefazer(tecla) || tecla->matches(QKeySequence::Cut) ||
           tecla->matches(QKeySequence::Copy) || tecla->matches(QKeySequence::Paste) ||
           tecla->matches(QKeySequence::SelectAll) ||
           tecla->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_D);
}

// A text field would take the editing keys for itself: undo and redo always go to the
// project's history (a field's own undo would bypass it), and in the flowchart every editing
// key goes to the menu, never to the live field's typing rule. Elsewhere a text field keeps
// its own cut, copy, paste and select-all.
class FiltroTeclasEdicao : public QObject {
public:
    FiltroTeclasEdicao(QMainWindow* janela, std::function<QWidget*()> fluxo)
        : QObject(janela), janela_(janela), fluxo_(std::move(fluxo)) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::ShortcutOverride && evento->type() != QEvent::KeyPress)
            return false;
        auto* w = qobject_cast<QWidget*>(objeto);
        if (!w || w != QApplication::focusWidget() || w->window() != janela_) return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        QWidget* fluxo = fluxo_();
        const bool noFluxo = fluxo && fluxo->isAncestorOf(w);
        if (!(noFluxo ? ehTeclaDeEdicao(tecla) : ehDesfazerOuRefazer(tecla))) return false;
        // Not overridden: the menu's shortcut runs. A key whose command is unavailable
        // arrives as a press, which nothing else may take.
        if (evento->type() == QEvent::ShortcutOverride)
            evento->ignore();
        else
            evento->accept();
        return true;
    }

private:
    QMainWindow* janela_;
    std::function<QWidget*()> fluxo_;
};

QAction* item(QMenu* menu, const QString& texto, const QString& nome,
              const QList<QKeySequence>& teclas = {}) {
    QAction* a = menu->addAction(texto);
    a->setObjectName(nome);
    a->setShortcuts(teclas);
    return a;
}

}  // namespace

AlvoEdicao* Simula::alvoEdicao() const {
    QMdiSubWindow* ativa = area_->activeSubWindow();
    return ativa ? dynamic_cast<AlvoEdicao*>(ativa->widget()) : nullptr;
}

void Simula::criaMenuEditar(QMenuBar* barra) {
    QMenu* editar = barra->addMenu(QStringLiteral("&Editar"));
    editar->setObjectName(QStringLiteral("Editarmenu"));
    editar->menuAction()->setObjectName(QStringLiteral("Editarmenu"));

    QUndoStack& pilha = projeto_.historico().pilha();
    QAction* desfazer = pilha.createUndoAction(editar, QStringLiteral("&Desfazer"));
    desfazer->setObjectName(QStringLiteral("DesfazerMenu"));
    desfazer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    editar->addAction(desfazer);
    QAction* refazer = pilha.createRedoAction(editar, QStringLiteral("&Refazer"));
    refazer->setObjectName(QStringLiteral("RefazerMenu"));
    refazer->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    editar->addAction(refazer);
    editar->addSeparator()->setObjectName(QStringLiteral("sepEditar"));

    struct Comando {
        QAction* acao;
        bool (AlvoEdicao::*pode)() const;
        void (AlvoEdicao::*faz)();
    };
    const std::vector<Comando> comandos = {
        {item(editar, QStringLiteral("Recor&tar"), QStringLiteral("RecortarMenu"),
              {QKeySequence(Qt::CTRL | Qt::Key_X)}),
         &AlvoEdicao::podeRecortar, &AlvoEdicao::recorta},
        {item(editar, QStringLiteral("&Copiar"), QStringLiteral("CopiarMenu"),
              {QKeySequence(Qt::CTRL | Qt::Key_C)}),
         &AlvoEdicao::podeCopiar, &AlvoEdicao::copia},
        {item(editar, QStringLiteral("C&olar"), QStringLiteral("ColarMenu"),
              {QKeySequence(Qt::CTRL | Qt::Key_V)}),
         &AlvoEdicao::podeColar, &AlvoEdicao::cola},
        {item(editar, QStringLiteral("Du&plicar"), QStringLiteral("DuplicarMenu"),
              {QKeySequence(Qt::CTRL | Qt::Key_D)}),
         &AlvoEdicao::podeDuplicar, &AlvoEdicao::duplica},
        {item(editar, QStringLiteral("E&xcluir"), QStringLiteral("ExcluirMenu")),
         &AlvoEdicao::podeExcluir, &AlvoEdicao::exclui},
        {item(editar, QStringLiteral("Selecionar &tudo"), QStringLiteral("SelecionarTudoMenu"),
              {QKeySequence(Qt::CTRL | Qt::Key_A)}),
         &AlvoEdicao::podeSelecionarTudo, &AlvoEdicao::selecionaTudo},
    };
    for (const Comando& c : comandos)
        connect(c.acao, &QAction::triggered, this, [this, c] {
            if (AlvoEdicao* alvo = alvoEdicao(); alvo && (alvo->*c.pode)()) (alvo->*c.faz)();
        });
    // Greyed in the open menu when the active window cannot do them; their keys stay
    // enabled meanwhile, and ask the window when pressed.
    connect(editar, &QMenu::aboutToShow, this, [this, comandos] {
        AlvoEdicao* alvo = alvoEdicao();
        for (const Comando& c : comandos) c.acao->setEnabled(alvo && (alvo->*c.pode)());
    });
    connect(editar, &QMenu::aboutToHide, this, [comandos] {
        for (const Comando& c : comandos) c.acao->setEnabled(true);
    });

    qApp->installEventFilter(new FiltroTeclasEdicao(
        this, [this]() -> QWidget* { return janelaFluxo_ ? janelaFluxo_->widget() : nullptr; }));
}
