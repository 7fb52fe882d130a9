/*
 * Drives the Fluxograma model without a window, through its numbered block and link slots. Slots
 * count from 1, and a result of 0 means a refusal or no slot. One block at a time can be live: it
 * shows the live record, and its own name and equation copies are refreshed when it is fixed.
 * Deleting hides a slot but keeps its number and the totals, so the tests check shown counts apart
 * from slot counts. Most tests start with novo, then add blocks and links in a set order, because
 * the expected slot numbers follow from that order.
 */
#include "flowchart/fluxograma.h"

#include <gtest/gtest.h>

#include <QRectF>

namespace kiru {
namespace {

// The record handed to novo, so block 1 is live on it at the start of most tests.
const RegistroBloco kPrimeiro{"BLOCO1", "Y=2*X"};

TEST(Fluxograma, FreshFlowchartHoldsOneLiveBlockShowingTheFirstRecord) {
    Fluxograma f;
    f.novo(kPrimeiro);
    ASSERT_EQ(f.numBlocos(), 1);
    EXPECT_EQ(f.numLigacoes(), 0);
    EXPECT_EQ(f.blocoAtual(), 1);
    EXPECT_EQ(f.bloco(1).estado, EstadoBloco::Vivo);
    EXPECT_EQ(f.bloco(1).nome, "") << "the name copy stays empty until the slot leaves live";
    EXPECT_EQ(f.bloco(1).equacao, "Y=2*X") << "the equation copy is the live field's text";
    // nomeMostrado takes the name from the live record here, since the slot's own copy is still
    // empty.
    EXPECT_EQ(f.nomeMostrado(1), "BLOCO1");
    EXPECT_EQ(f.faixaHorizontal(), (FaixaRolagem{0, 191}));
    EXPECT_EQ(f.faixaVertical(), (FaixaRolagem{0, 171}));
}

TEST(Fluxograma, NewBlockSitsAtTheViewCornerUnderTheToolBar) {
    Fluxograma f;
    f.defineUnidadeCanto(18);
    f.defineAlturaBarra(30);
    f.novo(kPrimeiro);
    f.defineOrigemVista({50, 20});
    const int n = f.criaBloco();
    ASSERT_EQ(n, 2);
    // With the view at (50, 20) and a bar of 30, the block's top is 50 and its name is at y 56.
    // The equation offset is 11/3 of the unit without the bar: 20 + 66 = 86. After the move the
    // rule differs: 200 + 1.7 * 18 = 230.6.
    const BlocoSlot& b = f.bloco(2);
    EXPECT_DOUBLE_EQ(b.left, 50);
    EXPECT_DOUBLE_EQ(b.top, 20 + 30);
    EXPECT_DOUBLE_EQ(b.posicaoNome.x(), 50 + 6);
    EXPECT_DOUBLE_EQ(b.posicaoNome.y(), 20 + 6 + 30);
    EXPECT_DOUBLE_EQ(b.posicaoEquacao.x(), 50 + 6);
    EXPECT_DOUBLE_EQ(b.posicaoEquacao.y(), 20 + (3 + 2.0 / 3) * 18);
    // Moving it lays the fields out by the block's own rule.
    f.moveBloco(2, 100, 200);
    EXPECT_DOUBLE_EQ(f.bloco(2).posicaoNome.y(), 206);
    EXPECT_DOUBLE_EQ(f.bloco(2).posicaoEquacao.y(), 200 + 1.7 * 18);
}

TEST(Fluxograma, OnlyOneBlockIsLiveAndLeavingRefreshesItsCopies) {
    Fluxograma f;
    f.novo(kPrimeiro);
    // Changes the record under block 1 while it is live. The following criaBloco must fix block 1
    // with OUTRO before it installs its own record; in the other order block 1 would be left with
    // the new block's text.
    f.defineRegistroVivo({"OUTRO", "Z=3"});  // the user moved the record set
    f.criaBloco({"BLOCO1", "Y=2*X"});
    EXPECT_EQ(f.bloco(1).estado, EstadoBloco::Fixo);
    EXPECT_EQ(f.bloco(1).nome, "OUTRO") << "fixed with the record it showed";
    EXPECT_EQ(f.bloco(1).equacao, "Z=3");
    EXPECT_EQ(f.bloco(2).estado, EstadoBloco::Vivo);
    EXPECT_EQ(f.blocoAtual(), 2);

    f.tornaVivo(1);
    EXPECT_EQ(f.bloco(2).estado, EstadoBloco::Fixo);
    EXPECT_EQ(f.bloco(2).nome, "BLOCO1");
    EXPECT_EQ(f.blocoAtual(), 1);
}

TEST(Fluxograma, AHundredSlotsAtMostAndARefusalChangesNothing) {
    Fluxograma f;
    f.novo(kPrimeiro);
    for (int i = 2; i <= 100; ++i) ASSERT_EQ(f.criaBloco(), i);
    // The chain gives 99 links, and 1 to 3 fills the hundredth slot. The pair 1 and 4 stays
    // unlinked, so its later refusal can come only from the limit and not from a repeated link.
    for (int i = 1; i < 100; ++i) ASSERT_TRUE(f.criaLigacao(i, i + 1).criada());
    ASSERT_TRUE(f.criaLigacao(1, 3).criada());
    EXPECT_EQ(f.numLigacoes(), 100);
    EXPECT_FALSE(f.podeCriarLigacao()) << "no slot left for a line being drawn";

    // The counters are connected after the slots are filled, so they count only signals sent by
    // the refused calls.
    int criados = 0;
    int ligacoes = 0;
    QObject::connect(&f, &Fluxograma::blocoCriado, [&] { ++criados; });
    QObject::connect(&f, &Fluxograma::ligacaoCriada, [&] { ++ligacoes; });
    EXPECT_EQ(f.criaBloco(), 0);
    EXPECT_EQ(f.criaBloco(kPrimeiro), 0);
    EXPECT_EQ(f.criaBlocoApos(5, kPrimeiro), 0);
    EXPECT_EQ(f.criaLigacao(1, 4).estado, ResultadoLigacao::Estado::Limite);
    EXPECT_EQ(f.numBlocos(), 100);
    EXPECT_EQ(f.numLigacoes(), 100);
    EXPECT_EQ(criados, 0);
    EXPECT_EQ(ligacoes, 0);
    EXPECT_EQ(f.blocoAtual(), 100) << "a refusal leaves the live block alone";
    EXPECT_EQ(f.bloco(100).estado, EstadoBloco::Vivo);
}

TEST(Fluxograma, BlockAfterNeedsRoomForBothSlots) {
    Fluxograma f;
    f.novo(kPrimeiro);
    // 99 blocks with 98 chained links and two extra ones leave one block slot free but no link
    // slot. criaBlocoApos must check both before creating anything, or it would leave an unlinked
    // block behind.
    for (int i = 2; i <= 99; ++i) f.criaBloco();
    for (int j = 1; j <= 98; ++j) f.criaLigacao(j, j + 1);
    f.criaLigacao(1, 3);
    f.criaLigacao(1, 4);
    ASSERT_EQ(f.numLigacoes(), 100);
    EXPECT_EQ(f.criaBlocoApos(99, kPrimeiro), 0) << "link slots full: no block either";
    EXPECT_EQ(f.numBlocos(), 99);

    // With room for both, the one call makes block 2, links it from block 1 and makes it live.
    Fluxograma g;
    g.novo(kPrimeiro);
    const int n = g.criaBlocoApos(1, {"B", "Z=Y"});
    ASSERT_EQ(n, 2);
    ASSERT_EQ(g.numLigacoes(), 1);
    EXPECT_EQ(g.ligDe(1), 1);
    EXPECT_EQ(g.ligPara(1), 2);
    EXPECT_EQ(g.blocoAtual(), 2);
}

TEST(Fluxograma, NoSecondShownLinkBetweenTwoBlocksInEitherDirection) {
    using E = ResultadoLigacao::Estado;
    Fluxograma f;
    f.novo(kPrimeiro);
    f.criaBloco();
    f.criaBloco();
    f.criaBloco();
    ASSERT_TRUE(f.criaLigacao(1, 2).criada());
    f.ocultaLigacao(1);
    f.ocultaBloco(4);
    struct Caso {
        int de, para;
        E esperado;
    };
    // The cases share one flowchart and depend on their order. Link 1 starts hidden, so 2 to 1
    // shows it again; from then on both directions are repeats. Block 4 is hidden, and 0 and 9 lie
    // outside slots 1 to 4, so those ends are invalid. Only 3 to 1 takes a new slot, which gives
    // two links at the end.
    for (const Caso& c :
         {Caso{2, 1, E::Mostrada}, Caso{1, 2, E::Repetida}, Caso{2, 1, E::Repetida},
          Caso{1, 1, E::Invalida}, Caso{1, 4, E::Invalida}, Caso{0, 2, E::Invalida},
          Caso{1, 9, E::Invalida}, Caso{3, 1, E::Criada}, Caso{1, 3, E::Repetida}}) {
        EXPECT_EQ(f.criaLigacao(c.de, c.para).estado, c.esperado) << c.de << "->" << c.para;
    }
    EXPECT_EQ(f.numLigacoes(), 2);
    EXPECT_EQ(f.ligacaoEntre(2, 1), 1) << "deleted slots are found too";
    EXPECT_EQ(f.ligacaoEntre(2, 3), 0);
}

TEST(Fluxograma, DrawingADeletedLinkAgainShowsItsSlotTheNewWay) {
    Fluxograma f;
    f.novo(kPrimeiro);
    f.criaBloco();
    f.criaBloco();
    ASSERT_TRUE(f.criaLigacao(1, 2).criada());
    ASSERT_TRUE(f.criaLigacao(2, 3).criada());
    f.ocultaLigacao(1);
    // mudou starts at 0, which is no slot number, so reading 1 later proves that the signal came
    // and named the reused slot.
    int mudou = 0, criadas = 0;
    QObject::connect(&f, &Fluxograma::ligacaoMudou, [&](int j) { mudou = j; });
    QObject::connect(&f, &Fluxograma::ligacaoCriada, [&](int) { ++criadas; });

    const ResultadoLigacao r = f.criaLigacao(2, 1);
    EXPECT_EQ(r.estado, ResultadoLigacao::Estado::Mostrada);
    EXPECT_EQ(r.slot, 1);
    EXPECT_EQ(mudou, 1);
    EXPECT_EQ(criadas, 0);
    EXPECT_EQ(f.numLigacoes(), 2);
    EXPECT_TRUE(f.ligacao(1).visivel);
    EXPECT_EQ(f.ligacao(1).de, 2);
    EXPECT_EQ(f.ligacao(1).para, 1);
    EXPECT_EQ(f.ligacao(2).de, 2) << "the other slots stay as they were";
}

TEST(Fluxograma, DeletingABlockHidesItAndItsLinksAndKeepsTheCounts) {
    Fluxograma f;
    f.novo(kPrimeiro);
    f.criaBloco({"B2", "Z=Y"});
    f.criaBloco({"B3", "W=Z"});
    f.criaLigacao(1, 2);
    f.criaLigacao(2, 3);
    f.criaLigacao(1, 3);
    // Block 3 was live, so the live record is still B3 when block 2 takes over. Hiding block 2
    // fixes it first, which copies that record over its old name B2; this is why B3 is expected
    // below.
    f.tornaVivo(2);
    f.ocultaBloco(2);
    EXPECT_EQ(f.numBlocos(), 3);
    EXPECT_EQ(f.numLigacoes(), 3);
    EXPECT_FALSE(f.bloco(2).visivel);
    EXPECT_EQ(f.bloco(2).estado, EstadoBloco::Fixo) << "a live block is fixed before it goes";
    EXPECT_EQ(f.bloco(2).nome, "B3");
    EXPECT_FALSE(f.ligacao(1).visivel);
    EXPECT_FALSE(f.ligacao(2).visivel);
    EXPECT_TRUE(f.ligacao(3).visivel);
    EXPECT_EQ(f.blocoAtual(), 0);
    EXPECT_EQ(f.blocosVisiveis(), 2);
    EXPECT_EQ(f.ligacoesVisiveis(), 1);
    // The simulation lists keep hidden entries, marked as not visible, so index i is still slot i
    // + 1: blocos[1] is the deleted block 2.
    const auto blocos = f.blocosSimulacao();
    ASSERT_EQ(blocos.size(), 3u);
    EXPECT_FALSE(blocos[1].visivel);
    EXPECT_FALSE(f.ligacoesSimulacao()[0].visivel);
    f.tornaVivo(2);
    EXPECT_EQ(f.blocoAtual(), 0) << "a deleted slot never comes back";
}

TEST(Fluxograma, DropPlacesThePanelMovesItsLinksAndWidensTheRanges) {
    Fluxograma f;  // W 113, H 52
    f.novo(kPrimeiro);
    f.criaBloco();
    f.criaLigacao(1, 2);
    // The drop point is the middle of the panel's width and a seventh of its height down: left is
    // 400 - 113 / 2 = 343.5 and top is 100 - 52 / 7, about 92.57. The link runs from the source's
    // right edge to the target's left edge, both at half height, 26 below the top.
    f.soltaBloco(2, 400, 100);
    EXPECT_DOUBLE_EQ(f.bloco(2).left, 400 - 56.5);
    EXPECT_DOUBLE_EQ(f.bloco(2).top, 100 - 52.0 / 7);
    EXPECT_EQ(f.linhaLigacao(1).p2(), QPointF(343.5, 100 - 52.0 / 7 + 26));
    EXPECT_EQ(f.linhaLigacao(1).p1(), QPointF(113, 33 + 26));
    EXPECT_EQ(f.faixaHorizontal(), (FaixaRolagem{0, 456})) << "400 + 56.5 rounds half to even";
    EXPECT_EQ(f.faixaVertical(), (FaixaRolagem{0, 171}));

    // The lower ends become 10 - 56.5 = -46.5, rounded to the even -46, and -20 - 52 / 7, about
    // -27.43, rounded to -27. The upper ends stay where they were.
    f.soltaBloco(1, 10, -20);
    EXPECT_EQ(f.faixaHorizontal(), (FaixaRolagem{-46, 456})) << "10 - 56.5 below the minimum";
    EXPECT_EQ(f.faixaVertical(), (FaixaRolagem{-27, 171}));
    EXPECT_EQ(f.linhaLigacao(1).p1(), f.ancoraSaida(1));

    // Scrolling is only the view: stored positions stay.
    f.defineOrigemVista({50, 0});
    EXPECT_DOUBLE_EQ(f.bloco(2).left, 343.5);
}

TEST(Fluxograma, RestoredSlotsKeepTheirNumbersAndRefuseBadEnds) {
    Fluxograma f;
    f.novo(kPrimeiro);
    // Takes away even the block made by novo, so restored slots are numbered from 1 again.
    f.esvazia();
    EXPECT_EQ(f.numBlocos(), 0);
    EXPECT_EQ(f.restauraBloco(true, 10, 20, "A", "Y=1"), 1);
    // The position arguments are top first, then left: 30 is the top and 40 the left. A hidden
    // block still uses up its number, which keeps the link ends that refer to it valid.
    EXPECT_EQ(f.restauraBloco(false, 30, 40, "B", "Z=1"), 2);
    EXPECT_EQ(f.restauraLigacao(false, 1, 2), 1);
    // Only slots 1 and 2 exist, so an end of 3 or 0 is refused with 0 and takes no link slot.
    EXPECT_EQ(f.restauraLigacao(true, 1, 3), 0);
    EXPECT_EQ(f.restauraLigacao(true, 0, 1), 0);
    EXPECT_EQ(f.numLigacoes(), 1);
    EXPECT_EQ(f.bloco(2).top, 30);
    EXPECT_EQ(f.bloco(2).left, 40);
    EXPECT_EQ(f.bloco(2).estado, EstadoBloco::Fixo);
    EXPECT_FALSE(f.bloco(77).visivel) << "a slot number outside reads as an empty slot";
}

TEST(Fluxograma, ToolAvailabilityFollowsTheShownCounts) {
    Fluxograma f;
    f.novo(kPrimeiro);
    EXPECT_FALSE(f.podeLigar()) << "one block: no link allowed";
    EXPECT_FALSE(f.podeApagarBloco());
    EXPECT_FALSE(f.podeApagarLigacao());
    f.criaBloco();
    f.criaLigacao(1, 2);
    EXPECT_FALSE(f.podeLigar()) << "two blocks, one link";
    EXPECT_TRUE(f.podeApagarBloco());
    EXPECT_TRUE(f.podeApagarLigacao());
    f.criaBloco();
    // Three blocks form three pairs, so one link leaves two pairs unlinked; hiding block 3 leaves
    // a single pair, already linked.
    EXPECT_TRUE(f.podeLigar()) << "three blocks, one link";
    f.ocultaBloco(3);
    EXPECT_FALSE(f.podeLigar()) << "hidden slots do not count";
}

// Showing a live block's copies fixes it without taking the live record into them.
TEST(Fluxograma, MostraCopiasFixesWithoutRefreshingTheCopies) {
    Fluxograma f;
    f.novo({"A", "Y=1"});
    // Fixing stores A in the copies before the live record changes to B. The two must differ, or
    // the test could not tell kept copies from refreshed ones.
    f.fixaBloco(1);
    f.defineRegistroVivo({"B", "Y=2"});
    f.tornaVivo(1);
    // Connected after tornaVivo, so only changes from mostraCopias are counted, and only those
    // naming slot 1.
    int mudancas = 0;
    QObject::connect(&f, &Fluxograma::blocoMudou, [&](int i) { mudancas += i == 1; });
    f.mostraCopias(1);
    EXPECT_EQ(f.bloco(1).estado, EstadoBloco::Fixo);
    EXPECT_EQ(f.bloco(1).nome, "A");
    EXPECT_EQ(f.bloco(1).equacao, "Y=1");
    EXPECT_EQ(mudancas, 1);
    f.mostraCopias(1);  // already fixed: nothing happens
    f.mostraCopias(7);  // no such slot
    EXPECT_EQ(mudancas, 1);
}

// A flowchart shown in a view of 400 x 200 under a tool bar of 30, blocks of 113 x 52.
void mostraEmVista(Fluxograma& f) {
    f.defineUnidadeCanto(18);
    f.defineAlturaBarra(30);
    // The view size gives criaBloco an area in which to look for a free place; the earlier corner
    // test sets none.
    f.defineTamanhoVista({400, 200});
    f.novo(kPrimeiro);
}

// The block's rectangle in stored flowchart coordinates, which do not change with scrolling; one
// size serves for each block.
QRectF retangulo(const Fluxograma& f, int i) {
    return {f.bloco(i).left, f.bloco(i).top, f.tamanhoBloco().width(), f.tamanhoBloco().height()};
}

TEST(Fluxograma, NewBlocksTakeTheNextFreePlaceInReadingOrderAndStayInSight) {
    Fluxograma f;
    mostraEmVista(f);
    // A width of 400 holds three blocks of 113, so twelve blocks need four rows. Four heights of
    // 52 make 208, more than the 200 in view, so the last row must scroll it.
    for (int n = 2; n <= 12; ++n) {
        ASSERT_EQ(f.criaBloco(), n);
        // QRectF::intersects is false for rectangles that only share an edge, so touching
        // neighbours would pass.
        for (int k = 1; k < n; ++k)
            EXPECT_FALSE(retangulo(f, n).intersects(retangulo(f, k))) << n << " over " << k;
        // Inside the view as it now stands, under the tool bar.
        const QRectF vista(f.origemVista() + QPointF(0, 30), QSizeF(400, 200));
        EXPECT_TRUE(vista.contains(retangulo(f, n))) << n;
    }
    // Reading order: three to a row, the second row under the first.
    EXPECT_EQ(f.bloco(2).top, f.bloco(1).top);
    EXPECT_GT(f.bloco(2).left, f.bloco(1).left);
    EXPECT_EQ(f.bloco(4).left, f.bloco(1).left);
    EXPECT_GT(f.bloco(4).top, f.bloco(1).top);
    EXPECT_GT(f.origemVista().y(), 0) << "later rows scrolled the view down";
}

TEST(Fluxograma, AFreeCornerOrAFreedPlaceIsTakenFirst) {
    Fluxograma f;
    mostraEmVista(f);
    // Puts block 1 below the visible area, which ends at 230, so the corner at (0, 30) is free for
    // block 2.
    f.moveBloco(1, 300, 300);
    f.criaBloco();
    EXPECT_EQ(f.bloco(2).left, 0);
    EXPECT_EQ(f.bloco(2).top, 30);
    f.criaBloco();
    f.criaBloco();
    // Deleting the middle block of the row frees its place for the next new one.
    const double left3 = f.bloco(3).left;
    // Only the place is reused, not the slot: the next block is number 5 and stands where hidden
    // block 3 was.
    f.ocultaBloco(3);
    f.criaBloco();
    EXPECT_EQ(f.bloco(5).left, left3);
    EXPECT_EQ(f.bloco(5).top, 30);
}

}  // namespace
}  // namespace kiru
