#pragma once
// Flowchart analysis and the simulation run, on plain data: the project's models hand
// their slots and grids in, the run writes the results grid and reports its outcome.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

struct AnaliseFluxograma {
    std::vector<int> ordemBlocos;             // block slot numbers in evaluation order
    std::vector<std::string> listaVariaveis;  // entry 0: the independent variable
    bool ok = true;                           // false: an equation without "=", a table overflow...
    std::string motivo;                       // why not ok, in plain Portuguese
};

// Levels, evaluation order and variable list.
AnaliseFluxograma analisaFluxograma(const std::vector<BlocoSimulado>& blocos,
                                    const std::vector<LigacaoSimulada>& ligacoes,
                                    const std::string& vitexto);

// Lays the variable columns (4 onwards) of the segment table out from the variable list.
void ajustaColunas(TabelaTexto& trechoplan, const std::vector<std::string>& listaVariaveis);

struct EntradaSimulacao {
    std::vector<BlocoSimulado> blocos;
    std::vector<LigacaoSimulada> ligacoes;
    std::string vitexto;
    std::string treTexto;
    std::string variTexto;
};

struct ResultadoSimulacao {
    enum class Estado { Concluida, Falhou, Cancelada };
    Estado estado = Estado::Concluida;
    std::string mensagem;  // "Verifique se todos os dados estão corretos" on failure
    std::string motivo;    // which segment, cell, block, heading or fault, in plain Portuguese
    bool ok() const { return estado == Estado::Concluida; }
};

// Called now and then with steps done and all steps; returning false cancels the run.
using ProgressoSimulacao = std::function<bool(long long feitos, long long total)>;

// The whole run: analysis (which also lays out `trechoplan`'s variable columns), result
// column mapping through `resultplan`'s headings, the segments and steps. Rows written
// before a failure stay in `resultplan`.
ResultadoSimulacao executaSimulacao(const EntradaSimulacao& entrada, TabelaTexto& trechoplan,
                                    TabelaTexto& resultplan,
                                    const ProgressoSimulacao& progresso = {});

}  // namespace kiru
