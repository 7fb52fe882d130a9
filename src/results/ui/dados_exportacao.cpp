// The results window's ways out besides the .dat file: CSV export, the clipboard, and
// columns fitted to their texts.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <climits>
#include <functional>

#include "comum/ui/dialogos.h"
#include "comum/ui/grade_texto.h"
#include "comum/ui/modelo_tabela.h"
#include "comum/ui/pagina_rolavel.h"
#include "comum/ui/unidades.h"
#include "engine/explicacao.h"
#include "project/projeto.h"
#include "results/arquivo_csv.h"
#include "results/copia_tabela.h"
#include "results/resultados.h"
#include "results/ui/como_calculado.h"
#include "results/ui/dados.h"
#include "results/ui/perguntas_resultados.h"

namespace {

// Ctrl+C on the grid copies its selection (the grid's own copy takes only the current cell).
class FiltroCopia : public QObject {
public:
    // The callback is stored by value, and the parent owns the filter, so the creator need not
    // keep or delete it.
    FiltroCopia(QObject* pai, std::function<void()> copia)
        : QObject(pai), copia_(std::move(copia)) {}

protected:
    // Qt first offers a key as ShortcutOverride. Accepting it there keeps a menu shortcut from
    // taking the key, which then arrives as KeyPress. The copy runs only on that second event,
    // otherwise it would happen twice, and returning true keeps the key from the grid's own
    // handler.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::ShortcutOverride || evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (tecla->matches(QKeySequence::Copy)) {
                if (evento->type() == QEvent::KeyPress) copia_();
                evento->accept();
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> copia_;
};

// A small sheet with a comma: the CSV export.
QIcon iconeCsv() {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 60), 1.5));
    g.setBrush(Qt::white);
    // Coordinates ending in .5 run through pixel centres, which keeps the thin straight lines
    // sharper under antialiasing.
    g.drawRect(QRectF(3.5, 3.5, 25, 25));
    g.setBrush(QColor(0, 114, 178));
    g.drawRect(QRectF(3.5, 3.5, 25, 7));
    g.drawLine(QPointF(12, 10.5), QPointF(12, 28.5));
    g.drawLine(QPointF(20, 10.5), QPointF(20, 28.5));
    g.drawLine(QPointF(3.5, 19.5), QPointF(28.5, 19.5));
    // The painter has to release the pixmap before the icon is made from it.
    g.end();
    return QIcon(p);
}

}  // namespace

// Called once, from the constructor, when the grid, its model and the save buttons already exist.
void Dados::preparaExportacao() {
    csvbotao_ = new QToolButton(rolagem_->pagina());
    csvbotao_->setObjectName(QStringLiteral("csvbotao"));
    csvbotao_->setAccessibleName(QStringLiteral("Exportar CSV"));
    csvbotao_->setToolTip(QStringLiteral("Exportar os resultados como CSV, para planilhas"));
    csvbotao_->setAccessibleDescription(csvbotao_->toolTip());
    csvbotao_->setIcon(iconeCsv());
    // Between the count field and the save button, as high as the field.
    csvbotao_->setGeometry(twipsParaPixels(4380, 240, 300, 300, this));
    csvbotao_->setIconSize(csvbotao_->size() - QSize(4, 4));
    connect(csvbotao_, &QToolButton::clicked, this, &Dados::exportaCsv);
    setTabOrder(salvdadbot_[1], csvbotao_);

    resultplan_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(resultplan_, &QWidget::customContextMenuRequested, this, &Dados::menuTabela);
    resultplan_->installEventFilter(new FiltroCopia(this, [this] { copiaSelecao(); }));
    // A double-click on a heading's edge fits that column to its texts, not to the rows
    // shown (the view's own fit).
    QHeaderView* cabecalho = resultplan_->horizontalHeader();
    // The view's own handler goes first; with both connected, a double-click would fit the column
    // twice by different measures.
    disconnect(cabecalho, &QHeaderView::sectionHandleDoubleClicked, resultplan_, nullptr);
    connect(cabecalho, &QHeaderView::sectionHandleDoubleClicked, this, &Dados::ajustaColuna);
    // After a run the columns widen to their numbers; a width the user gave that is larger
    // stays.
    connect(&projeto_.resultados(), &kiru::Resultados::formaMudou, this, [this] {
        // A table of fewer than three rows is not treated as filled by a run, the same limit
        // menuTabela uses for the explanation command. Widening scans the whole table once for
        // each column.
        if (!ajusteAutomatico_ || projeto_.resultados().resultplan().linhas() < 3) return;
        for (int c = 0; c < projeto_.resultados().resultplan().colunas(); ++c) alargaColuna(c);
    });
}

void Dados::defineAjusteAutomatico(bool ligado) {
    ajusteAutomatico_ = ligado;
    // Switching on fits the columns at once, and this fit may also narrow them, unlike the one
    // after a run. Switching off leaves the widths as they are.
    if (ligado) ajustaColunas();
}

// The menu is built anew at each request, so its enabled and checked states are those of this
// moment. It lives on the stack, since exec returns only after it closes.
void Dados::menuTabela(const QPoint& onde) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menuResultados"));
    QAction* copiar = menu.addAction(QStringLiteral("&Copiar"), this, &Dados::copiaSelecao);
    copiar->setShortcut(QKeySequence::Copy);
    copiar->setEnabled(resultplan_->selectionModel()->hasSelection());
    menu.addAction(QStringLiteral("Copiar &tudo"), this, &Dados::copiaTudo);
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Ajustar colunas"), this, &Dados::ajustaColunas);
    QAction* sempre = menu.addAction(QStringLiteral("Ajustar após cada &simulação"));
    sempre->setCheckable(true);
    // Set before toggled is connected; the other way round, merely opening the menu with the
    // option on would refit the columns.
    sempre->setChecked(ajusteAutomatico_);
    connect(sempre, &QAction::toggled, this, &Dados::defineAjusteAutomatico);
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Exportar CSV..."), this, &Dados::exportaCsv)
        ->setEnabled(!projeto_.resultados().coberturaSalvar());
    // The evaluation behind the cell under the pointer, once a run has written rows.
    const QModelIndex indice = resultplan_->indexAt(onde);
    // Grid rows and table rows are numbered differently, hence the conversion. A point outside the
    // cells gives row 0 and column -1, which the test below rejects.
    const int linha = indice.isValid() ? ModeloTabela::linhaDaTabela(indice.row()) : 0;
    const int coluna = indice.isValid() ? indice.column() : -1;
    menu.addSeparator();
    menu.addAction(QStringLiteral("Como foi ca&lculado?"), this,
                   [this, linha, coluna] { explicaCelula(linha, coluna); })
        ->setEnabled(linha >= 1 && coluna >= 0 &&
                     linha < projeto_.resultados().resultplan().linhas() &&
                     projeto_.resultados().resultplan().linhas() > 2);
    // For a scrolling view the requested position is relative to the viewport, not to the widget
    // with its headings, so it is mapped from there.
    menu.exec(resultplan_->viewport()->mapToGlobal(onde));
}

void Dados::explicaCelula(int linha, int coluna) {
    const kiru::Explicacao x =
        kiru::explicaCelula(projeto_.entradaSimulacao(), projeto_.condicoes().trechoplan(),
                            projeto_.resultados().resultplan(), linha, std::to_string(coluna));
    // One explanation window is kept and refilled. Closing it deletes it, which sets the QPointer
    // to null, so the next request creates and connects a new one.
    if (!comoCalculado_) {
        comoCalculado_ = new ComoCalculado(this);
        comoCalculado_->setAttribute(Qt::WA_DeleteOnClose);
        connect(comoCalculado_, &ComoCalculado::blocoPedido, this, &Dados::blocoPedido);
    }
    comoCalculado_->mostra(x);
    comoCalculado_->show();
    comoCalculado_->raise();
    comoCalculado_->activateWindow();
}

void Dados::exportaCsv() {
    if (projeto_.resultados().coberturaSalvar()) return;
    // The format is asked for before the file name, and giving up either question ends the export
    // with nothing written.
    const std::optional<kiru::OpcoesCsv> opcoes = PerguntasResultados::atual().opcoesCsv(this);
    if (!opcoes) return;
    Dialogos& dialogos = Dialogos::atual();
    const QString caminho = dialogos.salvarArquivo(this, QStringLiteral("Exportar CSV"),
                                                   QStringLiteral("Arquivos CSV (*.csv)"),
                                                   kiru::nomeArquivoCsv(nomeDoTitulo()));
    if (caminho.isEmpty()) return;
    if (QFile::exists(caminho) &&
        dialogos.mensagem(this, QStringLiteral("Gravar sobre arquivo já existente?"),
                          Dialogos::Icone::Pergunta, Dialogos::Botoes::SimNao,
                          Dialogos::Resposta::Nao) != Dialogos::Resposta::Sim)
        return;
    const kiru::ResultadoArquivo r =
        kiru::gravaCsv(projeto_.resultados().resultplan(), *opcoes, caminho);
    // Only a failure is reported, with the reason the writer returned; a successful export ends
    // silently.
    if (!r.ok) dialogos.mensagem(this, r.motivo, Dialogos::Icone::Exclamacao);
}

// Both forms describe the same cells, and the program that pastes picks the one it understands.
// The clipboard takes ownership of the QMimeData, so it must not be deleted here.
void Dados::copia(const kiru::FaixaTabela& faixa) {
    const kiru::TabelaTexto& t = projeto_.resultados().resultplan();
    auto* mime = new QMimeData;
    mime->setText(QString::fromStdString(kiru::textoTabulado(t, faixa)));
    mime->setHtml(QString::fromStdString(kiru::htmlTabela(t, faixa)));
    QApplication::clipboard()->setMimeData(mime);
}

void Dados::copiaSelecao() {
    const QItemSelection s = resultplan_->selectionModel()->selection();
    if (s.isEmpty()) return;
    // The starting values lie outside any real range, so the first selected range replaces all
    // four. The result is the rectangle around the selection, and its grid rows become table rows
    // only at the end.
    int r1 = INT_MAX, c1 = INT_MAX, r2 = -1, c2 = -1;
    for (const QItemSelectionRange& faixa : s) {
        r1 = std::min(r1, faixa.top());
        c1 = std::min(c1, faixa.left());
        r2 = std::max(r2, faixa.bottom());
        c2 = std::max(c2, faixa.right());
    }
    copia({ModeloTabela::linhaDaTabela(r1), c1, ModeloTabela::linhaDaTabela(r2), c2});
}

// Works from the table itself, so neither a selection nor the grid's current state matters.
void Dados::copiaTudo() {
    copia(kiru::faixaInteira(projeto_.resultados().resultplan()));
}

void Dados::ajustaColuna(int coluna) {
    ajustaLargura(coluna, false);
}

void Dados::alargaColuna(int coluna) {
    ajustaLargura(coluna, true);
}

// The width is the wider of the longest text and the heading, plus a margin, but at least 1000
// twips, about 67 pixels at 96 dpi. A text and margin of 56 pixels therefore gives about 67. With
// soAlarga set, a column now 120 wide stays at 120; without it, the column shrinks.
void Dados::ajustaLargura(int coluna, bool soAlarga) {
    const kiru::TabelaTexto& t = projeto_.resultados().resultplan();
    if (coluna < 0 || coluna >= t.colunas()) return;
    // The longest text by its length in bytes is measured: the digits of a number are all
    // as wide, and a million rows cost one pass over the table.
    std::string maisLongo = t.celula(0, coluna);
    std::string c;
    for (int r = 1; r < t.linhas(); ++r) {
        // acrescentaCelula appends, so the buffer is emptied for each row or the texts would run
        // together. Declaring it outside the loop lets its memory be reused over a long table.
        c.clear();
        t.acrescentaCelula(r, coluna, c);
        if (c.size() > maisLongo.size()) maisLongo = c;
    }
    const QString texto = QString::fromStdString(maisLongo);
    const int margem = 2 * resultplan_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
    // The heading is measured again with the header's own font, which may differ from that of the
    // cells, even when the heading is also the longest text.
    const int largura = std::max({resultplan_->fontMetrics().horizontalAdvance(texto),
                                  resultplan_->horizontalHeader()->fontMetrics().horizontalAdvance(
                                      QString::fromStdString(t.celula(0, coluna)))}) +
                        margem;
    QHeaderView* cabecalho = resultplan_->horizontalHeader();
    int nova = std::max(largura, twipsParaPixelsX(1000, this));
    if (soAlarga) nova = std::max(nova, cabecalho->sectionSize(coluna));
    cabecalho->resizeSection(coluna, nova);
}

// Each column costs a full pass over the rows, and columns wider than their texts need are
// narrowed, including those the user widened.
void Dados::ajustaColunas() {
    for (int c = 0; c < projeto_.resultados().resultplan().colunas(); ++c) ajustaColuna(c);
}
