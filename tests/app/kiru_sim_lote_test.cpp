// kiru-sim's batch options on a small project: settings against the project saved with them,
// sweeps and samples and their summary, the pool's size and sharding leaving every byte
// alone, the bad inputs, the interruption and the step check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "project/arquivo_projeto.h"

namespace kiru {
namespace {

using ::testing::HasSubstr;

// K = 2, D4Y = -K*Y', R = Y*2; segments 0..1 by .1 (Y from 1) and 1..2 by .1.
const QString kProjeto = QStringLiteral(KIRU_TEST_DATA "/lote/decaimento.PRJ");

// Output is kept as raw bytes so comparisons cover line ends and encoding too. A codigo of -1
// marks a process that didn't exit normally.
struct Saida {
    int codigo = -1;
    QByteArray saida;
    QByteArray erros;
};

// Runs the program directly, with no shell, so arguments such as K=1,2 arrive unchanged. The two
// minute limit is an EXPECT because ASSERT can't be used in a function that returns a value.
Saida kiruSim(const QStringList& argumentos, const QString& pasta = {}) {
    QProcess p;
    if (!pasta.isEmpty()) p.setWorkingDirectory(pasta);
    p.start(QStringLiteral(KIRU_SIM_PATH), argumentos);
    EXPECT_TRUE(p.waitForFinished(120000)) << argumentos.join(' ').toStdString();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    // A file that can't be opened yields a text with its path, so a failed comparison shows which
    // one it was instead of looking like an empty file.
    if (!f.open(QIODevice::ReadOnly)) return "(falta " + caminho.toUtf8() + ")";
    return f.readAll();
}

// Every file of a folder, by name.
std::map<QString, QByteArray> arquivos(const QString& pasta) {
    // Comparing two of these maps checks the set of names and the bytes of the files in one step.
    std::map<QString, QByteArray> r;
    for (const QString& n : QDir(pasta).entryList(QDir::Files)) r[n] = conteudo(pasta + "/" + n);
    return r;
}

// The project changed through its models as a user would and saved by the project writer.
struct Mudanca {
    int bloco = 0;  // a block slot and its new equation, or a cell and its new text
    std::string equacao;
    // linha is the segment, from 1. In the cases below column 2 pairs with Fim, 3 with Intervalo
    // and 5 with Y.
    int linha = 0, coluna = 0;
    std::string texto;
};

// Returns void because ASSERT needs it; a failed ASSERT leaves this helper but not the calling
// test, which then checks the exit code of the run on the saved file.
void gravaMudado(const std::vector<Mudanca>& mudancas, const QString& caminho) {
    Projeto p;
    p.novo();
    QFile f(kProjeto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(leProjeto(p, QByteArrayView(f.readAll()), nullptr));
    Fluxograma& fluxo = p.fluxograma();
    for (const Mudanca& m : mudancas) {
        if (m.bloco > 0) {
            std::vector<BlocoSlot> blocos;
            std::vector<LigacaoSlot> ligacoes;
            // An equation is changed by rebuilding the chart: slots and links are copied out
            // before esvazia() and put back in the same order, so block numbers stay the same.
            // Slots count from 1 and the vector from 0, hence i + 1 in the comparison with
            // m.bloco.
            for (int i = 1; i <= fluxo.numBlocos(); ++i) blocos.push_back(fluxo.bloco(i));
            for (int j = 1; j <= fluxo.numLigacoes(); ++j) ligacoes.push_back(fluxo.ligacao(j));
            fluxo.esvazia();
            for (size_t i = 0; i < blocos.size(); ++i)
                fluxo.restauraBloco(
                    blocos[i].visivel, blocos[i].top, blocos[i].left, blocos[i].nome,
                    static_cast<int>(i + 1) == m.bloco ? m.equacao : blocos[i].equacao);
            for (const LigacaoSlot& l : ligacoes) fluxo.restauraLigacao(l.visivel, l.de, l.para);
        } else {
            p.condicoes().defineCelula(m.linha, m.coluna, m.texto);
            // A segment's end is also the start of the next. Fim=0.5 on segment 1 therefore writes
            // 0.5 as the start of segment 2 as well; the bound on linhas() ends this at the last
            // row.
            if (m.coluna == Condicoes::kColunaFim &&
                m.linha < p.condicoes().trechoplan().linhas() - 1)
                p.condicoes().defineCelula(m.linha + 1, Condicoes::kColunaInicio, m.texto);
        }
    }
    ASSERT_TRUE(gravaProjeto(p, caminho));
}

TEST(KiruSimLote, ARunWithSettingsGivesTheResultsOfTheProjectSavedWithThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each case pairs command line settings with the edits that should mean the same. A setting
    // without a segment number matches an edit of segment 1, and K=1,5 matches 1.5, so a decimal
    // comma is accepted.
    const struct {
        QStringList ajustes;
        std::vector<Mudanca> mudancas;
    } casos[] = {
        {{"K=3"}, {{1, "K =3", 0, 0, ""}}},
        {{"K=1,5"}, {{1, "K =1.5", 0, 0, ""}}},
        {{"Y=0.5"}, {{0, "", 1, 5, "0.5"}}},
        {{"2:Y=2"}, {{0, "", 2, 5, "2"}}},
        {{"Fim=0.5"}, {{0, "", 1, 2, "0.5"}}},
        {{"2:Intervalo=.05"}, {{0, "", 2, 3, ".05"}}},
        {{"K=.5", "2:Fim=3", "Intervalo=.2"},
         {{1, "K =.5", 0, 0, ""}, {0, "", 2, 2, "3"}, {0, "", 1, 3, ".2"}}},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ajustes.join(' ').toStdString());
        const QString salvo = dir.filePath(QString("salvo%1.PRJ").arg(++n));
        gravaMudado(c.mudancas, salvo);
        const Saida esperado = kiruSim({salvo});
        ASSERT_EQ(esperado.codigo, 0) << esperado.erros.toStdString();

        QStringList argumentos = {kProjeto};
        for (const QString& a : c.ajustes) argumentos << "--set" << a;
        const Saida unica = kiruSim(argumentos);
        EXPECT_EQ(unica.codigo, 0) << unica.erros.toStdString();
        EXPECT_EQ(unica.saida, esperado.saida);

        const QString pasta = dir.filePath(QString("lote%1").arg(n));
        // The operator appends to argumentos itself, so this has to follow the single run. With an
        // output folder and no sweep, the batch holds one run, whose file is run-000001.dat.
        const Saida lote = kiruSim(argumentos << "--out-dir" << pasta);
        EXPECT_EQ(lote.codigo, 0) << lote.erros.toStdString();
        EXPECT_EQ(conteudo(pasta + "/run-000001.dat"), esperado.saida);
    }
    // Without settings the results are the project's own.
    EXPECT_NE(kiruSim({kProjeto, "--set", "K=3"}).saida, kiruSim({kProjeto}).saida);
}

// Two sweeps multiply: K=0:1:4 gives 0, 1/3, 2/3 and 1, and with two values of Y in segment 2 that
// makes 8 runs. Three workers may finish out of order, yet the rows must come in run order.
TEST(KiruSimLote, ASweepGridWritesEveryRunAndTheSummaryInRunOrder) {
    QTemporaryDir dir;
    const QString pasta = dir.filePath("grade");
    const Saida s = kiruSim(
        {kProjeto, "--out-dir", pasta, "--sweep", "K=0:1:4", "--sweep", "2:Y=0.5,1", "-j", "3"});
    ASSERT_EQ(s.codigo, 0) << s.erros.toStdString();
    const auto todos = arquivos(pasta);
    EXPECT_EQ(todos.size(), 9u);  // 8 runs and the summary
    const QList<QByteArray> linhas = todos.at("summary.csv").split('\n');
    ASSERT_EQ(linhas.size(), 10);  // heading, 8 rows, the empty end
    // The split is on the line feed alone, so the carriage return of the CSV line end stays on the
    // heading.
    EXPECT_EQ(linhas[0],
              "execução,K,2:Y,estado,motivo,Y final,Y mínimo,Y máximo,R final,R mínimo,R "
              "máximo\r");
    // The last sweep varies fastest; swept numbers are the 15-digit writer's texts.
    EXPECT_TRUE(linhas[1].startsWith("1,0,0.5,ok,,")) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[2].startsWith("2,0,1,ok,,"));
    // K is computed by the sweep and has no leading zero, while 0.5 comes from a list and keeps
    // the text it was given.
    EXPECT_TRUE(linhas[3].startsWith("3,.333333333333333,0.5,ok,,")) << linhas[3].toStdString();
    EXPECT_TRUE(linhas[8].startsWith("8,1,1,ok,,"));
    // Each run's file is the file of that run alone.
    const Saida um = kiruSim({kProjeto, "--set", "K=.666666666666667", "--set", "2:Y=1"});
    // Run 6 is the second Y of the third K, as runs 1-2, 3-4 and 5-6 share a K. The setting
    // repeats the 15 digits of 2/3 so that both runs start from the same number.
    EXPECT_EQ(todos.at("run-000006.dat"), um.saida);

    // -j and --summary-only change nothing in the summary.
    const QString so = dir.filePath("so");
    ASSERT_EQ(kiruSim({kProjeto, "--out-dir", so, "--sweep", "K=0:1:4", "--sweep", "2:Y=0.5,1",
                       "-j1", "--summary-only"})
                  .codigo,
              0);
    // With --summary-only the summary is the one file in the folder.
    EXPECT_EQ(arquivos(so).size(), 1u);
    EXPECT_EQ(conteudo(so + "/summary.csv"), todos.at("summary.csv"));

    // A log sweep.
    const QString log = dir.filePath("log");
    ASSERT_EQ(
        kiruSim({kProjeto, "--out-dir", log, "--sweep", "K=1:100:3:log", "--summary-only"}).codigo,
        0);
    const QList<QByteArray> l = conteudo(log + "/summary.csv").split('\n');
    // Three points from 1 to 100 on a log scale have equal ratios: 1, 10, 100. Even spacing would
    // put 50.5 in the middle.
    EXPECT_TRUE(l[2].startsWith("2,10,ok")) << l[2].toStdString();
    EXPECT_TRUE(l[3].startsWith("3,100,ok"));
}

TEST(KiruSimLote, AFailedRunIsInTheSummaryAndTheExitIs1) {
    QTemporaryDir dir;
    // The middle value, an interval of 0, makes run 2 fail between two good ones, which shows that
    // a failure doesn't stop the batch.
    const Saida s = kiruSim({kProjeto, "--out-dir", dir.path(), "--sweep", "Intervalo=.1,0,.2"});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_THAT(s.erros.toStdString(), HasSubstr("1 execuções falharam"));
    const QByteArray resumo = conteudo(dir.filePath("summary.csv"));
    // The reason is followed by six empty fields, one for each of the final, minimum and maximum
    // columns of Y and R, so the row keeps the heading's width.
    EXPECT_THAT(resumo.toStdString(),
                HasSubstr("\r\n2,0,falhou,trecho 1: o intervalo é 0,,,,,,\r\n"));
    EXPECT_THAT(resumo.toStdString(), HasSubstr("\r\n3,.2,ok,"));
    EXPECT_TRUE(QFile::exists(dir.filePath("run-000002.dat")));  // as a failed run writes it
}

TEST(KiruSimLote, AResultsFileThatCannotBeWrittenIsNamedInTheSummary) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("run-000002.dat"));  // a folder where the file goes
    const Saida s = kiruSim({kProjeto, "--out-dir", dir.path(), "--sweep", "K=1,2,3"});
    // A failure inside the batch exits with 1 and the remaining runs go on, here run 3. A batch
    // that can't start exits with 2, as further down.
    EXPECT_EQ(s.codigo, 1);
    const QByteArray resumo = conteudo(dir.filePath("summary.csv"));
    EXPECT_THAT(resumo.toStdString(),
                HasSubstr("\r\n2,2,falhou,não foi possível gravar run-000002.dat"));
    EXPECT_THAT(resumo.toStdString(), HasSubstr("\r\n3,3,ok,"));
    EXPECT_EQ(conteudo(dir.filePath("run-000003.dat")), kiruSim({kProjeto, "--set", "K=3"}).saida);

    // A summary that cannot even be made stops the batch before its first run.
    QTemporaryDir outra;
    ASSERT_TRUE(QDir(outra.path()).mkpath("summary.csv"));
    const Saida t = kiruSim({kProjeto, "--out-dir", outra.path(), "--sweep", "K=1,2"});
    EXPECT_EQ(t.codigo, 2);
    EXPECT_THAT(t.erros.toStdString(), HasSubstr("não foi possível criar o resumo"));
    EXPECT_FALSE(QFile::exists(outra.filePath("run-000001.dat")));
}

// Splitting 7 values of K by 2 of Y, 14 runs, over three processes must leave the same run files
// and, after --merge, the same summary as one process.
TEST(KiruSimLote, ShardsJoinedGiveTheBytesOfOneProcess) {
    QTemporaryDir dir;
    const QStringList lote = {kProjeto, "--sweep", "K=0.5:3:7", "--sweep", "Y=1,2"};
    const QString uma = dir.filePath("uma");
    // lote is const and reused, so a copy takes the extra arguments.
    ASSERT_EQ(kiruSim(QStringList(lote) << "--out-dir" << uma).codigo, 0);
    const QString partes = dir.filePath("partes");
    // The shards share one folder. Parts count from 1, and each leaves its own summary.K-of-3.csv
    // for the merge to read.
    for (int k = 1; k <= 3; ++k)
        ASSERT_EQ(kiruSim(QStringList(lote)
                          << "--out-dir" << partes << "--shard" << QString("%1/3").arg(k) << "-j2")
                      .codigo,
                  0);
    EXPECT_TRUE(QFile::exists(partes + "/summary.2-of-3.csv"));
    const Saida junta = kiruSim({"--merge", partes});
    ASSERT_EQ(junta.codigo, 0) << junta.erros.toStdString();
    std::map<QString, QByteArray> a = arquivos(partes);
    // The merge leaves the part summaries in the folder. They are dropped from the map, not from
    // the disk, because a single process writes none.
    for (int k = 1; k <= 3; ++k) a.erase(QString("summary.%1-of-3.csv").arg(k));
    EXPECT_EQ(a, arquivos(uma));

    // A missing part is named.
    QFile::remove(partes + "/summary.2-of-3.csv");
    const Saida falta = kiruSim({"--merge", partes});
    EXPECT_EQ(falta.codigo, 2);
    EXPECT_THAT(falta.erros.toStdString(), HasSubstr("falta a parte 2 de 3"));
}

TEST(KiruSimLote, FourShardsThroughGnuParallel) {
    const QString parallel = QStandardPaths::findExecutable(QStringLiteral("parallel"));
    // The tool is optional on the machine, so its absence skips the test instead of failing it.
    if (parallel.isEmpty()) GTEST_SKIP() << "GNU parallel não está instalado";
    QTemporaryDir dir;
    const QString uma = dir.filePath("uma");
    const QString partes = dir.filePath("partes");
    // 9 values of K by 3 of Y make 27 runs, which with the merged summary are the 28 files counted
    // below.
    const QStringList lote = {kProjeto, "--sweep", "K=0.1:4:9", "--sweep", "2:Y=0,1,3"};
    ASSERT_EQ(kiruSim(QStringList(lote) << "--out-dir" << uma << "-j4").codigo, 0);
    QProcess p;
    QStringList argumentos = {"--will-cite", "-j4", QStringLiteral(KIRU_SIM_PATH)};
    // parallel puts each value after ::: in place of the braces, giving --shard 1/4 to 4/4. Its
    // own -j4 runs the four processes together, while each kiru-sim keeps to one worker with -j1.
    argumentos << lote << "--out-dir" << partes << "-j1"
               << "--shard"
               << "{}/4"
               << ":::"
               << "1"
               << "2"
               << "3"
               << "4";
    p.start(parallel, argumentos);
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    ASSERT_EQ(kiruSim({"--merge", partes}).codigo, 0);
    std::map<QString, QByteArray> a = arquivos(partes);
    for (int k = 1; k <= 4; ++k) a.erase(QString("summary.%1-of-4.csv").arg(k));
    EXPECT_EQ(a.size(), 28u);
    EXPECT_EQ(a, arquivos(uma));
}

// The same seed must give the same summary with one worker or four, so a sample can't depend on
// which thread takes it or when.
TEST(KiruSimLote, SamplesAreTheSameForASeedAndTheirCountIsTheRuns) {
    QTemporaryDir dir;
    // The empty text stands for plain sampling. It also goes into the folder names, which become a
    // and a--lhs, so the two rounds don't mix.
    for (const char* forma : {"", "--lhs"}) {
        SCOPED_TRACE(forma);
        QStringList a = {kProjeto, "--sample", "K=uniform:1:3", "--sample", "Y=normal:1:0.1",
                         "--runs", "20",       "--seed",        "11",       "--summary-only"};
        if (*forma) a << forma;
        const QString p1 = dir.filePath(QString("a%1").arg(forma));
        const QString p2 = dir.filePath(QString("b%1").arg(forma));
        ASSERT_EQ(kiruSim(QStringList(a) << "--out-dir" << p1 << "-j1").codigo, 0);
        ASSERT_EQ(kiruSim(QStringList(a) << "--out-dir" << p2 << "-j4").codigo, 0);
        const QByteArray r = conteudo(p1 + "/summary.csv");
        EXPECT_EQ(r, conteudo(p2 + "/summary.csv"));
        // The heading and 20 runs, each closed by a line feed.
        EXPECT_EQ(r.count('\n'), 21);
        EXPECT_TRUE(r.split('\n')[0].startsWith("execução,K,Y,estado"));
    }
    // Another seed, other values.
    const QString p3 = dir.filePath("c");
    ASSERT_EQ(kiruSim({kProjeto, "--sample", "K=uniform:1:3", "--runs", "20", "--seed", "12",
                       "--out-dir", p3, "--summary-only"})
                  .codigo,
              0);
    EXPECT_NE(conteudo(p3 + "/summary.csv").split('\n')[1],
              conteudo(dir.filePath("a/summary.csv")).split('\n')[1]);
}

TEST(KiruSimLote, ARunsFileGivesOneRunPerRow) {
    QTemporaryDir dir;
    const QString csv = dir.filePath("execucoes.csv");
    {
        // The inner block closes the file, which flushes it, before kiru-sim reads it.
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first three bytes are the UTF-8 byte order mark, which must not become part of the
        // name K. The quotes keep 1,5 as one field, read as 1.5; without them the row would have
        // three fields.
        f.write("\xEF\xBB\xBFK,2:Y\r\n3,1\r\n\"1,5\",2\r\n");  // as a spreadsheet saves it
    }
    const QString pasta = dir.filePath("saida");
    const Saida s = kiruSim({kProjeto, "--runs-file", csv, "--out-dir", pasta});
    ASSERT_EQ(s.codigo, 0) << s.erros.toStdString();
    const QList<QByteArray> l = conteudo(pasta + "/summary.csv").split('\n');
    ASSERT_EQ(l.size(), 4);
    EXPECT_TRUE(l[1].startsWith("1,3,1,ok,"));
    EXPECT_TRUE(l[2].startsWith("2,1.5,2,ok,")) << l[2].toStdString();
    EXPECT_EQ(conteudo(pasta + "/run-000002.dat"),
              kiruSim({kProjeto, "--set", "K=1.5", "--set", "2:Y=2"}).saida);
}

TEST(KiruSimLote, BadInputsExit2WithTheirReasonBeforeAnyRun) {
    QTemporaryDir dir;
    // Writes a small input file and returns its path; the QFile closes on return, so the bytes are
    // on disk before the program starts.
    auto arquivo = [&](const char* nome, const QByteArray& bytes) {
        QFile f(dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir.filePath(nome);
    };
    const QString desconhecido = arquivo("desconhecido.csv", "K,Q\n1,2\n");
    const QString irregular = arquivo("irregular.csv", "K,Y\n1,2\n3\n");
    const QString ruim = arquivo("ruim.csv", "K\n1\n2\nx\n");
    const QString pasta = dir.filePath("saida");
    // Each pair is a set of arguments and a piece of the message expected for it. Between them
    // they cover names, sweep forms, distributions, runs files, segments, shards and options that
    // exclude or need one another.
    const struct {
        QStringList argumentos;
        const char* motivo;
    } casos[] = {
        {{"--sweep", "Q=1,2"}, "\"Q\" não é nome de variável"},
        {{"--sweep", "R=1,2"}, "R é calculado pelo bloco 3 a cada passo"},
        {{"--set", "R=1"}, "pode ser ajustado:"},
        {{"--sweep", "K=1:2:0"}, "a quantidade deve ser um número inteiro, 1 ou mais"},
        {{"--sweep", "K=0:2:3:log"}, "uma varredura log pede as duas pontas maiores que 0"},
        {{"--sweep", "K=1:2"}, "DE:ATE:QUANTIDADE"},
        {{"--sweep", "K=1,x"}, "\"x\" não é um número"},
        {{"--sample", "K=normal:1:-1", "--runs", "3"}, "DP maior que 0"},
        {{"--sample", "K=uniform:0:1"}, "--sample pede --runs N"},
        {{"--lhs", "--sweep", "K=1,2"}, "--lhs pede --sample"},
        {{"--runs-file", desconhecido}, "linha 1: \"Q\" não é nome de variável"},
        {{"--runs-file", irregular}, "linha 3: 1 campos, o cabeçalho tem 2"},
        {{"--runs-file", ruim}, "linha 4: o valor \"x\" não é um número"},
        {{"--sweep", "3:Y=1,2"}, "o trecho 3 de \"3:Y\" não existe"},
        {{"--shard", "0/4", "--sweep", "K=1,2"}, "--shard pede K/N"},
        {{"--shard", "5/4", "--sweep", "K=1,2"}, "--shard pede K/N"},
        {{"--sweep", "K=1,2", "--sample", "Y=uniform:0:1", "--runs", "2"}, "não se combinam"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        const Saida s = kiruSim(QStringList{kProjeto, "--out-dir", pasta} << c.argumentos);
        EXPECT_EQ(s.codigo, 2);
        EXPECT_THAT(s.erros.toStdString(), HasSubstr(c.motivo));
        // The cases share this folder, and it must still be absent after each: the arguments are
        // refused before the output folder is made.
        EXPECT_FALSE(QDir(pasta).exists());  // nothing written
    }
    // A batch needs a folder it can write to, checked before any run.
    EXPECT_THAT(kiruSim({kProjeto, "--sweep", "K=1,2"}).erros.toStdString(),
                HasSubstr("um lote pede --out-dir PASTA"));
    // A plain file takes the folder's name, so the folder can't be created.
    arquivo("ocupado", "um arquivo");
    const Saida s = kiruSim({kProjeto, "--sweep", "K=1,2", "--out-dir", dir.filePath("ocupado")});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_THAT(s.erros.toStdString(), HasSubstr("não foi possível criar a pasta"));
}

TEST(KiruSimLote, CtrlCKeepsTheRunsThatEndedAndExits130) {
    QTemporaryDir dir;
    QProcess p;
    // 2 intervals by 200 values of K make 400 runs. The first sweep varies slowest, so the batch
    // begins with an interval of 1E-5, 100000 steps over a segment from 0 to 1, which leaves time
    // for the signal to arrive midway.
    p.start(QStringLiteral(KIRU_SIM_PATH), {kProjeto, "--sweep", "Intervalo=1E-5,2E-5", "--sweep",
                                            "K=1:2:200", "--out-dir", dir.path(), "-j2"});
    ASSERT_TRUE(p.waitForStarted());
    // Once a few runs have ended (on the text path, under a loaded machine, that can take
    // minutes; the runs that have ended by then must all be in the summary).
    qsizetype terminadas = 0;
    // Looks for result files every 50 ms, up to 6000 times or 300 s, and stops at three. One is
    // enough to go on.
    for (int i = 0; i < 6000 && terminadas < 3; ++i) {
        QThread::msleep(50);
        terminadas = QDir(dir.path()).entryList({"run-*.dat"}).size();
    }
    ASSERT_GE(terminadas, 1);
    ::kill(static_cast<pid_t>(p.processId()), SIGINT);
    ASSERT_TRUE(p.waitForFinished(60000));
    // The program has to catch the signal and leave by itself; death by the signal would show as a
    // crash. 130 is the shell's convention of 128 plus 2, the number of SIGINT.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 130);
    const QList<QByteArray> linhas = conteudo(dir.filePath("summary.csv")).split('\n');
    // The heading, every run ended before the signal, and the empty text after the last line.
    ASSERT_GE(linhas.size(), terminadas + 2);
    // A complete summary would split into 402 pieces: the heading, 400 rows and the empty end.
    // Fewer shows that the batch really was cut short.
    EXPECT_LT(linhas.size(), 402);
    // Skips the heading and the empty end. Rows must be numbered 1, 2, 3 without gaps even though
    // two workers were running.
    for (int i = 1; i + 1 < linhas.size(); ++i) {
        EXPECT_TRUE(linhas[i].startsWith(QByteArray::number(i) + ","));
        const bool ok = linhas[i].contains(",ok,");
        EXPECT_TRUE(ok || linhas[i].contains(",cancelada,")) << linhas[i].toStdString();
        // Ended runs have their file; cancelled ones none.
        EXPECT_EQ(QFile::exists(dir.filePath(QString("run-%1.dat").arg(i, 6, 10, QChar('0')))), ok);
    }
}

TEST(KiruSimLote, TheStepCheckComparesHalfAndQuarterIntervals) {
    const Saida s = kiruSim({"--check-step", kProjeto});
    ASSERT_EQ(s.codigo, 0) << s.erros.toStdString();
    const QList<QByteArray> l = s.saida.split('\n');
    // Two heading lines come first, so l[2] is the first variable's row.
    ASSERT_GE(l.size(), 4);
    // The 32-bit sums of .1, .05 and .025 meet exactly at 0 and at one more x only.
    EXPECT_TRUE(l[0].startsWith("Verificação do intervalo: 2 valores de x comuns"))
        << l[0].toStdString();
    EXPECT_EQ(l[1], "coluna\t|h - h/2|\t|h/2 - h/4|\tordem\tveredicto");
    // Runge-Kutta: the differences fall by about 2^4 from one halving to the next.
    const QList<QByteArray> y = l[2].split('\t');
    ASSERT_EQ(y.size(), 5);
    EXPECT_EQ(y[0], "Y");
    // The order is the base 2 logarithm of the ratio between the two differences: a fall of about
    // 16 times gives 4.
    EXPECT_NEAR(y[3].toDouble(), 4.0, 0.2);
    EXPECT_EQ(y[4], "reduza o intervalo à metade");  // h = .1 is off by about 1E-6
    // The verdict depends on the tolerance: an error of about 1E-6 is well within 1E-3, so the
    // same interval now passes.
    EXPECT_THAT(kiruSim({"--check-step", kProjeto, "--tol", "1E-3"}).saida.toStdString(),
                HasSubstr("o intervalo basta"));
    // With settings: a slower decay needs no smaller interval at this tolerance.
    EXPECT_THAT(kiruSim({"--check-step", kProjeto, "--set", "K=.01"}).saida.toStdString(),
                HasSubstr("\tn/a\to intervalo basta\n"));

    // No differential block: no order; equal values where x agrees, whatever the 7 digits of
    // column 0 show elsewhere.
    const Saida algebrico =
        kiruSim({"--check-step", QStringLiteral(KIRU_TEST_DATA "/sim/y_2x.PRJ")});
    // Both differences are 0, so there is no ratio to take an order from and the column reads n/a.
    EXPECT_THAT(algebrico.saida.toStdString(), HasSubstr("\nY\t0\t0\tn/a\to intervalo basta\n"));
    // A run that fails is named, exit 1.
    const Saida falha =
        kiruSim({"--check-step", QStringLiteral(KIRU_TEST_DATA "/sim/falha_intervalo.PRJ")});
    EXPECT_EQ(falha.codigo, 1);
    EXPECT_THAT(falha.erros.toStdString(), HasSubstr("a simulação com h falhou: trecho 2"));
}

// The method beside the project, or --metodo, reaches every run: the step check shows the
// classic scheme's first order on a coupled, non-autonomous model and the coupled scheme's fourth.
TEST(KiruSimLote, TheStepCheckAndTheRunsTakeTheProjectsMethod) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The project is copied without the .kiru.json file that goes beside it, so the first check
    // runs on the default method; the file is added later in the test.
    const QString projeto = dir.filePath("OSCILADOR.PRJ");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIRU_TEST_DATA "/sim/sistema_oscilador.PRJ"), projeto));
    // Takes the order, the fourth tab-separated field, from the row of X. Without such a row it
    // gives -1, far from both expected orders, so the test fails.
    auto ordemDeX = [](const Saida& s) {
        for (const QByteArray& linha : s.saida.split('\n'))
            if (linha.startsWith("X\t")) return linha.split('\t').value(3).toDouble();
        return -1.0;
    };
    const Saida classico = kiruSim({"--check-step", projeto});
    EXPECT_NEAR(ordemDeX(classico), 1.0, 0.2) << classico.saida.toStdString();
    const Saida sistema = kiruSim({"--check-step", projeto, "--metodo", "sistema"});
    EXPECT_NEAR(ordemDeX(sistema), 4.0, 0.3) << sistema.saida.toStdString();
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIRU_TEST_DATA "/sim/sistema_oscilador.PRJ.kiru.json"),
                            projeto + ".kiru.json"));
    // With the file now beside the project, the check without options must give the bytes that
    // --metodo sistema gave before.
    EXPECT_EQ(kiruSim({"--check-step", projeto}).saida, sistema.saida);
    // An explicit --metodo wins over the file beside the project, and an unknown method is refused
    // with exit code 2.
    EXPECT_EQ(kiruSim({"--check-step", projeto, "--metodo", "classico"}).saida, classico.saida);
    EXPECT_EQ(kiruSim({"--check-step", projeto, "--metodo", "rk45"}).codigo, 2);

    // A run with a setting, on the method beside the project.
    const Saida uma = kiruSim({projeto, "--set", "1:V=0"});
    EXPECT_EQ(uma.codigo, 0) << uma.erros.toStdString();
    QFile dat(QStringLiteral(KIRU_TEST_DATA "/sim/sistema_oscilador.dat"));
    ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
    // The reference holds the results of the coupled method, so a match shows that an ordinary run
    // with a setting reads the file beside the project too, not just the step check.
    EXPECT_EQ(uma.saida, dat.readAll());
}

}  // namespace
}  // namespace kiru
