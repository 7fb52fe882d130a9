#pragma once
// Models for comparing the two evaluation paths on whole runs and for the benchmarks: a
// one-block decay, a three-block Lorenz system, a 40-block model (30 algebraic blocks feeding
// 10 fourth-order ones), a 100-block algebraic chain and a forced oscillator (a function).
#include <string>
#include <vector>

#include "engine/simulacao.h"
#include "engine/tabela_texto.h"

namespace kiru::teste {

struct ModeloDesempenho {
    std::string nome;
    EntradaSimulacao entrada;
    std::vector<std::string> titulos;
    std::vector<std::pair<std::string, std::string>> iniciais;  // segment-table heading, value
    int blocos = 0;
};

inline std::string algebricoDaCadeia(int i) {
    if (i == 1) return "A1 = 2*T + 1";
    const std::string anterior = "A" + std::to_string(i - 1);
    return "A" + std::to_string(i) + " = " + anterior + "*.5 + T^2 - " + anterior + "/3";
}

inline ModeloDesempenho decaimento() {
    ModeloDesempenho m;
    m.nome = "decaimento";
    m.entrada.blocos = {{true, "D4Y = -.5*Y'"}};
    m.titulos = {"Y"};
    m.iniciais = {{"Y", "1"}};
    m.blocos = 1;
    return m;
}

inline ModeloDesempenho lorenz() {
    ModeloDesempenho m;
    m.nome = "lorenz";
    m.entrada.blocos = {
        {true, "D4X = 10*(Y - X')"}, {true, "D4Y = X*(28 - Z) - Y'"}, {true, "D4Z = X*Y - 8/3*Z'"}};
    m.titulos = {"X", "Y", "Z"};
    m.iniciais = {{"X", "1"}, {"Y", "1"}, {"Z", "1"}};
    m.blocos = 3;
    return m;
}

// 30 algebraic blocks in a chain, each feeding one of 10 fourth-order blocks.
inline ModeloDesempenho misto40() {
    ModeloDesempenho m;
    m.nome = "misto40";
    for (int i = 1; i <= 30; ++i) {
        m.entrada.blocos.push_back({true, algebricoDaCadeia(i)});
        if (i > 1) m.entrada.ligacoes.push_back({true, i - 1, i});
    }
    for (int i = 1; i <= 10; ++i) {
        const std::string y = "Y" + std::to_string(i);
        const std::string a = "A" + std::to_string(3 * i);
        m.entrada.blocos.push_back({true, "D4" + y + " = -" + y + "'*.3 + " + a + "/100"});
        m.entrada.ligacoes.push_back({true, 3 * i, 30 + i});
    }
    m.titulos = {"A30", "Y1", "Y10"};
    m.blocos = 40;
    return m;
}

// The variable list holds 100 names, the independent variable among them: the last block
// writes A1 again from A99.
inline ModeloDesempenho cadeia100() {
    ModeloDesempenho m;
    m.nome = "cadeia100";
    for (int i = 1; i <= 99; ++i) {
        m.entrada.blocos.push_back({true, algebricoDaCadeia(i)});
        if (i > 1) m.entrada.ligacoes.push_back({true, i - 1, i});
    }
    m.entrada.blocos.push_back({true, "A1 = A99*.5 + T^2 - A99/3"});
    m.entrada.ligacoes.push_back({true, 99, 100});
    m.titulos = {"A1", "A50", "A99"};
    m.blocos = 100;
    return m;
}

// A forced oscillator from rest: two fourth-order blocks, the forcing a sine of T.
inline ModeloDesempenho oscilador() {
    ModeloDesempenho m;
    m.nome = "oscilador";
    m.entrada.blocos = {{true, "D4X = V"}, {true, "D4V = F*SIN(W*T) - K*X - C*V'"}};
    m.titulos = {"X", "V"};
    m.iniciais = {{"F", "3"}, {"W", "2"}, {"K", "1"}, {"C", "0"}};
    m.blocos = 2;
    return m;
}

// One segment from 0 to `fim` with interval `h`.
struct TabelasDesempenho {
    TabelaTexto trechoplan;
    TabelaTexto resultplan;
};

inline TabelasDesempenho tabelas(const ModeloDesempenho& m, const std::string& fim,
                                 const char* h = ".01") {
    EntradaSimulacao e = m.entrada;
    e.vitexto = "T";
    e.treTexto = "1";
    TabelasDesempenho t{TabelaTexto(2, 4), TabelaTexto(2, static_cast<int>(m.titulos.size()) + 1)};
    const char* fixos[] = {"Trecho", "Inicio", "Fim", "Intervalo"};
    for (int c = 0; c < 4; ++c) t.trechoplan.defineCelula(0, c, fixos[c]);
    ajustaColunas(t.trechoplan, analisaFluxograma(e.blocos, e.ligacoes, e.vitexto).listaVariaveis);
    t.trechoplan.defineCelula(1, 0, "1");
    t.trechoplan.defineCelula(1, 1, "0");
    t.trechoplan.defineCelula(1, 2, fim);
    t.trechoplan.defineCelula(1, 3, h);
    for (const auto& [titulo, valor] : m.iniciais)
        for (int c = 4; c < t.trechoplan.colunas(); ++c)
            if (t.trechoplan.celula(0, c) == titulo) t.trechoplan.defineCelula(1, c, valor);
    t.resultplan.defineCelula(0, 0, "T");
    for (size_t c = 0; c < m.titulos.size(); ++c)
        t.resultplan.defineCelula(0, static_cast<int>(c) + 1, m.titulos[c]);
    return t;
}

inline EntradaSimulacao entradaDe(const ModeloDesempenho& m, bool texto) {
    EntradaSimulacao e = m.entrada;
    e.vitexto = "T";
    e.treTexto = "1";
    e.variTexto = std::to_string(m.titulos.size());
    e.avaliadorTexto = texto;
    return e;
}

}  // namespace kiru::teste
