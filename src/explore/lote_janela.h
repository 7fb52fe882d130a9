#pragma once
// The batch the "Execuções em lote" window asks for, outside any widget: the plan made from
// the fields (the very runs and value texts kiru-sim makes of the same sweep or sample), the
// batch on the engine's pool with what the window draws kept from each run, and the chosen
// run's settings written into a copy of the project.
#include <QByteArray>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/lote.h"

namespace kiru {

// One varied name: "[SEG:]NAME" with a sweep (from, to, count, linear or geometric), a list
// of values ("V1,V2,V3", used in place of the sweep when given), or a distribution for a
// sample ("uniform:A:B", ...). The texts are as typed.
struct NomeLote {
    std::string local;
    std::string de, ate, quantidade;
    bool geometrica = false;
    std::string lista;
    std::string distribuicao;
};

struct PedidoLote {
    enum class Forma { Varredura, MonteCarlo, Hipercubo };
    Forma forma = Forma::Varredura;
    std::vector<NomeLote> nomes;  // one or two; with two sweeps, the last varies fastest
    std::string execucoes;        // a sample's run count and seed, as typed
    std::string semente = "1";
};

// The runs of the request over the base; false with the reason (the settings rule's
// refusals, a wrong number, a count that is too large).
bool montaPlano(const BaseLote& base, const PedidoLote& pedido, PlanoLote& plano,
                std::string& erro);

struct ResultadoLote {
    std::vector<std::string> rotulos;  // the varied settings' headings
    std::vector<std::string> colunas;  // the result columns' names
    std::string cabecalho;             // the summary's heading line, as kiru-sim writes it
    std::vector<std::string> linhas;   // its rows in run order, CR LF ended
    // Per row: the run's number, its value texts, its summary fields and its results table
    // as the run left it (no rows when the run failed, was cancelled, or more tables would
    // not fit in memory). The tables keep the texts: reading numbers back from every cell of
    // every run would cost more than the runs themselves, and the graphs read few of them.
    std::vector<long long> numeros;
    std::vector<std::vector<std::string>> valores;
    std::vector<std::vector<std::string>> campos;
    std::vector<TabelaTexto> tabelas;
    ResumoLote resumo;
    long long total = 0;

    // The summary file's bytes: the heading, then the rows.
    QByteArray resumoCsv() const;
};

// Tables are kept while their texts hold at most this many bytes in all.
inline constexpr size_t kMaxBytesTabelas = 256u << 20;

// Runs the plan on `tarefas` threads; `progresso` is called on the pool's threads (one call
// at a time) as rows come in.
ResultadoLote executaLoteJanela(const BaseLote& base, const PlanoLote& plano, int tarefas,
                                const std::atomic<bool>* interrompe,
                                const std::function<void(long long, long long)>& progresso = {});

// Result column `coluna` (from 0) of row `linha` against x, the cells that are numbers.
void curvaDaExecucao(const ResultadoLote& r, size_t linha, int coluna, std::vector<double>& x,
                     std::vector<double>& y);

// A measure of one column of one run, against the parameter: the final value, the smallest
// and the largest are the summary's; EmX is the value in the row whose x is nearest `x` (x
// grows along a run). NaN when the run has no such value.
enum class MedidaLote { Final, Minimo, Maximo, EmX };
double medidaDaExecucao(const ResultadoLote& r, size_t linha, int coluna, MedidaLote medida,
                        double x);

// The project file `bytes` with the settings written in as a run of the batch takes them
// (the conditions' columns laid out as the run lays them out first): the bytes of a project
// to open as a copy. False with the reason when the bytes cannot be read or written.
bool projetoComAjustes(const QByteArray& bytes, const std::vector<AlvoAjuste>& alvos,
                       const std::vector<std::string>& valores, QByteArray& saida,
                       std::string& erro);

}  // namespace kiru
