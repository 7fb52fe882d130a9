#pragma once
// A piece of a flowchart as the clipboard carries it: blocks with their own name and
// equation copies and their places, and the links among them. Copying takes it from a
// flowchart; pasting makes new slots from it (Fluxograma::colaTrecho).
//
// Two forms travel together: the program's own (kMimeTrecho, JSON, so another running
// program reads the blocks, their places and links back) and plain text, one equation per
// line, for any text editor. Plain text read back has no places and no links: each line is a
// block named after its output.
#include <QByteArray>
#include <QMimeData>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace kiru {

class Fluxograma;

struct TrechoFluxograma {
    struct Bloco {
        std::string nome;
        std::string equacao;
        double left = 0;  // panel position, flowchart coordinates
        double top = 0;
    };
    struct Ligacao {
        int de = 0;  // indices into `blocos`
        int para = 0;
    };
    std::vector<Bloco> blocos;
    std::vector<Ligacao> ligacoes;
    // False for blocks read from plain text: the paste lays them out itself.
    bool comPosicoes = true;

    bool vazio() const { return blocos.empty(); }
};

inline const QString kMimeTrecho = QStringLiteral("application/x-kiru-blocos");

// The shown blocks among `blocos` (in slot order), each with the name and equation it shows,
// and the shown links whose two ends are both among them.
TrechoFluxograma copiaTrecho(const Fluxograma& fluxograma, std::vector<int> blocos);

QByteArray trechoParaMime(const TrechoFluxograma& trecho);
// The program's own form read back; nothing for bytes that are not one. Links that point
// outside the blocks, join a block to itself or repeat a pair (either way) are dropped.
std::optional<TrechoFluxograma> trechoDeMime(const QByteArray& bytes);

// One equation per line, each line ended by "\n".
QString trechoParaTexto(const TrechoFluxograma& trecho);

struct LeituraTexto {
    std::optional<TrechoFluxograma> trecho;
    QString motivo;  // why the text makes no blocks, when there is no trecho
};
// One block per line that is not blank, the line's ends trimmed: named after the equation's
// output, without places and links. A line without "=" or without an output name, or with a
// character the project file cannot hold, makes the whole text refused.
LeituraTexto trechoDeTexto(const QString& texto);

// Both forms into the clipboard's data.
void preencheMime(QMimeData& mime, const TrechoFluxograma& trecho);
// The program's own form when the data carry it and it reads, else the plain text.
LeituraTexto leMime(const QMimeData& mime);

}  // namespace kiru
