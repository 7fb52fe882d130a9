// The results window's clipboard commands for the "&Editar" menu.
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <algorithm>
#include <climits>

#include "comum/texto_tabulado.h"
#include "comum/ui/grade_texto.h"
#include "project/historico.h"
#include "project/projeto.h"
#include "results/resultados.h"
#include "results/ui/dados.h"

// Returns an inclusive pair. Several selected ranges are merged into the span that encloses them:
// columns 1 to 2 plus column 4 give {1, 4}, with column 3 included. With nothing selected the
// current column is both ends.
std::pair<int, int> Dados::colunasSelecionadas() const {
    const QItemSelection s = resultplan_->selectionModel()->selection();
    if (s.isEmpty()) {
        const int c = projeto_.resultados().colunaAtual();
        return {c, c};
    }
    int c1 = INT_MAX, c2 = -1;
    for (const QItemSelectionRange& faixa : s) {
        c1 = std::min(c1, faixa.left());
        c2 = std::max(c2, faixa.right());
    }
    return {c1, c2};
}

// For the table, pasting needs both an enabled results model and some text on the clipboard. In
// the count field the command stays available and the field handles the paste itself.
bool Dados::podeColar() const {
    if (variTexto_->hasFocus()) return true;
    return projeto_.resultados().habilitada() && !QApplication::clipboard()->text().isEmpty();
}

void Dados::copia() {
    if (variTexto_->hasFocus()) {
        variTexto_->copy();
        return;
    }
    copiaSelecao();
}

void Dados::cola() {
    if (variTexto_->hasFocus()) {
        variTexto_->paste();
        return;
    }
    // The first row pasted gives the headings, from the first column selected on.
    const auto linhas = kiru::leTextoTabulado(QApplication::clipboard()->text().toStdString());
    if (linhas.empty()) return;
    // Only the left end of the selection counts; how many headings are passed on depends on the
    // pasted row, not on the selection's width.
    const int coluna = colunasSelecionadas().first;
    projeto_.historico().edita(QStringLiteral("colar"), [&] {
        projeto_.resultados().colaCabecalhos(coluna, linhas.front());
    });
}

void Dados::exclui() {
    if (variTexto_->hasFocus()) {
        variTexto_->del();
        return;
    }
    const auto [c1, c2] = colunasSelecionadas();
    if (c2 < c1) return;
    // Deleting is a paste of empty headings, one for each column of the span: columns 2 to 4 send
    // three empty strings. The cells of the rows below are not passed at all.
    projeto_.historico().edita(QStringLiteral("excluir"), [&] {
        projeto_.resultados().colaCabecalhos(
            c1, std::vector<std::string>(static_cast<size_t>(c2 - c1 + 1)));
    });
}

void Dados::recorta() {
    if (variTexto_->hasFocus()) {
        variTexto_->cut();
        return;
    }
    copia();
    exclui();
}

void Dados::selecionaTudo() {
    if (variTexto_->hasFocus()) {
        variTexto_->selectAll();
        return;
    }
    resultplan_->selectAll();
}
