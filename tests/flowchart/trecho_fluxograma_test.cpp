/*
 * Checks how a piece of a flowchart is copied out, turned into text or clipboard bytes, read back
 * and pasted as new slots. copiaTrecho makes a fragment that stands apart from the flowchart, and
 * colaTrecho appends it behind the slots in use. Slots count from 1 and stay when hidden, while a
 * fragment's links count its blocks from 0, so the expected numbers shift between the two.
 */
#include "flowchart/trecho_fluxograma.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QRectF>

#include "flowchart/fluxograma.h"

namespace kiru {
namespace {

// Three blocks side by side, 1 -> 2 -> 3 and 1 -> 3, with a view to place new blocks in.
class TrechoTeste : public ::testing::Test {
protected:
    // Also called by hand to start over, so it empties the flowchart first. The numbers after the
    // flag are top, then left, which leaves 28 pixels between blocks 112 wide. The tests rely on
    // the order of the links: link 2 is 2 -> 3.
    void SetUp() override {
        f.defineTamanhoBloco({112, 56});  // W/2 and H/7 whole pixels
        f.defineTamanhoVista({480, 300});
        f.esvazia();
        f.restauraBloco(true, 40, 10, "A", "Y=2*X");
        f.restauraBloco(true, 40, 150, "B", "Z=Y+1");
        f.restauraBloco(true, 40, 290, "C", "W=Z*Z");
        f.restauraLigacao(true, 1, 2);
        f.restauraLigacao(true, 2, 3);
        f.restauraLigacao(true, 1, 3);
    }

    QRectF retangulo(int i) const {
        return QRectF(f.bloco(i).left, f.bloco(i).top, f.tamanhoBloco().width(),
                      f.tamanhoBloco().height());
    }
    // Whether any two shown blocks cover each other.
    bool algumCobre() const {
        for (int i = 1; i <= f.numBlocos(); ++i)
            for (int k = i + 1; k <= f.numBlocos(); ++k)
                if (f.bloco(i).visivel && f.bloco(k).visivel &&
                    retangulo(i).intersects(retangulo(k)))
                    return true;
        return false;
    }

    Fluxograma f;
};

TEST_F(TrechoTeste, CopyTakesTheShownBlocksAndOnlyTheLinksAmongThem) {
    f.tornaVivo(2);
    f.defineRegistroVivo({"VIVO", "V=1"});  // a live block is copied as it shows
    // The list is out of order, repeats block 2 and asks for a slot 7 that does not exist; blocks
    // 2 and 3 come out once each, in slot order.
    const TrechoFluxograma t = copiaTrecho(f, {3, 2, 2, 7});
    ASSERT_EQ(t.blocos.size(), 2u);
    EXPECT_EQ(t.blocos[0].nome, "VIVO");
    EXPECT_EQ(t.blocos[0].equacao, "V=1");
    EXPECT_EQ(t.blocos[1].nome, "C");
    EXPECT_DOUBLE_EQ(t.blocos[1].left, 290);
    ASSERT_EQ(t.ligacoes.size(), 1u);
    // Ends are positions in t.blocos, not slot numbers: link 2 -> 3 becomes 0 -> 1. The other two
    // links are left out because block 1 was not copied.
    EXPECT_EQ(t.ligacoes[0].de, 0);
    EXPECT_EQ(t.ligacoes[0].para, 1);

    f.ocultaLigacao(2);
    EXPECT_TRUE(copiaTrecho(f, {2, 3}).ligacoes.empty()) << "a deleted link is not copied";
    f.ocultaBloco(3);
    EXPECT_EQ(copiaTrecho(f, {2, 3}).blocos.size(), 1u) << "nor a deleted block";
}

TEST_F(TrechoTeste, PasteMakesNewFixedSlotsWithTheirLinksCoveringNothing) {
    const TrechoFluxograma t = copiaTrecho(f, {1, 2, 3});
    // The same fragment goes into slots 4-6, 7-9 and 10-12, so each paste has to avoid the earlier
    // pastes as well as the first three blocks.
    for (int vez = 1; vez <= 3; ++vez) {
        const int antes = f.numBlocos();
        const ResultadoColagem r = f.colaTrecho(t);
        ASSERT_EQ(r.estado, ResultadoColagem::Estado::Colada);
        ASSERT_EQ(r.blocos, (std::vector<int>{antes + 1, antes + 2, antes + 3}));
        for (int k = 0; k < 3; ++k) {
            const BlocoSlot& b = f.bloco(r.blocos[static_cast<size_t>(k)]);
            EXPECT_EQ(b.estado, EstadoBloco::Fixo);
            EXPECT_EQ(b.nome, t.blocos[static_cast<size_t>(k)].nome);
            EXPECT_EQ(b.equacao, t.blocos[static_cast<size_t>(k)].equacao);
            // The layout is kept: each block moved by the same offset.
            EXPECT_DOUBLE_EQ(b.left - f.bloco(r.blocos[0]).left,
                             t.blocos[static_cast<size_t>(k)].left - 10);
            EXPECT_DOUBLE_EQ(b.top, f.bloco(r.blocos[0]).top);
            EXPECT_DOUBLE_EQ(b.posicaoNome.x(), b.left + f.unidadeCanto() / 3);
        }
        EXPECT_FALSE(algumCobre()) << "paste " << vez;
        EXPECT_EQ(f.blocoAtual(), 0) << "the current block stays as it was";
    }
    // Three links at the start and three from each paste, 12 in all. Link 4 copies 1 -> 2 as 4 ->
    // 5, and link 6 copies 1 -> 3 as 4 -> 6.
    EXPECT_EQ(f.numLigacoes(), 3 + 3 * 3);
    EXPECT_EQ(f.ligDe(4), 4);
    EXPECT_EQ(f.ligPara(4), 5);
    EXPECT_EQ(f.ligDe(6), 4);
    EXPECT_EQ(f.ligPara(6), 6);
    // The scroll ranges reach the last block pasted.
    EXPECT_GE(f.faixaHorizontal().maximo, f.bloco(12).left + f.tamanhoBloco().width() - 1);
    EXPECT_GE(f.faixaVertical().maximo, f.bloco(12).top);
}

TEST_F(TrechoTeste, PasteAfterCutLandsWhereTheBlocksWere) {
    // The copy has to come before the hiding, since hidden blocks are not copied. Once 2 and 3 are
    // hidden, their place counts as free for the paste.
    const TrechoFluxograma t = copiaTrecho(f, {2, 3});
    f.ocultaBlocos({2, 3});
    const ResultadoColagem r = f.colaTrecho(t);
    ASSERT_EQ(r.blocos, (std::vector<int>{4, 5}));
    EXPECT_DOUBLE_EQ(f.bloco(4).left, 150);
    EXPECT_DOUBLE_EQ(f.bloco(4).top, 40);
    EXPECT_FALSE(f.ligacao(2).visivel) << "the cut links stay deleted";
    EXPECT_TRUE(f.ligacao(4).visivel);
}

TEST_F(TrechoTeste, PasteBeyondASlotLimitChangesNothing) {
    struct Caso {
        int blocosAntes, ligacoesAntes;
        std::vector<int> copiados;
        ResultadoColagem::Estado esperado;
    };
    using E = ResultadoColagem::Estado;
    const Caso casos[] = {
        {98, 3, {1, 2}, E::Colada},        // exactly 100 block slots
        {99, 3, {1, 2}, E::LimiteBlocos},  // one too many
        {10, 99, {1, 2, 3}, E::LimiteLigacoes},
        {10, 99, {1, 2}, E::Colada},  // one link: exactly 100 link slots
        {10, 3, {}, E::Vazia},
    };
    for (const Caso& c : casos) {
        // Each case starts again from three blocks and three links, then fills up with hidden
        // slots: these count toward the limits but are not copied.
        SetUp();
        while (f.numBlocos() < c.blocosAntes) f.restauraBloco(false, 0, 0, "X", "X=1");
        while (f.numLigacoes() < c.ligacoesAntes) f.restauraLigacao(false, 1, 2);
        const TrechoFluxograma t = copiaTrecho(f, c.copiados);
        const ResultadoColagem r = f.colaTrecho(t);
        EXPECT_EQ(r.estado, c.esperado) << c.blocosAntes << " " << c.ligacoesAntes;
        if (r.estado != E::Colada) {
            EXPECT_EQ(f.numBlocos(), c.blocosAntes);
            EXPECT_EQ(f.numLigacoes(), c.ligacoesAntes);
            EXPECT_TRUE(r.blocos.empty());
        }
    }
}

TEST_F(TrechoTeste, GroupDropMovesEveryBlockByTheSameOffset) {
    // Block 3 is the one held, and the drop point lies W/2 = 56 and H/7 = 8 inside its corner: it
    // lands at left 944, top 492. Block 1 stays 280 to its left, at 664.
    f.soltaBlocos({1, 3}, 3, 1000, 500);
    const QSizeF t = f.tamanhoBloco();
    EXPECT_DOUBLE_EQ(f.bloco(3).left, 1000 - t.width() / 2);
    EXPECT_DOUBLE_EQ(f.bloco(3).top, 500 - t.height() / 7);
    EXPECT_DOUBLE_EQ(f.bloco(1).left - f.bloco(3).left, 10 - 290);
    EXPECT_DOUBLE_EQ(f.bloco(1).top, f.bloco(3).top);
    EXPECT_DOUBLE_EQ(f.bloco(2).left, 150) << "an unselected block stays";
    EXPECT_EQ(f.linhaLigacao(3).p1(), f.ancoraSaida(1)) << "links follow their blocks";
    EXPECT_EQ(f.faixaHorizontal().maximo, 1000 + 56);
    EXPECT_EQ(f.faixaVertical().maximo, 500 + 8);
    // Dropped up and left, the minimum reaches the block furthest out.
    f.soltaBlocos({1, 3}, 3, 0, 0);
    // Block 3 goes to left -56, so block 1 goes to -56 - 280 = -336, and that is the minimum.
    EXPECT_EQ(f.faixaHorizontal().minimo, qRound(f.bloco(1).left));
}

TEST(TrechoTexto, OneEquationPerLineBothWays) {
    TrechoFluxograma t;
    t.blocos = {{"A", "Y=2*X", 0, 0}, {"B", "D4Z = Y", 0, 0}};
    EXPECT_EQ(trechoParaTexto(t), "Y=2*X\nD4Z = Y\n");

    // A blank line makes no block, and a lone \r ends a line as \r\n does. Spaces are cut at a
    // line's ends only. The name is the output variable without its D4 prefix: D4Z gives Z.
    const LeituraTexto l = trechoDeTexto(QStringLiteral("  Y=2*X \r\n\r\n\tD4Z = Y\rW=Z*Z"));
    ASSERT_TRUE(l.trecho) << l.motivo.toStdString();
    EXPECT_FALSE(l.trecho->comPosicoes);
    ASSERT_EQ(l.trecho->blocos.size(), 3u);
    const std::pair<std::string, std::string> esperados[] = {
        {"Y", "Y=2*X"}, {"Z", "D4Z = Y"}, {"W", "W=Z*Z"}};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(l.trecho->blocos[k].nome, esperados[k].first);
        EXPECT_EQ(l.trecho->blocos[k].equacao, esperados[k].second);
    }
    EXPECT_TRUE(l.trecho->ligacoes.empty());
}

TEST(TrechoTexto, ATextThatIsNotEquationsIsRefusedWhole) {
    const std::pair<const char*, const char*> casos[] = {
        {"Y=1\ncolado", "Linha 2 do texto colado: SEM SINAL DE '=' OU SEM VAR. DE SAÍDA"},
        {"=3", "Linha 1 do texto colado: SEM SINAL DE '=' OU SEM VAR. DE SAÍDA"},
        {"D4 = 3", "Linha 1 do texto colado: SEM SINAL DE '=' OU SEM VAR. DE SAÍDA"},
        {"Y=\"a\"", "Linha 1 do texto colado: aspas (\") não podem ser gravadas no projeto."},
        {"\n\nY=2*Ω", "Linha 3 do texto colado: O caractere \"Ω\" (U+03A9) não pode ser gravado"},
        {" \n\t", "O texto colado não tem equações."},
    };
    for (const auto& [texto, motivo] : casos) {
        const LeituraTexto l = trechoDeTexto(QString::fromUtf8(texto));
        EXPECT_FALSE(l.trecho) << texto;
        EXPECT_TRUE(l.motivo.startsWith(QString::fromUtf8(motivo))) << l.motivo.toStdString();
    }
}

TEST_F(TrechoTeste, PastedTextIsLaidOutInRowsUnderTheToolBarCoveringNothing) {
    f.defineOrigemVista({0, 0});
    // Text carries no positions, so the paste chooses them. Four blocks would take 448 of the 480
    // pixels, and the 32 left over are too few for the gaps, so S in slot 7 starts a row.
    const LeituraTexto l = trechoDeTexto(QStringLiteral("P=1\nQ=2\nR=3\nS=4\nT=5"));
    ASSERT_TRUE(l.trecho);
    const ResultadoColagem r = f.colaTrecho(*l.trecho);
    ASSERT_EQ(r.blocos.size(), 5u);
    EXPECT_FALSE(algumCobre());
    EXPECT_EQ(f.bloco(4).nome, "P");
    EXPECT_EQ(f.bloco(8).equacao, "T=5");
    // Three columns fit in the view's 480 pixels; the fourth block starts a row.
    EXPECT_DOUBLE_EQ(f.bloco(6).top, f.bloco(4).top);
    EXPECT_GT(f.bloco(7).top, f.bloco(4).top);
    EXPECT_DOUBLE_EQ(f.bloco(7).left, f.bloco(4).left);
}

TEST_F(TrechoTeste, TheProgramsOwnFormReadsBackAndDropsBadLinks) {
    TrechoFluxograma t = copiaTrecho(f, {1, 2, 3});
    QMimeData dados;
    preencheMime(dados, t);
    EXPECT_EQ(dados.text(), "Y=2*X\nZ=Y+1\nW=Z*Z\n");
    // The data hold both the form and the plain text, and the form is preferred: the third block
    // comes back as C, where the text would have named it W.
    const LeituraTexto l = leMime(dados);
    ASSERT_TRUE(l.trecho);
    ASSERT_EQ(l.trecho->blocos.size(), 3u);
    EXPECT_TRUE(l.trecho->comPosicoes);
    EXPECT_EQ(l.trecho->blocos[2].nome, "C");
    EXPECT_DOUBLE_EQ(l.trecho->blocos[2].left, 290);
    ASSERT_EQ(l.trecho->ligacoes.size(), 3u);
    EXPECT_EQ(l.trecho->ligacoes[2].de, 0);
    EXPECT_EQ(l.trecho->ligacoes[2].para, 2);

    // Links out of range, to itself or repeating a pair either way are dropped.
    t.ligacoes.push_back({2, 0});
    t.ligacoes.push_back({1, 1});
    t.ligacoes.push_back({0, 3});
    // 2 -> 0 repeats the pair 0 -> 2 the other way, 1 -> 1 joins a block to itself, and 3 is past
    // the last index, 2. The blocks are still accepted.
    const std::optional<TrechoFluxograma> lido = trechoDeMime(trechoParaMime(t));
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->ligacoes.size(), 3u);

    // Bytes that are not the form, or a text the file cannot hold: the plain text is used.
    for (const QByteArray& ruim :
         {QByteArray("{"), QByteArray("[]"), QByteArray(R"({"versao":2,"blocos":[]})"),
          QByteArray(R"({"versao":1,"blocos":[{"nome":"A"}]})"),
          QByteArray(R"({"versao":1,"blocos":[{"nome":"A","equacao":"Y=1","left":1e9,"top":0}]})"),
          QByteArray(
              R"({"versao":1,"blocos":[{"nome":"A","equacao":"Y=\"","left":0,"top":0}]})")}) {
        // Refused in turn: cut-off JSON, a list where an object is due, another version, a block
        // without its equation, a position out of range, and a quote in an equation.
        EXPECT_FALSE(trechoDeMime(ruim)) << ruim.toStdString();
        QMimeData d;
        d.setData(kMimeTrecho, ruim);
        d.setText(QStringLiteral("K=1"));
        const LeituraTexto lt = leMime(d);
        ASSERT_TRUE(lt.trecho);
        EXPECT_EQ(lt.trecho->blocos[0].nome, "K");
    }
}

}  // namespace
}  // namespace kiru
