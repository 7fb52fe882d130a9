// Every control of the project windows stays reachable on small screens: inside its window,
// or brought into sight by the window's own scroll bars.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "app/ui/simula.h"
#include "comum/ui/janela_filha.h"
#include "comum/ui/pagina_rolavel.h"
#include "conditions/ui/condex.h"
#include "engine/ui/testar.h"
#include "results/ui/dados.h"
#include "support/dialogos_teste.h"

namespace {

struct Controles {
    const char* janela;
    std::vector<const char*> nomes;
};

const Controles kControles[] = {
    {"Condex", {"vilabel", "vitexto", "treLabel", "treTexto", "trechoplan"}},
    {"dados",
     {"variLabel", "variTexto", "resultplan", "grafbotao(0)", "salvdadbot(0)", "csvbotao"}},
    {"FLUXO",
     {"arqblbotao(0)", "crblbotao(0)", "crblapbloco(0)", "ligblbloco(0)", "apagblbotao(0)",
      "apagligbotao(0)", "blocdad"}},
};

// The part of `w` the user sees inside the child window `sub` (clipped by every parent).
QRect visivel(QWidget* w, QWidget* sub) {
    QRect r(w->mapTo(sub, QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p && p != sub; p = p->parentWidget())
        r &= QRect(p->mapTo(sub, QPoint(0, 0)), p->size());
    return r & sub->contentsRect();
}

// The scroll bars moved as a user would, so that `w`'s far corner is in sight.
void rolaAte(PaginaRolavel* rolagem, QWidget* w) {
    const QRect r(w->mapTo(rolagem->pagina(), QPoint(0, 0)), w->size());
    const QSize vista = rolagem->viewport()->size();
    QScrollBar* h = rolagem->horizontalScrollBar();
    QScrollBar* v = rolagem->verticalScrollBar();
    h->setValue(std::min(r.x(), std::max(h->value(), r.right() + 1 - vista.width())));
    v->setValue(std::min(r.y(), std::max(v->value(), r.bottom() + 1 - vista.height())));
}

class TelasTeste : public ::testing::TestWithParam<QSize> {
protected:
    void SetUp() override {
        janela = std::make_unique<Simula>();
        janela->resize(GetParam());
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        // The offscreen screen is smaller than some of the screens tried here.
        janela->showNormal();
        janela->resize(GetParam());
        QApplication::processEvents();
    }

    // Each named control is whole inside its window, if need be after the window's scroll
    // area has been scrolled to it; a grid needs only a usable part of itself in sight.
    void confereControles(const char* arranjo) {
        const QRect area = janela->area()->viewport()->rect();
        for (QMdiSubWindow* sub : janela->area()->subWindowList()) {
            if (!sub->isVisible()) continue;
            const QString nome = sub->widget()->objectName();
            EXPECT_TRUE(area.contains(
                QRect(sub->mapTo(janela->area()->viewport(), QPoint(0, 0)), sub->size())))
                << arranjo << ' ' << nome.toStdString() << ' ' << sub->x() << ',' << sub->y() << ' '
                << sub->width() << 'x' << sub->height() << " in " << area.width() << 'x'
                << area.height();
            for (const Controles& c : kControles) {
                if (nome != QLatin1String(c.janela)) continue;
                auto* rolagem = sub->widget()->findChild<PaginaRolavel*>();
                for (const char* n : c.nomes) {
                    QWidget* w = sub->widget()->findChild<QWidget*>(QLatin1String(n));
                    ASSERT_TRUE(w) << n;
                    if (rolagem) rolaAte(rolagem, w);
                    const QRect v = visivel(w, sub);
                    const bool grade = QByteArray(n).endsWith("plan");
                    if (grade)
                        EXPECT_TRUE(v.width() >= 40 && v.height() >= 30)
                            << arranjo << ' ' << c.janela << ' ' << n;
                    else
                        EXPECT_EQ(v.size(), w->size()) << arranjo << ' ' << c.janela << ' ' << n;
                }
            }
        }
    }

    DialogosTeste dialogos;
    std::unique_ptr<Simula> janela;
};

TEST_P(TelasTeste, EveryControlStaysReachableTiledAndCascaded) {
    janela->ladoALado();
    QApplication::processEvents();
    confereControles("lado a lado");
    janela->cascata();
    QApplication::processEvents();
    confereControles("cascata");
}

// 1024 x 768 and 1600 x 1000 at 100 %; 1024 x 768 at 150 % leaves these logical pixels
// (less the screen's task bar).
INSTANTIATE_TEST_SUITE_P(Telas, TelasTeste,
                         ::testing::Values(QSize(1024, 740), QSize(1600, 970), QSize(683, 490)));

TEST(PaginaRolavelTeste, DesignedSizeShowsNoScrollBarsASmallerOneDoes) {
    kiru::Projeto projeto;
    Condex janela(projeto);
    janela.resize(janela.tamanhoProjetado());
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    PaginaRolavel* rolagem = janela.rolagem();
    EXPECT_FALSE(rolagem->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(rolagem->verticalScrollBar()->isVisible());
    janela.resize(janela.tamanhoProjetado() / 2);
    QApplication::processEvents();
    EXPECT_TRUE(rolagem->horizontalScrollBar()->isVisible());
    // Scrolled to its end, the count field is whole in sight.
    rolagem->horizontalScrollBar()->setValue(rolagem->horizontalScrollBar()->maximum());
    const QRect campo(janela.treTexto()->mapTo(&janela, QPoint(0, 0)), janela.treTexto()->size());
    EXPECT_TRUE(rolagem->viewport()->geometry().contains(campo));
}

// The test window keeps its designed fixed size: it fits a 1024 x 768 screen at 150 %, and
// every control of it lies inside it.
TEST(TelasFixasTeste, TheTestWindowFitsASmallScaledScreenWithEveryControlInside) {
    auto* t = new Testar(QStringLiteral("Y = 2*X"));
    t->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t));
    EXPECT_LE(t->frameGeometry().width(), 683);
    EXPECT_LE(t->frameGeometry().height(), 490);
    int vistos = 0;
    for (QWidget* w : t->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || w->objectName().isEmpty()) continue;
        EXPECT_TRUE(t->rect().contains(QRect(w->mapTo(t, QPoint(0, 0)), w->size())))
            << w->objectName().toStdString();
        ++vistos;
    }
    EXPECT_GT(vistos, 3);
    delete t;
}

}  // namespace
