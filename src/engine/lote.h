#pragma once
// A batch of runs over one project's plain data: each run is the base's copies with a few
// settings written in, run on a pool of threads. The runs are numbered from 1; which thread
// runs one, and how many threads there are, never changes its number, its values or its row.
// Nothing here knows files: a run's table goes to the caller's writer, the summary rows come
// back in run order.
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/simulacao.h"
#include "engine/tabela_texto.h"

namespace kiru {

// Where a setting goes in the plain data.
struct AlvoAjuste {
    enum class Tipo { Bloco, Celula };
    Tipo tipo = Tipo::Celula;
    std::vector<int> blocos;  // Bloco: the constant blocks of the name (slot numbers from 1)
    int linha = 0;            // Celula: segment row and column of the segment table
    int coluna = 0;
};

// Writes a value: a constant block's equation keeps its text up to the "=" and takes the
// value after it; a cell takes the value as typed, and a segment's end is copied into the
// next segment's start as typing does.
void aplicaAjuste(const AlvoAjuste& alvo, std::string_view valor, EntradaSimulacao& entrada,
                  TabelaTexto& trechoplan);

// A number as a setting must be written: a sign, digits with at most one point, an optional
// exponent (E or e, a sign, digits); nothing else, no blanks.
bool ehTextoNumerico(std::string_view texto);
// Such a text read by the number reader, when it is one and its value is finite.
bool leTextoNumerico(std::string_view texto, double& valor);

// What every run starts from: the project's data with the variable columns laid out.
struct BaseLote {
    EntradaSimulacao entrada;
    TabelaTexto trechoplan;
    TabelaTexto resultplan;
};

// The runs: 1..total; `valores(n)` gives run n's value texts, one per target, and must be
// safe to call from several threads at once.
struct PlanoLote {
    std::vector<std::string> rotulos;  // the summary's heading of each varied setting
    std::vector<AlvoAjuste> alvos;     // the same order
    long long total = 0;
    std::function<std::vector<std::string>(long long numero)> valores;
};

struct OpcoesLote {
    int tarefas = 1;  // threads
    int parte = 1;    // this process runs the runs n with (n - 1) mod partes = parte - 1
    int partes = 1;
    // Set (by a signal handler, say) to stop: no run starts after it, the runs under way are
    // cancelled and their rows say so.
    const std::atomic<bool>* interrompe = nullptr;
    // Runs may step side by side in the vector lanes where the processor has them (the
    // results are the same either way).
    bool faixas = true;
};

// Called on the run's own thread once the run has ended (not for a cancelled run): writes
// the table where it belongs. Returns an empty text, or why it could not be written (the
// run's row then says so and the run counts as failed).
using GravaExecucaoLote =
    std::function<std::string(long long numero, const TabelaTexto& resultplan)>;
// Summary rows in run order, one call at a time; `feitas` of `total` runs of this part.
using RecebeLinhaLote =
    std::function<void(const std::string& linha, long long feitas, long long total)>;

struct ResumoLote {
    long long concluidas = 0;
    long long falhas = 0;
    long long canceladas = 0;
    bool interrompido = false;
};

// The summary: CSV (RFC 4180: fields with a comma, a quote or a line end in quotes, quotes
// doubled, CR LF line ends), UTF-8. The heading row, then one row per run: "execução", the
// settings' texts, "estado" (ok, falhou, cancelada), "motivo", and for every result column
// its last value and the smallest and largest, as the results table writes them.
std::string cabecalhoResumo(const std::vector<std::string>& rotulos,
                            const std::vector<std::string>& colunas);
// The headings of the result columns the run maps (the graph mark taken off); empty when
// the count cannot be read.
std::vector<std::string> colunasDoResumo(const EntradaSimulacao& entrada,
                                         const TabelaTexto& resultplan);
std::string campoCsv(std::string_view texto);
// The fields of one CSV record as campoCsv writes them (the line end taken off); false when
// a quote is left open.
bool camposCsv(std::string_view linha, std::vector<std::string>& campos);

// The runs of this part, on `opcoes.tarefas` threads.
ResumoLote executaLote(const BaseLote& base, const PlanoLote& plano, const OpcoesLote& opcoes,
                       const GravaExecucaoLote& grava, const RecebeLinhaLote& recebe);

// "run-000001.dat": six digits at least.
std::string nomeArquivoExecucao(long long numero);

// Values of a sweep. Linear: FROM + (i - 1)(TO - FROM)/(COUNT - 1), both ends included;
// geometric: FROM (TO/FROM)^((i - 1)/(COUNT - 1)). COUNT 1 gives FROM alone.
std::vector<double> varreduraLinear(double de, double ate, long long quantidade);
std::vector<double> varreduraGeometrica(double de, double ate, long long quantidade);

// Run n (from 1) of the grid of all combinations of the lists, the last varying fastest:
// the index into each list.
std::vector<size_t> indicesDaGrade(const std::vector<size_t>& tamanhos, long long numero);

}  // namespace kiru
