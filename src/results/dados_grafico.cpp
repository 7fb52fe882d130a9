/*
 * Decides whether the results table can be drawn and turns its text into numeric curves. The
 * decision uses the row count and the button alone. The build then picks the marked columns from
 * the headings and walks the rows once, reading the horizontal cell and the marked cells of each
 * with the same strict number reader. One unreadable cell ends the build halfway, so the data may
 * be used only after a true return.
 */
#include "results/dados_grafico.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "comum/texto_campo.h"
#include "results/resultados.h"

namespace kiru {

namespace {

QString qtexto(std::string_view t) {
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

bool branco(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

ComandoGrafico comandoGrafico(const Resultados& resultados, int botao) {
    // The count includes the heading row: 3 lines are 2 result rows, which pass the first test,
    // fail the second and give Nada.
    const int linhas = resultados.resultplan().linhas();
    if (linhas < 3) return ComandoGrafico::NaoSimulado;
    if (botao == 0 && linhas > 3) return ComandoGrafico::Desenha;
    return ComandoGrafico::Nada;
}

bool numeroSimples(std::string_view texto, float& valor) {
    while (!texto.empty() && branco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && branco(texto.back())) texto.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so one plus is removed here. A lone "+" is then
    // empty and "++5" still starts with a plus; both are refused.
    if (!texto.empty() && texto.front() == '+') texto.remove_prefix(1);
    if (texto.empty() || texto.front() == '+') return false;
    double d = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), d);
    // The end pointer must reach the end of the text, so "12abc" fails although 12 was read.
    // from_chars also accepts "inf" and "nan", which isfinite turns away.
    if (erro != std::errc() || fim != texto.data() + texto.size() || !std::isfinite(d))
        return false;
    // Tested before narrowing: 1e39 fits a double, but converting it to float would be undefined.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    valor = static_cast<float>(d);
    return true;
}

bool montaDadosGrafico(const Resultados& resultados, DadosGrafico& dados, int colunaX) {
    const TabelaTexto& t = resultados.resultplan();
    dados = {};
    if (colunaX < 0 || colunaX >= t.colunas()) return false;
    dados.colunaX = colunaX;
    dados.tituloEixoX = colunaX == 0 ? qtexto(t.celula(0, 0))
                                     : qtexto(Resultados::nomeVariavel(t.celula(0, colunaX)));
    // The sets come from columns 1..k of the count as typed, within the table.
    const double k = valorCampo(resultados.variTexto());
    // Clamped as a double first, because converting a huge double to int is undefined. A count of
    // 2.7 gives columns 1 and 2.
    const int ultima =
        k > 0 ? std::min<int>(static_cast<int>(std::min(k, 1e9)), t.colunas() - 1) : 0;
    std::vector<int> colunas;
    for (int c = 1; c <= ultima; ++c) {
        const std::string cabecalho = t.celula(0, c);
        if (!Resultados::temMarca(cabecalho)) continue;
        colunas.push_back(c);
        dados.series.push_back({qtexto(Resultados::nomeVariavel(cabecalho)), {}});
    }
    if (colunas.empty()) return false;
    dados.colunas = colunas;

    const int pontos = t.linhas() - 1;
    dados.posicoes.reserve(static_cast<size_t>(pontos));
    for (SerieGrafico& s : dados.series) s.valores.reserve(static_cast<size_t>(pontos));
    // Each row read whole once, its cells found in one pass.
    std::string linha;
    std::vector<int> palpites;
    std::vector<std::string_view> celulas(static_cast<size_t>(t.colunas()));
    for (int p = 1; p <= pontos; ++p) {
        linha.clear();
        t.acrescentaCelulasUnidas(p, linha, palpites);
        std::string_view resto = linha;
        // A zero byte separates the cells. When the row runs out, the remaining views become empty
        // and are refused as numbers if needed. The views point into linha, so they hold only
        // until the next row is read.
        for (std::string_view& c : celulas) {
            const size_t sep = resto.find('\0');
            c = resto.substr(0, sep);
            resto = sep == std::string_view::npos ? std::string_view() : resto.substr(sep + 1);
        }
        float x = 0;
        if (!numeroSimples(celulas[static_cast<size_t>(colunaX)], x)) return false;
        dados.posicoes.push_back(x);
        // colunas and series were filled together, so s means the same column in both.
        for (size_t s = 0; s < colunas.size(); ++s) {
            float y = 0;
            if (!numeroSimples(celulas[static_cast<size_t>(colunas[s])], y)) return false;
            dados.series[s].valores.push_back(y);
        }
    }
    return true;
}

bool posicoesCrescentes(const std::vector<double>& posicoes) {
    return std::is_sorted(posicoes.begin(), posicoes.end());
}

}  // namespace kiru
