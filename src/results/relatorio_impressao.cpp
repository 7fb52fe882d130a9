/*
 * Lays out the conditions and the results as plain text lines for printing. Each report starts
 * with its fixed head lines, then collects table cells into a list per printed line and passes it
 * to linhaColunasFixas, which alone decides widths and positions.
 */
#include "results/relatorio_impressao.h"

#include <algorithm>

#include "conditions/condicoes.h"
#include "results/resultados.h"

namespace kiru {

namespace {

QString qtexto(std::string_view t) {
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

}  // namespace

QString linhaColunasFixas(const QStringList& celulas) {
    QString linha;
    for (qsizetype n = 0; n < celulas.size(); ++n) {
        // Print columns count from 1; a tab to column 0 lands on column 1.
        const qsizetype inicio = std::max<qsizetype>(1, kPassoColunaImpressa * n) - 1;
        // The starting offsets are 0, 10, 21, 32. A cell of at most 10 characters never passes the
        // next start, so padding is enough and nothing has to be cut back.
        if (linha.size() < inicio) linha.append(QString(inicio - linha.size(), u' '));
        linha.append(celulas[n].left(kLarguraCelulaImpressa));
    }
    while (linha.endsWith(u' ')) linha.chop(1);
    return linha;
}

QStringList relatorioCondicoes(const Condicoes& condicoes) {
    QStringList linhas{QString(),
                       QStringLiteral("Condições de Simulação"),
                       QString(),
                       QString(),
                       QStringLiteral("Variável independente: ") + qtexto(condicoes.vitexto()),
                       QString()};
    const TabelaTexto& t = condicoes.trechoplan();
    // Columns are the outer loop, which turns the table on its side: a table of 3 columns prints 3
    // lines.
    for (int c = 0; c < t.colunas(); ++c) {
        QStringList celulas;
        for (int r = 0; r < t.linhas(); ++r) celulas.append(qtexto(t.celula(r, c)));
        linhas.append(linhaColunasFixas(celulas));
    }
    return linhas;
}

QStringList relatorioResultados(const Resultados& resultados) {
    QStringList linhas{QString(), QStringLiteral("Resultados"), QString(), QString()};
    const TabelaTexto& t = resultados.resultplan();
    const QString marca = qtexto(Resultados::kMarcaGrafico);
    for (int r = 0; r < t.linhas(); ++r) {
        QStringList celulas;
        for (int c = 0; c < t.colunas(); ++c) {
            QString celula = qtexto(t.celula(r, c));
            // Done before the cell is cut to its print width, so the mark uses up none of the 10
            // characters: "V(C1)<G>" prints as "V(C1)".
            if (celula.contains(marca)) celula.chop(marca.size());
            celulas.append(celula);
        }
        linhas.append(linhaColunasFixas(celulas));
    }
    return linhas;
}

}  // namespace kiru
