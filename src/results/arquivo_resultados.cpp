#include "results/arquivo_resultados.h"

#include <algorithm>
#include <vector>

#include "comum/arquivo_sistema.h"
#include "comum/gravacao_atomica.h"
#include "comum/windows1252.h"

namespace kiru {

namespace {
constexpr size_t kBloco = 1 << 20;  // written in pieces: a million rows never sit in memory

bool soAscii(const std::string& s) {
    unsigned char todos = 0;
    for (unsigned char c : s) todos |= c;
    return todos < 0x80;
}

// Writes the lines gathered so far; plain ASCII (result values always are) is already
// Windows-1252 and goes out as it is.
ResultadoArquivo despeja(QIODevice& destino, std::string& bloco) {
    if (bloco.empty()) return ResultadoArquivo::sucesso();
    ResultadoArquivo r;
    if (soAscii(bloco)) {
        r = escreveTudo(destino, bloco.data(), static_cast<qint64>(bloco.size()));
    } else {
        Codificado cod = codificaWindows1252(bloco);
        if (!cod.ok) return ResultadoArquivo::falha(mensagemCaractereInvalido(cod.invalido));
        r = escreveTudo(destino, cod.bytes);
    }
    bloco.clear();
    return r;
}
}  // namespace

ResultadoArquivo gravaResultados(const TabelaTexto& resultplan, QIODevice& destino) {
    std::string bloco;
    bloco.reserve(kBloco + 4096);
    const bool temColunas = resultplan.colunas() > 0;
    std::vector<int> palpites;
    for (int r = 0; r < resultplan.linhas(); ++r) {
        // Every cell followed by one space: the separators become the spaces.
        const size_t inicio = bloco.size();
        resultplan.acrescentaCelulasUnidas(r, bloco, palpites);
        std::replace(bloco.begin() + static_cast<std::ptrdiff_t>(inicio), bloco.end(), '\0', ' ');
        if (temColunas) bloco += ' ';
        bloco += "\r\n";
        if (bloco.size() >= kBloco) {
            if (auto r2 = despeja(destino, bloco); !r2) return r2;
        }
    }
    return despeja(destino, bloco);
}

ResultadoArquivo gravaResultados(const TabelaTexto& resultplan, const QString& caminho) {
    return gravaAtomico(caminho,
                        [&](QIODevice& destino) { return gravaResultados(resultplan, destino); });
}

QString nomeArquivoResultados(const QString& nomeProjeto) {
    // Only a point after the last path separator starts an extension.
    const qsizetype barra = std::max(nomeProjeto.lastIndexOf(QLatin1Char('\\')),
                                     nomeProjeto.lastIndexOf(QLatin1Char('/')));
    const qsizetype ponto = nomeProjeto.lastIndexOf(QLatin1Char('.'));
    if (ponto > barra) return nomeProjeto.left(ponto + 1) + QStringLiteral("dat");
    return nomeProjeto + QStringLiteral(".dat");
}

}  // namespace kiru
