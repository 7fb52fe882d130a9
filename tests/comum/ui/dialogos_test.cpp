#include "comum/ui/dialogos.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace {

// Waits (at most two seconds) for a condition the event loop brings about.
bool espera(const std::function<bool()>& condicao) {
    QElapsedTimer t;
    t.start();
    while (!condicao() && t.elapsed() < 2000) QTest::qWait(5);
    return condicao();
}

struct Janela {
    explicit Janela(const QString& nome) {
        w.setObjectName(nome);
        auto* leiaute = new QVBoxLayout(&w);
        primeiro = new QLineEdit(&w);
        segundo = new QLineEdit(&w);
        leiaute->addWidget(primeiro);
        leiaute->addWidget(segundo);
    }
    QWidget w;
    QLineEdit* primeiro;
    QLineEdit* segundo;
};

// Without a window manager, or with the focus following the mouse, the focus goes to the
// window under the mouse when the box closes; the box gives it back to its parent's window
// and to the field that had it.
TEST(DialogosQt, ClosingABoxGivesTheFocusBackToTheParent) {
    Janela pai(QStringLiteral("pai")), outra(QStringLiteral("outra"));
    outra.w.move(400, 0);
    outra.w.show();
    pai.w.show();
    pai.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pai.w));
    pai.segundo->setFocus();
    ASSERT_TRUE(espera([&] { return QApplication::focusWidget() == pai.segundo; }));

    bool respondida = false;
    QTimer responde;
    responde.setInterval(10);
    QObject::connect(&responde, &QTimer::timeout, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa || respondida) return;
        respondida = true;
        caixa->button(QMessageBox::No)->click();
        // The focus goes where the mouse is as the box disappears.
        outra.w.activateWindow();
        QApplication::processEvents();
    });
    responde.start();
    DialogosQt dialogos;
    const Dialogos::Resposta r = dialogos.mensagem(
        pai.primeiro, QStringLiteral("Bloco não existe !"), Dialogos::Icone::Pergunta,
        Dialogos::Botoes::SimNao, Dialogos::Resposta::Sim, QStringLiteral("KIRU"), {});
    responde.stop();
    EXPECT_TRUE(respondida);
    EXPECT_EQ(r, Dialogos::Resposta::Nao);
    EXPECT_TRUE(espera([&] { return QApplication::activeWindow() == &pai.w; }))
        << "active: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                         : std::string("none"));
    EXPECT_EQ(QApplication::focusWidget(), pai.segundo);
    // And the stray activation does not come back afterwards.
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &pai.w);
}

// With the details shown (their button clicked, so it has the focus), Enter still presses
// the default button instead of hiding the details again.
TEST(DialogosQt, EnterPressesOkAlsoAfterShowingTheDetails) {
    int etapa = 0;
    bool detalhesVisiveis = false;
    QTimer responde;
    responde.setInterval(10);
    QObject::connect(&responde, &QTimer::timeout, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa) return;
        if (etapa == 0) {
            for (QAbstractButton* b : caixa->buttons())
                if (caixa->buttonRole(b) == QMessageBox::ActionRole) {
                    b->setFocus();
                    b->click();
                }
            etapa = 1;
        } else if (etapa == 1) {
            etapa = 2;
            for (QWidget* w : caixa->findChildren<QWidget*>())
                if (w->inherits("QTextEdit") && w->isVisible()) detalhesVisiveis = true;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : caixa,
                            Qt::Key_Return);
        } else if (etapa < 50) {
            ++etapa;  // still open: Enter did not close it
        } else {
            caixa->button(QMessageBox::Ok)->click();
        }
    });
    responde.start();
    DialogosQt dialogos;
    const Dialogos::Resposta r = dialogos.mensagem(
        nullptr, QStringLiteral("Falhou"), Dialogos::Icone::Exclamacao, Dialogos::Botoes::Ok,
        Dialogos::Resposta::Ok, QStringLiteral("KIRU"), QStringLiteral("o motivo"));
    responde.stop();
    EXPECT_EQ(r, Dialogos::Resposta::Ok);
    EXPECT_TRUE(detalhesVisiveis);
    EXPECT_EQ(etapa, 2) << "Enter closed the box at once";
}

// The same for a file dialog closed with Escape: the focus goes back to the field it left,
// so the menus' access keys work in that window again.
TEST(DialogosQt, ClosingAFileDialogGivesTheFocusBackToTheParent) {
    Janela pai(QStringLiteral("pai")), outra(QStringLiteral("outra"));
    outra.w.move(400, 0);
    outra.w.show();
    pai.w.show();
    pai.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pai.w));
    pai.segundo->setFocus();
    ASSERT_TRUE(espera([&] { return QApplication::focusWidget() == pai.segundo; }));

    bool fechado = false;
    QTimer fecha;
    fecha.setInterval(10);
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || fechado || modal == &pai.w) return;
        fechado = true;
        QTest::keyClick(modal, Qt::Key_Escape);
        outra.w.activateWindow();
        QApplication::processEvents();
    });
    fecha.start();
    DialogosQt dialogos;
    const QString escolhido =
        dialogos.abrirArquivo(pai.primeiro, QStringLiteral("Abrir Projeto..."),
                              QStringLiteral("Arquivos Projetos (*.prj)"), {});
    fecha.stop();
    EXPECT_TRUE(fechado);
    EXPECT_TRUE(escolhido.isEmpty());
    EXPECT_TRUE(espera([&] { return QApplication::activeWindow() == &pai.w; }));
    EXPECT_EQ(QApplication::focusWidget(), pai.segundo);
}

}  // namespace
