/*
 * Checks the parameter rows behind the sliders: how a position becomes a text and returns to a
 * position, which range a new row gets, and how rows are stored with the project. It then follows
 * a row to the place it changes, through resolveParametro and escreveParametros, and compares the
 * project with one edited by typing or through aplicaAjuste. Stored rows live in the settings
 * beside the .PRJ, and the .PRJ itself must not change because of them.
 */
#include "explore/parametros.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "app/kiru_sim_processo.h"
#include "explore/decaimento_teste.h"
#include "project/ajustes_projeto.h"
#include "project/arquivo_projeto.h"
#include "project/projeto.h"

namespace kiru {
namespace {

using ::testing::HasSubstr;

using teste::leDecaimento;

TEST(Parametros, SliderPositionsGiveTheTextsAPersonWouldType) {
    // The value 2 gives the range 0 to 4 in 100 steps, 0.04 each: position 40 is 1.6 and position
    // 33 is 1.32.
    LinhaParametro linear = linhaPadrao("K", 1, false, "2");
    LinhaParametro log = linear;
    // From 0.01 to 100 is a factor of 10,000, so each of the 4 logarithmic steps multiplies by 10:
    // position 1 is 0.1 and position 3 is 10.
    log.minimo = 0.01;
    log.maximo = 100;
    log.passos = 4;
    log.logaritmica = true;
    LinhaParametro fino = linear;
    // The 8 steps are 2.5E-07 each, so position 1 is -7.5E-07. Position 4 is the middle and must
    // read "0", not a tiny remainder of the arithmetic.
    fino.minimo = -1e-6;
    fino.maximo = 1e-6;
    fino.passos = 8;
    const struct {
        const LinhaParametro* linha;
        int posicao;
        const char* texto;
    } casos[] = {
        {&linear, 0, "0"},  {&linear, 40, "1.6"},  {&linear, 100, "4"},    {&linear, 101, "4"},
        {&linear, -3, "0"}, {&linear, 33, "1.32"}, {&log, 0, "0.01"},      {&log, 1, "0.1"},
        {&log, 3, "10"},    {&log, 4, "100"},      {&fino, 1, "-7.5E-07"}, {&fino, 4, "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.posicao);
        const std::string texto = valorNaPosicao(*c.linha, c.posicao);
        EXPECT_EQ(texto, c.texto);
        EXPECT_TRUE(ehTextoNumerico(texto));  // what the settings rule takes as a number
        double v = 0;
        ASSERT_TRUE(leTextoNumerico(texto, v));
        // Positions outside the slider stop at its ends: 101 gives the text of 100 and -3 that of
        // 0, so the way back gives 100 and 0.
        EXPECT_EQ(posicaoDoValor(*c.linha, v), std::clamp(c.posicao, 0, c.linha->passos));
    }
}

TEST(Parametros, DefaultRangeFollowsTheValue) {
    // The range goes from 0 to twice the value, on the side of its sign: 2 gives 0 to 4 and -3
    // gives -6 to 0. Zero, an empty text and a text that is no number have nothing to double and
    // get 0 to 1.
    const struct {
        const char* valor;
        double minimo, maximo;
    } casos[] = {{"2", 0, 4}, {".5", 0, 1}, {"-3", -6, 0}, {"0", 0, 1}, {"", 0, 1}, {"x", 0, 1}};
    for (const auto& c : casos) {
        const LinhaParametro l = linhaPadrao("K", 1, false, c.valor);
        EXPECT_EQ(l.minimo, c.minimo) << c.valor;
        EXPECT_EQ(l.maximo, c.maximo) << c.valor;
        EXPECT_EQ(l.passos, 100);
        EXPECT_FALSE(l.logaritmica);
        // The text is kept as it was given, even when it is not a number.
        EXPECT_EQ(l.original, c.valor);
    }
}

TEST(Parametros, RowsGoToTheSettingsFileAndComeBack) {
    Projeto p;
    leDecaimento(p);
    // One row without a given segment and one with it, because their labels differ: the second
    // must come back as "2:Y".
    std::vector<LinhaParametro> linhas = {linhaPadrao("K", 1, false, "2"),
                                          linhaPadrao("Y", 2, true, "1")};
    linhas[1].logaritmica = true;
    linhas[1].minimo = 0.1;
    linhas[1].passos = 7;
    p.ajustes().defineValor(kChaveParametros, parametrosParaJson(linhas));
    QTemporaryDir dir;
    const QString prj = dir.filePath("d.PRJ");
    ASSERT_TRUE(gravaProjetoComAjustes(p, prj));

    Projeto lido;
    leDecaimento(lido);
    // The project is read first and its settings afterwards, from the file beside `prj`.
    ASSERT_TRUE(leAjustesProjeto(lido, prj));
    std::vector<LinhaParametro> voltaram;
    std::string erro;
    ASSERT_TRUE(leParametrosJson(lido.ajustes().valor(kChaveParametros), voltaram, erro)) << erro;
    ASSERT_EQ(voltaram.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(voltaram[i].rotulo(), linhas[i].rotulo());
        EXPECT_EQ(voltaram[i].minimo, linhas[i].minimo);
        EXPECT_EQ(voltaram[i].maximo, linhas[i].maximo);
        EXPECT_EQ(voltaram[i].passos, linhas[i].passos);
        EXPECT_EQ(voltaram[i].logaritmica, linhas[i].logaritmica);
        EXPECT_EQ(voltaram[i].original, linhas[i].original);
    }
    EXPECT_EQ(voltaram[1].rotulo(), "2:Y");

    // The .PRJ bytes are the project's alone.
    Projeto sem;
    leDecaimento(sem);
    const QString outro = dir.filePath("e.PRJ");
    ASSERT_TRUE(gravaProjetoComAjustes(sem, outro));
    EXPECT_EQ(teste::conteudo(prj), teste::conteudo(outro));
    EXPECT_FALSE(QFile::exists(AjustesProjeto::caminhoAoLado(outro)));

    // A project without rows reads none, without complaint.
    EXPECT_TRUE(leParametrosJson(sem.ajustes().valor(kChaveParametros), voltaram, erro));
    // The vector still held the two rows read before, so a successful read of nothing also has to
    // empty it.
    EXPECT_TRUE(voltaram.empty());
}

TEST(Parametros, DamagedRowsAreIgnoredWithAReason) {
    // Each text breaks one rule: the kind of a value, a missing name, limits out of order, the
    // number of steps, a logarithmic range that starts at 0, a segment below 1. In the last one
    // the first row is good, and it is refused together with the second.
    const char* casos[] = {
        R"({"p": 3})",
        R"({"p": [1]})",
        R"({"p": [{"minimo": 0, "maximo": 1, "passos": 10}]})",
        R"({"p": [{"nome": "K", "minimo": 2, "maximo": 1, "passos": 10}]})",
        R"({"p": [{"nome": "K", "minimo": 0, "maximo": 1, "passos": 0}]})",
        R"({"p": [{"nome": "K", "minimo": 0, "maximo": 1, "passos": 2.5}]})",
        R"({"p": [{"nome": "K", "minimo": "0", "maximo": 1, "passos": 10}]})",
        R"({"p": [{"nome": "K", "minimo": 0, "maximo": 1, "passos": 10, "log": true}]})",
        R"({"p": [{"nome": "K", "trecho": 0, "minimo": 0, "maximo": 1, "passos": 10}]})",
        R"({"p": [{"nome": "K", "minimo": 0, "maximo": 1, "passos": 10, "original": 2}]})",
        R"({"p": [{"nome": "K", "minimo": 0, "maximo": 1, "passos": 10},
                  {"nome": "Y", "minimo": 1, "maximo": 1, "passos": 10}]})",
    };
    for (const char* c : casos) {
        SCOPED_TRACE(c);
        const QJsonValue v = QJsonDocument::fromJson(c).object().value("p");
        // Starts with a row in place, so the check below shows that a failed read leaves no old
        // rows behind.
        std::vector<LinhaParametro> linhas = {linhaPadrao("R", 1, false, "1")};
        std::string erro;
        EXPECT_FALSE(leParametrosJson(v, linhas, erro));
        EXPECT_TRUE(linhas.empty());
        EXPECT_THAT(erro, HasSubstr("parâmetros guardados com o projeto foram ignorados"));
    }
}

// The same edit typed into the conditions window's table, key by key.
void digitaCelula(Projeto& p, int linha, int coluna, const std::string& texto) {
    Condicoes& c = p.condicoes();
    c.defineCelulaAtual(linha, coluna);
    // Code 8 is the backspace: twenty of them empty the cell before the new text is typed.
    for (int i = 0; i < 20; ++i) c.digita(8);
    // Through unsigned char, so that a character above 127 does not become a negative key code.
    for (char ch : texto) c.digita(static_cast<unsigned char>(ch));
}

TEST(Parametros, WritesExactlyAsTyping) {
    const struct {
        const char* local;
        const char* valor;
    } casos[] = {{"1:Fim", "1.5"}, {"2:Intervalo", "0.05"}, {"2:Y", "3"}, {"1:Y", "-2.5E-03"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.local);
        Projeto escrito, digitado;
        leDecaimento(escrito);
        leDecaimento(digitado);
        LocalAjuste local;
        std::string erro;
        ASSERT_TRUE(leLocalAjuste(c.local, local, erro));
        LinhaParametro linha = linhaPadrao(local.nome, local.trecho, true, "");
        AlvoAjuste alvo;
        ASSERT_TRUE(resolveParametro(escrito, linha, alvo, erro)) << erro;
        ASSERT_EQ(alvo.tipo, AlvoAjuste::Tipo::Celula);
        escreveParametros(escrito, {{alvo, c.valor}});
        EXPECT_TRUE(escrito.modificado());

        // The typed project needs the columns of the variables before the cell can be chosen,
        // since the column of "2:Y" is one of them.
        digitado.condicoes().ajustaColunas(analisaFluxograma(digitado.entradaSimulacao().blocos,
                                                             digitado.entradaSimulacao().ligacoes,
                                                             "T")
                                               .listaVariaveis);
        digitaCelula(digitado, alvo.linha, alvo.coluna, c.valor);
        // The whole tables are compared, not the one cell, so a side effect of typing that the
        // direct write lacks would show.
        const TabelaTexto& a = escrito.condicoes().trechoplan();
        const TabelaTexto& b = digitado.condicoes().trechoplan();
        ASSERT_EQ(a.linhas(), b.linhas());
        ASSERT_EQ(a.colunas(), b.colunas());
        for (int r = 0; r < a.linhas(); ++r) EXPECT_EQ(a.celulasUnidas(r), b.celulasUnidas(r));
        EXPECT_EQ(valorNoProjeto(escrito, alvo), c.valor);
    }

    // A constant block keeps its equation up to the "=": what kiru-sim --set writes.
    Projeto p;
    leDecaimento(p);
    AlvoAjuste alvo;
    std::string erro;
    ASSERT_TRUE(resolveParametro(p, linhaPadrao("K", 1, false, "2"), alvo, erro)) << erro;
    ASSERT_EQ(alvo.tipo, AlvoAjuste::Tipo::Bloco);
    EntradaSimulacao esperado = p.entradaSimulacao();
    TabelaTexto trechos = p.condicoes().trechoplan();
    // Applied to copies of the input and the segment table, this gives the expected equation
    // without touching the project.
    aplicaAjuste(alvo, "0.75", esperado, trechos);
    escreveParametros(p, {{alvo, "0.75"}});
    // The text up to the "=" stays, with its space, and the value follows directly: "K = 2"
    // becomes "K =0.75". Blocks count from 1 here and from 0 in the simulation input.
    EXPECT_EQ(p.fluxograma().bloco(1).equacao, "K =0.75");
    EXPECT_EQ(p.entradaSimulacao().blocos[0].equacao, esperado.blocos[0].equacao);
    EXPECT_EQ(valorNoProjeto(p, alvo), "0.75");
}

TEST(Parametros, TheWindowsNamesAreTheSettingsRules) {
    Projeto p;
    leDecaimento(p);
    int trechos = 0;
    const auto a = ajustaveisDoProjeto(p, trechos);
    EXPECT_EQ(trechos, 2);
    std::vector<std::string> nomes;
    for (const auto& x : a) nomes.push_back(x.nome);
    // The order counts too: the constant K, then Y, then the fields of a segment. R is absent
    // because its block computes it at every step, which is also the reason given below.
    EXPECT_THAT(nomes, ::testing::ElementsAre("K", "Y", "Fim", "Intervalo"));
    AlvoAjuste alvo;
    std::string erro;
    EXPECT_FALSE(resolveParametro(p, linhaPadrao("R", 1, false, "1"), alvo, erro));
    EXPECT_THAT(erro, HasSubstr("R é calculado pelo bloco 3 a cada passo"));
}

}  // namespace
}  // namespace kiru
