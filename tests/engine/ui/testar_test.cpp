// The block test window, on its own: the equation is given as the editor would pass it.
#include "engine/ui/testar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextLayout>

#include "comum/ui/unidades.h"
#include "support/dialogos_teste.h"

namespace {

// Division by zero, the root of a negative number and a result too large all have to show this
// same text.
const QString kErrada = QStringLiteral("SUA FUNÇÃO ESTÁ ERRADA !!!");

// Each test gets its own fixture, so the recorded beeps and messages start from nothing. The
// helpers find the widgets by object name, so renaming one in the window breaks them here. All of
// them but px and py need abre to have run first.
class JanelaTestar : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the window goes while dialogos_ still
    // exists; a test that never calls abre deletes null, which does nothing. A test that lets a
    // closed window delete itself must not open it through abre, or it would be deleted twice
    // here.
    ~JanelaTestar() override { delete t_; }

    // Meant to be called once per test: t_ holds a single window, and a second call would lose the
    // first.
    Testar* abre(const QString& equacao) {
        t_ = new Testar(equacao);
        t_->show();
        return t_;
    }
    QTableWidget* tabela() const {
        return t_->findChild<QTableWidget*>(QStringLiteral("ventplan"));
    }
    // A cell without an item reads as empty text, so an expected QString() matches both a missing
    // item and an emptied one.
    QString celula(int linha, int coluna) const {
        const QTableWidgetItem* c = tabela()->item(linha, coluna);
        return c ? c->text() : QString();
    }
    // Types `texto` into row `linha` as the user does: click the cell, then the keys.
    void digita(int linha, const QString& texto) {
        QTableWidget* t = tabela();
        // visualRect is in viewport coordinates, so the click has to go to the viewport; the keys
        // then go to the table itself. Column 1 holds the values.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                          t->visualRect(t->model()->index(linha, 1)).center());
        QTest::keyClicks(t, texto);
    }
    // click() emits its signal before it returns, so the tests read the outcome on the next line.
    void calcula() { t_->findChild<QPushButton*>(QStringLiteral("calcbotao"))->click(); }
    QString resultado() const { return t_->findChild<QLabel*>(QStringLiteral("reslabel"))->text(); }
    // isHidden tells whether the widget itself was hidden, whatever its parents' state, so the
    // frame and the label inside it are both asked.
    bool resultadoVisivel() const {
        return !t_->findChild<QGroupBox*>(QStringLiteral("resframe"))->isHidden() &&
               !t_->findChild<QLabel*>(QStringLiteral("reslabel"))->isHidden();
    }
    // A twip is 1/1440 inch: at 96 dpi a pixel is 15 twips, and 5985 by 4230 twips come to 399 by
    // 282 pixels.
    static int px(const QWidget* w, int twips) { return twipsParaPixelsX(twips, w); }
    static int py(const QWidget* w, int twips) { return twipsParaPixelsY(twips, w); }

    // Its counts add up over a whole test, so a second failed calculation is expected to bring
    // them to 2.
    DialogosTeste dialogos_;
    Testar* t_ = nullptr;
};

TEST_F(JanelaTestar, LayoutHeadingsAndNamesRightToLeft) {
    Testar* t = abre(QStringLiteral("Y = A*B+C"));
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Testar"));
    EXPECT_EQ(t->objectName(), QStringLiteral("Testar"));
    EXPECT_FALSE(t->isModal());
    EXPECT_EQ(t->size(), QSize(px(t, 5985), py(t, 4230)));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(t->minimumSize(), t->maximumSize());
    // The position counts from the corner of the window's own screen, which need not be at 0,0 on
    // a desktop with several screens.
    EXPECT_EQ(t->pos(), t->screen()->geometry().topLeft() + QPoint(px(t, 2910), py(t, 3810)));
    EXPECT_EQ(t->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(t->findChild<QLabel*>(QStringLiteral("equlabel"))->text(),
              QStringLiteral("Y = A*B+C"));
    QTableWidget* g = tabela();
    ASSERT_EQ(g->columnCount(), 2);
    // One heading row and one row for each of the three names.
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->columnWidth(0), px(t, 1500));
    EXPECT_EQ(g->columnWidth(1), px(t, 1200));
    EXPECT_EQ(celula(0, 0), QStringLiteral("Var. de Entrada"));
    EXPECT_EQ(celula(0, 1), QStringLiteral("Valores"));
    EXPECT_EQ(QStringList({celula(1, 0), celula(2, 0), celula(3, 0)}),
              QStringList({"C", "B", "A"}));
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->currentColumn(), 1);
    EXPECT_FALSE(resultadoVisivel());
    // Only the window's own children and those of the two frames need an accessible name; the
    // filter passes over the widgets Qt creates inside others, such as the table's viewport.
    for (QWidget* w : t->findChildren<QWidget*>()) {
        if (w->parent() == t || w->parent() == t->findChild<QGroupBox*>("euqframe") ||
            w->parent() == t->findChild<QGroupBox*>("resframe")) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    }
}

// Names are listed from the right end of the expression, and a repeat is dropped where it turns up
// again: (A+B)*(B-A) meets A, B, B, A and gives A, B. The name left of the equals sign is not an
// input.
TEST_F(JanelaTestar, InputNamesDropRepeatsAndKeepBlanksAndPrefixes) {
    struct Caso {
        const char* equacao;
        QStringList nomes;
    };
    const Caso casos[] = {
        {"Z = X+X*Y", {"Y", "X"}},
        {"Y = 2 * X", {"X"}},  // blanks around a name are not part
                               // of it
        {"Y = MY VAR*2", {"MY VAR"}},
        {"D4Y = -Y'", {"Y'"}},
        {"Y = 2+3", {}},
        {"Y = (A+B)*(B-A)", {"A", "B"}},
        // A function is no input; a name containing one, or used without "(", is.
        {"Y = SIN(W*T) + sqrt (ABS(X))", {"X", "T", "W"}},
        {"Y = SINAL*LN + XLN(2)", {"XLN", "LN", "SINAL"}},
    };
    for (const Caso& c : casos) {
        // Never shown: the constructor alone must have filled the names and the table.
        Testar t(QString::fromUtf8(c.equacao));
        EXPECT_EQ(t.nomes(), c.nomes) << c.equacao;
        auto* g = t.findChild<QTableWidget*>(QStringLiteral("ventplan"));
        EXPECT_EQ(g->rowCount(), c.nomes.size() + 1) << c.equacao;
        for (int i = 0; i < c.nomes.size(); ++i) EXPECT_EQ(g->item(i + 1, 0)->text(), c.nomes[i]);
    }
}

TEST_F(JanelaTestar, CalcularWritesOutputEqualsResultAndGoesBackToRowOne) {
    Testar* t = abre(QStringLiteral("Y = A*B+C"));
    // The focusWidget check below only holds once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(t));
    // The rows run C, B, A, so A is row 3 and B is row 2; the result is 3*2+0 = 6.
    digita(3, QStringLiteral("3"));  // A
    digita(2, QStringLiteral("2"));  // B
    EXPECT_EQ(tabela()->currentRow(), 2);
    calcula();
    EXPECT_EQ(resultado(), QStringLiteral("Y =6")) << "the empty C counts as 0";
    EXPECT_TRUE(resultadoVisivel());
    EXPECT_EQ(dialogos_.beeps, 0);
    EXPECT_EQ(QApplication::focusWidget(), tabela());
    EXPECT_EQ(tabela()->currentRow(), 1);
    EXPECT_EQ(tabela()->currentColumn(), 1);
    // No click is needed: the calculation left row 1, the cell of C, current, so this key makes it
    // 3*2+1 = 7.
    QTest::keyClicks(tabela(), QStringLiteral("1"));
    calcula();
    EXPECT_EQ(resultado(), QStringLiteral("Y =7")) << "the values stay in the table";
}

// A function outside its domain is a wrong function like a division by zero.
TEST_F(JanelaTestar, FunctionsCalculateAndADomainFaultShowsTheMessage) {
    abre(QStringLiteral("Y = 2*-SQRT(X)"));
    QTest::keyClicks(tabela(), QStringLiteral("-4"));
    calcula();
    EXPECT_EQ(dialogos_.beeps, 1);
    ASSERT_EQ(dialogos_.mensagens.size(), 1);
    EXPECT_EQ(dialogos_.mensagens[0].texto, kErrada);
    // Two presses remove the "4" and the "-" before the new value is typed; 2*-SQRT(4) is then -4.
    QTest::keyClick(tabela(), Qt::Key_Backspace);
    QTest::keyClick(tabela(), Qt::Key_Backspace);
    QTest::keyClicks(tabela(), QStringLiteral("4"));
    calcula();
    EXPECT_EQ(resultado(), QStringLiteral("Y =-4"));
}

TEST_F(JanelaTestar, KeyEditingOfTheCurrentCell) {
    Testar* t = abre(QStringLiteral("Y=2*X"));
    QTableWidget* g = tabela();
    // The cell goes from " 12" to " 1" with the backspace, Return adds nothing, and ",5 "
    // completes " 1,5 ".
    QTest::keyClicks(g, QStringLiteral(" 12"));
    QTest::keyClick(g, Qt::Key_Backspace);
    QTest::keyClick(g, Qt::Key_Return);
    QTest::keyClicks(g, QStringLiteral(",5 "));
    EXPECT_EQ(celula(1, 1), QStringLiteral(" 1,5 ")) << "a comma stays a comma";
    calcula();
    // The text before the equals sign is shown as written, so "Y=2*X" gives "Y=2" where "Y = ..."
    // gives "Y =...".
    EXPECT_EQ(resultado(), QStringLiteral("Y=2")) << "1,5 reads as 1";
    // Fixed cells cannot become current.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(0, 0)).center());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(1, 0)).center());
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->currentColumn(), 1);
    QTest::keyClick(g, Qt::Key_Up);
    QTest::keyClick(g, Qt::Key_Left);
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->currentColumn(), 1);
    // The cell holds five characters, so the sixth press falls on an empty cell and must leave it
    // and the name beside it alone.
    for (int i = 0; i < 6; ++i) QTest::keyClick(g, Qt::Key_Backspace);
    EXPECT_EQ(celula(1, 1), QString());
    EXPECT_EQ(celula(1, 0), QStringLiteral("X"));
    (void)t;
}

TEST_F(JanelaTestar, DivisionByZeroShowsTheMessageThenAValueWorks) {
    abre(QStringLiteral("Y = 1/X"));
    // X is still empty and counts as 0, so this first calculation already divides by zero.
    calcula();
    EXPECT_EQ(dialogos_.beeps, 1);
    ASSERT_EQ(dialogos_.mensagens.size(), 1);
    EXPECT_EQ(dialogos_.mensagens[0].texto, kErrada);
    EXPECT_EQ(dialogos_.mensagens[0].botoes, Dialogos::Botoes::Ok);
    EXPECT_EQ(dialogos_.mensagens[0].icone, Dialogos::Icone::Nenhum);
    EXPECT_FALSE(resultadoVisivel());
    QTest::keyClicks(tabela(), QStringLiteral("4"));
    calcula();
    // A fraction is shown without a 0 before its point.
    EXPECT_EQ(resultado(), QStringLiteral("Y =.25"));
    EXPECT_TRUE(resultadoVisivel());
    // A later failure only shows the message.
    QTest::keyClick(tabela(), Qt::Key_Backspace);
    QTest::keyClicks(tabela(), QStringLiteral("0"));
    calcula();
    EXPECT_EQ(dialogos_.mensagens.size(), 2);
    // The failed calculation leaves the former result on show, unlike the first failure, which had
    // none to keep.
    EXPECT_EQ(resultado(), QStringLiteral("Y =.25"));
    EXPECT_TRUE(resultadoVisivel());
}

TEST_F(JanelaTestar, UnbalancedParenthesisAlwaysFails) {
    abre(QStringLiteral("Y = (X+1"));
    // The empty text types nothing, so the first round runs with X empty and the second with 2:
    // the failure does not depend on the value.
    for (const char* valor : {"", "2"}) {
        QTest::keyClicks(tabela(), QString::fromUtf8(valor));
        calcula();
    }
    EXPECT_EQ(dialogos_.beeps, 2);
    EXPECT_EQ(dialogos_.mensagens.size(), 2);
    EXPECT_FALSE(resultadoVisivel());
}

TEST_F(JanelaTestar, PrefixAndApostropheHaveNoSpecialMeaning) {
    abre(QStringLiteral("D4Y = -Y'"));
    QTest::keyClicks(tabela(), QStringLiteral("2"));
    calcula();
    // The whole of "D4Y " is the output's text and Y' the input's name, so typing 2 gives -2.
    EXPECT_EQ(resultado(), QStringLiteral("D4Y =-2"));
}

TEST_F(JanelaTestar, AnExpressionWithoutNamesStillEvaluates) {
    Testar* t = abre(QStringLiteral("Y = 2*EXP(0)+3"));
    // Only the heading row is left, so the key typed below must change nothing; the result is
    // 2*1+3 = 5.
    EXPECT_EQ(tabela()->rowCount(), 1);
    QTest::keyClicks(tabela(), QStringLiteral("9"));  // no cell to type into
    calcula();
    EXPECT_EQ(resultado(), QStringLiteral("Y =5"));
    EXPECT_TRUE(t->isVisible());
}

TEST_F(JanelaTestar, AnArithmeticFaultIsReportedAndTheWindowStaysUsable) {
    abre(QStringLiteral("Y = 10^X"));
    // 10^400 is beyond the largest double, about 1.8e308.
    QTest::keyClicks(tabela(), QStringLiteral("400"));
    calcula();
    EXPECT_EQ(dialogos_.beeps, 1);
    ASSERT_EQ(dialogos_.mensagens.size(), 1);
    EXPECT_EQ(dialogos_.mensagens[0].texto, kErrada);
    for (int i = 0; i < 3; ++i) QTest::keyClick(tabela(), Qt::Key_Backspace);
    QTest::keyClicks(tabela(), QStringLiteral("2"));
    calcula();
    EXPECT_EQ(resultado(), QStringLiteral("Y =100"));
}

// A focused button is pressed with Enter as with the space bar.
TEST_F(JanelaTestar, EnterPressesTheFocusedButton) {
    Testar* t = abre(QStringLiteral("Y = 2*X"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(t));
    digita(1, QStringLiteral("4"));
    auto* calcular = t->findChild<QPushButton*>(QStringLiteral("calcbotao"));
    calcular->setFocus();
    // Return is the main key and Enter the keypad's; each button is tried with one of them.
    QTest::keyClick(calcular, Qt::Key_Return);
    EXPECT_EQ(resultado(), QStringLiteral("Y =8"));
    auto* fechar = t->findChild<QPushButton*>(QStringLiteral("fechabotao"));
    fechar->setFocus();
    QTest::keyClick(fechar, Qt::Key_Enter);
    EXPECT_FALSE(t->isVisible());
}

// A long output name or an equation without blanks wraps inside its label instead of
// running past its edge; the text shown is the same but for invisible break points.
TEST_F(JanelaTestar, LongWordsWrapInsideTheirLabels) {
    const QString saida = QStringLiteral("VALOR_DE_SAIDA_MUITO_LONGO_DO_BLOCO ");
    const QString expressao = QStringLiteral("A1*A2+A3*A4+A5*A6+A7*A8+A9*A10+A11*A12+A13*A14");
    Testar* t = abre(saida + "=" + expressao);
    // No value was typed, so every product is 0 and the result reads "=0" after the long name.
    calcula();
    for (const char* nome : {"equlabel", "reslabel"}) {
        const QLabel* rotulo = t->findChild<QLabel*>(QString::fromLatin1(nome));
        QString visivel = rotulo->text();
        // 0x200B is the zero-width space, which lets a line break without showing anything; it is
        // taken out before the texts are compared.
        visivel.remove(QChar(0x200B));
        EXPECT_EQ(visivel, QString::fromLatin1(nome) == QStringLiteral("equlabel")
                               ? saida + "=" + expressao
                               : saida + "=0");
        // Lays the text out again at the label's width. WordWrap breaks only between words or at
        // break points, so a long word lacking them would give a line wider than the label.
        QTextLayout layout(rotulo->text(), rotulo->font());
        QTextOption opcao;
        opcao.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(opcao);
        const int largura = rotulo->contentsRect().width();
        layout.beginLayout();
        for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
            linha.setLineWidth(largura);
            EXPECT_LE(linha.naturalTextWidth(), largura) << nome;
        }
        layout.endLayout();
    }
    // Short words are left as they are.
    EXPECT_EQ(resultado().contains(QChar(0x200B)), true);
    // Created directly because t_ still holds the first window.
    Testar* curto = new Testar(QStringLiteral("Y = 2*X"));
    EXPECT_EQ(curto->findChild<QLabel*>(QStringLiteral("equlabel"))->text(), "Y = 2*X");
    delete curto;
}

TEST_F(JanelaTestar, FecharClosesAndGivesTheFocusBack) {
    QWidget editor;
    auto* nome = new QLineEdit(&editor);
    auto* outro = new QLineEdit(&editor);
    editor.show();
    outro->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    // The window is given nome while outro has the focus, so the check below shows that the focus
    // goes to the widget passed in, not to the one that had it last.
    QPointer<Testar> t = new Testar(QStringLiteral("Y=X"), nome);
    t->show();
    t->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == t; }));
    t->findChild<QPushButton*>(QStringLiteral("fechabotao"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &editor; }));
    EXPECT_EQ(QApplication::focusWidget(), nome);
    // Deferred deletions wait for the event loop, which does not run here, so they are sent by
    // hand; the QPointer turns null once the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(t.isNull()) << "discarded when closed";
}

}  // namespace
