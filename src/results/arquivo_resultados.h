#pragma once
// The results file (.dat): one line per table row from the headings on, each cell's text
// followed by one space, CR LF at the end of every line, in Windows-1252.
#include <QIODevice>
#include <QString>

#include "comum/resultado_arquivo.h"
#include "engine/tabela_texto.h"

namespace kiru {

// Writes the table to an open device. A character that Windows-1252 cannot hold stops the
// writing with a message naming it (what was written to the device so far stays there).
ResultadoArquivo gravaResultados(const TabelaTexto& resultplan, QIODevice& destino);

// Writes the table to `caminho` atomically: on any failure the previous file is left as it
// was and the reason is returned.
ResultadoArquivo gravaResultados(const TabelaTexto& resultplan, const QString& caminho);

// The name the save dialog proposes for a project name: its extension replaced by "dat",
// or ".dat" appended when it has none ("C:\P\TESTE.PRJ" -> "C:\P\TESTE.dat").
QString nomeArquivoResultados(const QString& nomeProjeto);

}  // namespace kiru
