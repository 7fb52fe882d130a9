/*
 * Turns the table into CSV one cell at a time: gravaCsv fetches the text, swaps the decimal point
 * if asked, and lets acrescentaCampoCsv quote it. Records gather in a block that despeja sends to
 * the device whenever it reaches kBloco, and once more at the end. The first failed write ends the
 * work and its reason is returned; the overload taking a path runs the same writer inside
 * gravaAtomico.
 */
#include "results/arquivo_csv.h"

#include "comum/gravacao_atomica.h"
#include "results/arquivo_resultados.h"

namespace kiru {

namespace {
constexpr size_t kBloco = 1 << 20;  // written in pieces: a million rows never sit in memory

ResultadoArquivo despeja(QIODevice& destino, std::string& bloco) {
    if (bloco.empty()) return ResultadoArquivo::sucesso();
    const qint64 tamanho = static_cast<qint64>(bloco.size());
    const qint64 escrito = destino.write(bloco.data(), tamanho);
    bloco.clear();
    // A short write counts as a failure, just like the -1 of a device error.
    if (escrito != tamanho) return ResultadoArquivo::falha(destino.errorString());
    return ResultadoArquivo::sucesso();
}
}  // namespace

// Checks which characters occur, not their order; at least one digit is required, so "-" or an
// empty cell is not a number.
bool pareceNumero(std::string_view texto) {
    bool digito = false;
    for (char c : texto) {
        if (c >= '0' && c <= '9')
            digito = true;
        else if (c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E')
            return false;
    }
    return digito;
}

void acrescentaCampoCsv(std::string& destino, std::string_view campo, char separador) {
    if (campo.find_first_of(std::string{separador, '"', '\r', '\n'}) == std::string_view::npos) {
        destino += campo;
        return;
    }
    destino += '"';
    for (char c : campo) {
        if (c == '"') destino += '"';
        destino += c;
    }
    destino += '"';
}

ResultadoArquivo gravaCsv(const TabelaTexto& resultplan, const OpcoesCsv& opcoes,
                          QIODevice& destino) {
    std::string bloco;
    // The spare 4096 bytes leave room for the row that carries the block past kBloco, since the
    // size is tested only after a whole row.
    bloco.reserve(kBloco + 4096);
    std::string numero, texto;
    for (int r = 0; r < resultplan.linhas(); ++r) {
        for (int c = 0; c < resultplan.colunas(); ++c) {
            if (c > 0) bloco += opcoes.separador;
            texto.clear();
            resultplan.acrescentaCelula(r, c, texto);
            std::string_view campo = texto;
            // Headings are names ("V.Ind."): only the values get the decimal comma.
            if (opcoes.virgulaDecimal && r > 0 && pareceNumero(campo)) {
                numero.assign(campo);
                for (char& ch : numero)
                    if (ch == '.') ch = ',';
                // campo is only a view of texto or numero, so it must be used before the next cell
                // overwrites them.
                campo = numero;
            }
            // Quoting comes after the swap: with ',' as separator, 1.5 becomes 1,5 and is written
            // as "1,5" in quotes, still one field.
            acrescentaCampoCsv(bloco, campo, opcoes.separador);
        }
        bloco += "\r\n";
        if (bloco.size() >= kBloco) {
            if (auto escrito = despeja(destino, bloco); !escrito) return escrito;
        }
    }
    return despeja(destino, bloco);
}

ResultadoArquivo gravaCsv(const TabelaTexto& resultplan, const OpcoesCsv& opcoes,
                          const QString& caminho) {
    return gravaAtomico(caminho,
                        [&](QIODevice& destino) { return gravaCsv(resultplan, opcoes, destino); });
}

QString nomeArquivoCsv(const QString& nomeProjeto) {
    QString nome = nomeArquivoResultados(nomeProjeto);
    // The results name ends in "dat" in both of its forms, so cutting three characters keeps the
    // point: "P.PRJ" gives "P.dat", then "P.csv".
    nome.chop(3);
    return nome + QStringLiteral("csv");
}

}  // namespace kiru
