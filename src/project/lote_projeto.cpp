/*
 * Runs a batch into a folder and later joins the summaries its parts left there.
 * executaLoteEmPasta gives the engine one callback that saves a run's table and another that
 * appends a summary row; the rows gather in a QSaveFile, which takes its final name only on
 * commit. juntaResumos works from those files: it finds the parts by name, checks that the set is
 * complete, splits each into records and writes them back sorted by run number. Names from
 * nomeResumo must keep matching the pattern used there, or the join no longer finds the parts.
 */
#include "project/lote_projeto.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <map>
#include <mutex>

#include "results/arquivo_resultados.h"

namespace kiru {

namespace {

// The records of a CSV text (a quoted field may hold a line end), each with its CR LF.
std::vector<std::string> registrosCsv(const std::string& texto) {
    std::vector<std::string> r;
    std::string atual;
    bool aspas = false;
    for (size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        atual += c;
        // A doubled quote inside a quoted field flips the state twice and so leaves it as it was:
        // "a""b" flips four times and ends outside the quotes.
        if (c == '"') aspas = !aspas;
        if (!aspas && c == '\n') {
            r.push_back(std::move(atual));
            atual.clear();
        }
    }
    // A last record without a line end is kept as it stands; an empty text gives no records at
    // all.
    if (!atual.empty()) r.push_back(std::move(atual));
    return r;
}

// Reads the leading digits and stops at the first other character, so "12,0.5" gives 12. A record
// that starts with anything else gives 0 and sorts ahead of run 1.
long long numeroDoRegistro(const std::string& registro) {
    long long n = 0;
    for (char c : registro) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

QString nomeResumo(int parte, int partes) {
    if (partes <= 1) return QStringLiteral("summary.csv");
    return QStringLiteral("summary.%1-of-%2.csv").arg(parte).arg(partes);
}

bool preparaPasta(const QString& pasta, std::string& erro) {
    if (pasta.isEmpty()) {
        erro = "falta a pasta de saída";
        return false;
    }
    if (!QDir().mkpath(pasta)) {
        erro = "não foi possível criar a pasta " + pasta.toStdString();
        return false;
    }
    // A name of its own: the parts of a batch may check one folder at the same time.
    QTemporaryFile teste(QDir(pasta).filePath(QStringLiteral(".kiru-teste-XXXXXX")));
    // The flush pushes the byte out of Qt's buffer, so a write the system refuses shows up here
    // and not in the middle of a batch.
    if (!teste.open() || teste.write("x", 1) != 1 || !teste.flush()) {
        erro = "não é possível gravar na pasta " + pasta.toStdString() + ": " +
               teste.errorString().toStdString();
        return false;
    }
    return true;
}

ResultadoLotePasta executaLoteEmPasta(const BaseLote& base, const PlanoLote& plano,
                                      const OpcoesLote& opcoes, const SaidaLote& saida,
                                      const RecebeLinhaLote& progresso) {
    ResultadoLotePasta r;
    const QDir pasta(saida.pasta);
    // Opened before any run, so a folder that refuses the file costs no computing. A summary of
    // the same name from before stays in place until commit.
    QSaveFile resumo(pasta.filePath(nomeResumo(opcoes.parte, opcoes.partes)));
    if (!resumo.open(QIODevice::WriteOnly)) {
        r.erro = "não foi possível criar o resumo: " + resumo.errorString().toStdString();
        r.nenhuma = true;
        return r;
    }
    const std::string cabecalho =
        cabecalhoResumo(plano.rotulos, colunasDoResumo(base.entrada, base.resultplan));
    bool gravou = resumo.write(cabecalho.data(), static_cast<qint64>(cabecalho.size())) ==
                  static_cast<qint64>(cabecalho.size());

    // Stays an empty function when only the summary is wanted. Otherwise it returns an empty
    // string on success and the reason on failure.
    GravaExecucaoLote grava;
    if (!saida.soResumo) {
        grava = [&pasta](long long numero, const TabelaTexto& tabela) -> std::string {
            const QString nome = QString::fromStdString(nomeArquivoExecucao(numero));
            const ResultadoArquivo g = gravaResultados(tabela, pasta.filePath(nome));
            if (g) return {};
            return "não foi possível gravar " + nome.toStdString() + ": " + g.motivo.toStdString();
        };
    }
    const RecebeLinhaLote recebe = [&](const std::string& linha, long long feitas,
                                       long long total) {
        // After the first failed write no more rows are added, but the runs go on and progress is
        // still reported.
        if (gravou)
            gravou = resumo.write(linha.data(), static_cast<qint64>(linha.size())) ==
                     static_cast<qint64>(linha.size());
        if (progresso) progresso(linha, feitas, total);
    };
    r.resumo = executaLote(base, plano, opcoes, grava, recebe);
    // When a row failed, commit is not reached and the QSaveFile drops its temporary file on
    // leaving.
    if (!gravou || !resumo.commit())
        r.erro = "não foi possível gravar o resumo: " + resumo.errorString().toStdString();
    return r;
}

bool juntaResumos(const QString& pasta, std::string& erro) {
    const QDir dir(pasta);
    if (!dir.exists()) {
        erro = "a pasta " + pasta.toStdString() + " não existe";
        return false;
    }
    static const QRegularExpression padrao(QStringLiteral("^summary\\.(\\d+)-of-(\\d+)\\.csv$"));
    std::map<int, QString> partes;
    int total = 0;
    // The wildcard also lets through names such as summary.a-of-b.csv, which the pattern then
    // rejects. A joined summary.csv matches neither, so joining again does not read its own
    // result.
    for (const QString& nome : dir.entryList({QStringLiteral("summary.*-of-*.csv")}, QDir::Files)) {
        const QRegularExpressionMatch m = padrao.match(nome);
        if (!m.hasMatch()) continue;
        const int k = m.captured(1).toInt();
        const int n = m.captured(2).toInt();
        if (total != 0 && n != total) {
            erro = "a pasta tem partes de " + std::to_string(total) + " e de " + std::to_string(n) +
                   " (" + nome.toStdString() + ")";
            return false;
        }
        total = n;
        partes[k] = nome;
    }
    if (total == 0) {
        erro = "a pasta " + pasta.toStdString() + " não tem resumos de partes (summary.K-of-N.csv)";
        return false;
    }
    // Done before any file is read: with parts 1 and 3 of 3 present, it stops at k = 2 and names
    // the absent file.
    for (int k = 1; k <= total; ++k) {
        if (!partes.count(k)) {
            erro = "falta a parte " + std::to_string(k) + " de " + std::to_string(total) + " (" +
                   nomeResumo(k, total).toStdString() + ")";
            return false;
        }
    }
    std::string cabecalho;
    std::vector<std::pair<long long, std::string>> linhas;
    for (const auto& [k, nome] : partes) {
        if (k < 1 || k > total) continue;
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly)) {
            erro =
                "não foi possível ler " + nome.toStdString() + ": " + f.errorString().toStdString();
            return false;
        }
        const QByteArray bytes = f.readAll();
        std::vector<std::string> registros = registrosCsv(bytes.toStdString());
        if (registros.empty()) {
            erro = nome.toStdString() + " está vazio";
            return false;
        }
        // The first part's heading is the reference; the others must equal it byte for byte, line
        // end included.
        if (cabecalho.empty()) {
            cabecalho = registros[0];
        } else if (registros[0] != cabecalho) {
            erro = "o cabeçalho de " + nome.toStdString() + " difere do das outras partes";
            return false;
        }
        // std::move is only a cast here. The string is emptied inside emplace_back, after the
        // number was read from it.
        for (size_t i = 1; i < registros.size(); ++i)
            linhas.emplace_back(numeroDoRegistro(registros[i]), std::move(registros[i]));
    }
    // Compares numbers, not text, so run 10 follows run 9. Rows with equal numbers keep the order
    // of their parts.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QSaveFile destino(dir.filePath(nomeResumo(1, 1)));
    if (!destino.open(QIODevice::WriteOnly)) {
        erro = "não foi possível criar summary.csv: " + destino.errorString().toStdString();
        return false;
    }
    std::string tudo = cabecalho;
    for (const auto& l : linhas) tudo += l.second;
    // The result needs no test here: QSaveFile remembers a write error and commit then fails,
    // leaving an earlier summary.csv untouched.
    destino.write(tudo.data(), static_cast<qint64>(tudo.size()));
    if (!destino.commit()) {
        erro = "não foi possível gravar summary.csv: " + destino.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace kiru
