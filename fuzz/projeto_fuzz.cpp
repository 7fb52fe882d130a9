// The project reader on any bytes, then the writer on what was read.
// Properties: reading ends with success or a reason, never a crash; the models stay within
// their limits (100 block slots, 100 link slots, links between existing slots, the tables'
// sizes); what the writer makes of the models reads back whole, and the project read back
// writes the same bytes as the original (write -> read -> write is a fixed point).
#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstdlib>

#include "exige.h"
#include "project/arquivo_projeto.h"
#include "project/projeto.h"

namespace {

using namespace kiru;

void confereLimites(const Projeto& p) {
    const Fluxograma& f = p.fluxograma();
    EXIGE(f.numBlocos() >= 0 && f.numBlocos() <= Fluxograma::kMaxSlots, "%d blocos", f.numBlocos());
    EXIGE(f.numLigacoes() >= 0 && f.numLigacoes() <= Fluxograma::kMaxSlots, "%d ligações",
          f.numLigacoes());
    EXIGE(f.blocoAtual() >= 0 && f.blocoAtual() <= f.numBlocos());
    for (int j = 1; j <= f.numLigacoes(); ++j) {
        EXIGE(f.existeBloco(f.ligDe(j)) && f.existeBloco(f.ligPara(j)), "ligação %d: %d -> %d", j,
              f.ligDe(j), f.ligPara(j));
    }
    const TabelaTexto& trechos = p.condicoes().trechoplan();
    EXIGE(trechos.linhas() >= 1 && trechos.linhas() <= Condicoes::kMaxTrechos + 1);
    EXIGE(trechos.colunas() >= 4 && trechos.colunas() <= Condicoes::kMaxColunas);
    const TabelaTexto& resultados = p.resultados().resultplan();
    EXIGE(resultados.colunas() >= 1 && resultados.colunas() <= Resultados::kMaxVariaveis + 1);
    EXIGE(p.resultados().numGrafico() >= 0 &&
          p.resultados().numGrafico() <= Resultados::kMaxVariaveis);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(dados),
                               static_cast<qsizetype>(tamanho));
    Projeto p;
    p.novo();
    const ResultadoArquivo lido = leProjeto(p, bytes, nullptr);
    EXIGE(lido.ok || !lido.motivo.isEmpty());
    confereLimites(p);

    // Whatever was read, also partly, is a project the user could save.
    QByteArray primeira;
    p.arrumaCamposParaGravar();
    const ResultadoArquivo gravado = gravaProjeto(p, primeira);
    // Only a text the file cannot hold (a quote or a line end that came in unquoted, a
    // character outside Windows-1252) refuses the save.
    if (!gravado) {
        EXIGE(!gravado.motivo.isEmpty() && primeira.isEmpty());
        return 0;
    }
    confereLimites(p);

    // A segment count between 0 and 1 leaves the segment table with its heading row alone, a
    // results count up to 0.5 the results table with its first column alone; the file then
    // says 0, and reading 0 keeps the rows or columns the reader's window had (by design).
    if (p.condicoes().trechoplan().linhas() < 2 || p.resultados().resultplan().colunas() < 2)
        return 0;

    // Saving replaces one more comma of a value each time ("1,2,3" becomes "1.2,3", then
    // "1.2.3"), so the file read back must write what the original writes next.
    Projeto q;
    q.novo();
    const ResultadoArquivo relido = leProjeto(q, QByteArrayView(primeira), nullptr);
    EXIGE(relido.ok, "%s\n--- arquivo gravado:\n%s", qPrintable(relido.motivo),
          primeira.left(4000).constData());
    QByteArray segunda, esperada;
    q.arrumaCamposParaGravar();
    EXIGE(gravaProjeto(q, segunda).ok);
    p.arrumaCamposParaGravar();
    EXIGE(gravaProjeto(p, esperada).ok);
    if (segunda != esperada) {
        if (const char* dir = std::getenv("KIRU_FUZZ_DESPEJO")) {
            QFile a(QString::fromLocal8Bit(dir) + QStringLiteral("/esperada"));
            QFile b(QString::fromLocal8Bit(dir) + QStringLiteral("/segunda"));
            if (a.open(QIODevice::WriteOnly)) a.write(esperada);
            if (b.open(QIODevice::WriteOnly)) b.write(segunda);
        }
        qsizetype i = 0;
        while (i < esperada.size() && i < segunda.size() && esperada[i] == segunda[i]) ++i;
        const qsizetype de = std::max<qsizetype>(0, i - 200);
        EXIGE(false, "difere no byte %lld\n--- esperada:\n%s\n--- segunda:\n%s",
              static_cast<long long>(i), esperada.mid(de, 400).constData(),
              segunda.mid(de, 400).constData());
    }
    return 0;
}
