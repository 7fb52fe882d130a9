#pragma once
// The project file (.PRJ): `gravaProjeto` writes the open project, `leProjeto` reads a file
// back into the models. Nothing else knows the layout.
//
// Layout: Windows-1252 text, CR LF lines, comma-separated fields, texts in double quotes
// (no escape), numbers in plain decimal notation, flags -1/0, "vz" for an empty text where
// marked. Sections in order: header (scroll ranges, block and link slot counts); one line
// per block slot (flag, top, left, name, equation); one line per link slot (flag, source,
// target); the conditions line (independent variable, segments, columns); the segment
// table's cells from column 2, heading row first; the results variable count; the results
// headings.
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "comum/resultado_arquivo.h"
#include "project/projeto.h"

namespace kiru {

// Where reading a project puts the blocks the library lacks. The library provides the real
// one; a null destination leaves every library alone. Texts in the library's own QString.
class DestinoBiblioteca {
public:
    virtual ~DestinoBiblioteca() = default;
    // Adds the block when the library has no block of this name; an existing entry is never
    // changed. Returns false when the library could not be updated (reading goes on). A
    // destination may keep the blocks and add them all in conclui().
    virtual bool acrescentaSeFaltar(const QString& nome, const QString& equacao) = 0;
    // Called once when reading ends, also after a fault: the blocks met so far are final.
    virtual bool conclui() { return true; }
};

// The file's bytes for the project, as the models hold it (the save command first applies
// the save rule, Projeto::arrumaCamposParaGravar). A shown live slot is written with the
// library record it shows, every other slot (fixed or deleted) with its own copies. Fails,
// with a message naming it, on a character Windows-1252 cannot hold or a text holding a
// double quote or a line end; `bytes` is then left empty.
ResultadoArquivo gravaProjeto(const Projeto& projeto, QByteArray& bytes);
// Writes to an open device; nothing is written when the content cannot be made.
ResultadoArquivo gravaProjeto(const Projeto& projeto, QIODevice& destino);
// Writes to `caminho` atomically: on any failure the previous file stays as it was and the
// failure's description is returned.
ResultadoArquivo gravaProjeto(const Projeto& projeto, const QString& caminho);

// Reads a project into the models. The flowchart's slots are replaced by the file's once its
// first block line has been read; conditions and results are set field by field as the
// file gives them (rows of an earlier run stay in the results table). A file that cannot be
// read whole (missing, short, a field of the wrong kind, more than 100 block or link slots,
// a link to a slot that does not exist, counts beyond the tables' limits) gives a failure
// with the reason, after everything before the fault has been set. `biblioteca` may be null.
ResultadoArquivo leProjeto(Projeto& projeto, QByteArrayView bytes, DestinoBiblioteca* biblioteca);
ResultadoArquivo leProjeto(Projeto& projeto, QIODevice& origem, DestinoBiblioteca* biblioteca);
// From a path: only a regular file of at most 64 MB is read (see leArquivoProjeto).
ResultadoArquivo leProjeto(Projeto& projeto, const QString& caminho, DestinoBiblioteca* biblioteca);

// A project file's bytes, read once: a folder, a FIFO or a device is refused at once without
// blocking, and so is a file larger than 64 MB, with its size in the message.
ResultadoArquivo leArquivoProjeto(const QString& caminho, QByteArray& bytes);
// The same for a name given as the system's own bytes (kiru-sim's argument).
ResultadoArquivo leArquivoProjetoNoSistema(const QByteArray& caminho, QByteArray& bytes);

}  // namespace kiru
