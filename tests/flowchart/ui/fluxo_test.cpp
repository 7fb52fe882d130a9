#include "flowchart/ui/fluxo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>
#include <memory>
#include <tuple>

#include "app/ui/simula.h"
#include "flowchart/fluxograma.h"
#include "flowchart/ui/elementos_bloco.h"
#include "library/conjunto_blocos.h"
#include "library/estado_biblioteca.h"
#include "library/tabela_nomes.h"
#include "project/arquivo_projeto.h"
#include "project/projeto.h"
#include "support/dialogos_teste.h"

using kiru::EstadoBloco;

namespace {

const teste::Linhas kBiblioteca = {{"A", "Y=2*X"}, {"B", "Z=Y+1"}, {"C", "W=Z*Z"}};
const QStringList kBotoes = {"arqblbotao", "crblbotao",   "crblapbloco",
                             "ligblbloco", "apagblbotao", "apagligbotao"};

// A fresh flowchart window over a library of three blocks A, B, C, shown and active.
class FluxoTeste : public ::testing::Test {
protected:
    void SetUp() override { abre(kBiblioteca); }

    void abre(const teste::Linhas& linhas) {
        caminho_ = dir_.filePath(QStringLiteral("BLOCO.db"));
        teste::criaBiblioteca(caminho_, linhas);
        kiru::blocdad().defineCaminho(caminho_);
        kiru::Blocosdad().defineCaminho(caminho_);
        kiru::iniciaEstadoBiblioteca();
        propria_.reset();  // the window goes before the project it shows
        projeto_ = std::make_unique<kiru::Projeto>();
        propria_ = std::make_unique<Fluxo>(*projeto_);
        janela_ = propria_.get();
        mostraAtiva(janela_);
    }

    void TearDown() override {
        propria_.reset();
        outra_.reset();
        kiru::blocdad().defineCaminho(kiru::caminhoBibliotecaPadrao());
        kiru::Blocosdad().defineCaminho(kiru::caminhoBibliotecaPadrao());
    }

    static void mostraAtiva(QWidget* w) {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
        QApplication::processEvents();
    }

    kiru::Fluxograma& f() { return projeto_->fluxograma(); }
    template <typename T = QWidget>
    T* filho(const QString& nome) {
        T* w = janela_->findChild<T*>(nome);
        EXPECT_NE(w, nullptr) << nome.toStdString();
        return w;
    }
    QWidget* painel(int i) { return filho(QStringLiteral("blocpan(%1)").arg(i)); }
    QLineEdit* campo(const char* nome, int i) {
        return filho<QLineEdit>(QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(i));
    }
    void clica(const QString& botao) {
        QWidget* face = filho(botao + (janela_->disponivel(botao) ? "(0)" : "(1)"));
        QTest::mouseClick(face, Qt::LeftButton, {}, face->rect().center());
        QApplication::processEvents();
    }
    // A press and release on panel i, at a point of its caption strip.
    void pressiona(int i) {
        QWidget* p = painel(i);
        QTest::mousePress(p, Qt::LeftButton, {}, QPoint(p->width() / 2, 3));
        QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(p->width() / 2, 3));
        QApplication::processEvents();
    }
    // Drags the current block i and lets it go at `solta`, in window coordinates.
    void arrasta(int i, QPoint solta) {
        QWidget* p = painel(i);
        QTest::mousePress(p, Qt::LeftButton, {}, QPoint(p->width() / 2, 3));
        QTest::mouseMove(p, p->mapFrom(janela_.data(), solta));
        QTest::mouseRelease(p, Qt::LeftButton, {}, p->mapFrom(janela_.data(), solta));
        QApplication::processEvents();
    }
    // Availability of the six buttons, in tool bar order.
    std::vector<bool> disponiveis() {
        std::vector<bool> r;
        for (const QString& b : kBotoes) r.push_back(janela_->disponivel(b));
        return r;
    }
    // The mouse moving over w with no button held.
    static void passaMouse(QWidget* w, QPoint pos) {
        QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    bool vivo(int i) { return f().bloco(i).estado == EstadoBloco::Vivo; }
    // Switches to another top-level window and back.
    void saiEVolta() {
        if (!outra_) outra_ = std::make_unique<QWidget>();
        mostraAtiva(outra_.get());
        mostraAtiva(janela_.data());
    }
    // Makes blocks until there are n, each dropped at its own place so none covers another.
    void criaBlocos(int n) {
        while (f().numBlocos() < n) {
            clica("crblbotao");
            const int k = f().numBlocos();
            arrasta(k, QPoint(80 + 130 * ((k - 1) % 3), 80 + 70 * ((k - 1) / 3)));
        }
    }
    void liga(int de, int para) {
        if (f().blocoAtual() != de) pressiona(de);
        clica("ligblbloco");
        passaMouse(filho("fundo"), QPoint(300, 250));
        pressiona(para);
    }

    QTemporaryDir dir_;
    QString caminho_;
    DialogosTeste dialogos_;
    std::unique_ptr<kiru::Projeto> projeto_;
    // The window the helpers work on: the fixture's own top-level window, or one a test put
    // into a main window of its own, which then owns it (the fixture drops its own first).
    QPointer<Fluxo> janela_;
    std::unique_ptr<Fluxo> propria_;
    std::unique_ptr<QWidget> outra_;
};

TEST_F(FluxoTeste, FreshFlowchartHoldsOneLiveBlockOnTheFirstRecord) {
    EXPECT_EQ(janela_->objectName(), "FLUXO");
    EXPECT_EQ(janela_->windowTitle(), "Fluxograma (projeto1)");
    EXPECT_EQ(f().numBlocos(), 1);
    EXPECT_EQ(f().numLigacoes(), 0);
    EXPECT_EQ(f().blocoAtual(), 1);
    EXPECT_TRUE(vivo(1));
    EXPECT_EQ(kiru::criterioBloco, kiru::criterioNeutro());
    EXPECT_TRUE(campo("equatexto", 1)->isVisible());
    EXPECT_TRUE(campo("equatexto", 1)->hasFocus());
    EXPECT_EQ(campo("equatexto", 1)->text(), "Y=2*X");
    EXPECT_FALSE(campo("nmfix", 1)->isVisible());
    EXPECT_EQ(f().registroVivo().nome, "A");
    EXPECT_TRUE(f().bloco(1).nome.empty());  // the name copy waits for the first leaving
    EXPECT_EQ(janela_->numAtivacoes(), 1);   // the first activation changed nothing
    EXPECT_EQ(janela_->saidaTratada(), 0);
    EXPECT_EQ(disponiveis(), (std::vector<bool>{true, true, true, false, false, false}));

    // Layout in pixels at the window's resolution, from the designed twips.
    const double dpi = janela_->logicalDpiX();
    const auto px = [dpi](int twips) { return qRound(twips * dpi / 1440.0); };
    const int u = janela_->unidadeCanto();
    EXPECT_EQ(u, px(252));
    EXPECT_EQ(filho("canto")->size(), QSize(u, u));
    EXPECT_EQ(filho("barrapan")->height(), px(495));
    EXPECT_EQ(painel(1)->size(), QSize(px(1695), px(780)));
    EXPECT_EQ(painel(1)->pos(), QPoint(0, px(495)));
    EXPECT_EQ(janela_->size(), QSize(px(7230), px(4350)));
    auto* h = filho<QScrollBar>("Hbarra");
    auto* v = filho<QScrollBar>("Vbarra");
    EXPECT_EQ(std::make_pair(h->minimum(), h->maximum()), std::make_pair(0, 191));
    EXPECT_EQ(std::make_pair(v->minimum(), v->maximum()), std::make_pair(0, 171));
    for (const QString& b : kBotoes) {
        EXPECT_FALSE(filho(b + "(0)")->accessibleName().isEmpty());
        EXPECT_FALSE(filho(b + "(0)")->toolTip().isEmpty());
    }
    EXPECT_EQ(filho("blocdad")->accessibleName(), "Bloco");

    // One block: a press leaves link, delete-block and delete-link unavailable.
    pressiona(1);
    EXPECT_EQ(disponiveis(), (std::vector<bool>{true, true, true, false, false, false}));
}

TEST_F(FluxoTeste, AvailabilityAfterAPressFollowsBlocksAndLinks) {
    criaBlocos(2);
    pressiona(1);
    EXPECT_EQ(disponiveis(), (std::vector<bool>{true, true, true, true, true, false}));
    liga(1, 2);
    ASSERT_EQ(f().ligacoesVisiveis(), 1);
    pressiona(1);  // N = 2, L = 1: no further pair to link
    EXPECT_EQ(disponiveis(), (std::vector<bool>{true, true, true, false, true, true}));
    criaBlocos(3);
    pressiona(2);  // N = 3, L = 1
    EXPECT_EQ(disponiveis(), (std::vector<bool>{true, true, true, true, true, true}));

    // Clicking an unavailable face changes nothing.
    pressiona(1);
    clica("apagblbotao");
    ASSERT_FALSE(janela_->disponivel("apagblbotao"));
    const auto antes = disponiveis();
    for (const QString& b : kBotoes)
        if (!janela_->disponivel(b)) clica(b);
    EXPECT_EQ(disponiveis(), antes);
    EXPECT_EQ(f().numBlocos(), 3);
    EXPECT_FALSE(janela_->modoPendente());
}

TEST_F(FluxoTeste, MakingBlocksFixesTheLeftBlockAndLinksAfter) {
    clica("crblbotao");
    ASSERT_EQ(f().numBlocos(), 2);
    EXPECT_EQ(f().blocoAtual(), 2);
    EXPECT_TRUE(vivo(2));
    EXPECT_FALSE(vivo(1));
    EXPECT_EQ(f().bloco(1).nome, "A");  // the copies taken when block 1 was left
    EXPECT_EQ(f().bloco(1).equacao, "Y=2*X");
    EXPECT_TRUE(campo("nmfix", 1)->isVisible());
    EXPECT_EQ(campo("nmfix", 1)->text(), "A");
    EXPECT_TRUE(campo("equatexto", 2)->hasFocus());
    // The top-left of the view is taken by block 1: the next free place in its row.
    EXPECT_EQ(painel(2)->y(), painel(1)->y());
    EXPECT_GT(painel(2)->x(), painel(1)->x() + painel(1)->width());
    EXPECT_EQ(janela_->saidaTratada(), 0);
    EXPECT_EQ(disponiveis(), (std::vector<bool>{true, true, true, true, true, false}));

    // Move through the library with the navigation bar: the live block follows.
    auto* proximo = filho<QToolButton>("proximo");
    QTest::mouseClick(proximo, Qt::LeftButton);
    EXPECT_EQ(campo("equatexto", 2)->text(), "Z=Y+1");
    EXPECT_TRUE(campo("equatexto", 2)->hasFocus());  // the bar never takes the focus
    QTest::mouseClick(filho<QToolButton>("ultimo"), Qt::LeftButton);
    QTest::mouseClick(proximo, Qt::LeftButton);  // past the last stays on the last
    EXPECT_EQ(f().registroVivo().nome, "C");
    QTest::mouseClick(filho<QToolButton>("primeiro"), Qt::LeftButton);
    QTest::mouseClick(filho<QToolButton>("anterior"), Qt::LeftButton);
    EXPECT_EQ(f().registroVivo().nome, "A");
    QTest::mouseClick(proximo, Qt::LeftButton);

    clica("crblapbloco");
    ASSERT_EQ(f().numBlocos(), 3);
    ASSERT_EQ(f().numLigacoes(), 1);
    EXPECT_EQ(f().ligDe(1), 2);
    EXPECT_EQ(f().ligPara(1), 3);
    EXPECT_EQ(f().bloco(2).nome, "B");
    EXPECT_EQ(f().registroVivo().nome, "A");  // a new block shows the first record
    EXPECT_TRUE(janela_->linhaVisivel(1));
    EXPECT_EQ(janela_->estiloLinha(1), Qt::SolidLine);
    const QWidget* p2 = painel(2);
    const QWidget* p3 = painel(3);
    EXPECT_EQ(janela_->linhaNaTela(1).p1(),
              QPointF(p2->x() + p2->width(), p2->y() + p2->height() / 2.0));
    EXPECT_EQ(janela_->linhaNaTela(1).p2(), QPointF(p3->x(), p3->y() + p3->height() / 2.0));
    EXPECT_TRUE(janela_->disponivel("apagligbotao"));
}

TEST_F(FluxoTeste, DrawingALinkFollowsTheMouseAndIsRefusedForALinkedPair) {
    criaBlocos(2);
    pressiona(1);
    clica("ligblbloco");
    ASSERT_TRUE(janela_->modoPendente());
    EXPECT_EQ(janela_->modoFerramenta(), Fluxo::ModoFerramenta::Liga);
    EXPECT_EQ(janela_->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(painel(2)->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(disponiveis(), (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_FALSE(filho("blocdad")->isEnabled());
    EXPECT_FALSE(filho("Hbarra")->isEnabled());
    EXPECT_FALSE(filho("Vbarra")->isEnabled());
    EXPECT_FALSE(janela_->linhaVisivel(1));  // hidden until the mouse moves
    passaMouse(filho("fundo"), QPoint(300, 200));
    EXPECT_TRUE(janela_->linhaVisivel(1));
    EXPECT_EQ(janela_->estiloLinha(1), Qt::DashDotLine);
    EXPECT_EQ(janela_->linhaNaTela(1).p2(), QPointF(300, 200));
    EXPECT_EQ(f().numLigacoes(), 0);  // not counted until completed

    pressiona(2);
    ASSERT_EQ(f().numLigacoes(), 1);
    EXPECT_EQ(f().ligDe(1), 1);
    EXPECT_EQ(f().ligPara(1), 2);
    EXPECT_EQ(f().blocoAtual(), 2);
    EXPECT_TRUE(vivo(2));
    EXPECT_FALSE(janela_->modoPendente());
    EXPECT_EQ(janela_->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(filho("Hbarra")->isEnabled());
    EXPECT_EQ(janela_->estiloLinha(1), Qt::SolidLine);
    const QWidget* p1 = painel(1);
    EXPECT_EQ(janela_->linhaNaTela(1).p1(),
              QPointF(p1->x() + p1->width(), p1->y() + p1->height() / 2.0));

    // The same pair, in either direction, is never linked again: also after the deletion.
    for (int rodada = 0; rodada < 2; ++rodada) {
        for (auto [de, para] : {std::pair{1, 2}, std::pair{2, 1}}) {
            pressiona(de);
            clica("ligblbloco");
            passaMouse(filho("fundo"), QPoint(250, 220));
            pressiona(para);
            EXPECT_EQ(f().numLigacoes(), 1) << de << "->" << para << " rodada " << rodada;
            EXPECT_FALSE(janela_->modoPendente());
        }
        pressiona(1);
        clica("apagligbotao");
        pressiona(2);
        ASSERT_FALSE(f().ligacao(1).visivel);
    }

    // Pressing the source cancels; the button cancels too.
    criaBlocos(3);
    pressiona(3);
    clica("ligblbloco");
    pressiona(3);
    EXPECT_FALSE(janela_->modoPendente());
    EXPECT_EQ(f().numLigacoes(), 1);
    clica("ligblbloco");
    clica("ligblbloco");
    EXPECT_FALSE(janela_->modoPendente());
    // Only the library and new-block buttons come back; the rest wait for a press.
    EXPECT_EQ(disponiveis(), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_TRUE(filho("blocdad")->isEnabled());
}

TEST_F(FluxoTeste, DeletingLinksAndBlocks) {
    criaBlocos(3);
    liga(1, 2);
    liga(2, 3);
    ASSERT_EQ(f().numLigacoes(), 2);

    // Delete-link mode: a block with no link to the source deletes nothing.
    pressiona(1);
    clica("apagligbotao");
    EXPECT_TRUE(janela_->modoPendente());
    EXPECT_EQ(janela_->modoFerramenta(), Fluxo::ModoFerramenta::ApagaLigacao);
    EXPECT_EQ(janela_->blocoOrigemApagar(), 1);
    EXPECT_EQ(disponiveis(), (std::vector<bool>{false, false, false, false, false, true}));
    pressiona(3);
    EXPECT_FALSE(janela_->modoPendente());
    EXPECT_EQ(f().ligacoesVisiveis(), 2);
    EXPECT_EQ(f().blocoAtual(), 3);
    // Pressing the current block deletes nothing either.
    clica("apagligbotao");
    pressiona(3);
    EXPECT_EQ(f().ligacoesVisiveis(), 2);
    // The other end of a link, whichever its direction.
    clica("apagligbotao");
    pressiona(2);
    EXPECT_FALSE(f().ligacao(2).visivel);
    EXPECT_TRUE(f().ligacao(1).visivel);

    // Deleting the current block hides it, its fields and its links.
    pressiona(2);
    clica("apagblbotao");
    EXPECT_FALSE(painel(2)->isVisible());
    EXPECT_FALSE(campo("nmfix", 2)->isVisible());
    EXPECT_FALSE(campo("eqfix", 2)->isVisible());
    EXPECT_FALSE(campo("equatexto", 2)->isVisible());
    EXPECT_FALSE(f().ligacao(1).visivel);
    EXPECT_FALSE(janela_->linhaVisivel(1));
    EXPECT_EQ(f().numBlocos(), 3);
    EXPECT_EQ(f().numLigacoes(), 2);
    EXPECT_EQ(f().blocoAtual(), 0);
    EXPECT_EQ(disponiveis(), (std::vector<bool>{false, true, false, false, false, false}));

    // No current block: switching windows and back shows no live block and does not fail.
    saiEVolta();
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(vivo(i)) << i;
    EXPECT_TRUE(campo("nmfix", 1)->isVisible());
    pressiona(3);
    EXPECT_TRUE(vivo(3));
    EXPECT_EQ(disponiveis(), (std::vector<bool>{true, true, true, true, true, false}));
}

// A command changes some buttons and leaves the others as the last press on a block set them;
// the next press judges them all afresh.
TEST_F(FluxoTeste, ToolButtonsSetByACommandStaySoUntilTheNextPress) {
    using V = std::vector<bool>;
    criaBlocos(3);
    pressiona(2);
    clica("apagblbotao");
    EXPECT_EQ(disponiveis(), (V{false, true, false, false, false, false}));
    // A new block can be linked, linked after and deleted; the library button waits.
    clica("crblbotao");
    EXPECT_EQ(disponiveis(), (V{false, true, true, true, true, false}));
    // A block made after the current one brings a link to delete.
    clica("crblapbloco");
    EXPECT_EQ(f().ligacoesVisiveis(), 1);
    EXPECT_EQ(disponiveis(), (V{false, true, true, true, true, true}));

    // Giving up a link leaves the library and new-block buttons; a new block adds its three.
    pressiona(3);
    clica("ligblbloco");
    clica("ligblbloco");
    EXPECT_EQ(disponiveis(), (V{true, true, false, false, false, false}));
    clica("crblbotao");
    EXPECT_EQ(disponiveis(), (V{true, true, true, true, true, false}));

    // Giving up a link deletion makes all six available, whatever the counts.
    pressiona(3);
    clica("apagligbotao");
    clica("apagligbotao");
    EXPECT_EQ(disponiveis(), V(6, true));
    pressiona(3);
    EXPECT_EQ(disponiveis(), (V{true, true, true, true, true, true}));
}

TEST_F(FluxoTeste, DroppingPlacesThePanelAndLinksFollow) {
    criaBlocos(2);
    liga(1, 2);
    pressiona(2);
    const QSizeF t = f().tamanhoBloco();
    const double u = janela_->unidadeCanto();

    arrasta(2, QPoint(250, 150));
    EXPECT_DOUBLE_EQ(f().bloco(2).left, 250 - t.width() / 2);
    EXPECT_DOUBLE_EQ(f().bloco(2).top, 150 - t.height() / 7);
    EXPECT_EQ(painel(2)->pos(), QPoint(qRound(250 - t.width() / 2), qRound(150 - t.height() / 7)));
    EXPECT_EQ(campo("nmfix", 2)->pos(),
              (QPointF(f().bloco(2).left, f().bloco(2).top) + QPointF(u / 3, u / 3)).toPoint());
    EXPECT_EQ(campo("equatexto", 2)->pos(),
              (QPointF(f().bloco(2).left, f().bloco(2).top) + QPointF(u / 3, 1.7 * u)).toPoint());
    EXPECT_EQ(janela_->linhaNaTela(1).p2(),
              QPointF(f().bloco(2).left, f().bloco(2).top + t.height() / 2));

    // The source end follows too.
    pressiona(1);
    arrasta(1, QPoint(90, 220));
    EXPECT_EQ(janela_->linhaNaTela(1).p1(),
              QPointF(f().bloco(1).left + t.width(), f().bloco(1).top + t.height() / 2));

    // Pressing and releasing on the block itself, or dropping on another panel, the tool bar
    // or a scroll bar, moves nothing.
    const auto lugar = [&] { return std::make_pair(f().bloco(1).left, f().bloco(1).top); };
    const auto antes = lugar();
    pressiona(1);
    EXPECT_EQ(lugar(), antes);
    for (QWidget* alvo : {painel(2), filho("barrapan"), filho("Hbarra")}) {
        arrasta(1, alvo->mapTo(janela_.data(), alvo->rect().center()));
        EXPECT_EQ(lugar(), antes) << alvo->objectName().toStdString();
    }

    // A first press on another block only selects it.
    const auto antes2 = std::make_pair(f().bloco(2).left, f().bloco(2).top);
    QWidget* p2 = painel(2);
    QTest::mousePress(p2, Qt::LeftButton, {}, QPoint(5, 3));
    QTest::mouseMove(p2, p2->mapFrom(janela_.data(), QPoint(300, 230)));
    QTest::mouseRelease(p2, Qt::LeftButton, {}, p2->mapFrom(janela_.data(), QPoint(300, 230)));
    EXPECT_EQ(std::make_pair(f().bloco(2).left, f().bloco(2).top), antes2);
    EXPECT_EQ(f().blocoAtual(), 2);

    // A drop past the horizontal maximum widens the range to reach the block's right edge.
    janela_->resize(800, 400);
    arrasta(2, QPoint(700, 200));
    // 700 + 56.5 rounds half to even, as a whole-pixel limit is stored.
    const int maximo = static_cast<int>(std::nearbyint(700 + t.width() / 2));
    EXPECT_EQ(f().faixaHorizontal().maximo, maximo);
    EXPECT_EQ(filho<QScrollBar>("Hbarra")->maximum(), maximo);
    EXPECT_EQ(f().faixaHorizontal().minimo, 0);
    // The drop at y = 220 above had widened the vertical range; 200 + H/7 is inside it.
    EXPECT_EQ(filho<QScrollBar>("Vbarra")->maximum(),
              static_cast<int>(std::nearbyint(220 + t.height() / 7)));
}

TEST_F(FluxoTeste, ScrollingMovesTheOriginOnly) {
    criaBlocos(2);
    liga(1, 2);
    const double left1 = f().bloco(1).left;
    const QPoint tela1 = painel(1)->pos();
    const QLineF linha = janela_->linhaNaTela(1);
    auto* h = filho<QScrollBar>("Hbarra");
    auto* v = filho<QScrollBar>("Vbarra");
    f().defineFaixas({0, 191}, {0, 171});  // the drops above had widened them

    h->setValue(50);
    EXPECT_EQ(painel(1)->pos(), tela1 - QPoint(50, 0));
    EXPECT_EQ(janela_->linhaNaTela(1), linha.translated(-50, 0));
    EXPECT_DOUBLE_EQ(f().bloco(1).left, left1);
    v->setValue(30);
    EXPECT_EQ(painel(1)->pos(), tela1 - QPoint(50, 30));
    EXPECT_EQ(campo("nmfix", 1)->pos(), (f().bloco(1).posicaoNome - QPointF(50, 30)).toPoint());
    EXPECT_EQ(f().origemVista(), QPointF(50, 30));
    // The fixed parts stay where they are.
    EXPECT_EQ(filho("barrapan")->pos(), QPoint(0, 0));
    EXPECT_EQ(filho("canto")->pos(), QPoint(janela_->width() - janela_->unidadeCanto(),
                                            janela_->height() - janela_->unidadeCanto()));

    // Steps: 1 % and 5 % of the range, half to even, never below 1.
    EXPECT_EQ(h->singleStep(), 2);  // 1.91
    EXPECT_EQ(h->pageStep(), 10);   // 9.55
    EXPECT_EQ(v->singleStep(), 2);  // 1.71
    EXPECT_EQ(v->pageStep(), 9);    // 8.55
    f().defineFaixas({0, 40}, {0, 8});
    h->setValue(10);
    EXPECT_EQ(h->singleStep(), 1);  // 0.4
    EXPECT_EQ(h->pageStep(), 2);
    EXPECT_EQ(v->singleStep(), 1);
    EXPECT_EQ(v->pageStep(), 1);  // 0.4

    // A new block is made at the top-left of the view, or the first free place after it.
    clica("crblbotao");
    const QPointF o = f().origemVista();
    EXPECT_EQ(painel(3)->pos(),
              QPointF(f().bloco(3).left - o.x(), f().bloco(3).top - o.y()).toPoint());
    EXPECT_GE(f().bloco(3).left, 10);
    for (int k : {1, 2}) EXPECT_FALSE(painel(3)->geometry().intersects(painel(k)->geometry())) << k;
}

TEST_F(FluxoTeste, ClickingAScrollBarLeavesTheLiveBlockAndRearms) {
    criaBlocos(2);
    pressiona(1);
    ASSERT_TRUE(vivo(1));
    auto* h = filho<QScrollBar>("Hbarra");
    QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(h->width() - 5, h->height() / 2));
    EXPECT_TRUE(h->hasFocus());
    EXPECT_FALSE(vivo(1));
    EXPECT_EQ(f().bloco(1).nome, "A");
    EXPECT_EQ(janela_->saidaTratada(), 0);
    EXPECT_GT(h->value(), 0);
    // Pressing the current block makes it live again.
    pressiona(1);
    EXPECT_TRUE(vivo(1));
    EXPECT_TRUE(campo("equatexto", 1)->hasFocus());
}

TEST_F(FluxoTeste, TypingIntoTheLiveBlockAsksToChangeIt) {
    QLineEdit* eq = campo("equatexto", 1);
    dialogos_.respostas = {Dialogos::Resposta::Nao};
    QTest::keyClick(eq, Qt::Key_X);
    EXPECT_EQ(eq->text(), "Y=2*X");
    EXPECT_EQ(dialogos_.beeps, 1);
    ASSERT_EQ(dialogos_.mensagens.size(), 1);
    EXPECT_EQ(dialogos_.mensagens[0].texto, "Você quer alterar o bloco ?");
    EXPECT_EQ(dialogos_.mensagens[0].titulo, "Bloco");
    EXPECT_EQ(dialogos_.mensagens[0].icone, Dialogos::Icone::Parada);
    EXPECT_EQ(dialogos_.mensagens[0].botoes, Dialogos::Botoes::SimNao);
    EXPECT_EQ(janela_->editor(), nullptr);
    EXPECT_TRUE(kiru::blocdad().aberto());

    // Backspace and Enter produce characters too; Delete is answered on its release.
    dialogos_.respostas = {Dialogos::Resposta::Nao, Dialogos::Resposta::Nao,
                           Dialogos::Resposta::Nao};
    QTest::keyClick(eq, Qt::Key_Backspace);
    QTest::keyClick(eq, Qt::Key_Return);
    eq->selectAll();
    QTest::keyClick(eq, Qt::Key_Delete);
    EXPECT_EQ(eq->text(), "Y=2*X");
    EXPECT_EQ(dialogos_.beeps, 4);
    EXPECT_EQ(dialogos_.mensagens.size(), 4);
    // Ctrl+V is the flowchart's paste of blocks, never typing into the field: a text that is
    // no equation is refused with its reason. The middle button pastes nothing.
    QApplication::clipboard()->setText(QStringLiteral("colado"));
    QApplication::clipboard()->setText(QStringLiteral("colado"), QClipboard::Selection);
    QTest::keyClick(eq, Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(eq, Qt::MiddleButton, {}, eq->rect().center());
    EXPECT_EQ(eq->text(), "Y=2*X");
    EXPECT_EQ(dialogos_.beeps, 5);
    ASSERT_EQ(dialogos_.mensagens.size(), 5);
    EXPECT_EQ(dialogos_.mensagens[4].texto,
              "Linha 1 do texto colado: SEM SINAL DE '=' OU SEM VAR. DE SAÍDA");
    EXPECT_EQ(f().equacaoMostrada(1), "Y=2*X");
    EXPECT_EQ(f().numBlocos(), 1);

    // Delete, Yes: the editor opens; criterioBloco and blocdad stay as they were.
    kiru::criterioBloco = QStringLiteral("sentinela");
    dialogos_.respostas = {Dialogos::Resposta::Sim};
    QTest::keyClick(eq, Qt::Key_Delete);
    ASSERT_NE(janela_->editor(), nullptr);
    EXPECT_EQ(kiru::criterioBloco, "sentinela");
    EXPECT_TRUE(kiru::blocdad().aberto());
    janela_->editor()->close();
    mostraAtiva(janela_.data());

    // A character, Yes: the lookup names the live block and blocdad is released.
    QLineEdit* eq1 = campo("equatexto", 1);
    ASSERT_TRUE(eq1->isVisible());
    eq1->setFocus();
    QTest::mouseClick(filho<QToolButton>("proximo"), Qt::LeftButton);
    dialogos_.respostas = {Dialogos::Resposta::Sim};
    QTest::keyClick(eq1, Qt::Key_A);
    EXPECT_EQ(kiru::criterioBloco, "B");
    EXPECT_FALSE(kiru::blocdad().aberto());
    ASSERT_NE(janela_->editor(), nullptr);
    EXPECT_TRUE(janela_->editor()->isVisible());
}

TEST_F(FluxoTeste, ActivationAfterTheEditorClosedTakesOverItsBlock) {
    criaBlocos(2);
    pressiona(1);
    ASSERT_EQ(f().bloco(2).nome, "A");
    // The editor closes on B: it leaves B in criterioBloco and sets blocoEscolhido.
    outra_ = std::make_unique<QWidget>();
    mostraAtiva(outra_.get());
    EXPECT_FALSE(vivo(1));  // leaving the window fixed the live block
    EXPECT_EQ(janela_->blocoDesativado(), 1);
    kiru::criterioBloco = QStringLiteral("B");
    kiru::blocoEscolhido = true;
    mostraAtiva(janela_.data());

    EXPECT_TRUE(vivo(1));
    EXPECT_EQ(f().blocoAtual(), 1);
    EXPECT_EQ(f().bloco(1).nome, "B");
    EXPECT_EQ(f().bloco(1).equacao, "Z=Y+1");
    EXPECT_EQ(campo("equatexto", 1)->text(), "Z=Y+1");
    EXPECT_EQ(qobject_cast<QWidget*>(painel(1))->accessibleDescription(), "B");
    EXPECT_TRUE(campo("equatexto", 1)->hasFocus());
    EXPECT_FALSE(kiru::blocoEscolhido);
    EXPECT_EQ(janela_->saidaTratada(), 0);
    EXPECT_EQ(f().bloco(2).nome, "A");  // other blocks keep their copies

    // Through the library button and the editor window itself.
    clica("arqblbotao");
    QWidget* editor = janela_->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(kiru::criterioBloco, "B");
    EXPECT_FALSE(kiru::blocdad().aberto());
    mostraAtiva(editor);
    auto* nome = editor->findChild<QLineEdit*>("nomtexto");
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->text(), "B");
    nome->setText("C");
    editor->close();
    QApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela_.data()));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(f().bloco(1).nome, "C");
    EXPECT_EQ(campo("equatexto", 1)->text(), "W=Z*Z");
    EXPECT_TRUE(kiru::blocdad().aberto());
}

TEST_F(FluxoTeste, SwitchingChildWindowsRefreshesOnlyTheCurrentBlock) {
    propria_.reset();
    QMainWindow principal;
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    auto* fluxo = new Fluxo(*projeto_);
    janela_ = fluxo;
    QMdiSubWindow* sub = area->addSubWindow(fluxo);
    auto* outra = new QLineEdit;
    QMdiSubWindow* subOutra = area->addSubWindow(outra);
    principal.resize(1000, 700);
    mostraAtiva(&principal);
    sub->show();
    subOutra->show();
    area->setActiveSubWindow(sub);
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(fluxo->numAtivacoes(), 1);

    criaBlocos(2);
    pressiona(1);
    // The library changes meanwhile; only the current block takes it over.
    teste::comConexao(caminho_, [](QSqlDatabase& db) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("UPDATE NOMES SET EQUACAO = 'Y=3*X' WHERE NOME = 'A'"));
    });
    area->setActiveSubWindow(subOutra);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(vivo(1));
    EXPECT_EQ(fluxo->blocoDesativado(), 1);
    area->setActiveSubWindow(sub);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(fluxo->numAtivacoes(), 2);
    EXPECT_TRUE(vivo(1));
    EXPECT_EQ(f().bloco(1).equacao, "Y=3*X");
    EXPECT_EQ(f().bloco(2).equacao, "Y=2*X");

    // Resizing lays out the fixed parts; a minimised window is left alone.
    sub->resize(600, 400);
    QApplication::processEvents();
    const int u = fluxo->unidadeCanto();
    const int w = fluxo->width();
    const int h = fluxo->height();
    EXPECT_EQ(filho("barrapan")->width(), w);
    EXPECT_EQ(filho("Hbarra")->geometry(), QRect(0, h - u, w - u, u));
    EXPECT_EQ(filho("Vbarra")->geometry(),
              QRect(w - u, fluxo->alturaBarra(), u, h - u - fluxo->alturaBarra()));
    EXPECT_EQ(filho("canto")->geometry(), QRect(w - u, h - u, u, u));
    sub->showMinimized();
    QApplication::processEvents();
    EXPECT_EQ(filho("canto")->geometry(), QRect(w - u, h - u, u, u));
}

TEST_F(FluxoTeste, AnEmptyLibraryOnActivationOpensTheEditor) {
    teste::comConexao(
        caminho_, [](QSqlDatabase& db) { ASSERT_TRUE(QSqlQuery(db).exec("DELETE FROM NOMES")); });
    kiru::criterioBloco = QStringLiteral("A");
    saiEVolta();
    ASSERT_GE(dialogos_.mensagens.size(), 1);
    EXPECT_EQ(dialogos_.mensagens[0].texto, "Arquivo de blocos vazio; insira blocos");
    EXPECT_EQ(dialogos_.mensagens[0].icone, Dialogos::Icone::Nenhum);
    EXPECT_EQ(dialogos_.mensagens[0].botoes, Dialogos::Botoes::Ok);
    EXPECT_EQ(dialogos_.mensagens[0].titulo, "KIRU");
    ASSERT_NE(janela_->editor(), nullptr);
    EXPECT_TRUE(janela_->editor()->isVisible());
    EXPECT_EQ(kiru::criterioBloco, kiru::criterioNeutro());
    EXPECT_EQ(f().numBlocos(), 1);
    EXPECT_EQ(f().bloco(1).equacao, "Y=2*X");  // the flowchart keeps its blocks
}

TEST_F(FluxoTeste, ABlockMissingFromTheLibraryKeepsItsOwnNameAndEquation) {
    criaBlocos(2);  // block 1 fixed as A
    pressiona(2);
    QTest::mouseClick(filho<QToolButton>("ultimo"), Qt::LeftButton);  // block 2 live on C
    pressiona(1);
    ASSERT_EQ(f().bloco(2).nome, "C");
    teste::comConexao(caminho_, [](QSqlDatabase& db) {
        ASSERT_TRUE(QSqlQuery(db).exec("DELETE FROM NOMES WHERE NOME = 'C'"));
    });
    saiEVolta();  // blocdad re-read without C
    pressiona(2);
    EXPECT_TRUE(vivo(2));
    EXPECT_EQ(campo("equatexto", 2)->text(), "W=Z*Z");
    EXPECT_EQ(f().nomeMostrado(2), "C");
    pressiona(1);
    EXPECT_EQ(f().bloco(2).nome, "C");
    EXPECT_EQ(f().bloco(2).equacao, "W=Z*Z");
    pressiona(2);
    saiEVolta();
    EXPECT_EQ(f().bloco(2).nome, "C");
    EXPECT_EQ(f().bloco(2).equacao, "W=Z*Z");
    EXPECT_TRUE(vivo(2));
}

TEST_F(FluxoTeste, ALibraryRecordWithAnEmptyNameTakesOverNoNewBlock) {
    // The block editor stores a new record even with both fields empty; a project read adds
    // its unnamed blocks likewise.
    teste::comConexao(caminho_, [](QSqlDatabase& db) {
        ASSERT_TRUE(QSqlQuery(db).exec("INSERT INTO NOMES VALUES ('', '')"));
    });
    propria_.reset();
    projeto_ = std::make_unique<kiru::Projeto>();
    propria_ = std::make_unique<Fluxo>(*projeto_);
    janela_ = propria_.get();
    projeto_->defineSemAlteracoes();  // as the main window leaves a fresh project
    mostraAtiva(janela_);
    const auto mostraA = [&](int i) {
        EXPECT_EQ(f().nomeMostrado(i), "A");
        EXPECT_EQ(f().equacaoMostrada(i), "Y=2*X");
    };
    ASSERT_EQ(janela_->numAtivacoes(), 1);
    mostraA(1);
    saiEVolta();
    EXPECT_EQ(janela_->numAtivacoes(), 2);
    mostraA(1);
    EXPECT_EQ(f().bloco(1).nome, "A");
    EXPECT_EQ(projeto_->historico().pilha().count(), 0) << "taking the shown record is no edit";
    EXPECT_FALSE(projeto_->modificado());
    clica("crblbotao");
    saiEVolta();
    mostraA(2);
    EXPECT_EQ(projeto_->historico().pilha().count(), 1) << "making the block, no more";
}

TEST_F(FluxoTeste, TheHundredFirstSlotIsRefused) {
    for (int k = 0; k < kiru::Fluxograma::kMaxSlots - 1; ++k) clica("crblbotao");
    ASSERT_EQ(f().numBlocos(), 100);
    EXPECT_EQ(dialogos_.beeps, 0);
    clica("crblbotao");
    EXPECT_EQ(f().numBlocos(), 100);
    EXPECT_EQ(dialogos_.beeps, 1);
    ASSERT_EQ(dialogos_.mensagens.size(), 1);
    EXPECT_TRUE(dialogos_.mensagens[0].texto.contains("100 blocos"));
    clica("crblapbloco");
    EXPECT_EQ(f().numBlocos(), 100);
    EXPECT_EQ(f().numLigacoes(), 0);
    EXPECT_EQ(dialogos_.beeps, 2);

    // 100 link slots: no line can be started.
    for (int j = 1; j <= 100; ++j) f().criaLigacao(1 + (j - 1) / 20, 21 + (j - 1) % 20);
    ASSERT_EQ(f().numLigacoes(), 100);
    pressiona(100);
    ASSERT_TRUE(janela_->disponivel("ligblbloco"));
    clica("ligblbloco");
    EXPECT_FALSE(janela_->modoPendente());
    EXPECT_EQ(dialogos_.beeps, 3);
    EXPECT_TRUE(dialogos_.mensagens.back().texto.contains("100 ligações"));
}

TEST_F(FluxoTeste, CompletingALinkWhenTheSlotsRanOutMeanwhileBeepsAndWarns) {
    for (int k = 0; k < kiru::Fluxograma::kMaxSlots - 1; ++k) clica("crblbotao");
    ASSERT_EQ(f().numBlocos(), 100);
    for (int j = 1; j <= 99; ++j) f().criaLigacao(1 + (j - 1) / 20, 21 + (j - 1) % 20);
    ASSERT_EQ(f().numLigacoes(), 99);
    // A line is started with one slot left; the last slot is taken before it is completed.
    pressiona(60);
    clica("ligblbloco");
    ASSERT_TRUE(janela_->modoPendente());
    passaMouse(filho("fundo"), QPoint(300, 250));
    ASSERT_EQ(f().criaLigacao(6, 21).estado, kiru::ResultadoLigacao::Estado::Criada);
    const int beeps = dialogos_.beeps;
    dialogos_.mensagens.clear();
    pressiona(70);
    EXPECT_EQ(f().numLigacoes(), 100);
    EXPECT_EQ(f().ligacaoEntre(60, 70), 0);
    EXPECT_EQ(dialogos_.beeps, beeps + 1);
    ASSERT_EQ(dialogos_.mensagens.size(), 1);
    EXPECT_TRUE(dialogos_.mensagens[0].texto.contains("100 ligações"));
    EXPECT_EQ(dialogos_.mensagens[0].icone, Dialogos::Icone::Exclamacao);
    // No line past the last slot is shown.
    EXPECT_FALSE(janela_->linhaVisivel(101));
}

TEST_F(FluxoTeste, AMessageBoxIsNoLeavingButLeavingTheWindowAfterItIs) {
    ASSERT_TRUE(vivo(1));
    {
        QDialog caixa;  // stands for a message box: modal, in front of the window
        caixa.setModal(true);
        mostraAtiva(&caixa);
        EXPECT_TRUE(vivo(1));
        EXPECT_EQ(dialogos_.beeps, 0);
        caixa.hide();
        // The focus goes from the box straight to another window.
        outra_ = std::make_unique<QWidget>();
        mostraAtiva(outra_.get());
    }
    EXPECT_FALSE(vivo(1));
    EXPECT_EQ(f().bloco(1).nome, "A");
    EXPECT_EQ(janela_->blocoDesativado(), 1);
    mostraAtiva(janela_.data());
    EXPECT_TRUE(vivo(1));
    EXPECT_EQ(janela_->saidaTratada(), 0);
    EXPECT_EQ(dialogos_.beeps, 0);
}

TEST_F(FluxoTeste, AProjectReadIntoTheWindowShowsItsSlots) {
    clica("crblbotao");  // slots that the file replaces
    ASSERT_TRUE(kiru::leProjeto(*projeto_, QStringLiteral(KIRU_TEST_DATA "/exemplo.prj"), nullptr));
    ASSERT_EQ(f().numBlocos(), 3);
    EXPECT_EQ(painel(1)->pos(), QPoint(24, 68));
    EXPECT_TRUE(painel(1)->isVisible());
    EXPECT_FALSE(painel(2)->isVisible());
    EXPECT_FALSE(campo("nmfix", 2)->isVisible());
    EXPECT_TRUE(painel(3)->isVisible());
    EXPECT_EQ(campo("nmfix", 3)->text(), "BLOCO2");
    EXPECT_EQ(campo("eqfix", 3)->text(), "Z=Y+1");
    EXPECT_FALSE(campo("equatexto", 1)->isVisible());
    EXPECT_TRUE(janela_->linhaVisivel(1));
    EXPECT_EQ(janela_->linhaNaTela(1).p2(), QPointF(168, 140 + painel(3)->height() / 2.0));
    EXPECT_EQ(filho<QScrollBar>("Hbarra")->maximum(), 360);
    EXPECT_EQ(filho<QScrollBar>("Vbarra")->maximum(), 280);
    EXPECT_EQ(janela_->findChildren<QWidget*>(QRegularExpression("^blocpan\\(")).size(), 3);

    // Pressing a block makes it live on its library record, or on its own copies.
    pressiona(3);
    EXPECT_TRUE(vivo(3));
    EXPECT_EQ(campo("equatexto", 3)->text(), "Z=Y+1");
    EXPECT_EQ(disponiveis(), (std::vector<bool>{true, true, true, false, true, true}));
}

TEST_F(FluxoTeste, APressOnAFixedFieldIsAPressOnItsPanel) {
    criaBlocos(2);
    ASSERT_FALSE(vivo(1));
    // Through the window, as the platform delivers it, on the middle of eqfix(1).
    QLineEdit* eq = campo("eqfix", 1);
    const QPoint ponto = eq->mapTo(janela_.data(), eq->rect().center());
    QTest::mouseClick(janela_->windowHandle(), Qt::LeftButton, {}, ponto);
    QApplication::processEvents();
    EXPECT_EQ(f().blocoAtual(), 1);
    EXPECT_TRUE(vivo(1));
    EXPECT_TRUE(campo("equatexto", 1)->hasFocus());
}

TEST_F(FluxoTeste, ADragDeliveredByThePlatformDropsOnTheBackground) {
    QWindow* w = janela_->windowHandle();
    const QPoint de = painel(1)->mapTo(janela_.data(), QPoint(painel(1)->width() / 2, 4));
    QTest::mousePress(w, Qt::LeftButton, {}, de);
    QTest::mouseMove(w, QPoint(200, 150));
    QTest::mouseMove(w, QPoint(300, 200));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(300, 200));
    QApplication::processEvents();
    const QSizeF t = f().tamanhoBloco();
    EXPECT_DOUBLE_EQ(f().bloco(1).left, 300 - t.width() / 2);
    EXPECT_DOUBLE_EQ(f().bloco(1).top, 200 - t.height() / 7);
    EXPECT_FALSE(filho("contorno")->isVisible());
}

}  // namespace

// Inside the main window's work area: the record navigation bar moves the live block's record
// and leaves the block live, as a data control takes no focus.
TEST_F(FluxoTeste, TheNavigationBarInAChildWindowKeepsTheBlockLive) {
    propria_.reset();
    QMainWindow principal;
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    auto* fluxo = new Fluxo(*projeto_);
    janela_ = fluxo;
    QMdiSubWindow* sub = area->addSubWindow(fluxo);
    principal.resize(1000, 700);
    mostraAtiva(&principal);
    sub->show();
    area->setActiveSubWindow(sub);
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_TRUE(vivo(1));

    auto* proximo = filho<QToolButton>("proximo");
    QTest::mouseClick(proximo, Qt::LeftButton, {}, proximo->rect().center());
    QApplication::processEvents();
    EXPECT_TRUE(vivo(1));
    EXPECT_EQ(f().registroVivo().nome, "B");
    EXPECT_TRUE(campo("equatexto", 1)->isVisible());
    EXPECT_EQ(campo("equatexto", 1)->text(), "Z=Y+1");
    EXPECT_TRUE(campo("equatexto", 1)->hasFocus());

    // Nor does a click on an unavailable face, the tool bar's background or the flowchart's.
    ASSERT_FALSE(janela_->disponivel("ligblbloco"));
    clica("ligblbloco");
    QWidget* barra = filho("barrapan");
    QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(barra->width() - 5, 3));
    QApplication::processEvents();
    EXPECT_TRUE(vivo(1));
    EXPECT_TRUE(campo("equatexto", 1)->hasFocus());
    QWidget* fundo = filho("fundo");
    QTest::mouseClick(fundo, Qt::LeftButton, {}, QPoint(300, 200));
    QApplication::processEvents();
    EXPECT_TRUE(vivo(1));
    EXPECT_TRUE(campo("equatexto", 1)->hasFocus());
    // Nor a press on the child window's title bar, to move it or to maximise it.
    QTest::mouseClick(sub, Qt::LeftButton, {}, QPoint(sub->width() / 2, 4));
    QApplication::processEvents();
    EXPECT_TRUE(vivo(1));
    EXPECT_TRUE(campo("equatexto", 1)->hasFocus());
    EXPECT_EQ(janela_->saidaTratada(), 0);
    // Maximising and restoring the window hide it for a moment: that is no leaving either.
    for (bool maximiza : {true, false}) {
        if (maximiza)
            sub->showMaximized();
        else
            sub->showNormal();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(vivo(1)) << maximiza;
        EXPECT_TRUE(campo("equatexto", 1)->hasFocus()) << maximiza;
        EXPECT_EQ(f().bloco(1).nome, "") << "never left, so no copies yet";
    }
}

// The whole program: after start-up the live block is left like any other, so the record the
// navigation bar chose is the block's own once another window is activated.
TEST_F(FluxoTeste, AfterStartUpTheRecordChosenWithTheBarBecomesTheBlocksCopies) {
    propria_.reset();
    Simula principal;
    principal.resize(1200, 800);
    mostraAtiva(&principal);
    QApplication::processEvents();
    auto* fluxo = principal.findChild<Fluxo*>();
    ASSERT_NE(fluxo, nullptr);
    kiru::Fluxograma& fl = principal.projeto().fluxograma();
    ASSERT_EQ(fl.bloco(1).estado, EstadoBloco::Vivo);
    EXPECT_EQ(fluxo->saidaTratada(), 0);
    EXPECT_EQ(QApplication::focusWidget(), fluxo->findChild<QWidget*>("equatexto(1)"))
        << "the live block holds the focus";

    auto* proximo = fluxo->findChild<QToolButton*>("proximo");
    QTest::mouseClick(proximo, Qt::LeftButton, {}, proximo->rect().center());
    QApplication::processEvents();
    principal.area()->setActiveSubWindow(principal.janelaCondex());
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(fl.bloco(1).estado, EstadoBloco::Fixo);
    EXPECT_EQ(fl.bloco(1).nome, "B");
    EXPECT_EQ(fl.bloco(1).equacao, "Z=Y+1");
}

// After a project is read, slot 1 is the current block without being live: a press on it
// (which takes the copies from the live record) keeps the block it is, not the library's
// first block.
TEST_F(FluxoTeste, PressingTheCurrentBlockOfAProjectJustReadKeepsItsBlock) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("P.PRJ");
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(
        "0,191,0,171,2,0\r\n-1,40,10,\"B\",\"Z=Y+1\"\r\n-1,40,200,\"BLOCO9\",\"Q=1\"\r\n");
    arquivo.close();
    for (const auto& [bloco, nome, equacao] :
         {std::tuple{1, "B", "Z=Y+1"}, std::tuple{2, "BLOCO9", "Q=1"}}) {
        kiru::leProjeto(*projeto_, caminho, nullptr);
        ASSERT_EQ(f().numBlocos(), 2);
        if (bloco != 1) f().defineBlocoAtual(bloco);  // as the reader leaves a current block
        ASSERT_EQ(f().blocoAtual(), bloco);
        ASSERT_FALSE(vivo(bloco));
        pressiona(bloco);
        EXPECT_TRUE(vivo(bloco)) << bloco;
        EXPECT_EQ(campo("equatexto", bloco)->text(), QString::fromUtf8(equacao)) << bloco;
        saiEVolta();
        EXPECT_EQ(f().bloco(bloco).nome, nome) << bloco;
        EXPECT_EQ(f().bloco(bloco).equacao, equacao) << bloco;
    }
}

// The mouse wheel over the flowchart works its scroll bars; while a mode is pending they are
// disabled and the wheel does nothing.
TEST_F(FluxoTeste, TheWheelOverTheFlowchartScrolls) {
    QWidget* fundo = filho("fundo");
    auto* vbarra = filho<QScrollBar>("Vbarra");
    auto* hbarra = filho<QScrollBar>("Hbarra");
    const auto roda = [&](QPoint delta, Qt::KeyboardModifiers teclas) {
        const QPointF local(200, 150);
        QWheelEvent e(local, fundo->mapToGlobal(local), QPoint(), delta, Qt::NoButton, teclas,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(fundo, &e);
        QApplication::processEvents();
    };
    const QPoint antes = painel(1)->pos();
    roda(QPoint(0, -120), Qt::NoModifier);  // one notch towards the user
    EXPECT_GT(vbarra->value(), 0);
    EXPECT_EQ(f().origemVista().y(), vbarra->value());
    EXPECT_EQ(painel(1)->pos(), antes - QPoint(0, vbarra->value()));
    EXPECT_EQ(f().bloco(1).top, f().alturaBarra()) << "only the view moves";
    roda(QPoint(0, -120), Qt::ShiftModifier);
    EXPECT_GT(hbarra->value(), 0);
    EXPECT_EQ(f().origemVista().x(), hbarra->value());

    criaBlocos(2);
    clica("ligblbloco");
    const int v = vbarra->value();
    roda(QPoint(0, -120), Qt::NoModifier);
    EXPECT_EQ(vbarra->value(), v);
}

// The fixed name field cuts a long name at its edge: the panel's tool tip shows the block's
// name and equation in full, the live record's while the block is live.
TEST_F(FluxoTeste, ThePanelsToolTipHoldsTheWholeNameAndEquation) {
    EXPECT_EQ(painel(1)->toolTip(), "A\nY=2*X");
    EXPECT_EQ(campo("equatexto", 1)->toolTip(), "A\nY=2*X");
    criaBlocos(2);
    auto* proximo = filho<QToolButton>("proximo");
    QTest::mouseClick(proximo, Qt::LeftButton, {}, proximo->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(painel(2)->toolTip(), "B\nZ=Y+1") << "the live block follows the record";
    EXPECT_EQ(painel(1)->toolTip(), "A\nY=2*X") << "a fixed block shows its own copies";
}

namespace {

// The head sits on the in-anchor and points along the line, whichever way the line runs.
TEST(PontaLigacaoTeste, TipOnTheInAnchorBaseBehindItAcrossTheLine) {
    const QPointF inicio(100, 100);
    for (const QPointF fim : {QPointF(200, 100), QPointF(0, 100), QPointF(100, 200),
                              QPointF(100, 0), QPointF(160, 180), QPointF(40, 20)}) {
        SCOPED_TRACE(testing::Message() << fim.x() << ',' << fim.y());
        const QLineF linha(inicio, fim);
        const QPolygonF seta = pontaLigacao(linha, 8);
        ASSERT_EQ(seta.size(), 3);
        EXPECT_EQ(seta[0], fim);
        const QPointF meioBase = (seta[1] + seta[2]) / 2;
        // The base's middle lies on the line, 8 back from the tip towards the out-anchor.
        const QPointF esperado = fim - (fim - inicio) / linha.length() * 8;
        EXPECT_NEAR(meioBase.x(), esperado.x(), 1e-9);
        EXPECT_NEAR(meioBase.y(), esperado.y(), 1e-9);
        EXPECT_NEAR(QLineF(seta[1], seta[2]).length(), 8, 1e-9);
        // The base stands square to the line.
        const QPointF base = seta[2] - seta[1];
        EXPECT_NEAR(QPointF::dotProduct(base, fim - inicio), 0, 1e-9);
    }
    EXPECT_TRUE(pontaLigacao(QLineF(inicio, inicio), 8).isEmpty());
}

}  // namespace

TEST_F(FluxoTeste, TheLinkUnderThePointerIsHighlightedAndNamesItsBlocks) {
    criaBlocos(2);
    liga(1, 2);
    QWidget* fundo = filho("fundo");
    const QLineF linha = janela_->linhaNaTela(1);
    ASSERT_FALSE(linha.isNull());
    passaMouse(fundo, linha.center().toPoint() + QPoint(0, 2));
    EXPECT_EQ(janela_->ligacaoSob(), 1);
    EXPECT_EQ(fundo->toolTip(), QStringLiteral("de %1 para %2")
                                    .arg(QString::fromStdString(f().bloco(1).nome),
                                         QString::fromStdString(f().bloco(2).nome)));
    EXPECT_FALSE(f().bloco(1).nome.empty());
    passaMouse(fundo, linha.center().toPoint() + QPoint(0, 30));
    EXPECT_EQ(janela_->ligacaoSob(), 0);
    EXPECT_TRUE(fundo->toolTip().isEmpty());
}

TEST_F(FluxoTeste, NewBlocksInTheWindowNeverCoverEachOtherAndAreInSight) {
    const QRect vista(0, janela_->alturaBarra(), janela_->width() - janela_->unidadeCanto(),
                      janela_->height() - janela_->unidadeCanto() - janela_->alturaBarra());
    for (int n = 2; n <= 10; ++n) {
        clica("crblbotao");
        ASSERT_EQ(f().numBlocos(), n);
        EXPECT_TRUE(vista.contains(painel(n)->geometry())) << n;
        for (int k = 1; k < n; ++k)
            EXPECT_FALSE(painel(n)->geometry().intersects(painel(k)->geometry()))
                << n << " over " << k;
        EXPECT_EQ(filho<QScrollBar>("Vbarra")->value(), qRound(f().origemVista().y()));
    }
}
