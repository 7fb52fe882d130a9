/*
 * Runs one project three times, with its segment intervals as given, halved and quartered, and
 * reports how far each result column moves between the runs. The passes work on their own copies
 * of the settings, segment table and result table, so the base is left as it was. Rows are then
 * paired by the text of x, and the largest differences over those pairs give the observed order
 * and the verdict. A run that fails ends the check at once, with its reason and no report.
 */
#include "engine/verifica_passo.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "engine/numero.h"

namespace kiru {

namespace {

// Text that does not begin with a number leaves v at 0, so an empty cell compares as 0. from_chars
// ignores the locale and accepts no leading blank.
double valor(std::string_view t) {
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

// Row of each x text; texts met twice are left out (-1).
std::unordered_map<std::string, int> linhasPorX(const TabelaTexto& t, int coluna) {
    std::unordered_map<std::string, int> m;
    for (int r = 1; r < t.linhas(); ++r) {
        auto [i, novo] = m.emplace(t.celula(r, coluna), r);
        // emplace keeps the first row when the x is already there; -1 then marks it as ambiguous,
        // and a third occurrence changes nothing more.
        if (!novo) i->second = -1;
    }
    return m;
}

std::string texto(double v) {
    try {
        return textoDeResultado(numeroParaTexto(v));
    } catch (const FalhaAritmetica&) {
        return "n/a";
    }
}

}  // namespace

VerificacaoPasso verificaPasso(const BaseLote& base, double tolerancia) {
    VerificacaoPasso v;
    const std::vector<std::string> colunas = colunasDoResumo(base.entrada, base.resultplan);
    // x itself as one more result column: its 15 digits tell every 32-bit value apart, where
    // the 7 digits of column 0 may not.
    const int K = static_cast<int>(colunas.size());
    // The extra column needs a free place among the result columns; without one, rows are paired
    // by column 0.
    const bool comX = K < kMaxColunasResultado && !colunas.empty();
    const int colunaX = comX ? K + 1 : 0;
    std::string nomeX = base.entrada.vitexto;
    while (!nomeX.empty() && (nomeX.front() == ' ' || nomeX.front() == '\t')) nomeX.erase(0, 1);
    while (!nomeX.empty() && (nomeX.back() == ' ' || nomeX.back() == '\t')) nomeX.pop_back();
    TabelaTexto tabelas[3];
    const char* nomes[3] = {"h", "h/2", "h/4"};
    for (int i = 0; i < 3; ++i) {
        EntradaSimulacao entrada = base.entrada;
        TabelaTexto trechoplan = base.trechoplan;
        tabelas[i] = base.resultplan;
        if (comX) {
            // With K = 3 the results sit in columns 1 to 3 and x in column 4, so the table needs
            // at least 5 columns and the run is asked for 4 results.
            tabelas[i].defineColunas(std::max(tabelas[i].colunas(), K + 2));
            tabelas[i].defineCelula(0, colunaX, nomeX);
            entrada.variTexto = std::to_string(K + 1);
        }
        if (i > 0) {
            for (int r = 1; r < trechoplan.linhas(); ++r) {
                const std::string celula = trechoplan.celula(r, 3);
                try {
                    // The run holds the interval as a 32-bit value; halving it is exact.
                    const float h = static_cast<float>(textoParaNumero(celula));
                    // An interval that is unreadable, zero or not finite stays as written, for the
                    // run itself to judge.
                    if (h == 0 || !std::isfinite(h)) continue;
                    // The table is copied afresh in each pass, so the divisions do not pile up:
                    // 0.5 becomes 0.25, then 0.125.
                    trechoplan.defineCelula(
                        r, 3, numeroParaTexto(static_cast<double>(h) / (i == 1 ? 2 : 4)));
                } catch (const FalhaAritmetica&) {
                }
            }
        }
        const ResultadoSimulacao r = executaSimulacao(entrada, trechoplan, tabelas[i]);
        if (!r.ok()) {
            v.ok = false;
            v.motivo = std::string("a simulação com ") + nomes[i] + " falhou: " + r.motivo;
            return v;
        }
    }

    bool temDiferencial = false;
    for (const BlocoSimulado& b : base.entrada.blocos)
        if (b.visivel && b.equacao.find('=') != std::string::npos &&
            saidaDoBloco(b.equacao).tipo != SaidaBloco::Tipo::Algebrico)
            temDiferencial = true;

    const auto m1 = linhasPorX(tabelas[0], colunaX);
    const auto m2 = linhasPorX(tabelas[1], colunaX);
    const auto m4 = linhasPorX(tabelas[2], colunaX);
    std::vector<std::array<int, 3>> comuns;
    for (int r = 1; r < tabelas[0].linhas(); ++r) {
        const std::string x = tabelas[0].celula(r, colunaX);
        const auto a = m1.find(x);
        const auto b = m2.find(x);
        const auto c = m4.find(x);
        if (a == m1.end() || b == m2.end() || c == m4.end() || a->second < 0 || b->second < 0 ||
            c->second < 0)
            continue;
        comuns.push_back({a->second, b->second, c->second});
    }

    char cabecalho[160];
    std::snprintf(cabecalho, sizeof cabecalho,
                  "Verificação do intervalo: %zu valores de x comuns, tolerância relativa %s\n",
                  comuns.size(), texto(tolerancia).c_str());
    v.relatorio = cabecalho;
    v.relatorio += "coluna\t|h - h/2|\t|h/2 - h/4|\tordem\tveredicto\n";
    for (size_t c = 0; c < colunas.size(); ++c) {
        const int coluna = static_cast<int>(c + 1);
        double d1 = 0, d2 = 0, escala = 0;
        for (const auto& l : comuns) {
            const double y1 = valor(tabelas[0].celula(l[0], coluna));
            const double y2 = valor(tabelas[1].celula(l[1], coluna));
            const double y4 = valor(tabelas[2].celula(l[2], coluna));
            d1 = std::max(d1, std::fabs(y1 - y2));
            d2 = std::max(d2, std::fabs(y2 - y4));
            escala = std::max({escala, std::fabs(y1), std::fabs(y2), std::fabs(y4)});
        }
        // Values carry 15 digits: differences near that are rounding, not the method's error.
        const double piso = 1e-13 * escala;
        std::string ordem = "n/a";
        // Both differences must be above the floor, which also keeps the ratio from dividing by 0.
        // For example, d1 = 0.016 and d2 = 0.001 give log2(16), shown as 4.00.
        if (temDiferencial && d1 > piso && d2 > piso) {
            char t[32];
            std::snprintf(t, sizeof t, "%.2f", std::log2(d1 / d2));
            ordem = t;
        }
        // The tolerance is relative to the column's largest magnitude: 0.001 on a column reaching
        // 200 allows 0.2. A column of zeros uses 1 as its scale.
        const bool basta = d1 <= tolerancia * (escala > 0 ? escala : 1.0);
        v.relatorio += colunas[c] + "\t" + texto(d1) + "\t" + texto(d2) + "\t" + ordem + "\t" +
                       (basta ? "o intervalo basta" : "reduza o intervalo à metade") + "\n";
    }
    return v;
}

}  // namespace kiru
