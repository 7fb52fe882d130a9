/*
 * Turns the ROW:HEADING argument into a row number and a heading, loads the project through
 * leProjetoDaLinhaDeComando and hands both to explicaCelula, then writes its text to `saida` or
 * its reason to `erros`.
 */
#include "app/explica_linha_comando.h"

#include "app/linha_comando.h"
#include "engine/explicacao.h"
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
    // The first colon splits the argument, so a heading may hold colons itself: "3:a:b" asks for
    // row 3 and heading "a:b".
    const size_t doisPontos = celula.find(':');
    if (doisPontos == std::string::npos || doisPontos == 0 || doisPontos + 1 == celula.size())
        return uso();
    long long linha = 0;
    for (size_t i = 0; i < doisPontos; ++i) {
        // Tested before the multiplication, so linha stops at 1000000009 at most and cannot
        // overflow.
        if (celula[i] < '0' || celula[i] > '9' || linha > 100'000'000) return uso();
        linha = linha * 10 + (celula[i] - '0');
    }
    Projeto p;
    if (!leProjetoDaLinhaDeComando(argumentos[1], p, erros)) return 2;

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
