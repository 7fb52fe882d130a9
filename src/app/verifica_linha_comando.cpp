#include "app/verifica_linha_comando.h"

#include <QByteArray>
#include <QString>

#include "comum/arquivo_sistema.h"
#include "project/ajustes_projeto.h"
#include "project/arquivo_projeto.h"
#include "project/simulacao_projeto.h"

namespace kiru {

int verificaLinhaDeComando(const std::vector<std::string>& argumentos, std::FILE* saida,
                           std::FILE* erros) {
    std::string projeto;
    bool json = false;
    for (size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        if (a == "--format" && i + 1 < argumentos.size() &&
            (argumentos[i + 1] == "json" || argumentos[i + 1] == "texto")) {
            json = argumentos[++i] == "json";
        } else if (projeto.empty() && !a.empty() && !a.starts_with("-")) {
            projeto = a;
        } else {
            std::fprintf(erros, "kiru-sim: uso: %s\n", kUsoVerificacao);
            return 2;
        }
    }
    if (projeto.empty()) {
        std::fprintf(erros, "kiru-sim: uso: %s\n", kUsoVerificacao);
        return 2;
    }
    QByteArray bytes;
    if (const ResultadoArquivo aberto =
            leArquivoProjetoNoSistema(QByteArray::fromStdString(projeto), bytes);
        !aberto) {
        std::fprintf(erros, "kiru-sim: %s: %s\n", projeto.c_str(),
                     aberto.motivo.toStdString().c_str());
        return 2;
    }
    Projeto p;
    p.novo();
    const ResultadoArquivo lido = leProjeto(p, QByteArrayView(bytes), nullptr);
    if (!lido) std::fprintf(erros, "kiru-sim: aviso: %s\n", lido.motivo.toStdString().c_str());
    // The method beside the project decides which findings apply.
    QString projetoQt;
    ResultadoArquivo ajustes = nomeDoSistema(QByteArray::fromStdString(projeto), projetoQt);
    if (ajustes) ajustes = leAjustesProjeto(p, projetoQt);
    if (!ajustes)
        std::fprintf(erros, "kiru-sim: aviso: %s\n", ajustes.motivo.toStdString().c_str());

    const std::vector<Achado> achados = verificaProjeto(p);
    const std::string texto = json ? achadosEmJson(achados) : achadosEmTexto(achados);
    std::fputs(texto.c_str(), saida);
    return exigeAtencao(achados) ? 1 : 0;
}

}  // namespace kiru
