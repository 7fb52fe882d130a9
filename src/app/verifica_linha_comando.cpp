/*
 * Checks one project file from the command line: reads the arguments, loads the project, prints
 * the findings as text or JSON and turns them into the exit status.
 */
#include "app/verifica_linha_comando.h"

#include "app/linha_comando.h"
#include "project/simulacao_projeto.h"

namespace kiru {

int verificaLinhaDeComando(const std::vector<std::string>& argumentos, std::FILE* saida,
                           std::FILE* erros) {
    std::string projeto;
    bool json = false;
    for (size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        // The bound is tested before the next argument is read. A missing or unknown format falls
        // through to the usage message, as does a second project name.
        if (a == "--format" && i + 1 < argumentos.size() &&
            (argumentos[i + 1] == "json" || argumentos[i + 1] == "texto")) {
            // Stepping over the value keeps "json" from being taken as the project.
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
    Projeto p;
    if (!leProjetoDaLinhaDeComando(projeto, p, erros)) return 2;

    const std::vector<Achado> achados = verificaProjeto(p);
    const std::string texto = json ? achadosEmJson(achados) : achadosEmTexto(achados);
    std::fputs(texto.c_str(), saida);
    return exigeAtencao(achados) ? 1 : 0;
}

}  // namespace kiru
