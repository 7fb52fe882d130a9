#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/compilado.h"
#include "engine/fluxograma_aleatorio.h"
#include "engine/gerador_expressoes.h"
#include "engine/modelos_desempenho.h"
#include "engine/numero.h"
#include "engine/simulacao.h"

namespace kiru {
namespace {

// A Lorenz model whose constant R is a block of its own, as a batch sweeps it.
teste::ModeloDesempenho lorenzComR(const std::string& r, const std::string& fatorZ = "8/3") {
    teste::ModeloDesempenho m;
    m.nome = "lorenz";
    m.entrada.blocos = {{true, "R = " + r},
                        {true, "D4X = 10*(Y - X')"},
                        {true, "D4Y = X*(R - Z) - Y'"},
                        {true, "D3Z = X*Y - " + fatorZ + "*Z'"}};
    m.titulos = {"X", "Y", "Z", "R"};
    m.iniciais = {{"X", "1"}, {"Y", "1"}, {"Z", "1"}};
    return m;
}

struct Execucao {
    EntradaSimulacao entrada;
    teste::TabelasDesempenho tabelas;
};

Execucao execucao(const teste::ModeloDesempenho& m, const std::string& fim = "3",
                  const char* h = ".01") {
    return {teste::entradaDe(m, false), teste::tabelas(m, fim, h)};
}

// The run in two segments of the same steps, the second one starting X again from `x`.
Execucao emDoisTrechos(Execucao e, const std::string& x) {
    e.entrada.treTexto = "2";
    TabelaTexto& t = e.tabelas.trechoplan;
    t.defineLinhas(3);
    const std::string fim = t.celula(1, 2);
    t.defineLinha(2, {"2", fim, "6", t.celula(1, 3)});
    for (int c = 4; c < t.colunas(); ++c)
        if (t.celula(0, c) == "X") t.defineCelula(2, c, x);
    return e;
}

void esperaIguais(const TabelaTexto& a, const TabelaTexto& b, const std::string& onde) {
    ASSERT_EQ(a.linhas(), b.linhas()) << onde;
    ASSERT_EQ(a.colunas(), b.colunas()) << onde;
    for (int r = 0; r < a.linhas(); ++r)
        for (int c = 0; c < a.colunas(); ++c)
            ASSERT_EQ(a.celula(r, c), b.celula(r, c))
                << onde << ", linha " << r << ", coluna " << c;
}

// kFaixas runs side by side give, each, what it gives alone: the same outcome, reason and
// tables to the byte.
void comparaComSozinhas(std::vector<Execucao> runs, const ProgressoSimulacao& progresso = {}) {
    std::vector<Execucao> sozinhas = runs;
    std::vector<const EntradaSimulacao*> entradas;
    std::vector<TabelaTexto*> trechoplans, resultplans;
    for (Execucao& e : runs) {
        entradas.push_back(&e.entrada);
        trechoplans.push_back(&e.tabelas.trechoplan);
        resultplans.push_back(&e.tabelas.resultplan);
    }
    const std::vector<ResultadoSimulacao> juntas =
        executaSimulacoes(entradas, trechoplans, resultplans, progresso);
    ASSERT_EQ(juntas.size(), runs.size());
    for (size_t n = 0; n < runs.size(); ++n) {
        const std::string onde = "execução " + std::to_string(n);
        Execucao& s = sozinhas[n];
        const ResultadoSimulacao r =
            executaSimulacao(s.entrada, s.tabelas.trechoplan, s.tabelas.resultplan, progresso);
        EXPECT_EQ(juntas[n].estado, r.estado) << onde;
        EXPECT_EQ(juntas[n].motivo, r.motivo) << onde;
        EXPECT_EQ(juntas[n].mensagem, r.mensagem) << onde;
        EXPECT_EQ(juntas[n].local.bloco, r.local.bloco) << onde;
        esperaIguais(runs[n].tabelas.resultplan, s.tabelas.resultplan, onde);
        esperaIguais(runs[n].tabelas.trechoplan, s.tabelas.trechoplan, onde);
    }
}

// The sweeps a batch makes and the ways its runs part: each row a set of runs side by side.
TEST(SimulacoesEmFaixas, EachRunGivesWhatItGivesAlone) {
    auto comFim = [](const std::string& r, const std::string& fim) {
        return execucao(lorenzComR(r), fim);
    };
    auto comInicial = [](const std::string& x) {
        teste::ModeloDesempenho m = lorenzComR("28");
        m.iniciais[0].second = x;
        return execucao(m);
    };
    auto comIntervalo = [](const char* h) { return execucao(lorenzComR("28"), "2", h); };
    Execucao texto = execucao(lorenzComR("28"));
    texto.entrada.avaliadorTexto = true;
    Execucao sistema = execucao(lorenzComR("28"));
    sistema.entrada.metodo = Metodo::Sistema;
    const std::vector<std::vector<Execucao>> casos = {
        // A constant block swept: every block but it shared.
        {comFim("28", "3"), comFim("28.5", "3"), comFim("10", "3"), comFim("99.75", "3")},
        // Initial values swept, one of them growing past what a value can be: that run
        // fails alone, at its own step and with its own reason.
        {comInicial("1"), comInicial("1E200"), comInicial("-3.5"), comInicial("0")},
        // Runs faulting in a block the others evaluate in the lanes, at once and at step 64
        // (a division by zero gives 0 on the text path; LN of a negative value is a fault).
        {execucao(lorenzComR("28", "LN(X + 5)")), execucao(lorenzComR("28", "LN(X - 100)")),
         comFim("27", "3"), execucao(lorenzComR("28", "1/(Y - Y)"))},
        // A second segment giving each run a new X: the runs stay together.
        {emDoisTrechos(comFim("28", "3"), "1"), emDoisTrechos(comFim("28", "3"), "-2"),
         emDoisTrechos(comFim("28", "3"), "5.5"), emDoisTrechos(comFim("28", "3"), "1")},
        // Segments of other lengths and intervals: the runs part and go on alone.
        {comFim("28", "3"), comFim("28", "1"), comFim("28", "3"), comFim("28", "5")},
        {comIntervalo(".01"), comIntervalo(".02"), comIntervalo(".01"), comIntervalo(".01")},
        // Runs that cannot go together at all.
        {comFim("28", "1"), texto, sistema, comFim("28", "1")},
        {comFim("28", "1"), comFim("28", "x"), comFim("28", "1"), comFim("28", "1")},
    };
    for (size_t c = 0; c < casos.size(); ++c) {
        SCOPED_TRACE("caso " + std::to_string(c));
        // As many runs as lanes: the row's, then the row's backwards (each kind of run in
        // either half of the lanes).
        std::vector<Execucao> runs;
        for (size_t k = 0; runs.size() < static_cast<size_t>(kFaixas); ++k) {
            const size_t volta = k / casos[c].size(), i = k % casos[c].size();
            runs.push_back(casos[c][volta % 2 == 0 ? i : casos[c].size() - 1 - i]);
        }
        comparaComSozinhas(runs);
    }
}

// A cancel reaches each run at its own count of steps; fewer runs than lanes run alone.
TEST(SimulacoesEmFaixas, CancelsAndShortGroupsGiveWhatTheRunsGiveAlone) {
    const ProgressoSimulacao ate150 = [](long long feitos, long long) { return feitos < 150; };
    comparaComSozinhas({execucao(lorenzComR("28")), execucao(lorenzComR("20"), "1"),
                        execucao(lorenzComR("28"), "1"), execucao(lorenzComR("30"))},
                       ate150);
    comparaComSozinhas({execucao(lorenzComR("28")), execucao(lorenzComR("20"))});
}

// A fixed-seed sample of small flowcharts of random equations (algebraic, fourth and third
// order; faults, blocks left to the text path), each as kFaixas runs from other start values:
// side by side each gives what it gives alone.
TEST(SimulacoesEmFaixas, RandomFlowchartsGiveWhatEachRunGivesAlone) {
    teste::GeradorExpressoes gerador(20270102);
    for (int i = 0; i < 120 && !::testing::Test::HasFailure(); ++i) {
        std::vector<std::string> saidas;
        const teste::ModeloDesempenho m =
            teste::fluxogramaAleatorio(gerador, "caso " + std::to_string(i), saidas);
        if (saidas.empty()) continue;
        std::vector<Execucao> runs;
        for (int l = 0; l < kFaixas; ++l) {
            teste::ModeloDesempenho run = m;
            for (const std::string& s : saidas) {
                const double v = gerador.valor();
                if (gerador.sorteia(2) == 0 && std::isfinite(v))
                    run.iniciais.push_back({s, numeroParaTexto(v)});
            }
            runs.push_back(execucao(run, "2", ".25"));
        }
        SCOPED_TRACE(m.nome);
        comparaComSozinhas(runs);
    }
}

}  // namespace
}  // namespace kiru
