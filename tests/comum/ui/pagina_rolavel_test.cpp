#include "comum/ui/pagina_rolavel.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace {

// A window of a fixed design: a field at the top left, a button at the bottom right, a
// hidden caption, the tab order going from the button to the field.
struct JanelaFixa {
    explicit JanelaFixa(QSize tamanho) {
        campo = new QLineEdit(&janela);
        campo->setGeometry(10, 10, 120, 24);
        botao = new QPushButton(QStringLiteral("OK"), &janela);
        botao->setGeometry(tamanho.width() - 110, tamanho.height() - 40, 100, 30);
        oculto = new QLabel(QStringLiteral("oculto"), &janela);
        oculto->setGeometry(10, 50, 80, 20);
        oculto->hide();
        QWidget::setTabOrder(botao, campo);
        janela.setFixedSize(tamanho);
    }

    QWidget janela;
    QLineEdit* campo;
    QPushButton* botao;
    QLabel* oculto;
};

QWidget* proximoNaTabulacao(QWidget* w) {
    for (QWidget* p = w->nextInFocusChain(); p != w; p = p->nextInFocusChain())
        if (p->focusPolicy() & Qt::TabFocus) return p;
    return nullptr;
}

TEST(PaginaRolavelTeste, AFixedWindowTooBigForTheScreenScrollsItsControlsOneThatFitsStays) {
    const QSize tela = QGuiApplication::primaryScreen()->availableGeometry().size();

    JanelaFixa cabe(QSize(300, 200));
    EXPECT_FALSE(PaginaRolavel::cabeNaTela(&cabe.janela));
    EXPECT_EQ(cabe.janela.size(), QSize(300, 200));
    EXPECT_EQ(cabe.campo->parentWidget(), &cabe.janela);
    EXPECT_EQ(cabe.janela.findChild<QScrollArea*>(), nullptr);

    JanelaFixa grande(tela + QSize(300, 200));
    ASSERT_TRUE(PaginaRolavel::cabeNaTela(&grande.janela));
    grande.janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grande.janela));
    EXPECT_LE(grande.janela.frameGeometry().width(), tela.width());
    EXPECT_LE(grande.janela.frameGeometry().height(), tela.height());
    // Same places on the page, the tab order kept, the hidden caption still hidden.
    EXPECT_EQ(grande.campo->geometry(), QRect(10, 10, 120, 24));
    EXPECT_EQ(proximoNaTabulacao(grande.botao), grande.campo);
    EXPECT_TRUE(grande.oculto->isHidden());
    auto* rolagem = grande.janela.findChild<QScrollArea*>();
    ASSERT_TRUE(rolagem);
    // Scrolled to its end, the button is whole in sight.
    rolagem->horizontalScrollBar()->setValue(rolagem->horizontalScrollBar()->maximum());
    rolagem->verticalScrollBar()->setValue(rolagem->verticalScrollBar()->maximum());
    const QRect botao(grande.botao->mapTo(&grande.janela, QPoint(0, 0)), grande.botao->size());
    EXPECT_TRUE(rolagem->viewport()->geometry().contains(botao))
        << botao.x() << ',' << botao.y() << " in " << rolagem->viewport()->width() << 'x'
        << rolagem->viewport()->height();
}

}  // namespace
