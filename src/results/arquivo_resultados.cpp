#include "results/arquivo_resultados.h"

#include <algorithm>

#include "project/gravacao_atomica.h"
#include "project/windows1252.h"

namespace kiru {

namespace {
constexpr qsizetype kBloco = 1 << 20;  // written in pieces: a million rows never sit in memory

ResultadoArquivo escreve(QIODevice& destino, const QByteArray& bytes) {
    if (destino.write(bytes) != bytes.size()) return ResultadoArquivo::falha(destino.errorString());
    return ResultadoArquivo::sucesso();
}
}  // namespace

ResultadoArquivo gravaResultados(const TabelaTexto& resultplan, QIODevice& destino) {
    QByteArray buffer;
    std::string linha;
    for (int r = 0; r < resultplan.linhas(); ++r) {
        linha.clear();
        for (int c = 0; c < resultplan.colunas(); ++c) {
            linha += resultplan.celula(r, c);
            linha += ' ';
        }
        linha += "\r\n";
        Codificado cod = codificaWindows1252(linha);
        if (!cod.ok) return ResultadoArquivo::falha(mensagemCaractereInvalido(cod.invalido));
        buffer += cod.bytes;
        if (buffer.size() >= kBloco) {
            if (auto r2 = escreve(destino, buffer); !r2) return r2;
            buffer.clear();
        }
    }
    return escreve(destino, buffer);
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
