#pragma once
// Flowchart analysis and the simulation run, on plain data: the project's models hand
// their slots and grids in, the run writes the results grid and reports its outcome.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/metodo.h"
#include "engine/tabela_texto.h"

namespace kiru {

// One block slot as the analysis sees it (slot i is element i-1).
struct BlocoSimulado {
    bool visivel = true;
    std::string equacao;  // the slot's own equation copy
};

// One link slot (slot j is element j-1); `de` and `para` are block slot numbers from 1.
struct LigacaoSimulada {
    bool visivel = true;
    int de = 0;
    int para = 0;
};

// The tables' capacities: beyond them the analysis or the run fails.
inline constexpr int kMaxVariaveis = 100;
inline constexpr int kMaxBlocosOrdem = 100;
inline constexpr int kMaxColunasResultado = 50;
// The results grid holds at most this many rows (heading row included): rows are counted
// in an int. Before that a run is held to a memory budget (EntradaSimulacao).
inline constexpr long long kMaxLinhasResultado = std::numeric_limits<int>::max();

// The memory the system reports, in bytes (0 when it reports none).
size_t memoriaDoSistema();

struct AnaliseFluxograma {
    std::vector<int> ordemBlocos;             // block slot numbers in evaluation order
    std::vector<std::string> listaVariaveis;  // entry 0: the independent variable
    std::vector<int> nivelBloco;              // level of slot i at index i (index 0 unused)
    int maxNivel = 0;
    bool ok = true;      // false: an equation without "=", a table overflow...
    std::string motivo;  // why not ok, in plain Portuguese
    int blocoFalha = 0;  // the block slot the failure names, 0 for none
};

// Output name and kind of an equation: the text before the first "=", trimmed, a leading
// upper-case "D4" or "D3" taken off, trimmed again.
struct SaidaBloco {
    enum class Tipo { Algebrico, RungeKutta4, Kutta3 };
    Tipo tipo = Tipo::Algebrico;
    std::string nome;
};
SaidaBloco saidaDoBloco(const std::string& equacao);

// Levels (recomputed from 0 every time, repeated passes over the shown links until nothing
// changes, at most one pass per block slot), evaluation order and variable list. On a failure
// the analysis stops there: the order and list hold what was built before it, and the caller
// decides whether to lay the columns out from that partial list.
AnaliseFluxograma analisaFluxograma(const std::vector<BlocoSimulado>& blocos,
                                    const std::vector<LigacaoSimulada>& ligacoes,
                                    const std::string& vitexto);

// Lays the variable columns (4 onwards) of the segment table out from the variable list.
void ajustaColunas(TabelaTexto& trechoplan, const std::vector<std::string>& listaVariaveis);

// The trace of one block's evaluation at one results row ("how was this calculated?"): the
// run follows that block on the text path at that row's step, records each evaluation, and
// stops after the row. The numbers are the table's: both paths give the same results.
struct RastreioBloco {
    int slot = 0;         // the block to follow
    long long linha = 0;  // the results row (from 2) whose step to follow
    struct Etapa {
        std::string rotulo;     // "k1".."k4" for a differential block, empty for an algebraic one
        std::string texto;      // the text the evaluator received, every name replaced
        std::string resultado;  // its result text
        std::string estado;     // the state variable's stage value before it ("" when not moved)
    };
    // Filled by the run; `feito` once the row's step is reached.
    bool feito = false;
    long long trecho = 0, passo = 0;
    std::string h;              // the interval by the 7-digit writer
    std::string valorAnterior;  // the output's value before the step (differential blocks)
    std::vector<Etapa> etapas;
    std::string valor;  // the output's value after the block
};

// What runs of one flowchart make alike and can share: each block's prepared text and
// compiled program, kept by its equation for the variable list they were made for. A batch
// gives one to the runs a thread makes one after another, so each block that did not change
// is taken from the last run rather than made again; never shared by runs going at once.
class ProgramasGuardados {
public:
    ProgramasGuardados();
    ~ProgramasGuardados();
    ProgramasGuardados(const ProgramasGuardados&) = delete;
    ProgramasGuardados& operator=(const ProgramasGuardados&) = delete;
    struct Dados;
    Dados& dados() { return *dados_; }

private:
    std::unique_ptr<Dados> dados_;
};

struct EntradaSimulacao {
    std::vector<BlocoSimulado> blocos;
    std::vector<LigacaoSimulada> ligacoes;
    std::string vitexto;
    std::string treTexto;
    std::string variTexto;
    // Every expression on the text evaluator (the environment variable KIRU_AVALIADOR=texto
    // does the same); otherwise the compiled evaluation, with identical results.
    bool avaliadorTexto = false;
    // How the differential blocks advance (engine/metodo.h).
    Metodo metodo = Metodo::Classico;
    // When set, the run follows one block at one row and stops after that row.
    RastreioBloco* rastreio = nullptr;
    // The most memory the results table may take, in bytes: a run whose rows would need
    // more fails before it takes them. 0 for half the memory the system reports.
    size_t memoriaResultados = 0;
    // When set, the blocks' programs are taken from and kept there (see ProgramasGuardados).
    ProgramasGuardados* programas = nullptr;
};

inline constexpr const char* kMensagemFalhaSimulacao = "Verifique se todos os dados estão corretos";

// The one place a failure names, for the windows to point at it.
struct LocalFalha {
    enum class Tabela { Nenhuma, Condicoes, Resultados };
    int bloco = 0;  // a block slot, 0 for none
    Tabela tabela = Tabela::Nenhuma;
    int linha = 0;  // the cell, when tabela names a table
    int coluna = 0;
};

struct ResultadoSimulacao {
    enum class Estado { Concluida, Falhou, Cancelada };
    Estado estado = Estado::Concluida;
    std::string mensagem;  // "Verifique se todos os dados estão corretos" on failure
    std::string motivo;    // which segment, cell, block, heading or fault, in plain Portuguese
    LocalFalha local;      // where the failure points, when it names one place
    bool ok() const { return estado == Estado::Concluida; }
};

// Called now and then with steps done and all steps; returning false cancels the run.
// The total counts the steps of every segment whose cells can be read.
using ProgressoSimulacao = std::function<bool(long long feitos, long long total)>;

// The whole run: analysis (which also lays out `trechoplan`'s variable columns), result
// column mapping through `resultplan`'s headings, the segments and steps. Rows written
// before a failure or a cancel stay in `resultplan`, with the row count set for the segment
// under way. Focus, save cover and beep after a completed run are the caller's.
ResultadoSimulacao executaSimulacao(const EntradaSimulacao& entrada, TabelaTexto& trechoplan,
                                    TabelaTexto& resultplan,
                                    const ProgressoSimulacao& progresso = {});

// Runs of the same equations (a batch's), each exactly as executaSimulacao runs it alone,
// stepped side by side: kFaixas of them share the evaluation of the compiled programs they
// have in common, in the vector lanes where the processor has them. Another count runs one
// after another. One result per run, in the same order.
std::vector<ResultadoSimulacao> executaSimulacoes(
    const std::vector<const EntradaSimulacao*>& entradas,
    const std::vector<TabelaTexto*>& trechoplans, const std::vector<TabelaTexto*>& resultplans,
    const ProgressoSimulacao& progresso = {});

// A value as the results grid shows it: the writer's text with a 0 before a leading point
// (".5" is shown "0.5", "-.25" "-0.25"); texts inside expressions keep the writer's own form.
std::string textoDeResultado(std::string texto);

}  // namespace kiru
