#pragma once
// The model check: what in a flowchart and its conditions would make a run fail, or give
// values the user probably did not mean (a cycle, a block reading a value of the previous
// step, a name nobody gives a value), found without running it. The same data as the run.
#include <string>
#include <vector>

#include "engine/simulacao.h"
#include "engine/tabela_texto.h"

namespace kiru {

struct Achado {
    enum class Gravidade { Erro, Aviso, Nota };
    // A cell of the conditions (`trechoplan`) or results (`resultplan`) table.
    struct Celula {
        enum class Tabela { Condicoes, Resultados };
        Tabela tabela = Tabela::Condicoes;
        int linha = 0;
        int coluna = 0;
    };

    Gravidade gravidade = Gravidade::Nota;
    std::string tipo;         // stable kind: "ciclo", "ordem", "sem-valor", ...
    std::vector<int> blocos;  // block slots concerned, in the order the message names them
    std::vector<Celula> celulas;
    std::string onde;      // where, as a person reads it: "blocos 1, 3", "trecho 2, Intervalo"
    std::string mensagem;  // one sentence in Portuguese
};

struct EntradaVerificacao {
    const EntradaSimulacao* simulacao = nullptr;
    const TabelaTexto* trechoplan = nullptr;
    const TabelaTexto* resultplan = nullptr;
    // The classic scheme moves one block at a time with x already at the step's end; the
    // coupled one ("sistema") gives every reader of a state its stage value, in any order.
    bool metodoClassico = true;
};

// Findings in a stable order: errors, then warnings, then notes; within a severity by kind
// and place.
std::vector<Achado> verificaModelo(const EntradaVerificacao& entrada);

// One block of the model's outline, in evaluation order: what it reads and from whom, and
// who reads its output.
struct LinhaEstrutura {
    struct Leitura {
        enum class Fonte { Bloco, Trecho, Independente, Ninguem };
        std::string nome;
        Fonte fonte = Fonte::Ninguem;
        std::vector<int> blocos;  // the shown blocks computing it (Fonte::Bloco)
    };
    int ordem = 0;  // position in the evaluation order, from 1
    int nivel = 0;
    int slot = 0;
    std::string saida;
    SaidaBloco::Tipo tipo = SaidaBloco::Tipo::Algebrico;
    std::string equacao;
    std::vector<Leitura> le;   // names read, in the expression's order, once each
    std::vector<int> lidoPor;  // other shown blocks reading its output
};
std::vector<LinhaEstrutura> estruturaModelo(const EntradaVerificacao& entrada);

const char* nomeDaGravidade(Achado::Gravidade g);  // "erro", "aviso", "nota"

// True when a finding asks for attention before a run (an error or a warning).
bool exigeAtencao(const std::vector<Achado>& achados);

// One finding a line: severity TAB kind TAB where TAB message.
std::string achadosEmTexto(const std::vector<Achado>& achados);
// A JSON array of objects {gravidade, tipo, blocos, celulas, onde, mensagem}.
std::string achadosEmJson(const std::vector<Achado>& achados);

}  // namespace kiru
