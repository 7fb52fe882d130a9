#include "conditions/ui/condex.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "comum/ui/grade_texto.h"
#include "comum/ui/unidades.h"
#include "project/projeto.h"
#include "support/dialogos_teste.h"
#include "support/grade_teste.h"

namespace {

class CondexTeste : public ::testing::Test {
protected:
    void SetUp() override {
        janela = std::make_unique<Condex>(projeto);
        janela->resize(janela->tamanhoProjetado());
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        grade = janela->findChild<GradeTexto*>(QStringLiteral("trechoplan"));
        tre = janela->findChild<QLineEdit*>(QStringLiteral("treTexto"));
        vi = janela->findChild<QLineEdit*>(QStringLiteral("vitexto"));
        ASSERT_TRUE(grade && tre && vi);
    }

    std::string cel(int linha, int coluna) const {
        return std::string(projeto.condicoes().trechoplan().celula(linha, coluna));
    }
    void defineTrechos(const QString& texto) {
        tre->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(tre, Qt::Key_Delete);
        else
            QTest::keyClicks(tre, texto);
    }
    // A click on a cell, then the keys.
    void digita(int linha, int coluna, const QString& teclas) {
        grade_teste::clica(grade, linha, coluna);
        QTest::keyClicks(grade, teclas);
    }

    DialogosTeste dialogos;
    kiru::Projeto projeto;
    std::unique_ptr<Condex> janela;
    GradeTexto* grade = nullptr;
    QLineEdit* tre = nullptr;
    QLineEdit* vi = nullptr;
};

TEST_F(CondexTeste, FreshWindowAtItsDesignedPlaces) {
    EXPECT_EQ(janela->objectName(), QStringLiteral("Condex"));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Condições de simulação (projeto1)"));
    EXPECT_EQ(janela->accessibleName(), janela->windowTitle());
    EXPECT_EQ(janela->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(janela->autoFillBackground());

    struct Controle {
        const char* nome;
        int left, top, largura, altura;
        const char* texto;
    };
    const Controle controles[] = {
        {"vilabel", 240, 240, 2772, 252, "Nome da variável independente:"},
        {"vitexto", 3240, 240, 1932, 360, ""},
        {"treLabel", 5400, 240, 2772, 252, "Quantidade de trechos :"},
        {"treTexto", 7560, 240, 1932, 360, "1"},
    };
    for (const Controle& c : controles) {
        SCOPED_TRACE(c.nome);
        auto* w = janela->findChild<QWidget*>(QString::fromUtf8(c.nome));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->geometry(), twipsParaPixels(c.left, c.top, c.largura, c.altura, w));
        EXPECT_FALSE(w->accessibleName().isEmpty());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(l->text(), QString::fromUtf8(c.texto));
        }
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            EXPECT_EQ(e->text(), QString::fromUtf8(c.texto));
        }
    }
    EXPECT_EQ(grade->accessibleName(), QStringLiteral("trechoplan"));
    // The table keeps its designed corner; the resize rule gives its size, the method row
    // (its box's height and 8 pixels) below it.
    EXPECT_EQ(grade->pos(), twipsParaPixels(240, 840, 0, 0, grade).topLeft());
    auto* metodo = janela->findChild<QComboBox*>(QStringLiteral("metodoCaixa"));
    ASSERT_TRUE(metodo);
    EXPECT_EQ(grade->size(), janela->size() - QSize(40, 80 + metodo->height() + 8));
    EXPECT_EQ(metodo->geometry().bottom() + 1, janela->height() - 24);
    EXPECT_GE(metodo->y(), grade->geometry().bottom() + 1);

    EXPECT_TRUE(grade->isEnabled());
    EXPECT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(grade->model()->columnCount(), 4);
    const QStringList cabecalhos = {"Trecho", "Inicio", "Fim", "Intervalo"};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(grade_teste::celula(grade, 0, c), cabecalhos[c]);
        EXPECT_EQ(grade->horizontalHeader()->sectionSize(c), twipsParaPixelsX(750, grade));
    }
    EXPECT_EQ(grade_teste::celula(grade, 1, 0), QStringLiteral("1"));
    EXPECT_EQ(grade_teste::celula(grade, 1, 1), QStringLiteral("0"));
    EXPECT_EQ(grade_teste::celula(grade, 1, 2), QString());
    // Tab order: vitexto, the table, treTexto.
    EXPECT_EQ(vi->nextInFocusChain(), grade);
}

TEST_F(CondexTeste, TypedKeysFollowTheEditingRules) {
    defineTrechos("3");
    ASSERT_EQ(grade->model()->rowCount(), 3);
    EXPECT_EQ(grade_teste::celula(grade, 3, 0), QStringLiteral("3"));

    // The end of a segment is the start of the next one while it is typed.
    digita(1, 2, "10");
    EXPECT_EQ(cel(1, 2), "10");
    EXPECT_EQ(cel(2, 1), "10");
    EXPECT_EQ(grade_teste::celula(grade, 2, 1), QStringLiteral("10"));
    // Typing into the last row's end copies nothing further.
    digita(3, 2, "7");
    EXPECT_EQ(cel(3, 2), "7");
    EXPECT_EQ(projeto.condicoes().trechoplan().linhas(), 4);

    // A comma is a point; Backspace removes the last character; Enter adds nothing.
    digita(1, 3, "0,5");
    EXPECT_EQ(cel(1, 3), "0.5");
    QTest::keyClick(grade, Qt::Key_Backspace);
    EXPECT_EQ(cel(1, 3), "0.");
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(cel(1, 3), "0.");
    digita(2, 3, "");
    QTest::keyClick(grade, Qt::Key_Backspace);  // on an empty cell: nothing
    EXPECT_EQ(cel(2, 3), "");

    // The number and start columns and the heading row take no keys.
    digita(2, 0, "9");
    digita(2, 1, "9");
    digita(0, 2, "9");
    EXPECT_EQ(cel(2, 0), "2");
    EXPECT_EQ(cel(2, 1), "10");
    EXPECT_EQ(cel(0, 2), "Fim");

    // Arrow keys move the current cell; the typing goes where it is.
    grade_teste::clica(grade, 1, 2);
    QTest::keyClick(grade, Qt::Key_Down);
    QTest::keyClicks(grade, "4");
    EXPECT_EQ(cel(2, 2), "4");
    EXPECT_EQ(cel(3, 1), "4");
}

TEST_F(CondexTeste, ASpaceReachesTheCellAndTheFixedColumnsTakeNothing) {
    defineTrechos("2");
    digita(1, 3, " 1 ");
    EXPECT_EQ(cel(1, 3), " 1 ");
    // The number and start columns can be neither edited nor selected, in any row.
    const QAbstractItemModel* m = grade->model();
    for (int linha = 0; linha < m->rowCount(); ++linha) {
        for (int coluna = 0; coluna < m->columnCount(); ++coluna) {
            SCOPED_TRACE(testing::Message() << linha << "," << coluna);
            const Qt::ItemFlags f = m->flags(m->index(linha, coluna));
            EXPECT_FALSE(f & Qt::ItemIsEditable);
            EXPECT_EQ(static_cast<bool>(f & Qt::ItemIsSelectable), coluna >= 2);
        }
    }
    grade_teste::clica(grade, 2, 0);
    grade_teste::clica(grade, 2, 1);
    EXPECT_TRUE(grade->selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(CondexTeste, SegmentCountReshapesTheTable) {
    defineTrechos("3");
    digita(2, 2, "8");
    digita(3, 3, "0.1");
    defineTrechos("2");
    EXPECT_EQ(grade->model()->rowCount(), 2);
    defineTrechos("3");
    EXPECT_EQ(grade->model()->rowCount(), 3);
    EXPECT_EQ(cel(3, 0), "3");
    EXPECT_EQ(cel(3, 1), "8");  // the start follows row 2's end
    EXPECT_EQ(cel(3, 3), "");   // the dropped row came back empty

    // "2,5" is typed as 2.5 and gives two segments.
    defineTrechos("2,5");
    EXPECT_EQ(tre->text(), QStringLiteral("2.5"));
    EXPECT_EQ(grade->model()->rowCount(), 2);

    for (const QString& t :
         {QStringLiteral("0"), QStringLiteral("-2"), QStringLiteral("abc"), QString()}) {
        SCOPED_TRACE(t.toStdString());
        defineTrechos("2");
        defineTrechos(t);
        EXPECT_FALSE(grade->isEnabled());
        EXPECT_EQ(grade->model()->rowCount(), 2);  // the rows stay
    }
    // Leaving the window with an empty count puts "1" back, and one segment.
    janela->desativada();
    EXPECT_EQ(tre->text(), QStringLiteral("1"));
    EXPECT_TRUE(grade->isEnabled());
    EXPECT_EQ(grade->model()->rowCount(), 1);
    // A count that is there stays.
    defineTrechos("abc");
    janela->desativada();
    EXPECT_EQ(tre->text(), QStringLiteral("abc"));
}

TEST_F(CondexTeste, DraggingAfterAClickFillsTheRange) {
    defineTrechos("4");
    digita(1, 3, "5");
    // The first drag after the window was activated copies nothing: the table was not
    // clicked yet (its press and release make the click)...
    janela->ativada();
    grade_teste::arrasta(grade, 1, 3, 4, 3);
    for (int r = 2; r <= 4; ++r) EXPECT_EQ(cel(r, 3), "") << r;
    // ...once it was, dragging from the 5 copies it over the range.
    grade_teste::arrasta(grade, 1, 3, 4, 3);
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(cel(r, 3), "5") << r;
    // A range over two columns, the end column included: the start column is not
    // followed by filling.
    grade_teste::arrasta(grade, 1, 3, 2, 2);
    EXPECT_EQ(cel(1, 2), "5");
    EXPECT_EQ(cel(2, 2), "5");
    EXPECT_EQ(cel(2, 1), "");
    // The current cell is the range's last one (bottom right).
    EXPECT_EQ(projeto.condicoes().linhaAtual(), 2);
    EXPECT_EQ(projeto.condicoes().colunaAtual(), 3);
    EXPECT_EQ(grade->currentIndex().row(), 1);
    EXPECT_EQ(grade->currentIndex().column(), 3);
    // Losing the focus disarms the fill again.
    digita(4, 2, "9");
    vi->setFocus();
    QApplication::processEvents();
    grade_teste::arrasta(grade, 4, 2, 4, 3);
    EXPECT_EQ(cel(4, 3), "5");
    // Keys: a plain arrow only moves (the cell below keeps its text); Shift with an arrow
    // extends the range and fills it, as a drag does.
    digita(3, 2, "");
    digita(2, 2, "");
    QTest::keyClick(grade, Qt::Key_Backspace);
    QTest::keyClicks(grade, "7");
    QTest::keyClick(grade, Qt::Key_Down);
    EXPECT_EQ(cel(3, 2), "");
    QTest::keyClick(grade, Qt::Key_Up);
    QTest::keyClick(grade, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(cel(3, 2), "7");
    // A click on another cell while armed copies nothing into it.
    grade_teste::clica(grade, 3, 3);
    grade_teste::clica(grade, 4, 2);
    EXPECT_EQ(cel(4, 2), "9");
    EXPECT_EQ(cel(3, 3), "5");
}

TEST_F(CondexTeste, VariableColumnsFollowTheFlowchartOnActivation) {
    kiru::Fluxograma& fluxo = projeto.fluxograma();
    fluxo.esvazia();
    fluxo.restauraBloco(true, 0, 0, "b1", "Y = Z*X");
    fluxo.restauraBloco(true, 0, 0, "b2", "D4W = -W'");
    QTest::keyClicks(vi, "X");
    EXPECT_EQ(grade->model()->columnCount(), 4);  // nothing until the window is activated
    janela->ativada();
    ASSERT_EQ(grade->model()->columnCount(), 7);
    EXPECT_EQ(grade_teste::celula(grade, 0, 4), QStringLiteral("Y"));
    EXPECT_EQ(grade_teste::celula(grade, 0, 5), QStringLiteral("Z"));
    EXPECT_EQ(grade_teste::celula(grade, 0, 6), QStringLiteral("W"));
    // A typed variable value keeps its place when the columns are laid out again.
    digita(1, 5, "3");
    fluxo.restauraBloco(true, 0, 0, "b3", "Q = 1");
    janela->ativada();
    EXPECT_EQ(grade->model()->columnCount(), 8);
    EXPECT_EQ(cel(1, 5), "3");
    // An equation the run would refuse leaves the window usable.
    fluxo.restauraBloco(true, 0, 0, "b4", "sem igual");
    janela->ativada();
    EXPECT_GE(grade->model()->columnCount(), 4);
    digita(1, 3, "1");
    EXPECT_EQ(cel(1, 3), "1");
}

TEST_F(CondexTeste, FieldsTakeACommaAsAPointAndNameTheResultsHeading) {
    QTest::keyClicks(vi, "t,1");
    EXPECT_EQ(vi->text(), QStringLiteral("t.1"));
    EXPECT_EQ(projeto.condicoes().vitexto(), "t.1");
    EXPECT_EQ(projeto.resultados().resultplan().celula(0, 0), "t.1");
    // Set by another part: the field shows it.
    projeto.condicoes().defineVitexto("tempo");
    EXPECT_EQ(vi->text(), QStringLiteral("tempo"));
}

TEST_F(CondexTeste, TheMethodChoiceShowsAndSetsTheConditions) {
    auto* metodo = janela->findChild<QComboBox*>(QStringLiteral("metodoCaixa"));
    auto* rotulo = janela->findChild<QLabel*>(QStringLiteral("metodoLabel"));
    ASSERT_TRUE(metodo && rotulo);
    EXPECT_EQ(rotulo->text(), QStringLiteral("Método:"));
    EXPECT_EQ(rotulo->buddy(), metodo);
    ASSERT_EQ(metodo->count(), 2);
    EXPECT_EQ(metodo->itemText(0), QStringLiteral("Clássico"));
    EXPECT_EQ(metodo->itemText(1), QStringLiteral("Sistema (RK acoplado)"));
    EXPECT_EQ(metodo->currentIndex(), 0);

    // Chosen by the user (keys on the box): the conditions take it.
    metodo->setFocus();
    QTest::keyClick(metodo, Qt::Key_Down);
    EXPECT_EQ(projeto.condicoes().metodo(), kiru::Metodo::Sistema);
    EXPECT_EQ(projeto.entradaSimulacao().metodo, kiru::Metodo::Sistema);
    // Set by another part (a project opened, a new project): the box follows.
    projeto.condicoes().defineMetodo(kiru::Metodo::Classico);
    EXPECT_EQ(metodo->currentIndex(), 0);
    projeto.condicoes().defineMetodo(kiru::Metodo::Sistema);
    projeto.novo();
    EXPECT_EQ(metodo->currentIndex(), 0);
}

TEST_F(CondexTeste, ResizeRuleKeepsTheTableMargins) {
    const QSize antes = grade->size();
    janela->resize(janela->size() + QSize(100, 100));
    EXPECT_EQ(grade->size(), antes + QSize(100, 100));
    auto* metodo = janela->findChild<QComboBox*>(QStringLiteral("metodoCaixa"));
    EXPECT_EQ(metodo->geometry().bottom() + 1, janela->height() - 24);
    EXPECT_EQ(grade->pos(), twipsParaPixels(240, 840, 0, 0, grade).topLeft());
    janela->showMinimized();
    QApplication::processEvents();
    EXPECT_EQ(grade->size(), antes + QSize(100, 100));
}

}  // namespace
