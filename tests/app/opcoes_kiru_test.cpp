/*
 * Passes argument lists straight to leOpcoesKiru, without starting a process or opening a window,
 * and compares the action, file and error text it returns with a table. The rows cover plain
 * names, names after "--", help and version, and the command lines that are refused.
 */
#include "app/opcoes_kiru.h"

#include <gtest/gtest.h>

namespace {

using Acao = kiru::OpcoesKiru::Acao;

TEST(OpcoesKiru, ReadsTheCommandLine) {
    struct Caso {
        QStringList argumentos;
        Acao acao;
        QString arquivo;
        QString erro;  // a part of the message
    };
    // After "--" even "--help" is a file name. With several unknown options the first is reported:
    // "P.PRJ -x --y" names -x. Rows that end in help, version or an error expect an empty file,
    // even when a name was given.
    const Caso casos[] = {
        {{}, Acao::Janelas, {}, {}},
        {{"P.PRJ"}, Acao::Janelas, "P.PRJ", {}},
        {{"pasta/com espaço.prj"}, Acao::Janelas, "pasta/com espaço.prj", {}},
        {{"--", "-estranho.PRJ"}, Acao::Janelas, "-estranho.PRJ", {}},
        {{"--", "--help"}, Acao::Janelas, "--help", {}},
        {{"-"}, Acao::Janelas, "-", {}},
        {{"--help"}, Acao::Ajuda, {}, {}},
        {{"-h", "P.PRJ"}, Acao::Ajuda, {}, {}},
        {{"--version"}, Acao::Versao, {}, {}},
        // Help and version win over a wrong command line, and help over version.
        {{"--xyz", "A.PRJ", "B.PRJ", "--version"}, Acao::Versao, {}, {}},
        {{"--version", "--help"}, Acao::Ajuda, {}, {}},
        {{"--xyz"}, Acao::Erro, {}, "opção desconhecida: --xyz"},
        {{"P.PRJ", "-x", "--y"}, Acao::Erro, {}, "opção desconhecida: -x"},
        {{"A.PRJ", "B.PRJ"}, Acao::Erro, {}, "foram dados 2: A.PRJ, B.PRJ"},
        {{""}, Acao::Erro, {}, "nome de arquivo vazio"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(QStringLiteral(" | ")).toStdString());
        const kiru::OpcoesKiru o = kiru::leOpcoesKiru(c.argumentos);
        EXPECT_EQ(o.acao, c.acao);
        EXPECT_EQ(o.arquivo, c.arquivo);
        // An empty expectation needs its own branch: every string contains the empty one, so
        // contains alone would let an unexpected message pass.
        if (c.erro.isEmpty())
            EXPECT_TRUE(o.erro.isEmpty()) << o.erro.toStdString();
        else
            EXPECT_TRUE(o.erro.contains(c.erro)) << o.erro.toStdString();
    }
}

}  // namespace
