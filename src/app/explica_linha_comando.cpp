#include "app/explica_linha_comando.h"

#include <QByteArray>

#include "comum/arquivo_sistema.h"
#include "engine/explicacao.h"
#include "project/ajustes_projeto.h"
#include "project/arquivo_projeto.h"
#include "project/projeto.h"

namespace kiru {

int explicaLinhaDeComando(const std::vector<std::string>& argumentos, std::FILE* saida,
                          std::FILE* erros) {
    const auto uso = [&] {
        std::fprintf(erros, "kiru-sim: uso: %s\n", kUsoExplicacao);
        return 2;
    };
    if (argumentos.size() != 2) return uso();
    const std::string& celula = argumentos[0];
    const size_t doisPontos = celula.find(':');
    if (doisPontos == std::string::npos || doisPontos == 0 || doisPontos + 1 == celula.size())
        return uso();
    long long linha = 0;
    for (size_t i = 0; i < doisPontos; ++i) {
        if (celula[i] < '0' || celula[i] > '9' || linha > 100'000'000) return uso();
        linha = linha * 10 + (celula[i] - '0');
    }
    QByteArray bytes;
    if (const ResultadoArquivo aberto =
            leArquivoProjetoNoSistema(QByteArray::fromStdString(argumentos[1]), bytes);
        !aberto) {
        std::fprintf(erros, "kiru-sim: %s: %s\n", argumentos[1].c_str(),
                     aberto.motivo.toStdString().c_str());
        return 2;
    }
    Projeto p;
    p.novo();
    const ResultadoArquivo lido = leProjeto(p, QByteArrayView(bytes), nullptr);
    if (!lido) std::fprintf(erros, "kiru-sim: aviso: %s\n", lido.motivo.toStdString().c_str());
    // The run explained is the project's own, with the method kept beside it.
    QString projetoQt;
    ResultadoArquivo ajustes = nomeDoSistema(QByteArray::fromStdString(argumentos[1]), projetoQt);
    if (ajustes) ajustes = leAjustesProjeto(p, projetoQt);
    if (!ajustes)
        std::fprintf(erros, "kiru-sim: aviso: %s\n", ajustes.motivo.toStdString().c_str());

    const Explicacao x =
        explicaCelula(p.entradaSimulacao(), p.condicoes().trechoplan(), p.resultados().resultplan(),
                      linha, celula.substr(doisPontos + 1));
    if (!x.ok) {
        std::fprintf(erros, "kiru-sim: %s\n", x.motivo.c_str());
        return 1;
    }
    std::fputs(x.texto.c_str(), saida);
    return 0;
}

}  // namespace kiru
