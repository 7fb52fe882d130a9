// A pinned graph redrawn after a run that changed only the numbers updates its lines and
// ranges in place: what it shows must be what a graph built anew from the table shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QFile>
#include <QLineSeries>
#include <QMdiArea>
#include <QValueAxis>

#include "project/arquivo_projeto.h"
#include "project/projeto.h"
#include "project/simulacao_projeto.h"
#include "results/ui/grafic.h"
#include "support/dialogos_teste.h"

namespace {

struct Vista {
    double x0, x1, y0, y1;
    int marcasX, marcasY;
    QList<QList<QPointF>> pontos;
    bool operator==(const Vista&) const = default;
};

Vista vista(Grafic* g) {
    QApplication::processEvents();
    auto* ex = qobject_cast<QValueAxis*>(g->chart()->axes(Qt::Horizontal).value(0));
    auto* ey = qobject_cast<QValueAxis*>(g->chart()->axes(Qt::Vertical).value(0));
    Vista v{ex->min(), ex->max(), ey->min(), ey->max(), ex->tickCount(), ey->tickCount(), {}};
    for (QAbstractSeries* s : g->chart()->series())
        v.pontos << qobject_cast<QLineSeries*>(s)->points();
    return v;
}

TEST(GraficoValores, AnInPlaceRedrawShowsWhatANewGraphShows) {
    DialogosTeste dialogos;
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    kiru::Projeto projeto;
    QFile f(QStringLiteral(KIRU_TEST_DATA "/lote/decaimento.PRJ"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    projeto.novo();
    ASSERT_TRUE(kiru::leProjeto(projeto, QByteArrayView(f.readAll()), nullptr));
    projeto.resultados().defineCabecalho(1, "Y<G>");
    projeto.resultados().defineCabecalho(2, "R<G>");
    ASSERT_TRUE(kiru::simulaProjeto(projeto).ok());
    Grafic* g = mostraGrafico(projeto, &area);
    ASSERT_TRUE(g);
    g->defineFixado(true);
    const QChart* primeiro = g->chart();

    // Longer, then with another constant: new points and ranges, the same sets.
    for (const char* fim : {"5", "1.5"}) {
        SCOPED_TRACE(fim);
        projeto.condicoes().defineCelula(2, 2, fim);
        projeto.fluxograma().defineEquacaoCopia(1, std::string("K = ") + fim);
        const kiru::ResultadoSimulacao r = kiru::simulaProjeto(projeto);
        ASSERT_TRUE(r.ok()) << r.motivo;
        const Vista noLugar = vista(g);
        EXPECT_EQ(g->chart(), primeiro);  // updated, not built anew
        g->redesenha();
        EXPECT_NE(g->chart(), primeiro);
        EXPECT_EQ(noLugar, vista(g));
        primeiro = g->chart();
    }
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
}

}  // namespace
