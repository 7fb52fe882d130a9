// kiru-sim: the command-line face of the engine.
//   kiru-sim --calc EXPR [NAME=VALUE ...]   evaluates one expression
//   kiru-sim PROJECT.PRJ [-o FILE] [--format csv ...] [--metodo classico|sistema]   runs a
//   project's simulation
//   kiru-sim --check PROJECT.PRJ [--format json]   the model check
//   kiru-sim --explain ROW:HEADING PROJECT.PRJ   how one result cell was calculated
//   kiru-sim --help, kiru-sim --version
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/explica_linha_comando.h"
#include "app/linha_comando.h"
#include "app/lote_linha_comando.h"
#include "app/verifica_linha_comando.h"
#include "comum/falta_memoria.h"
#include "engine/avaliador.h"
#include "engine/numero.h"
#include "kiru_versao.h"

namespace {

// Printed with kAjudaLote straight after it, both for --help and for a wrong command line, so the
// last line here must keep its line break.
constexpr const char* kAjuda =
    "uso:\n"
    "  kiru-sim --calc EXPR [NOME=VALOR ...]\n"
    "      Prepara a expressão EXPR, substitui cada NOME pelo texto VALOR na ordem dada,\n"
    "      calcula e escreve o texto do resultado numa linha.\n"
    "      Parênteses desbalanceados ou divisão por zero devolvem a expressão preparada.\n"
    "      Além de EXP: SIN, COS, TAN (radianos), ATAN, LN, LOG (base 10), SQRT e ABS,\n"
    "      em maiúsculas ou minúsculas, cada nome seguido de \"(\".\n"
    "      Saída 0 com o resultado; 1 numa falha aritmética (estouro, resultado não\n"
    "      finito, função fora do domínio como LN de -2, mais de 100 grupos ou de 99\n"
    "      operadores num grupo); 2 em uso errado.\n"
    "      Exemplos:\n"
    "        kiru-sim --calc '2*EXP(1)'        escreve 5.4365636569181\n"
    "        kiru-sim --calc 'X*2+1' X=3       escreve 7\n"
    "        kiru-sim --calc 'SQRT(X)*3' X=4   escreve 6\n"
    "  kiru-sim PROJETO.PRJ [-o ARQUIVO] [--format dat|csv] [--csv-sep C] [--decimal-comma]\n"
    "                       [--metodo classico|sistema]\n"
    "      Lê o projeto (sem tocar na biblioteca de blocos), simula como o comando Simular\n"
    "      logo depois de abrir o projeto e escreve a tabela de resultados no formato do\n"
    "      arquivo .dat na saída padrão ou em ARQUIVO.dat, também depois de uma falha.\n"
    "      --format csv escreve CSV (RFC 4180, UTF-8) em vez do .dat; --csv-sep C troca o\n"
    "      separador (vírgula) pelo caractere C; --decimal-comma escreve os números com\n"
    "      vírgula decimal (por exemplo --csv-sep ';' --decimal-comma).\n"
    "      O método vem de PROJETO.PRJ.kiru.json, ao lado do projeto (clássico sem ele);\n"
    "      --metodo escolhe: classico (o de sempre) ou sistema (RK acoplado, todos os\n"
    "      blocos diferenciais num só sistema, cada estágio no seu tempo).\n"
    "      Saída 0 com a simulação completa; 1 numa falha da simulação (a mensagem e o\n"
    "      motivo vão para a saída de erros); 2 em uso errado ou arquivo ilegível.\n"
    "  kiru-sim --check PROJETO.PRJ [--format json]\n"
    "      Verifica o modelo sem simular: cada achado numa linha, gravidade (erro, aviso,\n"
    "      nota), tipo, onde e mensagem, separados por tabulação; ou uma lista JSON.\n"
    "      Saída 0 sem erro nem aviso; 1 com algum; 2 em uso errado ou arquivo ilegível.\n"
    "  kiru-sim --explain LINHA:TITULO PROJETO.PRJ\n"
    "      Como foi calculada a célula dos resultados na LINHA (de 1, abaixo dos títulos) e\n"
    "      na coluna de TITULO (o título ou o número da coluna): o bloco, a expressão com\n"
    "      os valores que o avaliador recebeu e o resultado de cada etapa.\n"
    "      Saída 0 com a explicação; 1 sem ela (linha ou coluna fora da tabela, falha\n"
    "      antes da linha); 2 em uso errado ou arquivo ilegível.\n"
    "  kiru-sim --help\n"
    "      Mostra esta ajuda.\n"
    "  kiru-sim --version\n"
    "      Mostra a versão.\n";

// Puts the reason above the whole help, all on stderr so that stdout carries results alone, and
// returns 2 so that a caller can end with `return usoErrado(...)`.
int usoErrado(const char* motivo) {
    std::fprintf(stderr, "kiru-sim: %s\n", motivo);
    std::fprintf(stderr, "%s%s", kAjuda, kiru::kAjudaLote);
    return 2;
}

// --calc EXPR [NAME=VALUE ...]: argv holds what follows "--calc".
int calcula(int argc, char** argv) {
    // argv[0] is the expression here, not a program name, because main has already moved past the
    // first two arguments.
    if (argc < 1) return usoErrado("falta a expressão depois de --calc");
    std::string texto = kiru::preparaExpressao(argv[0]);
    // Each pair works on the text the pair before it left, so the order counts: for X+1, X=Y
    // followed by Y=2 leads to Y+1 and then 2+1.
    for (int i = 1; i < argc; ++i) {
        const std::string_view par(argv[i]);
        // The first '=' ends the name and the rest is the value, further '=' included: A=B=C
        // replaces A by "B=C".
        const size_t igual = par.find('=');
        if (igual == std::string_view::npos) {
            // The temporary string lives until the whole call has returned, so the pointer from
            // c_str() is still valid while usoErrado prints it.
            return usoErrado(("argumento sem '=': " + std::string(par)).c_str());
        }
        texto = kiru::substituiNome(texto, par.substr(0, igual), par.substr(igual + 1));
    }
    // An arithmetic failure gets status 1, apart from the 2 of a wrong command line, so a script
    // can tell a bad value from a bad call. Nothing has been written to stdout when it is caught.
    try {
        // A text given back (unbalanced, or a division by zero) shows the functions' names.
        const std::string resultado = kiru::escreveFuncoes(kiru::calculaExpressao(texto));
        std::printf("%s\n", resultado.c_str());
    } catch (const kiru::FalhaAritmetica& falha) {
        std::fprintf(stderr, "kiru-sim: falha aritmética: %s\n", falha.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes ahead of the argument checks, so it is in place whatever mode is chosen below.
    kiru::instalaFimSemMemoria("kiru-sim");
    if (argc < 2) return usoErrado("falta o modo");
    const std::string_view modo(argv[1]);
    if (modo == "--help" || modo == "-h") {
        // Help that was asked for goes to stdout with status 0; the same text after a mistake goes
        // to stderr with status 2.
        std::printf("%s%s", kAjuda, kiru::kAjudaLote);
        return 0;
    }
    if (modo == "--version") {
        std::printf("kiru-sim %s\n", KIRU_VERSAO);
        return 0;
    }
    // argc is at least 2 here, so the count passed on is never negative; a bare --calc passes 0
    // and calcula reports the missing expression.
    if (modo == "--calc") return calcula(argc - 2, argv + 2);
    // With nothing after the mode both iterators are equal and the list is empty, which
    // explicaLinhaDeComando answers with its usage line.
    if (modo == "--explain")
        return kiru::explicaLinhaDeComando(std::vector<std::string>(argv + 2, argv + argc), stdout,
                                           stderr);
    if (modo == "--check")
        return kiru::verificaLinhaDeComando(std::vector<std::string>(argv + 2, argv + argc), stdout,
                                            stderr);
    // A simulation has no mode word, so the list starts at argv[1] and keeps it. Its options may
    // come before the project, which is why they are named here; --merge and --check-step also get
    // through, by way of ehOpcaoDeLote. A new option of the plain simulation must be added to this
    // test to be accepted in first place. An empty first argument enters too and is refused by the
    // parser with status 2.
    if (!modo.starts_with("-") || modo == "-o" || modo == "--format" || modo == "--csv-sep" ||
        modo == "--decimal-comma" || modo == "--metodo" || kiru::ehOpcaoDeLote(modo))
        return kiru::simulaLinhaDeComando(std::vector<std::string>(argv + 1, argv + argc), stdout,
                                          stderr);
    return usoErrado(("modo desconhecido: " + std::string(modo)).c_str());
}
