// The example projects of exemplos/ are made here from their recipes, through the models and
// the project writer, so every file is one the program itself would save. Each must run to
// its end and give its reference results (tests/data/exemplos/NAME.dat) byte for byte.
//
// To write the files again on purpose (a recipe changed, or the run's results did):
//   KIRU_REGRAVA_EXEMPLOS=1 build/tests/test_project --gtest_filter='Exemplos.*'
// then look at the differences with git diff before committing them.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>
#include <utility>
#include <vector>

#include "project/arquivo_projeto.h"
#include "project/projeto.h"
#include "project/simulacao_projeto.h"
#include "results/arquivo_resultados.h"

namespace kiru {
namespace {

// The macro is a string literal joined at compile time. The examples lie two levels above the test
// data, while their references stay inside it.
const QString kPastaExemplos = QStringLiteral(KIRU_TEST_DATA "/../../exemplos");
const QString kPastaReferencias = QStringLiteral(KIRU_TEST_DATA "/exemplos");

// The recipes fill this by position, top before left, the same order restauraBloco takes; swapping
// them would stack the blocks of a recipe in one column.
struct BlocoReceita {
    std::string nome, equacao;
    double top, left;
};

// Numbers stay as text because they go straight into table cells. A segment has no start of its
// own: monta takes it from the end of the one before.
struct TrechoReceita {
    std::string fim, intervalo;
    std::vector<std::pair<std::string, std::string>> valores;  // variable, value
};

// Links name blocks by their position in `blocos`, counted from 1, so {1, 2} joins the first to
// the second. The order of `resultados` is the order of the result columns.
struct Receita {
    const char* arquivo;
    std::string variavelIndependente;
    std::vector<BlocoReceita> blocos;
    std::vector<std::pair<int, int>> ligacoes;
    std::vector<TrechoReceita> trechos;
    std::vector<std::string> resultados;  // headings, "<G>" for the graph
};

// Blocks side by side on one row under the flowchart's tool bar, then a second row.
constexpr double kTopo = 40, kPasso = 160;
// Counted from 0: coluna(0) is 20, coluna(1) is 180 and coluna(2) is 340.
double coluna(int n) {
    return 20 + kPasso * n;
}

// Built on the first call and shared by the tests, which must see the same recipes in order to
// agree on file names and headings.
const std::vector<Receita>& receitas() {
    static const std::vector<Receita> r = {
        {"DECAIMENTO.PRJ",
         "T",
         {{"DECAIMENTO", "D4 N = -K*N'", kTopo, coluna(0)}},
         {},
         {{"10", ".1", {{"N", "100"}, {"K", ".3"}}}},
         {"N<G>"}},
        {"LOGISTICO.PRJ",
         "T",
         {{"CRESCIMENTO LOGISTICO", "D4 P = R*P'*(1-P'/K)", kTopo, coluna(0)}},
         {},
         {{"30", ".1", {{"P", "10"}, {"R", ".5"}, {"K", "1000"}}}},
         {"P<G>"}},
        {"PRESA_PREDADOR.PRJ",
         "T",
         {{"PRESAS", "D4 X = A*X'-B*X'*Y", kTopo, coluna(0)},
          {"PREDADORES", "D4 Y = D*X*Y'-C*Y'", kTopo, coluna(1)}},
         {{1, 2}},
         {{"30",
           ".05",
           {{"X", "10"}, {"Y", "5"}, {"A", "1"}, {"B", ".1"}, {"C", "1.5"}, {"D", ".075"}}}},
         {"X<G>", "Y<G>"}},
        {"PENDULO.PRJ",
         "T",
         {{"SENO", "S = TETA-TETA*TETA*TETA/6+TETA*TETA*TETA*TETA*TETA/120", kTopo, coluna(0)},
          {"VELOCIDADE ANGULAR", "D4 W = -G/L*S-C*W'", kTopo, coluna(1)},
          {"ÂNGULO", "D4 TETA = W", kTopo, coluna(2)}},
         {{1, 2}, {2, 3}},
         {{"10", ".02", {{"TETA", "1"}, {"W", "0"}, {"G", "9.81"}, {"L", "1"}, {"C", ".5"}}}},
         {"TETA<G>", "W<G>"}},
        {"CIRCUITO_RC.PRJ",
         "T",
         {{"CAPACITOR", "D4 VC = (VF-VC')/(R*C)", kTopo, coluna(0)},
          {"CORRENTE", "I = (VF-VC)/R", kTopo, coluna(1)}},
         {{1, 2}},
         {{".2", ".005", {{"VC", "0"}, {"VF", "0"}, {"R", "1000"}, {"C", ".0001"}}},
          {"1", ".005", {{"VF", "5"}}}},
         {"VF<G>", "VC<G>", "I"}},
        {"RESFRIAMENTO.PRJ",
         "T",
         {{"RESFRIAMENTO DE NEWTON", "D4 TC = -K*(TC'-TA)", kTopo, coluna(0)}},
         {},
         {{"60", ".5", {{"TC", "90"}, {"TA", "20"}, {"K", ".1"}}}},
         {"TC<G>", "TA"}},
        {"EPIDEMIA_SIR.PRJ",
         "T",
         {{"SUSCETÍVEIS", "D4 S = -B*S'*I/N", kTopo, coluna(0)},
          {"INFECTADOS", "D4 I = B*S*I'/N-G*I'", kTopo, coluna(1)},
          {"RECUPERADOS", "D4 R = G*I", kTopo, coluna(2)}},
         {{1, 2}, {2, 3}},
         {{"160",
           ".5",
           {{"S", "990"}, {"I", "10"}, {"R", "0"}, {"N", "1000"}, {"B", ".3"}, {"G", ".1"}}}},
         {"S<G>", "I<G>", "R<G>"}},
    };
    return r;
}

// Only the number 1 turns rewriting on; an unset variable or a text such as "true" converts to 0.
// The comparisons still run after a rewrite.
bool regrava() {
    return qEnvironmentVariableIntValue("KIRU_REGRAVA_EXEMPLOS") == 1;
}

// A file that can't be opened gives empty bytes, so a missing example or reference shows up as a
// failed comparison with the real content.
QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The ASSERT macros only return from this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE
// to stop the test as well.
void escreve(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Looks through the heading row, past the fixed columns, for an exact match. It gives -1 for an
// unknown name, which callers must check before using it as a column.
int colunaDaVariavel(const Condicoes& c, const std::string& nome) {
    const TabelaTexto& t = c.trechoplan();
    for (int col = Condicoes::kColunaIntervalo + 1; col < t.colunas(); ++col)
        if (t.celula(0, col) == nome) return col;
    return -1;
}

// The project as the user would leave it in the windows before saving.
void monta(const Receita& r, Projeto& p) {
    // The order of the steps matters: links need their blocks, and the condition columns need the
    // analysis of the finished flowchart together with the independent variable.
    Fluxograma& f = p.fluxograma();
    f.esvazia();
    f.defineFaixas(Fluxograma::kFaixaHorizontalNova, Fluxograma::kFaixaVerticalNova);
    for (const BlocoReceita& b : r.blocos)
        ASSERT_GT(f.restauraBloco(true, b.top, b.left, b.nome, b.equacao), 0) << b.nome;
    for (auto [de, para] : r.ligacoes) ASSERT_GT(f.restauraLigacao(true, de, para), 0);

    Condicoes& c = p.condicoes();
    c.defineVitexto(r.variavelIndependente);
    // The count comes before any cell is written, since it sets the number of rows. Row 0 holds
    // the headings, so segment s goes in row s + 1.
    c.defineTreTexto(std::to_string(r.trechos.size()));
    const AnaliseFluxograma a =
        analisaFluxograma(f.blocosSimulacao(), f.ligacoesSimulacao(), c.vitexto());
    ASSERT_TRUE(a.ok) << a.motivo;
    // Lays out one column per variable the analysis found; until then colunaDaVariavel has no
    // headings to find. This edits the table directly, so the model is notified afterwards.
    ajustaColunas(c.trechoplanEditavel(), a.listaVariaveis);
    c.avisaTabelaMudou();
    for (size_t s = 0; s < r.trechos.size(); ++s) {
        const int linha = static_cast<int>(s) + 1;
        const TrechoReceita& t = r.trechos[s];
        // Segments follow on without a gap: in CIRCUITO_RC the second starts at ".2", where the
        // first ends. The first row keeps the start the model gave it.
        if (s > 0) c.defineCelula(linha, Condicoes::kColunaInicio, r.trechos[s - 1].fim);
        c.defineCelula(linha, Condicoes::kColunaFim, t.fim);
        c.defineCelula(linha, Condicoes::kColunaIntervalo, t.intervalo);
        for (const auto& [nome, valor] : t.valores) {
            const int col = colunaDaVariavel(c, nome);
            // A recipe value for a variable that no equation uses stops here, before -1 could
            // reach defineCelula.
            ASSERT_GE(col, 0) << r.arquivo << ": " << nome;
            c.defineCelula(linha, col, valor);
        }
    }

    Resultados& res = p.resultados();
    // The count makes room for the columns before their headings are set. Column 0 is not a recipe
    // heading, hence the k + 1 below.
    res.defineVariTexto(std::to_string(r.resultados.size()));
    for (size_t k = 0; k < r.resultados.size(); ++k)
        res.defineCabecalho(static_cast<int>(k) + 1, r.resultados[k]);
}

TEST(Exemplos, EachFileIsWhatTheProjectWriterMakesOfItsRecipe) {
    if (regrava()) QDir().mkpath(kPastaExemplos);
    for (const Receita& r : receitas()) {
        SCOPED_TRACE(r.arquivo);
        Projeto p;
        ASSERT_NO_FATAL_FAILURE(monta(r, p));
        QByteArray bytes;
        const ResultadoArquivo gravado = gravaProjeto(p, bytes);
        ASSERT_TRUE(gravado.ok) << gravado.motivo.toStdString();
        const QString caminho = kPastaExemplos + u'/' + QString::fromLatin1(r.arquivo);
        if (regrava()) {
            ASSERT_NO_FATAL_FAILURE(escreve(caminho, bytes));
        }
        // After a rewrite this reads back what reached the disk; otherwise it compares the recipe
        // with the stored file.
        EXPECT_EQ(conteudo(caminho), bytes) << "KIRU_REGRAVA_EXEMPLOS=1 writes it again";
    }
    // No file in the folder without its recipe.
    const QStringList arquivos = QDir(kPastaExemplos).entryList({"*.PRJ"}, QDir::Files);
    // The loop has already looked for each recipe's file by name, so counting is enough: with
    // seven recipes, an eighth project file fails here.
    EXPECT_EQ(arquivos.size(), static_cast<qsizetype>(receitas().size()));
}

TEST(Exemplos, EachRunsToItsEndAndGivesItsReferenceResults) {
    if (regrava()) QDir().mkpath(kPastaReferencias);
    for (const Receita& r : receitas()) {
        SCOPED_TRACE(r.arquivo);
        const QString arquivo = QString::fromLatin1(r.arquivo);
        Projeto p;
        // Starts from the stored file, not the recipe, so the reader is tested too. When
        // rewriting, the test above must run first to put the files there. The null destination
        // leaves the block library out.
        const ResultadoArquivo lido = leProjeto(p, kPastaExemplos + u'/' + arquivo, nullptr);
        ASSERT_TRUE(lido.ok) << lido.motivo.toStdString();
        // Read and written again, the file comes back as it was.
        QByteArray regravado;
        ASSERT_TRUE(gravaProjeto(p, regravado).ok);
        EXPECT_EQ(regravado, conteudo(kPastaExemplos + u'/' + arquivo));

        // The returned value carries only the outcome and its reason; the numbers are left in the
        // project's results table.
        const ResultadoSimulacao s = simulaProjeto(p);
        ASSERT_TRUE(s.ok()) << s.motivo;
        const TabelaTexto& t = p.resultados().resultplan();
        // DECAIMENTO asks for the fewest steps, 10 in intervals of .1, or about 100, so 50 leaves
        // room yet catches a run that stops early.
        EXPECT_GT(t.linhas(), 50);
        // Every column moves (the surroundings' temperature excepted): a heading that named no
        // variable would show 0 all along.
        for (int c = 1; c < t.colunas(); ++c) {
            bool varia = false;
            // Row 0 is the headings, so row 1 is the first result. Cells are compared as text, and
            // the search ends at the first one that differs.
            for (int l = 2; l < t.linhas() && !varia; ++l) varia = t.celula(l, c) != t.celula(1, c);
            // Table column c is recipe heading c - 1. TA is a given value of 20 that no block
            // computes, so it stays constant.
            EXPECT_TRUE(varia || r.resultados[c - 1] == "TA") << "column " << c << " never changes";
        }

        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(gravaResultados(t, buffer).ok);
        // Only the extension changes: DECAIMENTO.PRJ has its reference in DECAIMENTO.dat.
        const QString referencia = kPastaReferencias + u'/' +
                                   QFileInfo(arquivo).completeBaseName() + QStringLiteral(".dat");
        if (regrava()) {
            ASSERT_NO_FATAL_FAILURE(escreve(referencia, buffer.data()));
        }
        EXPECT_EQ(buffer.data(), conteudo(referencia)) << "KIRU_REGRAVA_EXEMPLOS=1 writes it again";
    }
}

// Examples are what a newcomer opens first: the model check finds nothing to warn about, and
// each runs to its end in both schemes.
TEST(Exemplos, TheModelCheckHasNoWarningAndBothSchemesRunToTheEnd) {
    for (const Receita& r : receitas()) {
        SCOPED_TRACE(r.arquivo);
        Projeto p;
        ASSERT_TRUE(
            leProjeto(p, kPastaExemplos + u'/' + QString::fromLatin1(r.arquivo), nullptr).ok);
        const std::vector<Achado> achados = verificaProjeto(p);
        // Findings may exist without failing the test; only those that call for attention do, and
        // their text is then printed.
        EXPECT_FALSE(exigeAtencao(achados)) << achadosEmTexto(achados);
        for (Metodo m : {Metodo::Classico, Metodo::Sistema}) {
            // The scheme is changed in memory only, and the second run reuses the project with the
            // first run's results in it. Just completion and row count are checked here, not the
            // numbers.
            p.condicoes().defineMetodo(m);
            const ResultadoSimulacao s = simulaProjeto(p);
            EXPECT_TRUE(s.ok()) << s.motivo;
            EXPECT_GT(p.resultados().resultplan().linhas(), 50);
        }
    }
}

}  // namespace
}  // namespace kiru
