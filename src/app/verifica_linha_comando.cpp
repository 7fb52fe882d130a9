#include "app/verifica_linha_comando.h"

#include <QByteArray>
#include <QFile>
#include <QString>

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
    QFile arquivo(QFile::decodeName(projeto.c_str()));
    if (!arquivo.open(QIODevice::ReadOnly)) {
        std::fprintf(erros, "kiru-sim: não foi possível abrir %s: %s\n", projeto.c_str(),
                     arquivo.errorString().toStdString().c_str());
        return 2;
    }
    const QByteArray bytes = arquivo.readAll();
    Projeto p;
    p.novo();
    const ResultadoArquivo lido = leProjeto(p, QByteArrayView(bytes), nullptr);
    if (!lido) std::fprintf(erros, "kiru-sim: aviso: %s\n", lido.motivo.toStdString().c_str());

    const std::vector<Achado> achados = verificaProjeto(p);
    const std::string texto = json ? achadosEmJson(achados) : achadosEmTexto(achados);
    std::fputs(texto.c_str(), saida);
    return exigeAtencao(achados) ? 1 : 0;
}

}  // namespace kiru
