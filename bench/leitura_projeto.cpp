// Reading a project from its path: a hundred blocks of long equations (about 1 MB, far more
// than a real project holds), and a 60 MB file of NULs (a file within the size limit that is
// no project: one field of 60 MB). The peak memory of the whole program is given as a
// counter: the file's bytes are read once and parsed in place, so it stays near the file's
// size.
//
//   build/bench/bench_leitura_projeto
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "project/arquivo_projeto.h"

namespace {

double picoMb() {
    struct rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0;
}

void BM_LeProjetoDeCemBlocos(benchmark::State& state) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("p.PRJ");
    {
        std::string conteudo = "0,191,0,171,100,0\r\n";
        std::string equacao = "Y=1";
        while (equacao.size() < 10000) equacao += "+X*2";
        for (int i = 1; i <= 100; ++i)
            conteudo += "-1," + std::to_string(i) + ",0,\"B" + std::to_string(i) + "\",\"" +
                        equacao + "\"\r\n";
        conteudo += "\"X\",1,4\r\n\"Fim\"\r\n\"Intervalo\"\r\n\"1\"\r\n\"1\"\r\n1\r\n\"Y\"\r\n";
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo.data(), static_cast<qint64>(conteudo.size()));
    }
    for (auto _ : state) {
        kiru::Projeto p;
        if (!kiru::leProjeto(p, caminho, nullptr)) state.SkipWithError("falhou");
    }
    state.SetBytesProcessed(state.iterations() * QFile(caminho).size());
    state.counters["pico_MB"] = picoMb();
}
BENCHMARK(BM_LeProjetoDeCemBlocos)->Unit(benchmark::kMillisecond);

void BM_LeArquivoDeNulos(benchmark::State& state) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("nulos.PRJ");
    {
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.resize(60 * 1024 * 1024);
    }
    for (auto _ : state) {
        kiru::Projeto p;
        benchmark::DoNotOptimize(kiru::leProjeto(p, caminho, nullptr));
    }
    state.SetBytesProcessed(state.iterations() * QFile(caminho).size());
    state.counters["pico_MB"] = picoMb();
}
BENCHMARK(BM_LeArquivoDeNulos)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
