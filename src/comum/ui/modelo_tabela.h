#pragma once
// A Qt item model over a kiru::TabelaTexto, for the grids of the conditions and results
// windows. Row 0 of the table (its headings) is the view's horizontal header; table row r
// is model row r - 1. Cells are read from the table on demand, so a results table of a
// million rows costs the view nothing until it is scrolled to.
//
// The table belongs to a window model; that model tells its window what changed, and the
// window forwards it here (celulaMudou, recarrega).
#include <QAbstractTableModel>
#include <string>

#include "engine/tabela_texto.h"

class ModeloTabela : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloTabela(const kiru::TabelaTexto& tabela, QObject* parent = nullptr);

    // Columns 0 .. n-1 are fixed: shown in the heading style, never selected.
    void defineColunasFixas(int n);
    int colunasFixas() const { return colunasFixas_; }

    // The table's current cell (table coordinates), drawn highlighted; row 0 highlights
    // its heading.
    void defineCelulaAtual(int linha, int coluna);

    // One cell of the table changed (table coordinates).
    void celulaMudou(int linha, int coluna);
    // The table's shape or many of its cells changed: read it all again. A shape that
    // stayed the same keeps the view's selection and scroll position.
    void recarrega();

    static int linhaDaTabela(int linhaModelo) { return linhaModelo + 1; }
    static int linhaDoModelo(int linhaTabela) { return linhaTabela - 1; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    const kiru::TabelaTexto& tabela_;
    int colunasFixas_ = 0;
    int linhaAtual_ = -1;
    int colunaAtual_ = -1;
    int linhasVistas_ = 0;  // the shape the view was last told about
    int colunasVistas_ = 0;
    mutable std::string celula_;  // room for the cell being read, kept from one read to the next
};
