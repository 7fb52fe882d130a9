#pragma once
// Settings on a project: what a run may be given in place of what the project holds. A
// constant block (a shown block whose equation is NAME = a number) takes the new number;
// otherwise the cell of the variable column NAME (or of "Fim" or "Intervalo") in a segment
// row takes the text as if typed. The output of a block that computes its value at every
// step cannot be set, nor can anything else. One rule for every caller: the command line's
// settings, sweeps and samples, and anything that later sets values on a project.
#include <string>
#include <string_view>
#include <vector>

#include "engine/lote.h"
#include "project/projeto.h"

namespace kiru {

// "[SEG:]NAME": segment row SEG (1 unless given) of the variable or column NAME.
struct LocalAjuste {
    int trecho = 1;
    bool trechoDado = false;
    std::string nome;
    std::string rotulo;  // the text as given, for the summary's heading
};
bool leLocalAjuste(std::string_view texto, LocalAjuste& local, std::string& erro);

// "[SEG:]NAME=VALUE", split at the first "=".
struct PedidoAjuste {
    LocalAjuste local;
    std::string valor;
};
bool lePedidoAjuste(std::string_view texto, PedidoAjuste& pedido, std::string& erro);

// A project's data with the variable columns laid out as the run lays them out.
BaseLote baseDoProjeto(const Projeto& projeto);

class RegraAjustes {
public:
    explicit RegraAjustes(const BaseLote& base);

    // Where the setting goes; false with the refusal, followed by what can be set.
    bool resolve(const LocalAjuste& local, AlvoAjuste& alvo, std::string& erro) const;
    // The value as it will be written: a comma taken as a point, as typing does; it must be
    // a number (a constant block stays a constant block).
    static bool preparaValor(std::string& valor, std::string& erro);
    // "pode ser ajustado: ..." with every name and column that can be set.
    std::string ajustaveis() const;

private:
    struct Bloco {
        int slot = 0;
        std::string saida;
        bool constante = false;
        bool algebrico = true;
    };
    std::vector<Bloco> blocos_;         // the shown blocks, in slot order
    std::vector<std::string> colunas_;  // the variable columns, from column 4
    int trechos_ = 0;
    std::string falhaAnalise_;
};

}  // namespace kiru
