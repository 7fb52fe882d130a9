#pragma once
// A small project for engine tests: equations of shown block slots, links, conditions and
// result headings, laid out as the windows would lay them out.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/simulacao.h"
#include "engine/tabela_texto.h"

namespace kiru {
namespace teste {

struct Trecho {
    Trecho(std::string f, std::string h, std::map<std::string, std::string> v = {},
           std::string i = "")
        : fim(std::move(f)), intervalo(std::move(h)), valores(std::move(v)), inicio(std::move(i)) {}
    std::string fim;
    std::string intervalo;
    std::map<std::string, std::string> valores;  // by segment-table heading
    std::string inicio = "";                     // empty: the end of the segment before
};

// A small project: equations of shown block slots, links (source, target), conditions and
// result headings; run() lays it out as the windows would and runs it.
struct Projeto {
    std::vector<std::string> equacoes;
    std::vector<std::pair<int, int>> ligacoes;
    std::string vi = "X";
    std::vector<Trecho> trechos;
    std::vector<std::string> titulos;
    std::string treTexto;   // empty: the number of segments
    std::string variTexto;  // empty: the number of headings

    EntradaSimulacao entrada() const {
        EntradaSimulacao e;
        for (const std::string& eq : equacoes) e.blocos.push_back({true, eq});
        for (auto [de, para] : ligacoes) e.ligacoes.push_back({true, de, para});
        e.vitexto = vi;
        e.treTexto = treTexto.empty() ? std::to_string(trechos.size()) : treTexto;
        e.variTexto = variTexto.empty() ? std::to_string(titulos.size()) : variTexto;
        return e;
    }

    TabelaTexto trechoplan(const EntradaSimulacao& e) const {
        TabelaTexto t(static_cast<int>(trechos.size()) + 1, 4);
        const char* fixos[] = {"Trecho", "Inicio", "Fim", "Intervalo"};
        for (int c = 0; c < 4; ++c) t.defineCelula(0, c, fixos[c]);
        ajustaColunas(t, analisaFluxograma(e.blocos, e.ligacoes, e.vitexto).listaVariaveis);
        for (size_t s = 0; s < trechos.size(); ++s) {
            const int r = static_cast<int>(s) + 1;
            const Trecho& tr = trechos[s];
            t.defineCelula(r, 0, std::to_string(r));
            t.defineCelula(r, 1,
                           !tr.inicio.empty() ? tr.inicio
                           : r == 1           ? "0"
                                              : trechos[s - 1].fim);
            t.defineCelula(r, 2, tr.fim);
            t.defineCelula(r, 3, tr.intervalo);
            for (const auto& [nome, valor] : tr.valores) {
                int coluna = -1;
                for (int c = 4; c < t.colunas(); ++c)
                    if (t.celula(0, c) == nome) coluna = c;
                EXPECT_GE(coluna, 4) << "no column for " << nome;
                t.defineCelula(r, coluna, valor);
            }
        }
        return t;
    }

    TabelaTexto resultplan() const {
        TabelaTexto t(2, static_cast<int>(titulos.size()) + 1);
        t.defineCelula(0, 0, vi);
        for (size_t c = 0; c < titulos.size(); ++c)
            t.defineCelula(0, static_cast<int>(c) + 1, titulos[c]);
        return t;
    }
};

}  // namespace teste
}  // namespace kiru
