// Saving a results table of a million rows (4 columns of 15-digit texts) as a .dat file,
// beside saving the same bytes with one write through QSaveFile (the disk's own speed for a
// save that is on disk when it returns, as the atomic save is), and filling such a table
// row by row, and reading a page of it cell by cell; each both for rows of texts and for rows
// kept as numbers, as the run keeps them (their texts made while saving or reading).
//
//   build/bench/bench_resultados
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "engine/numero.h"
#include "engine/simulacao.h"
#include "engine/tabela_texto.h"
#include "results/arquivo_resultados.h"

namespace {

constexpr int kLinhas = 1'000'000;

kiru::TabelaTexto tabelaGrande() {
    kiru::TabelaTexto t(kLinhas + 1, 4);
    t.defineLinha(0, {"T", "X", "Y", "Z<G>"});
    std::vector<std::string> linha(4);
    for (int r = 1; r <= kLinhas; ++r) {
        linha[0] = kiru::textoDeResultado(kiru::numeroParaTexto7(static_cast<float>(r) * .01f));
        for (int c = 1; c < 4; ++c)
            linha[c] = kiru::textoDeResultado(kiru::numeroParaTexto(r * 1.000001 / (c + 2)));
        t.defineLinha(r, linha);
    }
    return t;
}

// The same values as numbers.
kiru::TabelaTexto tabelaGrandeDeNumeros() {
    kiru::TabelaTexto t(2, 4);
    t.defineLinha(0, {"T", "X", "Y", "Z<G>"});
    t.defineLinhas(kLinhas + 1);
    double valores[3];
    for (int r = 1; r <= kLinhas; ++r) {
        for (int c = 1; c < 4; ++c) valores[c - 1] = r * 1.000001 / (c + 2);
        t.defineLinhaNumeros(r, static_cast<float>(r) * .01f, valores);
    }
    return t;
}

kiru::TabelaTexto tabela(bool numeros) {
    return numeros ? tabelaGrandeDeNumeros() : tabelaGrande();
}

void BM_PreencheTabela(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tabela(state.range(0) != 0));
    state.SetItemsProcessed(state.iterations() * kLinhas);
}
BENCHMARK(BM_PreencheTabela)
    ->ArgName("numeros")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_GravaResultados(benchmark::State& state) {
    const kiru::TabelaTexto t = tabela(state.range(0) != 0);
    QTemporaryDir dir;
    const QString caminho = dir.filePath("r.dat");
    qint64 bytes = 0;
    for (auto _ : state) {
        const kiru::ResultadoArquivo r = kiru::gravaResultados(t, caminho);
        if (!r) state.SkipWithError("falhou");
        bytes = QFile(caminho).size();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_GravaResultados)
    ->ArgName("numeros")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// What the grid reads for a page of the results window: 40 rows of 4 cells, one by one.
void BM_LeUmaPagina(benchmark::State& state) {
    const kiru::TabelaTexto t = tabela(state.range(0) != 0);
    int inicio = 1;
    size_t bytes = 0;
    for (auto _ : state) {
        for (int r = inicio; r < inicio + 40; ++r)
            for (int c = 0; c < 4; ++c) bytes += t.celula(r, c).size();
        inicio = inicio + 40 < kLinhas - 40 ? inicio + 40 : 1;
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_LeUmaPagina)->ArgName("numeros")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same bytes in one write, committed to disk: what the disk allows.
void BM_GravaBytesDiretos(benchmark::State& state) {
    const kiru::TabelaTexto t = tabelaGrande();
    QTemporaryDir dir;
    const QString caminho = dir.filePath("r.dat");
    if (!kiru::gravaResultados(t, caminho)) state.SkipWithError("falhou");
    QByteArray conteudo;
    {
        QFile f(caminho);
        f.open(QIODevice::ReadOnly);
        conteudo = f.readAll();
    }
    const QString outro = dir.filePath("b.dat");
    for (auto _ : state) {
        QSaveFile f(outro);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        if (!f.commit()) state.SkipWithError("falhou");
    }
    state.SetBytesProcessed(state.iterations() * conteudo.size());
}
BENCHMARK(BM_GravaBytesDiretos)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
