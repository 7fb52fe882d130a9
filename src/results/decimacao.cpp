/*
 * Reduces a line to the points a plot can tell apart by giving each point a pixel number and
 * comparing it with its neighbours'. Increasing positions are first cut to the visible range by
 * binary search, then grouped by pixel column. In any other order the whole table is walked and
 * each point is compared with the last one kept. Both ways append to the output without clearing
 * it.
 */
#include "results/decimacao.h"

#include <algorithm>
#include <cmath>

namespace kiru {

namespace {

// A log axis has no place for zero or less. Minus infinity puts such values before every window
// and, unlike NaN, compares equal to itself, so they can share one pixel group.
double escala(double v, bool log) {
    return log ? (v > 0 ? std::log10(v) : -HUGE_VAL) : v;
}

void tudo(const std::vector<double>& x, const std::vector<double>& y, QList<QPointF>& saida) {
    const size_t n = std::min(x.size(), y.size());
    saida.reserve(saida.size() + static_cast<qsizetype>(n));
    for (size_t i = 0; i < n; ++i) saida.append(QPointF(x[i], y[i]));
}

}  // namespace

bool decimaPontos(const std::vector<double>& x, const std::vector<double>& y, bool crescente,
                  const JanelaDecimacao& j, QList<QPointF>& saida) {
    const size_t n = std::min(x.size(), y.size());
    const int colunas = std::max(j.colunas, 1);
    // Written as a negation so that a NaN limit also ends here; past this test the width divided
    // by is positive. With 1000 columns, 1999 points are copied whole and 2000 are thinned.
    if (n < 2 * static_cast<size_t>(colunas) || !(j.x1 > j.x0)) {
        tudo(x, y, saida);
        return false;
    }
    const double porX = colunas / (j.x1 - j.x0);
    if (crescente) {
        // Only the visible stretch, with one point beyond each end so the line leaves the
        // plot where it should.
        auto inicio = std::lower_bound(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n),
                                       j.logX ? std::pow(10.0, j.x0) : j.x0);
        // The limits are in the axis's scale but x holds plain values, so a log limit of 2 is
        // searched for as 100.
        auto fim = std::upper_bound(inicio, x.begin() + static_cast<std::ptrdiff_t>(n),
                                    j.logX ? std::pow(10.0, j.x1) : j.x1);
        size_t i0 = static_cast<size_t>(inicio - x.begin());
        size_t i1 = static_cast<size_t>(fim - x.begin());
        if (i0 > 0) --i0;
        if (i1 < n) ++i1;
        saida.reserve(saida.size() + 4 * colunas + 4);
        const qsizetype antes = saida.size();
        size_t i = i0;
        while (i < i1) {
            const double c = std::floor((escala(x[i], j.logX) - j.x0) * porX);
            size_t primeiro = i, menor = i, maior = i;
            size_t k = i + 1;
            for (; k < i1 && std::floor((escala(x[k], j.logX) - j.x0) * porX) == c; ++k) {
                if (y[k] < y[menor]) menor = k;
                if (y[k] > y[maior]) maior = k;
            }
            const size_t ultimo = k - 1;
            // Ordered by index to keep table order; repeats are then neighbours and are skipped.
            // Values 3, 9, 1, 5 in one column keep all four points, while 1, 2, 3 keep only the
            // first and last.
            size_t marcados[4] = {primeiro, std::min(menor, maior), std::max(menor, maior), ultimo};
            size_t anterior = static_cast<size_t>(-1);
            for (size_t m : marcados) {
                if (m == anterior) continue;
                saida.append(QPointF(x[m], y[m]));
                anterior = m;
            }
            i = k;
        }
        return saida.size() - antes < qsizetype(i1 - i0);
    }
    // An empty vertical range gives 0, which puts finite values on one pixel row and leaves the
    // horizontal pixel to decide.
    const double porY = j.y1 > j.y0 ? std::max(j.linhas, 1) / (j.y1 - j.y0) : 0;
    // NaN equals nothing, so the first point is kept whatever its pixel.
    double cx = NAN, cy = NAN;
    bool afinou = false;
    for (size_t i = 0; i < n; ++i) {
        const double px = std::floor((escala(x[i], j.logX) - j.x0) * porX);
        const double py = std::floor((escala(y[i], j.logY) - j.y0) * porY);
        // The last point always stays: the line ends where the table ends.
        if (px == cx && py == cy && i + 1 < n) {
            afinou = true;
            continue;
        }
        cx = px;
        cy = py;
        saida.append(QPointF(x[i], y[i]));
    }
    return afinou;
}

size_t maisProximo(const std::vector<double>& x, double valor) {
    if (x.empty()) return 0;
    const auto p = std::lower_bound(x.begin(), x.end(), valor);
    if (p == x.begin()) return 0;
    if (p == x.end()) return x.size() - 1;
    const size_t i = static_cast<size_t>(p - x.begin());
    // Here x[i - 1] is below the value and x[i] is not. A tie goes to the earlier point: between 1
    // and 3, the value 2 picks 1.
    return (valor - x[i - 1] <= x[i] - valor) ? i - 1 : i;
}

}  // namespace kiru
