// Every control of the project windows stays reachable on small screens: inside its window,
// or brought into sight by the window's own scroll bars.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "app/ui/estrutura.h"
#include "app/ui/manual.h"
#include "app/ui/simula.h"
#include "app/ui/sobre.h"
#include "app/ui/verifica.h"
#include "comum/ui/janela_filha.h"
#include "comum/ui/pagina_rolavel.h"
#include "conditions/ui/condex.h"
#include "engine/ui/testar.h"
#include "library/estado_biblioteca.h"
#include "library/tabela_nomes.h"
#include "library/ui/bloco.h"
#include "library/ui/encontra.h"
#include "project/projeto.h"
#include "results/ui/dados.h"
#include "results/ui/imprimi.h"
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
void rolaAte(QScrollArea* rolagem, QWidget* w) {
    const QRect r(w->mapTo(rolagem->widget(), QPoint(0, 0)), w->size());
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
                    // And a caption's text is whole inside the caption, on as many lines
                    // as it was given.
                    if (auto* rotulo = qobject_cast<QLabel*>(w)) {
                        EXPECT_TRUE(rotulo->wordWrap()
                                        ? rotulo->heightForWidth(rotulo->width()) <= w->height()
                                        : rotulo->sizeHint().width() <= w->width())
                            << arranjo << ' ' << c.janela << ' ' << n;
                    }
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
// (less the screen's task bar). Narrower main windows give strips only a little wider than
// the narrowest "Lado a Lado" keeps, narrower than the widest captions.
INSTANTIATE_TEST_SUITE_P(Telas, TelasTeste,
                         ::testing::Values(QSize(1024, 740), QSize(1600, 970), QSize(683, 490),
                                           QSize(546, 490), QSize(600, 490), QSize(650, 490),
                                           QSize(694, 490)));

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

// The part of `w` in sight inside its own window once every scroll area around it has been
// scrolled to it, as a user would.
QRect alcancado(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* a = qobject_cast<QScrollArea*>(p)) rolaAte(a, w);
    QWidget* janela = w->window();
    QRect r(w->mapTo(janela, QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        r &= QRect(p->mapTo(janela, QPoint(0, 0)), p->size());
    return r & janela->rect();
}

// The main window over the whole available screen, as it starts (whatever screen, scale and
// resolution the run gives).
class TelasDaTelaTeste : public ::testing::Test {
protected:
    void SetUp() override {
        tela = QGuiApplication::primaryScreen()->availableGeometry();
        janela = std::make_unique<Simula>();
        janela->showMaximized();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        // Whatever the window system does to a maximised window after showing it, done.
        QApplication::processEvents();
    }

    QRect tela;
    DialogosTeste dialogos;
    std::unique_ptr<Simula> janela;
};

TEST_F(TelasDaTelaTeste, TheProjectWindowsStartWholeTitlesInSightTiledWhenThereIsRoom) {
    const QRect area = janela->area()->viewport()->rect();
    const auto pilha = janela->area()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(pilha.size(), 3);
    EXPECT_EQ(pilha.last(), janela->janelaFluxo()) << "the flowchart window in front";
    bool algumaCobre = false;
    for (int i = 0; i < pilha.size(); ++i) {
        const QRect r = pilha[i]->geometry();
        EXPECT_TRUE(area.contains(r))
            << area.width() << "x" << area.height() << " " << i << ": " << r.x() << ',' << r.y()
            << ' ' << r.width() << 'x' << r.height();
        // Its title bar: the top strip, as high as the frame's top edge above the contents.
        const QRect titulo(r.topLeft(), QSize(r.width(), pilha[i]->contentsRect().top()));
        for (int acima = i + 1; acima < pilha.size(); ++acima) {
            const QRect outra = pilha[acima]->geometry();
            algumaCobre = algumaCobre || outra.intersects(r);
            // Some of the title is in sight: its left end at least a title bar wide.
            const QRect canto(titulo.topLeft(), QSize(titulo.height(), titulo.height()));
            EXPECT_FALSE(outra.intersects(canto)) << "title of window " << i << " hidden";
        }
    }
    // On a screen as wide as 1600 logical pixels the designed sizes all fit side by side.
    if (area.width() >= 1600) {
        EXPECT_FALSE(algumaCobre);
        EXPECT_EQ(janela->condex()->size(), janela->condex()->tamanhoProjetado());
        EXPECT_EQ(janela->janelaDados()->size(), janela->dados()->tamanhoProjetado());
    }
}

TEST_F(TelasDaTelaTeste, EveryControlStaysReachableTiledAndCascaded) {
    for (const auto& [nome, arranja] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"lado a lado", [this] { janela->ladoALado(); }},
             {"cascata", [this] { janela->cascata(); }}}) {
        arranja();
        QApplication::processEvents();
        for (QMdiSubWindow* sub : janela->area()->subWindowList()) {
            EXPECT_TRUE(janela->area()->viewport()->rect().contains(sub->geometry()))
                << nome << ' ' << sub->widget()->objectName().toStdString();
            for (const Controles& c : kControles) {
                if (sub->widget()->objectName() != QLatin1String(c.janela)) continue;
                for (const char* n : c.nomes) {
                    QWidget* w = sub->widget()->findChild<QWidget*>(QLatin1String(n));
                    ASSERT_TRUE(w) << n;
                    const QRect v = alcancado(w);
                    if (QByteArray(n).endsWith("plan"))
                        EXPECT_TRUE(v.width() >= 40 && v.height() >= 30) << nome << ' ' << n;
                    else
                        EXPECT_EQ(v.size(), w->size()) << nome << ' ' << c.janela << ' ' << n;
                }
            }
        }
    }
}

// The windows outside the main window: each fits the available screen, and every named
// control of it is in sight, if need be after its scroll area has been scrolled to it.
TEST_F(TelasDaTelaTeste, EveryOtherWindowFitsTheScreenWithEveryControlReachable) {
    QTemporaryDir dir;
    const QString biblioteca = dir.filePath(QStringLiteral("BLOCO.db"));
    teste::criaBiblioteca(biblioteca, {{"A", "Y = 2*X"}});
    const QString antes = kiru::Blocosdad().caminho(), antesBusca = kiru::blocdad().caminho();
    kiru::iniciaEstadoBiblioteca();
    kiru::Blocosdad().defineCaminho(biblioteca);
    kiru::blocdad().defineCaminho(biblioteca);
    kiru::Projeto projeto;
    Bloco* editor = Bloco::abre(janela.get());
    ASSERT_TRUE(editor);
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> janelas = {
        {"Bloco", [&] { return editor; }},
        {"Localizar", [&] { return new Procurar(editor); }},
        {"Testar", [] { return new Testar(QStringLiteral("Y = A*X + B*X*X + C")); }},
        {"Imprimir",
         [&] {
             return new Imprimi(projeto, janela->area(), janela.get(), [] { return nullptr; });
         }},
        {"Sobre", [&] { return new Sobre(janela.get()); }},
        {"Manual", [&] { return new Manual(janela.get()); }},
        {"Verificação", [&] { return new Verifica(janela.get()); }},
        {"Estrutura", [&] { return new Estrutura({}, janela.get()); }},
    };
    for (const auto& [titulo, cria] : janelas) {
        QWidget* w = cria();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w)) << titulo;
        const QRect quadro = w->frameGeometry();
        EXPECT_LE(quadro.width(), tela.width()) << titulo;
        EXPECT_LE(quadro.height(), tela.height()) << titulo;
        int vistos = 0;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (c->isHidden() || c->isWindow() || c->window() != w) continue;
            if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_")))
                continue;
            if (qobject_cast<QScrollArea*>(c) || c->objectName() == QLatin1String("pagina"))
                continue;
            bool visivel = true;
            for (QWidget* p = c; p && p != w; p = p->parentWidget())
                visivel = visivel && !p->isHidden();
            if (!visivel) continue;
            const QRect v = alcancado(c);
            const QSize preciso = c->size().boundedTo(w->size());
            EXPECT_TRUE(v.width() >= preciso.width() && v.height() >= preciso.height())
                << titulo << ' ' << c->objectName().toStdString() << ' ' << v.width() << 'x'
                << v.height() << " of " << c->width() << 'x' << c->height();
            ++vistos;
        }
        EXPECT_GT(vistos, 0) << titulo;
        if (w != editor) delete w;
    }
    delete editor;
    kiru::Blocosdad().defineCaminho(antes);
    kiru::blocdad().defineCaminho(antesBusca);
}

}  // namespace
