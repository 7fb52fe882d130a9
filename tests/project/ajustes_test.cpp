/*
 * Checks the path of a setting from its text to its target. leLocalAjuste or lePedidoAjuste splits
 * the text into segment, name and value, RegraAjustes::resolve finds the block or segment table
 * cell it addresses, and preparaValor turns the value into a plain number. The first two tests
 * resolve against a base read from a fixture project; the third works on texts alone.
 */
#include "project/ajustes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>

#include "project/arquivo_projeto.h"

namespace kiru {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// K = 2, D4Y = -K*Y', R = Y*2 over two segments; the variables T, K, Y, R give the segment
// table columns 4 (K), 5 (Y) and 6 (R).
BaseLote baseDecaimento() {
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    QFile f(QStringLiteral(KIRU_TEST_DATA "/lote/decaimento.PRJ"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    Projeto p;
    p.novo();
    EXPECT_TRUE(leProjeto(p, QByteArrayView(f.readAll()), nullptr));
    return baseDoProjeto(p);
}

TEST(Ajustes, WhereEachSettingGoes) {
    const BaseLote base = baseDecaimento();
    const RegraAjustes regra(base);
    const struct {
        const char* texto;
        AlvoAjuste::Tipo tipo;
        int linha, coluna;
    } casos[] = {
        {"K", AlvoAjuste::Tipo::Bloco, 0, 0},   // the constant block, before its cell
        {"Y", AlvoAjuste::Tipo::Celula, 1, 5},  // a D4 output: its value at the start
        {"2:Y", AlvoAjuste::Tipo::Celula, 2, 5}, {" 2 : Y ", AlvoAjuste::Tipo::Celula, 2, 5},
        {"Fim", AlvoAjuste::Tipo::Celula, 1, 2}, {"2:Intervalo", AlvoAjuste::Tipo::Celula, 2, 3},
    };
    for (const auto& c : casos) {
        LocalAjuste local;
        AlvoAjuste alvo;
        std::string erro;
        ASSERT_TRUE(leLocalAjuste(c.texto, local, erro)) << c.texto << erro;
        ASSERT_TRUE(regra.resolve(local, alvo, erro)) << c.texto << erro;
        EXPECT_EQ(alvo.tipo, c.tipo) << c.texto;
        // Only blocos is compared for a block, so the two zeros in the K row above are fillers.
        if (c.tipo == AlvoAjuste::Tipo::Bloco) {
            EXPECT_THAT(alvo.blocos, ElementsAre(1));
        } else {
            // Without a prefix the row is 1, the first segment, since row 0 holds the headings;
            // "2:Y" gives row 2.
            EXPECT_EQ(alvo.linha, c.linha) << c.texto;
            EXPECT_EQ(alvo.coluna, c.coluna) << c.texto;
        }
    }
    EXPECT_EQ(base.trechoplan.celula(0, 6), "R");  // the columns as the run lays them out
}

TEST(Ajustes, RefusalsNameTheCauseAndListWhatCanBeSet) {
    const RegraAjustes regra(baseDecaimento());
    const struct {
        const char* texto;
        const char* motivo;
    } casos[] = {
        {"R", "R é calculado pelo bloco 3 a cada passo"},
        {"Q", "\"Q\" não é nome de variável nem coluna da tabela de trechos"},
        {"T", "não é nome de variável"},  // the independent variable has no column
        {"Inicio", "não é nome de variável"},
        {"3:Y", "o trecho 3 de \"3:Y\" não existe: o projeto tem 2 trechos"},
        {"2:K", "K é um bloco constante e vale em todos os trechos"},
    };
    for (const auto& c : casos) {
        LocalAjuste local;
        AlvoAjuste alvo;
        std::string erro;
        // Each text is well formed, even "3:Y": parsing is not given the project, so the refusal
        // has to come from resolve.
        ASSERT_TRUE(leLocalAjuste(c.texto, local, erro)) << c.texto;
        EXPECT_FALSE(regra.resolve(local, alvo, erro)) << c.texto;
        EXPECT_THAT(erro, HasSubstr(c.motivo)) << c.texto;
        EXPECT_THAT(erro, HasSubstr("pode ser ajustado: blocos constantes (NOME=VALOR): \"K\"; "
                                    "valores por trecho ([TRECHO:]NOME=VALOR): \"Y\""))
            << c.texto;
    }
}

TEST(Ajustes, TextsAndValues) {
    PedidoAjuste p;
    std::string erro;
    ASSERT_TRUE(lePedidoAjuste("2:Y=1,5", p, erro));
    EXPECT_EQ(p.local.trecho, 2);
    EXPECT_EQ(p.local.nome, "Y");
    EXPECT_EQ(p.local.rotulo, "2:Y");
    EXPECT_EQ(p.valor, "1,5");
    // The string is rewritten in place; up to here the value is as typed, comma included.
    ASSERT_TRUE(RegraAjustes::preparaValor(p.valor, erro));
    EXPECT_EQ(p.valor, "1.5");  // as typing turns a comma into a point
    // No equals sign, no name, and a segment 0 where the first segment is 1.
    for (const char* t : {"K", "=3", "0:Y=1"}) {
        // Otherwise a message left by the case before would satisfy the check below.
        erro.clear();
        EXPECT_FALSE(lePedidoAjuste(t, p, erro)) << t;
        EXPECT_FALSE(erro.empty()) << t;
    }
    std::string v = "2*K";
    EXPECT_FALSE(RegraAjustes::preparaValor(v, erro));
    EXPECT_THAT(erro, HasSubstr("\"2*K\" não é um número"));
}

}  // namespace
}  // namespace kiru
