// A whole run of a fuzzed project as kiru-sim makes it: the project reader, the Simulate
// command on the models (no block library is touched) and the results as a .dat file.
// Properties: the run ends completed, failed or cancelled; a failure carries the user's
// message and a reason, and comes from the data or an arithmetic fault, never from an
// unexpected exception; the results table stays within its limits; a second run on the same
// project gives the same outcome and the same tables (no state leaks between runs), and so
// does a run on the text evaluator (the compiled evaluation must equal it), four runs stepped
// side by side (each as the run alone), on the classic scheme and on the coupled one.
#include <QBuffer>
#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/compilado.h"
#include "engine/simulacao.h"
#include "exige.h"
#include "project/arquivo_projeto.h"
#include "project/projeto.h"
#include "project/simulacao_projeto.h"
#include "results/arquivo_resultados.h"

namespace {

using namespace kiru;

// Block evaluations one run may spend: a fuzzed project may ask for millions of steps, which
// would only slow the search down. A longer run is cancelled through the progress report.
constexpr long long kAvaliacoes = 20000;

// The shape and the cells of a table; of a long one (a file may ask for 32767 segments) the
// first and the last 200 rows, which is where two runs could part.
std::vector<std::string> copia(const TabelaTexto& t) {
    std::vector<std::string> celulas;
    celulas.push_back(std::to_string(t.linhas()));
    celulas.push_back(std::to_string(t.colunas()));
    for (int r = 0; r < t.linhas(); ++r) {
        if (r == 200 && t.linhas() > 400) r = t.linhas() - 200;
        for (int c = 0; c < t.colunas(); ++c) celulas.emplace_back(t.celula(r, c));
    }
    return celulas;
}

struct Rodada {
    ResultadoSimulacao resultado;
    std::vector<std::string> resultplan;
    std::vector<std::string> trechoplan;
};

// The Simulate command (the compiled evaluation), or the same run on the text evaluator.
Rodada roda(Projeto& p, bool texto = false) {
    const long long blocos = std::max(1, p.fluxograma().blocosVisiveis());
    const long long passos = std::max(1LL, kAvaliacoes / blocos);
    const ProgressoSimulacao progresso = [&](long long feitos, long long total) {
        return total <= passos && feitos <= passos;
    };
    Rodada r;
    if (texto) {
        EntradaSimulacao entrada = p.entradaSimulacao();
        entrada.avaliadorTexto = true;
        r.resultado = executaSimulacao(entrada, p.condicoes().trechoplanEditavel(),
                                       p.resultados().resultplanEditavel(), progresso);
    } else {
        r.resultado = simulaProjeto(p, progresso);
    }
    r.resultplan = copia(p.resultados().resultplan());
    r.trechoplan = copia(p.condicoes().trechoplan());

    const ResultadoSimulacao& s = r.resultado;
    switch (s.estado) {
        case ResultadoSimulacao::Estado::Concluida:
            EXIGE(s.mensagem.empty());
            break;
        case ResultadoSimulacao::Estado::Cancelada:
            break;
        case ResultadoSimulacao::Estado::Falhou:
            EXIGE(s.mensagem == kMensagemFalhaSimulacao);
            EXIGE(!s.motivo.empty());
            EXIGE(!s.motivo.starts_with("falha inesperada"), "%s", s.motivo.c_str());
            EXIGE(!s.motivo.starts_with("falta memória"), "%s", s.motivo.c_str());
            break;
        default:
            EXIGE(false, "estado desconhecido");
    }
    const TabelaTexto& t = p.resultados().resultplan();
    EXIGE(t.linhas() >= 1 && t.linhas() <= kMaxLinhasResultado, "%d linhas", t.linhas());
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(dados),
                               static_cast<qsizetype>(tamanho));
    Projeto p;
    p.novo();
    (void)leProjeto(p, bytes, nullptr);  // a partly read project is simulated all the same

    const Rodada primeira = roda(p);
    // What kiru-sim does next: the results table as a .dat file, a line per row.
    QBuffer dat;
    dat.open(QIODevice::WriteOnly);
    const ResultadoArquivo gravado = gravaResultados(p.resultados().resultplan(), dat);
    EXIGE(gravado.ok, "%s", qPrintable(gravado.motivo));
    // More lines only when a text read from the file holds a line end itself.
    EXIGE(dat.data().count("\r\n") >= p.resultados().resultplan().linhas());
    const Rodada segunda = roda(p);
    const Rodada texto = roda(p, true);
    for (const Rodada* outra : {&segunda, &texto}) {
        const char* qual = outra == &segunda ? "a segunda rodada" : "o avaliador de texto";
        EXIGE(outra->resultado.estado == primeira.resultado.estado, "%s", qual);
        EXIGE(outra->resultado.motivo == primeira.resultado.motivo, "%s:\n%s\n%s", qual,
              primeira.resultado.motivo.c_str(), outra->resultado.motivo.c_str());
        EXIGE(outra->resultplan == primeira.resultplan, "%s: a tabela de resultados difere", qual);
        EXIGE(outra->trechoplan == primeira.trechoplan, "%s: a tabela de trechos difere", qual);
    }
    // Four copies stepped side by side, as a batch runs them: each as the run alone.
    {
        const long long blocos = std::max(1, p.fluxograma().blocosVisiveis());
        const long long passos = std::max(1LL, kAvaliacoes / blocos);
        const ProgressoSimulacao progresso = [&](long long feitos, long long total) {
            return total <= passos && feitos <= passos;
        };
        const EntradaSimulacao entrada = p.entradaSimulacao();
        std::vector<TabelaTexto> trechoplans(kFaixas, p.condicoes().trechoplan());
        std::vector<TabelaTexto> resultplans(kFaixas, p.resultados().resultplan());
        std::vector<const EntradaSimulacao*> entradas(kFaixas, &entrada);
        std::vector<TabelaTexto*> pt, pr;
        for (int l = 0; l < kFaixas; ++l)
            pt.push_back(&trechoplans[l]), pr.push_back(&resultplans[l]);
        const std::vector<ResultadoSimulacao> juntas =
            executaSimulacoes(entradas, pt, pr, progresso);
        for (int l = 0; l < kFaixas; ++l) {
            EXIGE(juntas[l].estado == primeira.resultado.estado, "faixa %d", l);
            EXIGE(juntas[l].motivo == primeira.resultado.motivo, "faixa %d:\n%s\n%s", l,
                  primeira.resultado.motivo.c_str(), juntas[l].motivo.c_str());
            EXIGE(copia(resultplans[l]) == primeira.resultplan, "faixa %d: a tabela difere", l);
        }
    }

    // The coupled scheme, on both evaluation paths.
    p.condicoes().defineMetodo(Metodo::Sistema);
    const Rodada sistema = roda(p);
    const Rodada sistemaTexto = roda(p, true);
    EXIGE(sistemaTexto.resultado.estado == sistema.resultado.estado, "sistema");
    EXIGE(sistemaTexto.resultado.motivo == sistema.resultado.motivo, "sistema:\n%s\n%s",
          sistema.resultado.motivo.c_str(), sistemaTexto.resultado.motivo.c_str());
    EXIGE(sistemaTexto.resultplan == sistema.resultplan, "sistema: a tabela de resultados difere");
    return 0;
}
