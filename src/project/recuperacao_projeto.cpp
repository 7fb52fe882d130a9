/*
 * Keeps a copy of the open project on disk and finds the copies that other sessions left behind.
 * Locks decide who may touch what: the constructor takes this session's own, examina takes that of
 * each leftover and stores it in travasAlheias_, and descarta or libera gives it up. grava builds
 * the project in memory, compares it with the last one written and only then writes the files.
 * Without its own lock, a session writes nothing and lists nothing.
 */
#include "project/recuperacao_projeto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>

#include "comum/arquivo_sistema.h"
#include "comum/gravacao_atomica.h"
#include "project/ajustes_projeto.h"
#include "project/arquivo_projeto.h"
#include "project/projeto.h"

namespace kiru {

namespace {

const QString kArquivoProjeto = QStringLiteral("projeto.PRJ");
const QString kArquivoSobre = QStringLiteral("sobre.json");
const QString kSufixoTrava = QStringLiteral(".lock");
const QString kChaveNome = QStringLiteral("nome");
const QString kChaveHora = QStringLiteral("hora");

// One value for the whole program, made on first use; sessions already started keep the folder
// they were given.
QString& pastaDefinida() {
    static QString pasta;
    return pasta;
}

// Process id, start time and a counter: unique among the programs, and among the sessions of
// one program (tests start several).
QString novaSessao() {
    static std::atomic<int> contador{0};
    // Gives, for instance, 4120-1700000000000-0, and ends in -1 for the next session of the same
    // process.
    return QStringLiteral("%1-%2-%3")
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(contador++);
}

// A lock that only a live process keeps: no age makes it stale, a dead owner does.
std::unique_ptr<QLockFile> tomaTrava(const QString& caminho) {
    auto trava = std::make_unique<QLockFile>(caminho);
    trava->setStaleLockTime(0);
    // Zero means a single try without waiting. Null covers both a lock held elsewhere and a lock
    // file that could not be made.
    if (!trava->tryLock(0)) return nullptr;
    return trava;
}

ResultadoArquivo gravaBytes(const QString& caminho, const QByteArray& bytes) {
    return gravaAtomico(caminho, [&](QIODevice& destino) { return escreveTudo(destino, bytes); });
}

}  // namespace

QString RecuperacaoProjeto::pastaPadrao() {
    if (!pastaDefinida().isEmpty()) return pastaDefinida();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recuperacao");
}

void RecuperacaoProjeto::definePastaPadrao(const QString& pasta) {
    pastaDefinida() = pasta;
}

RecuperacaoProjeto::RecuperacaoProjeto(QString pasta)
    : pasta_(std::move(pasta)), sessao_(novaSessao()) {
    // If the folder or the lock cannot be had, trava_ stays null and the object still exists, but
    // ativa() is false.
    if (QDir().mkpath(pasta_)) trava_ = tomaTrava(caminhoTrava(sessao_));
}

RecuperacaoProjeto::~RecuperacaoProjeto() {
    // The files go while the lock is still held, so no other program can take the session for a
    // leftover halfway through. remove() also does nothing once the lock is gone.
    remove();
    // Unlocking removes the lock file.
    trava_.reset();
}

bool RecuperacaoProjeto::ativa() const {
    return trava_ != nullptr;
}

QString RecuperacaoProjeto::pastaSessao(const QString& sessao) const {
    return pasta_ + u'/' + sessao;
}

QString RecuperacaoProjeto::caminhoTrava(const QString& sessao) const {
    return pasta_ + u'/' + sessao + kSufixoTrava;
}

QString RecuperacaoProjeto::arquivo() const {
    return pastaSessao(sessao_) + u'/' + kArquivoProjeto;
}

ResultadoArquivo RecuperacaoProjeto::grava(const Projeto& projeto) {
    if (!ativa())
        return ResultadoArquivo::falha(QStringLiteral("A pasta de recuperação ") + pasta_ +
                                       QStringLiteral(" não pôde ser usada"));
    QByteArray bytes;
    if (ResultadoArquivo r = gravaProjeto(projeto, bytes); !r) return r;
    const int metodo = static_cast<int>(projeto.condicoes().metodo());
    // The method and the name are compared beside the bytes, so a change in just one of them still
    // leads to a write.
    if (gravado_ && bytes == ultimoProjeto_ && metodo == ultimoMetodo_ &&
        projeto.nomeProjeto() == ultimoNome_)
        return ResultadoArquivo::sucesso();
    if (!QDir().mkpath(pastaSessao(sessao_)))
        return ResultadoArquivo::falha(QStringLiteral("Não foi possível criar a pasta ") +
                                       pastaSessao(sessao_));
    // The project first: name and time without a project would be nothing to offer.
    if (ResultadoArquivo r = gravaBytes(arquivo(), bytes); !r) return r;
    if (ResultadoArquivo r = gravaAjustesProjeto(projeto, arquivo()); !r) return r;
    const QJsonObject sobre{
        {kChaveNome, projeto.nomeProjeto()},
        {kChaveHora, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};
    if (ResultadoArquivo r =
            gravaBytes(pastaSessao(sessao_) + u'/' + kArquivoSobre, QJsonDocument(sobre).toJson());
        !r)
        return r;
    // Reached only after all the files are written: a failure partway does not count, and the next
    // call with the same project tries again.
    gravado_ = true;
    ultimoProjeto_ = bytes;
    ultimoMetodo_ = metodo;
    ultimoNome_ = projeto.nomeProjeto();
    return ResultadoArquivo::sucesso();
}

void RecuperacaoProjeto::remove() {
    // Forgets the last write, so the next grava writes even an identical project again.
    gravado_ = false;
    if (!ativa()) return;
    QDir(pastaSessao(sessao_)).removeRecursively();
}

std::optional<ProjetoNaoSalvo> RecuperacaoProjeto::examina(const QString& sessao) {
    // Leftovers already held are skipped too, so a second call of naoSalvos returns only those not
    // yet listed or since let go.
    if (sessao == sessao_ || travasAlheias_.count(sessao)) return std::nullopt;
    // The lock comes before any look at the files, or a session still being written could pass for
    // a damaged one. Each early return below releases it again.
    std::unique_ptr<QLockFile> trava = tomaTrava(caminhoTrava(sessao));
    if (!trava) return std::nullopt;  // a running program's
    const QString pasta = pastaSessao(sessao);
    ProjetoNaoSalvo n{sessao, pasta + u'/' + kArquivoProjeto, {}, {}, {}};
    const bool temProjeto = QFileInfo::exists(n.arquivo);
    const bool temSobre = QFileInfo::exists(pasta + u'/' + kArquivoSobre);
    if (!temProjeto && !temSobre) {
        // A program that ended before it had anything to keep: its lock goes with `trava`.
        QDir(pasta).removeRecursively();
        return std::nullopt;
    }
    QByteArray bytesSobre;
    QJsonObject sobre;
    // A file that is absent or not valid JSON leaves `sobre` empty, so the name and time come out
    // empty too and the first branch below applies.
    if (leArquivoRegular(pasta + u'/' + kArquivoSobre, bytesSobre))
        sobre = QJsonDocument::fromJson(bytesSobre).object();
    n.nomeProjeto = sobre.value(kChaveNome).toString();
    n.hora = QDateTime::fromString(sobre.value(kChaveHora).toString(), Qt::ISODateWithMs);
    if (!n.hora.isValid()) {
        n.hora = QFileInfo(temProjeto ? n.arquivo : pasta).lastModified();
        n.defeito = QStringLiteral("Faltam o nome e a hora do projeto");
    } else if (n.nomeProjeto.isEmpty()) {
        n.defeito = QStringLiteral("Falta o nome do projeto");
    } else if (!temProjeto) {
        n.defeito = QStringLiteral("Falta o arquivo do projeto");
    } else {
        // Read whole into a project of its own: the open one is not touched by a damaged file.
        Projeto prova;
        if (const ResultadoArquivo lido = leProjeto(prova, n.arquivo, nullptr); !lido)
            n.defeito = lido.motivo;
    }
    // Damaged leftovers are held and returned as well, so the caller can discard them like the
    // others.
    travasAlheias_[sessao] = std::move(trava);
    return n;
}

std::vector<ProjetoNaoSalvo> RecuperacaoProjeto::naoSalvos() {
    std::vector<ProjetoNaoSalvo> lista;
    if (!ativa()) return lista;
    const QDir dir(pasta_);
    QStringList sessoes = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // A program that ended before its first write leaves a lock and no folder, so lock names are
    // added to the folder names, each session once.
    for (QString trava : dir.entryList({QStringLiteral("*") + kSufixoTrava}, QDir::Files)) {
        trava.chop(kSufixoTrava.size());
        if (!sessoes.contains(trava)) sessoes.append(trava);
    }
    for (const QString& s : sessoes) {
        if (std::optional<ProjetoNaoSalvo> n = examina(s)) lista.push_back(std::move(*n));
    }
    std::sort(lista.begin(), lista.end(),
              [](const ProjetoNaoSalvo& a, const ProjetoNaoSalvo& b) { return a.hora > b.hora; });
    return lista;
}

void RecuperacaoProjeto::descarta(const ProjetoNaoSalvo& naoSalvo) {
    // Only a session locked by this object may be deleted; for one already discarded or released,
    // the call does nothing.
    if (!travasAlheias_.count(naoSalvo.sessao)) return;
    QDir(pastaSessao(naoSalvo.sessao)).removeRecursively();
    travasAlheias_.erase(naoSalvo.sessao);
}

void RecuperacaoProjeto::libera(const ProjetoNaoSalvo& naoSalvo) {
    // Destroying the QLockFile unlocks it and removes the lock file. The session's folder stays,
    // and naoSalvos finds it by that.
    travasAlheias_.erase(naoSalvo.sessao);
}

}  // namespace kiru
