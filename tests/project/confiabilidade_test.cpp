// What must hold for any project file, also a damaged one: the fuzz targets' findings
// (tests/data/fuzz) replayed, every fixture cut at every byte, random models written and read
// back, and runs repeated on the same project.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <random>
#include <string>
#include <vector>

#include "project/arquivo_projeto.h"
#include "project/projeto.h"
#include "project/simulacao_projeto.h"

namespace kiru {
namespace {

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

// Every file of the fixture folders named, with its path.
std::vector<std::pair<QString, QByteArray>> fixtures(const QStringList& pastas) {
    std::vector<std::pair<QString, QByteArray>> r;
    for (const QString& pasta : pastas) {
        const QDir dir(QStringLiteral(KIRU_TEST_DATA "/") + pasta);
        for (const QString& nome : dir.entryList({QStringLiteral("*.PRJ"), QStringLiteral("*.prj")},
                                                 QDir::Files, QDir::Name))
            r.emplace_back(pasta + QLatin1Char('/') + nome, le(dir.filePath(nome)));
    }
    EXPECT_FALSE(r.empty());
    return r;
}

void confereLimites(const Projeto& p) {
    const Fluxograma& f = p.fluxograma();
    EXPECT_LE(f.numBlocos(), Fluxograma::kMaxSlots);
    EXPECT_LE(f.numLigacoes(), Fluxograma::kMaxSlots);
    EXPECT_GE(f.blocoAtual(), 0);
    EXPECT_LE(f.blocoAtual(), f.numBlocos());
    for (int j = 1; j <= f.numLigacoes(); ++j) {
        EXPECT_TRUE(f.existeBloco(f.ligDe(j))) << "link " << j;
        EXPECT_TRUE(f.existeBloco(f.ligPara(j))) << "link " << j;
    }
    EXPECT_LE(p.condicoes().trechoplan().linhas(), Condicoes::kMaxTrechos + 1);
    EXPECT_LE(p.condicoes().trechoplan().colunas(), Condicoes::kMaxColunas);
    EXPECT_LE(p.resultados().resultplan().colunas(), Resultados::kMaxVariaveis + 1);
}

// A run ends completed, failed for a reason of the data, or cancelled; never on an exception
// nobody expected.
void confereRodada(const ResultadoSimulacao& r) {
    if (r.estado == ResultadoSimulacao::Estado::Falhou) {
        EXPECT_EQ(r.mensagem, kMensagemFalhaSimulacao);
        EXPECT_FALSE(r.motivo.empty());
        EXPECT_FALSE(r.motivo.starts_with("falha inesperada")) << r.motivo;
        EXPECT_FALSE(r.motivo.starts_with("falta memória")) << r.motivo;
    }
}

// The run's outcome and the whole results table.
std::vector<std::string> rodada(Projeto& p, const ProgressoSimulacao& progresso = {}) {
    const ResultadoSimulacao r = simulaProjeto(p, progresso);
    confereRodada(r);
    const TabelaTexto& t = p.resultados().resultplan();
    std::vector<std::string> v = {std::to_string(static_cast<int>(r.estado)), r.motivo,
                                  std::to_string(t.linhas()), std::to_string(t.colunas())};
    for (int l = 0; l < t.linhas(); ++l)
        for (int c = 0; c < t.colunas(); ++c) v.emplace_back(t.celula(l, c));
    return v;
}

// Cancels runs beyond a few thousand steps: a damaged file may ask for millions.
const ProgressoSimulacao kCurta = [](long long feitos, long long total) {
    return total <= 5000 && feitos <= 5000;
};

ResultadoArquivo leBytes(Projeto& p, const QByteArray& bytes) {
    p.novo();
    return leProjeto(p, QByteArrayView(bytes), nullptr);
}

std::string grava(Projeto& p) {
    // What the save command does: the save rule on the models, then the writer.
    p.arrumaCamposParaGravar();
    QByteArray bytes;
    const ResultadoArquivo r = gravaProjeto(p, bytes);
    EXPECT_TRUE(r.ok) << r.motivo.toStdString();
    return bytes.toStdString();
}

TEST(Confiabilidade, FuzzFindingsReadSaveAndRunCleanly) {
    for (const auto& [nome, bytes] : fixtures({"fuzz/projeto", "fuzz/simulacao"})) {
        SCOPED_TRACE(nome.toStdString());
        Projeto p;
        const ResultadoArquivo lido = leBytes(p, bytes);
        EXPECT_TRUE(lido.ok || !lido.motivo.isEmpty());
        confereLimites(p);
        QByteArray gravado;
        p.arrumaCamposParaGravar();
        if (gravaProjeto(p, gravado).ok) {
            Projeto q;
            EXPECT_TRUE(leBytes(q, gravado).ok);
            confereLimites(q);
        }
        const auto primeira = rodada(p, kCurta);
        EXPECT_EQ(rodada(p, kCurta), primeira);
    }
}

// A header field of 1E+200 once met an undefined conversion to a 64-bit whole number.
TEST(Confiabilidade, AHugeHeaderNumberIsOutOfLimits) {
    Projeto p;
    const ResultadoArquivo r =
        leBytes(p, le(QStringLiteral(KIRU_TEST_DATA "/fuzz/simulacao/cabecalho_1e200.PRJ")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.motivo.contains(QStringLiteral("fora do limite"))) << r.motivo.toStdString();
    EXPECT_EQ(p.fluxograma().faixaHorizontal(), Fluxograma::kFaixaHorizontalNova);
    for (const char* numero : {"1E+200", "-1E+200", "1E+19", "-9.3E+18", "32768", "-32769"}) {
        Projeto q;
        const ResultadoArquivo rq = leBytes(q, QByteArray("0,191,0,171,1,") + numero + "\r\n");
        EXPECT_TRUE(rq.motivo.contains(QStringLiteral("fora do limite"))) << numero;
    }
}

// A 40-byte file asking for 32767 segments of 4096 columns made saving take hours (every cell
// access walks its row); the table is now refused beyond what the variable list can lay out.
TEST(Confiabilidade, ASegmentTableWiderThanTheVariablesIsRefused) {
    Projeto p;
    const ResultadoArquivo r =
        leBytes(p, le(QStringLiteral(KIRU_TEST_DATA "/fuzz/projeto/colunas_demais.PRJ")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.motivo.contains(QStringLiteral("4096 colunas"))) << r.motivo.toStdString();
    EXPECT_LE(p.condicoes().trechoplan().colunas(), Condicoes::kMaxColunas);
    const std::string gravado = grava(p);
    EXPECT_LT(gravado.size(), 1u << 20);
    Projeto q;
    EXPECT_TRUE(leBytes(q, QByteArray::fromStdString(gravado)).ok);

    // The widest table a real flowchart lays out is still read.
    QByteArray largo = "0,191,0,171,1,0\r\n-1,0,0,\"B\",\"Y=1\"\r\n\"X\",1,103\r\n";
    for (int i = 0; i < 2 * 101; ++i) largo += "\"vz\"\r\n";
    largo += "vz\r\n";
    Projeto l;
    const ResultadoArquivo rl = leBytes(l, largo);
    EXPECT_TRUE(rl.ok) << rl.motivo.toStdString();
    EXPECT_EQ(l.condicoes().trechoplan().colunas(), 103);
}

TEST(Confiabilidade, EveryFixtureCutAtEveryByteIsReportedAndRunsCleanly) {
    int cortes = 0;
    for (const auto& [nome, bytes] : fixtures({QStringLiteral("sim"), QStringLiteral(".")})) {
        SCOPED_TRACE(nome.toStdString());
        ASSERT_GT(bytes.size(), 100);
        for (qsizetype n = 0; n <= bytes.size(); ++n) {
            Projeto p;
            const ResultadoArquivo r = leBytes(p, bytes.left(n));
            if (n == bytes.size()) {
                EXPECT_TRUE(r.ok) << r.motivo.toStdString();
            }
            if (!r.ok) {
                EXPECT_FALSE(r.motivo.isEmpty()) << "cut at " << n;
            }
            confereLimites(p);
            confereRodada(simulaProjeto(p, kCurta));
            ++cortes;
        }
    }
    EXPECT_GT(cortes, 1500);
}

// ---------------------------------------------------------------- random models

class Gerador {
public:
    explicit Gerador(unsigned semente) : g_(semente) {}

    int inteiro(int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(g_); }
    bool chance(int porCento) { return inteiro(1, 100) <= porCento; }

    // Texts a user types: commas, blanks, accents, the marks "<G>" and "vz", primes.
    std::string texto() {
        static const std::vector<std::string> pedacos = {
            "X",  "Y", "Z'", "T", "D4", "=",   "*",  "+", "-", "/", "^", "(", ")",     "EXP", "2",
            ".5", "0", ",",  " ", "  ", "<G>", "vz", "á", "ç", "Ã", "°", "'", "1E+20", "10"};
        std::string t;
        for (int i = inteiro(0, 5); i > 0; --i) t += pedacos[inteiro(0, pedacos.size() - 1)];
        return t;
    }
    double posicao() { return chance(30) ? inteiro(-2000, 2000) / 7.0 : inteiro(-32768, 32767); }

    // A model the windows could hold.
    void monta(Projeto& p) {
        Fluxograma& f = p.fluxograma();
        f.defineFaixas({inteiro(-500, 0), inteiro(0, 32767)}, {inteiro(-500, 0), inteiro(0, 5000)});
        f.esvazia();
        const int blocos = inteiro(1, 12);
        for (int i = 0; i < blocos; ++i)
            f.restauraBloco(chance(80), posicao(), posicao(), texto(), texto());
        for (int j = inteiro(0, 10); j > 0; --j)
            f.restauraLigacao(chance(80), inteiro(1, blocos), inteiro(1, blocos));
        f.defineBlocoAtual(inteiro(0, blocos));

        Condicoes& c = p.condicoes();
        c.defineVitexto(chance(20) ? std::string() : texto());
        static const std::vector<std::string> contagens = {"1", "2", "3",  "5",   "2,5", "",
                                                           " ", "0", "-1", "abc", "1.5"};
        c.defineTreTexto(contagens[inteiro(0, contagens.size() - 1)]);
        std::vector<std::string> variaveis = {c.vitexto()};
        for (int i = inteiro(0, 6); i > 0; --i) variaveis.push_back(texto());
        c.ajustaColunas(variaveis);
        const TabelaTexto& t = c.trechoplan();
        for (int l = 0; l < t.linhas(); ++l)
            for (int col = Condicoes::kColunaFim; col < t.colunas(); ++col)
                if (chance(60)) c.defineCelula(l, col, texto());

        Resultados& r = p.resultados();
        static const std::vector<std::string> variaveisResultado = {"",  "1",   "2",  "4",
                                                                    "0", "2.5", "-3", "3,"};
        r.defineVariTexto(variaveisResultado[inteiro(0, variaveisResultado.size() - 1)]);
        // Without a count the file carries the headings without saying how many: reading
        // leaves them unread (by design), so a model meant to come back has none then.
        if (r.variTexto().empty()) return;
        // A heading that is literally "vz" comes back empty, as the file defines.
        for (int col = 1; col < r.resultplan().colunas(); ++col) {
            std::string cabecalho = texto();
            if (cabecalho != "vz" && chance(70)) r.defineCabecalho(col, cabecalho);
        }
    }

private:
    std::mt19937 g_;
};

TEST(Confiabilidade, RandomModelsWriteReadWriteIsAFixedPoint) {
    Gerador gerador(20261222);
    int comparados = 0;
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE("model " + std::to_string(i));
        Projeto p;
        gerador.monta(p);
        const std::string primeira = grava(p);
        // A count between 0 and 1 leaves the table with its heading row only; 0 segments are
        // written and reading 0 keeps the reader's rows.
        if (p.condicoes().trechoplan().linhas() < 2) continue;
        Projeto q;
        const ResultadoArquivo lido = leBytes(q, QByteArray::fromStdString(primeira));
        ASSERT_TRUE(lido.ok) << lido.motivo.toStdString() << "\n" << primeira;
        // Each save replaces one more comma of a value, in both projects alike.
        ASSERT_EQ(grava(q), grava(p)) << primeira;
        EXPECT_EQ(q.fluxograma().numBlocos(), p.fluxograma().numBlocos());
        EXPECT_EQ(q.fluxograma().numLigacoes(), p.fluxograma().numLigacoes());
        ++comparados;
    }
    EXPECT_GT(comparados, 300);
}

TEST(Confiabilidade, ASecondRunOfTheSameProjectGivesTheSameResults) {
    const auto todos = fixtures({QStringLiteral("sim"), QStringLiteral(".")});
    std::vector<std::vector<std::string>> primeiras;
    for (const auto& [nome, bytes] : todos) {
        SCOPED_TRACE(nome.toStdString());
        Projeto p;
        leBytes(p, bytes);
        primeiras.push_back(rodada(p));
        EXPECT_EQ(rodada(p), primeiras.back());
    }
    // Other projects ran in between: the same file in a fresh project still gives the same.
    for (size_t i = 0; i < todos.size(); ++i) {
        SCOPED_TRACE(todos[i].first.toStdString());
        Projeto p;
        leBytes(p, todos[i].second);
        EXPECT_EQ(rodada(p), primeiras[i]);
    }
}

}  // namespace
}  // namespace kiru
