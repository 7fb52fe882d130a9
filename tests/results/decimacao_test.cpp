#include "results/decimacao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "results/dados_grafico.h"

namespace kiru {
namespace {

TEST(Decimacao, AMillionPointsKeepEveryPeakWithinAFewPointsPerColumn) {
    const size_t n = 1'000'000;
    std::vector<double> x(n), y(n);
    for (size_t i = 0; i < n; ++i) {
        x[i] = i * 0.001;
        y[i] = std::sin(x[i]);
    }
    // Two lone spikes, one up and one down, each one sample wide.
    y[123'457] = 50;
    y[876'543] = -50;
    JanelaDecimacao j;
    j.x0 = 0;
    j.x1 = x.back();
    j.colunas = 800;
    QList<QPointF> p;
    EXPECT_TRUE(decimaPontos(x, y, true, j, p));
    EXPECT_LE(p.size(), 4 * 800 + 8);
    EXPECT_GE(p.size(), 800);
    EXPECT_TRUE(p.contains(QPointF(x[123'457], 50)));
    EXPECT_TRUE(p.contains(QPointF(x[876'543], -50)));
    EXPECT_EQ(p.front(), QPointF(x.front(), y.front()));
    EXPECT_EQ(p.back(), QPointF(x.back(), y.back()));
    // Points of the line itself, in table order.
    EXPECT_TRUE(
        std::is_sorted(p.begin(), p.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); }));

    // A zoomed view keeps only its stretch, with one point beyond each end; zoomed in so far
    // that every point has its pixel column, none is dropped.
    j.x0 = 100;
    j.x1 = 200;
    p.clear();
    EXPECT_TRUE(decimaPontos(x, y, true, j, p));
    ASSERT_FALSE(p.isEmpty());
    EXPECT_LT(p.front().x(), 100);
    EXPECT_GT(p.front().x(), 99.99);
    EXPECT_GT(p.back().x(), 200);
    EXPECT_LT(p.back().x(), 200.01);
    j.x0 = 100;
    j.x1 = 100.5;
    p.clear();
    EXPECT_FALSE(decimaPontos(x, y, true, j, p));
    EXPECT_EQ(p.size(), 503);
}

TEST(Decimacao, FewPointsStayAndAPhasePlotDropsOnlyPointsOnTheSamePixel) {
    std::vector<double> x{0, 1, 2}, y{3, 4, 5};
    QList<QPointF> p;
    EXPECT_FALSE(decimaPontos(x, y, true, {}, p));
    EXPECT_EQ(p, (QList<QPointF>{{0, 3}, {1, 4}, {2, 5}}));

    // A circle drawn ten times over: the later turns land on the pixels of the first.
    const size_t n = 100'000;
    std::vector<double> cx(n), cy(n);
    for (size_t i = 0; i < n; ++i) {
        cx[i] = std::cos(i * 2 * M_PI * 10 / n);
        cy[i] = std::sin(i * 2 * M_PI * 10 / n);
    }
    EXPECT_FALSE(posicoesCrescentes(cx));
    JanelaDecimacao j{-1, 1, -1, 1, 200, 200};
    p.clear();
    EXPECT_TRUE(decimaPontos(cx, cy, false, j, p));
    EXPECT_LT(p.size(), 20'000);
    EXPECT_GT(p.size(), 1'000);
    EXPECT_EQ(p.back(), QPointF(cx.back(), cy.back()));
    // Consecutive kept points differ.
    for (qsizetype i = 1; i < p.size(); ++i) EXPECT_NE(p[i], p[i - 1]);
}

TEST(Decimacao, NearestPosition) {
    const std::vector<double> x{0, 1, 2, 4};
    struct Caso {
        double valor;
        size_t indice;
    };
    for (const Caso& c :
         {Caso{-5, 0}, Caso{0.4, 0}, Caso{0.6, 1}, Caso{2.9, 2}, Caso{3.1, 3}, Caso{9, 3}})
        EXPECT_EQ(maisProximo(x, c.valor), c.indice) << c.valor;
}

}  // namespace
}  // namespace kiru
