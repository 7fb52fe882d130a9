#pragma once
// The results table as CSV (RFC 4180) in UTF-8, for spreadsheets: the heading row first,
// then one record per result row, CR LF after every record. Fields holding the separator, a
// quote, CR or LF are quoted, with their quotes doubled. Values are the cells' texts as the
// run wrote them; only the decimal point of a number becomes a comma when asked for.
#include <QIODevice>
#include <QString>
#include <string>
#include <string_view>

#include "comum/resultado_arquivo.h"
#include "engine/tabela_texto.h"

namespace kiru {

struct OpcoesCsv {
    char separador = ',';
    bool virgulaDecimal = false;  // "1,5" in place of "1.5", as spreadsheets in Portuguese read
};

// A number cell as the run writes it ("-1.5E-07"): digits with sign, point and exponent only.
bool pareceNumero(std::string_view texto);

// One field as CSV writes it, quoted only when it must be.
void acrescentaCampoCsv(std::string& destino, std::string_view campo, char separador);

ResultadoArquivo gravaCsv(const TabelaTexto& resultplan, const OpcoesCsv& opcoes,
                          QIODevice& destino);
// Atomically, as the results file is written: a failure leaves any previous file intact.
ResultadoArquivo gravaCsv(const TabelaTexto& resultplan, const OpcoesCsv& opcoes,
                          const QString& caminho);

// The name proposed for a project: its extension replaced by "csv", or ".csv" appended.
QString nomeArquivoCsv(const QString& nomeProjeto);

}  // namespace kiru
