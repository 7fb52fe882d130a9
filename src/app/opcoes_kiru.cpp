/*
 * Parses the command line in one pass that mostly collects, then settles the outcome once the
 * whole list is known. Help returns from inside the loop; version waits for the end of it and
 * outranks the errors. Of the errors, an unknown option comes before an empty name, and that
 * before too many files.
 */
#include "app/opcoes_kiru.h"

namespace kiru {

OpcoesKiru leOpcoesKiru(const QStringList& argumentos) {
    OpcoesKiru r;
    QStringList arquivos;
    QString desconhecida;
    bool vazio = false;
    bool fimOpcoes = false;
    for (const QString& a : argumentos) {
        // Only the first "--" is a marker: later arguments, even another "--" or "--help", are
        // file names, so "-- -x.prj" opens "-x.prj".
        if (!fimOpcoes && a == QStringLiteral("--")) {
            fimOpcoes = true;
        } else if (!fimOpcoes && (a == QStringLiteral("--help") || a == QStringLiteral("-h"))) {
            r.acao = OpcoesKiru::Acao::Ajuda;
            return r;
        } else if (!fimOpcoes && a == QStringLiteral("--version")) {
            // Read on: a --help further on still wins.
            r.acao = OpcoesKiru::Acao::Versao;
        } else if (!fimOpcoes && a.size() > 1 && a.startsWith(u'-')) {
            // Only the first unknown option is reported. A lone "-" fails the size test and counts
            // as a file name.
            if (desconhecida.isEmpty()) desconhecida = a;
        } else if (a.isEmpty()) {
            vazio = true;
        } else {
            arquivos.append(a);
        }
    }
    if (r.acao == OpcoesKiru::Acao::Versao) return r;
    if (!desconhecida.isEmpty()) {
        r.acao = OpcoesKiru::Acao::Erro;
        r.erro = QStringLiteral("opção desconhecida: ") + desconhecida;
    } else if (vazio) {
        r.acao = OpcoesKiru::Acao::Erro;
        r.erro = QStringLiteral("nome de arquivo vazio");
    } else if (arquivos.size() > 1) {
        r.acao = OpcoesKiru::Acao::Erro;
        // The count goes in first, so a "%1" inside a file name is not taken for a marker.
        r.erro = QStringLiteral("um projeto de cada vez; foram dados %1: %2")
                     .arg(arquivos.size())
                     .arg(arquivos.join(QStringLiteral(", ")));
    } else if (!arquivos.isEmpty()) {
        r.arquivo = arquivos.first();
    }
    return r;
}

QString ajudaKiru() {
    return QStringLiteral(
        "uso:\n"
        "  kiru [PROJETO.PRJ]\n"
        "      Abre o KIRU; com PROJETO.PRJ, abre esse projeto depois que as janelas\n"
        "      aparecem, como o comando Abrir Projeto (um arquivo que não pode ser lido\n"
        "      é avisado numa mensagem e o KIRU fica com um projeto novo).\n"
        "  kiru --help\n"
        "      Mostra esta ajuda.\n"
        "  kiru --version\n"
        "      Mostra a versão.\n"
        "As opções do Qt (-platform, -style, ...) também valem. Saída 2 em uso errado\n"
        "(opção desconhecida, mais de um arquivo).\n");
}

}  // namespace kiru
