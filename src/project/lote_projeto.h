#pragma once
// A batch written into a folder: each run's results file `run-000001.dat` (the bytes the
// results file of one run holds) unless only the summary is asked for, and the summary
// `summary.csv` (or `summary.K-of-N.csv` for part K of N). Joining the parts' summaries gives
// the very bytes one process writes.
#include <QString>
#include <functional>
#include <string>

#include "engine/lote.h"

namespace kiru {

struct SaidaLote {
    QString pasta;
    bool soResumo = false;
};

// "summary.csv", or "summary.K-of-N.csv" for part K of N.
QString nomeResumo(int parte, int partes);

// Makes the folder when needed and checks that a file can be written in it; false with the
// reason otherwise. Nothing is left behind by the check.
bool preparaPasta(const QString& pasta, std::string& erro);

struct ResultadoLotePasta {
    ResumoLote resumo;
    std::string erro;      // the summary could not be written
    bool nenhuma = false;  // ... nor even made: no run was made
};

// Runs the batch into the folder (checked with preparaPasta first). The summary is written
// as the runs end and put in place at the end, also after an interruption, so it holds every
// run that ended.
ResultadoLotePasta executaLoteEmPasta(const BaseLote& base, const PlanoLote& plano,
                                      const OpcoesLote& opcoes, const SaidaLote& saida,
                                      const RecebeLinhaLote& progresso = {});

// Joins summary.1-of-N.csv .. summary.N-of-N.csv of the folder into summary.csv, the rows in
// run order. False with the reason when a part is missing, parts of different counts lie
// there, the headings differ or a file cannot be read or written.
bool juntaResumos(const QString& pasta, std::string& erro);

}  // namespace kiru
