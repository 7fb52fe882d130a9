/*
 * Carries a set of flowchart blocks and the links among them through the clipboard. Copying turns
 * slot numbers into indices within the piece, which is then written both as JSON, holding names,
 * places and links, and as plain text with one equation per line. Reading prefers the JSON and
 * turns to the text when the JSON is absent or refused. Both readers apply the same text check, so
 * a block the project file could not hold is refused before it reaches a flowchart. The functions
 * share no state.
 */
#include "flowchart/trecho_fluxograma.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "comum/windows1252.h"
#include "engine/simulacao.h"
#include "flowchart/fluxograma.h"

namespace kiru {

namespace {

// Written into each piece and compared for equality on reading, so raising it makes pieces copied
// under another number unreadable as JSON; they then paste from their text, without places or
// links.
constexpr int kVersao = 1;
// Applied to the absolute value, so -32768 is refused although 16 signed bits could hold it.
constexpr double kMaiorPosicao = 32767;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Why a text cannot be a block's copy in the project file, or an empty text when it can.
QString motivoTextoInvalido(const std::string& texto) {
    if (texto.find('"') != std::string::npos)
        return QStringLiteral("aspas (\") não podem ser gravadas no projeto.");
    const Codificado c = codificaWindows1252(texto);
    if (!c.ok) return mensagemCaractereInvalido(c.invalido);
    return {};
}

}  // namespace

// Numbers that are repeated, out of range or of deleted slots are dropped, and the blocks come out
// in slot order whatever order the caller gave. Copying {5, 2, 5} gives block 2 index 0 and block
// 5 index 1, so a link 5 -> 2 is stored as {1, 0}.
TrechoFluxograma copiaTrecho(const Fluxograma& fluxograma, std::vector<int> blocos) {
    std::sort(blocos.begin(), blocos.end());
    blocos.erase(std::unique(blocos.begin(), blocos.end()), blocos.end());
    TrechoFluxograma t;
    // Indexed directly by slot number, which starts at 1, hence the extra element; -1 marks a slot
    // outside the piece.
    std::vector<int> indice(static_cast<size_t>(fluxograma.numBlocos()) + 1, -1);
    for (int i : blocos) {
        if (!fluxograma.existeBloco(i) || !fluxograma.bloco(i).visivel) continue;
        const BlocoSlot& b = fluxograma.bloco(i);
        indice[static_cast<size_t>(i)] = static_cast<int>(t.blocos.size());
        // The shown texts are taken rather than the slot's copies, because a live block's copies
        // can be stale or, for the name, still empty.
        t.blocos.push_back(
            {fluxograma.nomeMostrado(i), fluxograma.equacaoMostrada(i), b.left, b.top});
    }
    for (int j = 1; j <= fluxograma.numLigacoes(); ++j) {
        const LigacaoSlot& l = fluxograma.ligacao(j);
        if (!l.visivel) continue;
        const int de = indice[static_cast<size_t>(l.de)];
        const int para = indice[static_cast<size_t>(l.para)];
        // A link with only one end in the piece is left out, since its other end would have no
        // index.
        if (de >= 0 && para >= 0) t.ligacoes.push_back({de, para});
    }
    return t;
}

QByteArray trechoParaMime(const TrechoFluxograma& trecho) {
    QJsonArray blocos;
    for (const TrechoFluxograma::Bloco& b : trecho.blocos)
        blocos.append(QJsonObject{{QStringLiteral("nome"), qs(b.nome)},
                                  {QStringLiteral("equacao"), qs(b.equacao)},
                                  {QStringLiteral("left"), b.left},
                                  {QStringLiteral("top"), b.top}});
    QJsonArray ligacoes;
    for (const TrechoFluxograma::Ligacao& l : trecho.ligacoes)
        ligacoes.append(
            QJsonObject{{QStringLiteral("de"), l.de}, {QStringLiteral("para"), l.para}});
    const QJsonObject raiz{{QStringLiteral("versao"), kVersao},
                           {QStringLiteral("posicoes"), trecho.comPosicoes},
                           {QStringLiteral("blocos"), blocos},
                           {QStringLiteral("ligacoes"), ligacoes}};
    return QJsonDocument(raiz).toJson(QJsonDocument::Compact);
}

// One bad block refuses the whole piece, because links name blocks by position and skipping one
// would shift the indices after it. A bad link is merely skipped.
std::optional<TrechoFluxograma> trechoDeMime(const QByteArray& bytes) {
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject raiz = doc.object();
    // A missing or non-numeric version reads as 0 and is refused too.
    if (raiz.value(QStringLiteral("versao")).toInt() != kVersao) return std::nullopt;
    const QJsonValue blocos = raiz.value(QStringLiteral("blocos"));
    if (!blocos.isArray()) return std::nullopt;
    TrechoFluxograma t;
    t.comPosicoes = raiz.value(QStringLiteral("posicoes")).toBool(true);
    for (const QJsonValue& v : blocos.toArray()) {
        const QJsonObject o = v.toObject();
        const QJsonValue nome = o.value(QStringLiteral("nome"));
        const QJsonValue equacao = o.value(QStringLiteral("equacao"));
        const QJsonValue left = o.value(QStringLiteral("left"));
        const QJsonValue top = o.value(QStringLiteral("top"));
        if (!nome.isString() || !equacao.isString() || !left.isDouble() || !top.isDouble())
            return std::nullopt;
        // Places as a flowchart can hold them: finite, within the file's 16-bit reach.
        for (double v : {left.toDouble(), top.toDouble()})
            if (!std::isfinite(v) || std::fabs(v) > kMaiorPosicao) return std::nullopt;
        TrechoFluxograma::Bloco b{nome.toString().toStdString(), equacao.toString().toStdString(),
                                  left.toDouble(), top.toDouble()};
        // What the project file could not hold never enters a flowchart.
        if (!motivoTextoInvalido(b.nome).isEmpty() || !motivoTextoInvalido(b.equacao).isEmpty())
            return std::nullopt;
        t.blocos.push_back(std::move(b));
    }
    const int n = static_cast<int>(t.blocos.size());
    std::set<std::pair<int, int>> pares;
    for (const QJsonValue& v : raiz.value(QStringLiteral("ligacoes")).toArray()) {
        const QJsonObject o = v.toObject();
        const int de = o.value(QStringLiteral("de")).toInt(-1);
        const int para = o.value(QStringLiteral("para")).toInt(-1);
        if (de < 0 || para < 0 || de >= n || para >= n || de == para) continue;
        // The pair is ordered before the lookup, so 0 -> 1 and 1 -> 0 count as the same link and
        // the first one read is kept, matching the model's rule of one link per pair in either
        // direction.
        if (!pares.insert(std::minmax(de, para)).second) continue;
        t.ligacoes.push_back({de, para});
    }
    return t;
}

QString trechoParaTexto(const TrechoFluxograma& trecho) {
    QString texto;
    for (const TrechoFluxograma::Bloco& b : trecho.blocos) texto += qs(b.equacao) + '\n';
    return texto;
}

LeituraTexto trechoDeTexto(const QString& texto) {
    // The two-character break comes first so that it counts as one line end; otherwise the
    // reported line numbers would run ahead.
    static const QRegularExpression kFimDeLinha(QStringLiteral("\r\n|\r|\n"));
    TrechoFluxograma t;
    t.comPosicoes = false;
    const QStringList linhas = texto.split(kFimDeLinha);
    for (qsizetype k = 0; k < linhas.size(); ++k) {
        const QString linha = linhas[k].trimmed();
        if (linha.isEmpty()) continue;
        const QString onde = QStringLiteral("Linha %1 do texto colado: ").arg(k + 1);
        const std::string equacao = linha.toStdString();
        const std::string saida = saidaDoBloco(equacao).nome;
        if (!linha.contains('=') || saida.empty())
            return {std::nullopt, onde + QStringLiteral("SEM SINAL DE '=' OU SEM VAR. DE SAÍDA")};
        const QString motivo = motivoTextoInvalido(equacao);
        if (!motivo.isEmpty()) return {std::nullopt, onde + motivo};
        // Text carries no block names, so the equation's output variable becomes the name; the
        // zero places are placeholders, as comPosicoes is false.
        t.blocos.push_back({saida, equacao, 0, 0});
    }
    if (t.blocos.empty()) return {std::nullopt, QStringLiteral("O texto colado não tem equações.")};
    return {std::move(t), {}};
}

void preencheMime(QMimeData& mime, const TrechoFluxograma& trecho) {
    mime.setData(kMimeTrecho, trechoParaMime(trecho));
    mime.setText(trechoParaTexto(trecho));
}

LeituraTexto leMime(const QMimeData& mime) {
    // A refused JSON piece gives no message of its own; control falls through to the text.
    if (mime.hasFormat(kMimeTrecho))
        if (std::optional<TrechoFluxograma> t = trechoDeMime(mime.data(kMimeTrecho)))
            return {std::move(t), {}};
    if (mime.hasText()) return trechoDeTexto(mime.text());
    return {std::nullopt, QStringLiteral("A área de transferência não tem blocos nem equações.")};
}

}  // namespace kiru
