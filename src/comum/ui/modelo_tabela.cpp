/*
 * Presents a text table to Qt views as a read-only model, with table row 0 served as the
 * horizontal header and the remaining rows as model rows. The table is held outside and read on
 * demand; only its dimensions are remembered here. Whoever changes the table must therefore report
 * it, through celulaMudou for one cell or recarrega for anything larger. The current cell and the
 * fixed columns are kept as plain numbers that affect colours and flags.
 */
#include "comum/ui/modelo_tabela.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>
#include <algorithm>

namespace {

QString texto(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QColor corFixa() {
    return QApplication::palette().color(QPalette::Button);
}

QColor corAtual() {
    // A light tint of the selection colour, so the current cell stays readable.
    QColor c = QApplication::palette().color(QPalette::Highlight);
    // Keeps a quarter of each channel's distance from white: 0.2 becomes 1 - 0.8 * 0.25 = 0.8, and
    // 1 stays 1.
    return QColor::fromRgbF(1 - (1 - c.redF()) * 0.25, 1 - (1 - c.greenF()) * 0.25,
                            1 - (1 - c.blueF()) * 0.25);
}

}  // namespace

ModeloTabela::ModeloTabela(const kiru::TabelaTexto& tabela, QObject* parent)
    : QAbstractTableModel(parent), tabela_(tabela) {
    // The heading row is not counted, and a table with no rows gives 0 instead of -1.
    linhasVistas_ = std::max(0, tabela_.linhas() - 1);
    colunasVistas_ = tabela_.colunas();
}

// The first n columns get the button colour and cannot be selected. An empty model has no valid
// corner indexes, so nothing is announced then.
void ModeloTabela::defineColunasFixas(int n) {
    colunasFixas_ = n;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ModeloTabela::defineCelulaAtual(int linha, int coluna) {
    const int linhaAntes = linhaAtual_;
    const int colunaAntes = colunaAtual_;
    // The new position is stored before any signal, because views answer by calling data() again.
    // Both the old and the new cell are announced, or the old one would keep its tint.
    linhaAtual_ = linha;
    colunaAtual_ = coluna;
    auto avisa = [this](int l, int c) {
        if (l < 0 || c < 0 || c >= columnCount()) return;
        if (l == 0) {
            emit headerDataChanged(Qt::Horizontal, c, c);
        } else if (linhaDoModelo(l) < rowCount()) {
            const QModelIndex i = index(linhaDoModelo(l), c);
            emit dataChanged(i, i, {Qt::BackgroundRole});
        }
    };
    avisa(linhaAntes, colunaAntes);
    avisa(linha, coluna);
}

void ModeloTabela::celulaMudou(int linha, int coluna) {
    if (coluna < 0 || coluna >= columnCount()) return;
    if (linha == 0) {
        emit headerDataChanged(Qt::Horizontal, coluna, coluna);
    } else if (linha > 0 && linhaDoModelo(linha) < rowCount()) {
        const QModelIndex i = index(linhaDoModelo(linha), coluna);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }
}

void ModeloTabela::recarrega() {
    const int linhas = std::max(0, tabela_.linhas() - 1);
    const int colunas = tabela_.colunas();
    // With unchanged dimensions, refreshing the contents is enough and views keep their selection
    // and scroll position; a reset would drop the selection.
    if (linhas == linhasVistas_ && colunas == colunasVistas_) {
        if (colunas > 0) emit headerDataChanged(Qt::Horizontal, 0, colunas - 1);
        if (linhas > 0 && colunas > 0)
            emit dataChanged(index(0, 0), index(linhas - 1, colunas - 1));
        return;
    }
    // The remembered counts may change only between these two calls, so that views never see a
    // size they were not told about.
    beginResetModel();
    linhasVistas_ = linhas;
    colunasVistas_ = colunas;
    endResetModel();
}

int ModeloTabela::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : linhasVistas_;
}

int ModeloTabela::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : colunasVistas_;
}

QVariant ModeloTabela::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid()) return {};
    const int linha = linhaDaTabela(indice.row());
    const int coluna = indice.column();
    switch (papel) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            // The buffer is reused from call to call, so the previous cell's text is cleared
            // first; the returned QString holds its own copy.
            celula_.clear();
            tabela_.acrescentaCelula(linha, coluna, celula_);
            return texto(celula_);
        case Qt::BackgroundRole:
            // Tested before the fixed columns, so the current cell shows its tint there too.
            if (linha == linhaAtual_ && coluna == colunaAtual_) return QBrush(corAtual());
            if (coluna < colunasFixas_) return QBrush(corFixa());
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant ModeloTabela::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao == Qt::Vertical) {
        // Model row 0 is labelled 1, which matches its row in the table.
        if (papel == Qt::DisplayRole) return secao + 1;
        return {};
    }
    switch (papel) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return texto(tabela_.celula(0, secao));
        case Qt::BackgroundRole:
            if (linhaAtual_ == 0 && secao == colunaAtual_) return QBrush(corAtual());
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

Qt::ItemFlags ModeloTabela::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    // Fixed columns stay enabled, so they are not drawn greyed, but they cannot join a selection.
    if (indice.column() < colunasFixas_) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
