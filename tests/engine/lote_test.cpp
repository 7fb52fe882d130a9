/*
 * Checks batch running of a simulation: a plan maps each run number, counted from 1, to texts for
 * its targets, and executaLote applies them to a small decay model. Each run comes back through
 * two callbacks, one taking the finished table and one taking a CSV row. Most batch tests build
 * the model and plan with the helpers below, gather both outputs, and compare them across thread
 * counts, parts and lanes. Other tests cover the pieces alone: sweeps, grid order, CSV quoting,
 * settings and number texts.
 */
#include "engine/lote.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace kiru {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// K = 2 (a constant block), D4Y = -K*Y', one segment 0..1 by 0.1, Y starting at 1; result
// columns Y and K.
BaseLote baseDecaimento() {
    BaseLote b;
    b.entrada.blocos = {{true, "K = 2"}, {true, "D4Y = -K*Y'"}};
    b.entrada.vitexto = "T";
    b.entrada.treTexto = "1";
    // Counts the result columns besides T, so it must agree with the three-column table below.
    b.entrada.variTexto = "2";
    b.trechoplan = TabelaTexto(2, 4);
    b.trechoplan.defineLinha(0, {"Trecho", "Inicio", "Fim", "Intervalo"});
    b.trechoplan.defineLinha(1, {"1", "0", "1", ".1"});
    const AnaliseFluxograma a = analisaFluxograma(b.entrada.blocos, {}, "T");
    // Must come before the initial value of Y is set: the table starts with columns 0 to 3 only,
    // and this call adds column 5.
    ajustaColunas(b.trechoplan, a.listaVariaveis);  // T, K, Y: columns 4 (K) and 5 (Y)
    b.trechoplan.defineCelula(1, 5, "1");
    b.resultplan = TabelaTexto(2, 3);
    b.resultplan.defineLinha(0, {"T", "Y<G>", "K"});
    return b;
}

AlvoAjuste blocoK() {
    AlvoAjuste a;
    a.tipo = AlvoAjuste::Tipo::Bloco;
    // Block numbers count from 1, so this is blocos[0], the "K = 2" block.
    a.blocos = {1};
    return a;
}

// Leaves tipo at its default, which aplicaAjuste treats as a table cell; row 0 holds the headings,
// so segment 1 is row 1.
AlvoAjuste celula(int linha, int coluna) {
    AlvoAjuste a;
    a.linha = linha;
    a.coluna = coluna;
    return a;
}

struct Colhido {
    std::vector<std::string> linhas;
    std::map<long long, std::string> tabelas;  // run -> row 1 and the last row
    ResumoLote resumo;
};

// Runs a batch and keeps what both callbacks receive. The table callback locks because runs may
// finish on several threads at once. The row callback takes no lock and only appends, so it relies
// on executaLote calling it one row at a time, in run order.
Colhido executa(const BaseLote& base, const PlanoLote& plano, OpcoesLote opcoes) {
    Colhido c;
    std::mutex m;
    c.resumo = executaLote(
        base, plano, opcoes,
        [&](long long n, const TabelaTexto& t) {
            std::lock_guard<std::mutex> g(m);
            // Keeps just the last row, its cells joined by NUL characters.
            c.tabelas[n] = std::string(t.celulasUnidas(t.linhas() - 1));
            // An empty text reports success; any other text would fail the run and become its
            // reason.
            return std::string();
        },
        [&](const std::string& linha, long long, long long) { c.linhas.push_back(linha); });
    return c;
}

PlanoLote planoDeK(std::vector<std::string> ks) {
    PlanoLote p;
    p.rotulos = {"K"};
    p.alvos = {blocoK()};
    p.total = static_cast<long long>(ks.size());
    // The list is captured by copy because the plan outlives this function's parameter. Run n
    // takes ks[n - 1], so n must stay within 1..total.
    p.valores = [ks](long long n) { return std::vector<std::string>{ks[n - 1]}; };
    return p;
}

TEST(Lote, SweepValuesAndTheGridOrder) {
    EXPECT_THAT(varreduraLinear(0, 1, 5), ElementsAre(0, 0.25, 0.5, 0.75, 1));
    EXPECT_THAT(varreduraLinear(3, 7, 1), ElementsAre(3));
    // Equal ratios instead of equal steps: three points from 1 to 100 give a factor of 10.
    EXPECT_THAT(varreduraGeometrica(1, 100, 3), ElementsAre(1, 10, 100));
    EXPECT_TRUE(varreduraLinear(0, 1, 0).empty());
    // The last list varies fastest.
    const std::vector<size_t> tamanhos = {2, 3};
    EXPECT_THAT(indicesDaGrade(tamanhos, 1), ElementsAre(0, 0));
    EXPECT_THAT(indicesDaGrade(tamanhos, 2), ElementsAre(0, 1));
    // Run 4 is offset 3: 3 / 3 = 1 for the first list, remainder 0 for the second.
    EXPECT_THAT(indicesDaGrade(tamanhos, 4), ElementsAre(1, 0));
    EXPECT_THAT(indicesDaGrade(tamanhos, 6), ElementsAre(1, 2));
    EXPECT_EQ(nomeArquivoExecucao(7), "run-000007.dat");
    // Six digits is a minimum width; a longer number is kept whole.
    EXPECT_EQ(nomeArquivoExecucao(1234567), "run-1234567.dat");
}

TEST(Lote, CsvFieldsFollowTheQuotingRules) {
    EXPECT_EQ(campoCsv("simples"), "simples");
    EXPECT_EQ(campoCsv("a,b"), "\"a,b\"");
    EXPECT_EQ(campoCsv("diz \"oi\""), "\"diz \"\"oi\"\"\"");
    EXPECT_EQ(campoCsv("duas\r\nlinhas"), "\"duas\r\nlinhas\"");
    EXPECT_EQ(cabecalhoResumo({"K", "2:Y"}, {"Y"}),
              "execução,K,2:Y,estado,motivo,Y final,Y mínimo,Y máximo\r\n");
}

TEST(Lote, SettingsGoIntoTheConstantBlockAndTheCells) {
    BaseLote b = baseDecaimento();
    // Adds row 2 as a second segment, so that changing the first segment's end has a next start to
    // update.
    b.trechoplan.defineLinhas(3);
    aplicaAjuste(blocoK(), "3.5", b.entrada, b.trechoplan);
    EXPECT_EQ(b.entrada.blocos[0].equacao, "K =3.5");
    aplicaAjuste(celula(1, 5), "2", b.entrada, b.trechoplan);
    EXPECT_EQ(b.trechoplan.celula(1, 5), "2");
    // An end is also the next segment's start, as typing it shows.
    aplicaAjuste(celula(1, 2), "4", b.entrada, b.trechoplan);
    EXPECT_EQ(b.trechoplan.celula(2, 1), "4");
    // Row 2 is the last segment: its end has no following start to fill, and the table must not
    // grow.
    aplicaAjuste(celula(2, 2), "5", b.entrada, b.trechoplan);
    EXPECT_EQ(b.trechoplan.celula(2, 2), "5");
    EXPECT_EQ(b.trechoplan.linhas(), 3);
}

TEST(Lote, RowsComeInRunOrderWithTheSameBytesOnAnyNumberOfThreads) {
    const BaseLote base = baseDecaimento();
    std::vector<std::string> ks;
    // Distinct values make a row or table given to the wrong run show up in the comparison.
    for (int i = 1; i <= 40; ++i) ks.push_back(std::to_string(i) + ".5");
    const PlanoLote plano = planoDeK(ks);
    const Colhido um = executa(base, plano, {});
    ASSERT_EQ(um.linhas.size(), 40u);
    EXPECT_EQ(um.resumo.concluidas, 40);
    EXPECT_EQ(um.linhas[0].substr(0, 12), "1,1.5,ok,,0.");  // as the results table writes it
    for (int tarefas : {2, 8}) {
        OpcoesLote o;
        o.tarefas = tarefas;
        const Colhido v = executa(base, plano, o);
        EXPECT_EQ(v.linhas, um.linhas) << tarefas;
        EXPECT_EQ(v.tabelas, um.tabelas) << tarefas;
    }
    // Three parts together hold the whole batch, each run with its own number and values.
    std::vector<std::string> juntas;
    for (int k = 1; k <= 3; ++k) {
        OpcoesLote o;
        o.tarefas = 4;
        o.parte = k;
        o.partes = 3;
        const Colhido parte = executa(base, plano, o);
        // Runs are dealt out in turn, so part 1 gets 1, 4, ..., 40, which is 14 runs, and the
        // other two get 13 each.
        EXPECT_EQ(parte.linhas.size(), k == 1 ? 14u : 13u);
        juntas.insert(juntas.end(), parte.linhas.begin(), parte.linhas.end());
    }
    // The parts were appended one after another. stoi stops at the first comma, so this sorts by
    // run number, as text order would put 10 before 2.
    std::sort(juntas.begin(), juntas.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a) < std::stoi(b);
    });
    EXPECT_EQ(juntas, um.linhas);
}

// Runs long enough for the lanes (where the processor has them): eight at a time or one by
// one, on one thread or several, in parts (each part with a group of eight and runs left
// over), the same rows and tables; a run failing among them (K too large: the value
// overflows) fails alone.
TEST(Lote, RunsSideBySideGiveTheRowsAndTablesOfRunsAlone) {
    BaseLote base = baseDecaimento();
    base.trechoplan.defineCelula(1, 3, ".001");  // 1,000 steps
    base.trechoplan.defineCelula(1, 2, "1");
    std::vector<std::string> ks;
    // Run 6, row index 5, is the one meant to overflow, inside the first group of eight.
    for (int i = 1; i <= 19; ++i) ks.push_back(i == 6 ? "-1E300" : std::to_string(i) + ".25");
    const PlanoLote plano = planoDeK(ks);
    OpcoesLote sozinhas;
    // Turns the lanes off to get the reference rows.
    sozinhas.faixas = false;
    const Colhido um = executa(base, plano, sozinhas);
    ASSERT_EQ(um.linhas.size(), 19u);
    EXPECT_EQ(um.resumo.falhas, 1);
    EXPECT_THAT(um.linhas[5], HasSubstr("falhou"));
    for (int tarefas : {1, 3}) {
        for (int partes : {1, 2}) {
            OpcoesLote o;
            o.tarefas = tarefas;
            o.partes = partes;
            const Colhido v = executa(base, plano, o);
            std::vector<std::string> esperadas;
            std::map<long long, std::string> tabelas;
            // parte keeps its default, the first part: with two parts that is runs 1, 3, ..., 19,
            // ten runs or one group of eight and two left over.
            for (size_t n = 0; n < um.linhas.size(); n += static_cast<size_t>(partes)) {
                esperadas.push_back(um.linhas[n]);
                // at() throws on a missing key, so with one part this also requires failed run 6
                // to have delivered its table.
                tabelas[static_cast<long long>(n) + 1] =
                    um.tabelas.at(static_cast<long long>(n) + 1);
            }
            EXPECT_EQ(v.linhas, esperadas) << tarefas << " " << partes;
            EXPECT_EQ(v.tabelas, tabelas) << tarefas << " " << partes;
        }
    }
}

TEST(Lote, TheSummaryRowHoldsTheLastSmallestAndLargestValues) {
    const Colhido c = executa(baseDecaimento(), planoDeK({"1"}), {});
    ASSERT_EQ(c.linhas.size(), 1u);
    // Y falls from 1 to e^-1 (the Runge-Kutta value); K is 1 from the first step on, 0 in
    // row 1, which no block has computed.
    EXPECT_EQ(c.linhas[0], "1,1,ok,,0.367879774412498,0.367879774412498,1,1,0,1\r\n");
    // The length is given because the text contains NULs: 1 + 1 + 17 + 1 + 1 = 21 characters.
    EXPECT_EQ(c.tabelas.at(1), std::string("1\0000.367879774412498\0001", 21));
}

TEST(Lote, AFailedRunIsARowWithItsReasonAndTheBatchGoesOn) {
    PlanoLote p;
    p.rotulos = {"Intervalo"};
    p.alvos = {celula(1, 3)};
    p.total = 3;
    p.valores = [](long long n) { return std::vector<std::string>{n == 2 ? "0" : ".5"}; };
    const Colhido c = executa(baseDecaimento(), p, {});
    ASSERT_EQ(c.linhas.size(), 3u);
    EXPECT_EQ(c.resumo.falhas, 1);
    EXPECT_EQ(c.resumo.concluidas, 2);
    // The six empty fields are the final, smallest and largest values of both result columns.
    EXPECT_THAT(c.linhas[1], HasSubstr("2,0,falhou,trecho 1: o intervalo é 0,,,,,,\r\n"));
    EXPECT_THAT(c.linhas[2], HasSubstr("3,.5,ok,,"));

    // A table that cannot be written fails its run, with the writer's reason.
    const ResumoLote r = executaLote(
        baseDecaimento(), planoDeK({"1", "2"}), {},
        [](long long n, const TabelaTexto&) { return n == 2 ? std::string("disco cheio") : ""; },
        [&](const std::string& linha, long long feitas, long long) {
            // feitas counts the rows delivered so far, so this looks at run 2's row.
            if (feitas == 2) {
                EXPECT_THAT(linha, HasSubstr("2,2,falhou,disco cheio,,,"));
            }
        });
    EXPECT_EQ(r.falhas, 1);
}

TEST(Lote, AnInterruptionLetsNoRunStartAndCancelsTheRunsUnderWay) {
    std::vector<std::string> ks(200, "1");
    // Already set before the batch starts, so no run may begin and no row may appear.
    std::atomic<bool> parar{true};
    OpcoesLote o;
    o.tarefas = 4;
    o.interrompe = &parar;
    Colhido c = executa(baseDecaimento(), planoDeK(ks), o);
    EXPECT_TRUE(c.linhas.empty());
    EXPECT_TRUE(c.resumo.interrompido);

    // Stopped after a few runs: the rows are the first runs, each ended or cancelled.
    parar = false;
    std::vector<std::string> linhas;
    const ResumoLote r = executaLote(
        baseDecaimento(), planoDeK(ks), o,
        [&](long long n, const TabelaTexto&) {
            if (n == 5) parar = true;
            return std::string();
        },
        [&](const std::string& linha, long long, long long) { linhas.push_back(linha); });
    EXPECT_TRUE(r.interrompido);
    // Run 5 raised the flag from its own table callback, so it had started, and rows come in order
    // without gaps: runs 1 to 5 must all be there.
    ASSERT_GE(linhas.size(), 5u);
    EXPECT_LT(linhas.size(), 200u);
    for (size_t i = 0; i < linhas.size(); ++i) {
        // stoul reads the run number before the first comma; matching it to the position proves no
        // run was skipped.
        EXPECT_EQ(std::stoul(linhas[i]), i + 1);
        EXPECT_TRUE(linhas[i].find(",ok,") != std::string::npos ||
                    linhas[i].find(",cancelada,") != std::string::npos)
            << linhas[i];
    }
}

TEST(Lote, NumberTexts) {
    for (const char* t : {"1", "-2.5", ".5", "3.", "1E+20", "1.5e-07", "+4"})
        EXPECT_TRUE(ehTextoNumerico(t)) << t;
    // The whole text must be one number with a decimal point: a leading space, a bare exponent or
    // an expression such as 2*3 is refused.
    for (const char* t : {"", "abc", "1,5", " 1", "1E", ".", "1..2", "2*3", "1 2"})
        EXPECT_FALSE(ehTextoNumerico(t)) << t;
}

}  // namespace
}  // namespace kiru
