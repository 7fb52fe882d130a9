/*
 * Shows the outline as a table whose row r stands for linhas_[r], a copy fetched from fonte_ by
 * atualiza. Nothing here writes to the model: a typed equation and a chosen block leave as signals
 * carrying the block's slot, not its row. Refilling the table also changes items, so preenchendo_
 * separates the fill from the user's typing. Keys reach the table through an event filter, and
 * activating the window triggers a refill.
 */
#include "app/ui/estrutura.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "comum/ui/pagina_rolavel.h"

namespace {

// Must match the place of the equation in both the header labels and the celulas list in atualiza;
// the edit filter, the editable flag and editaAtual depend on it.
constexpr int kColunaEquacao = 5;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QString blocos(const std::vector<int>& lista) {
    QStringList t;
    for (int s : lista) t << QString::number(s);
    return t.join(QStringLiteral(", "));
}

QString tipo(kiru::SaidaBloco::Tipo t) {
    switch (t) {
        case kiru::SaidaBloco::Tipo::Algebrico:
            return QStringLiteral("algébrico");
        case kiru::SaidaBloco::Tipo::RungeKutta4:
            return QStringLiteral("D4");
        case kiru::SaidaBloco::Tipo::Kutta3:
            return QStringLiteral("D3");
    }
    // Reached only by a value outside the cases above; the cell is then blank.
    return {};
}

// Joins one entry per name read, for example "x (blocos 3, 7); t (variável independente)". The
// singular "bloco" is used only when exactly one block gives the name.
QString leituras(const std::vector<kiru::LinhaEstrutura::Leitura>& le) {
    using F = kiru::LinhaEstrutura::Leitura::Fonte;
    QStringList t;
    for (const auto& l : le) {
        QString fonte;
        switch (l.fonte) {
            case F::Bloco:
                fonte =
                    (l.blocos.size() == 1 ? QStringLiteral("bloco ") : QStringLiteral("blocos ")) +
                    blocos(l.blocos);
                break;
            case F::Trecho:
                fonte = QStringLiteral("valor de trecho");
                break;
            case F::Independente:
                fonte = QStringLiteral("variável independente");
                break;
            case F::Ninguem:
                fonte = QStringLiteral("ninguém");
                break;
        }
        t << qs(l.nome) + QStringLiteral(" (") + fonte + QStringLiteral(")");
    }
    return t.join(QStringLiteral("; "));
}

}  // namespace

// The Qt::Window flag keeps this a separate window even with a parent, which still owns it. The
// constructor already fills the table, so `linhas` must be callable by then.
Estrutura::Estrutura(std::function<std::vector<kiru::LinhaEstrutura>()> linhas, QWidget* pai)
    : QWidget(pai, Qt::Window), fonte_(std::move(linhas)) {
    setObjectName(QStringLiteral("estrutura"));
    setWindowTitle(QStringLiteral("Estrutura do modelo"));
    resize(900, 320);
    tabela_ = new QTableWidget(this);
    tabela_->setObjectName(QStringLiteral("tabelaEstrutura"));
    tabela_->setAccessibleName(QStringLiteral("Blocos em ordem de cálculo"));
    tabela_->setColumnCount(8);
    tabela_->setHorizontalHeaderLabels({QStringLiteral("Ordem"), QStringLiteral("Nível"),
                                        QStringLiteral("Bloco"), QStringLiteral("Saída"),
                                        QStringLiteral("Tipo"), QStringLiteral("Equação"),
                                        QStringLiteral("Lê"), QStringLiteral("Lido por")});
    // Only Enter opens a cell, and only the equation's (editaAtual).
    tabela_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabela_->verticalHeader()->hide();
    tabela_->horizontalHeader()->setStretchLastSection(true);
    tabela_->installEventFilter(this);
    connect(tabela_, &QTableWidget::cellDoubleClicked, this, [this] { escolheAtual(); });
    connect(tabela_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // itemChanged reports changes in any column and from code as well as typing, so only an
        // equation changed outside a fill goes on.
        if (preenchendo_ || item->column() != kColunaEquacao) return;
        const int r = item->row();
        if (r < 0 || r >= static_cast<int>(linhas_.size())) return;
        const kiru::LinhaEstrutura& l = linhas_[static_cast<size_t>(r)];
        // Confirming a cell without changing its text is not an edit and emits nothing.
        if (item->text() == qs(l.equacao)) return;
        // Neither l nor item is used after the emit: a receiver that calls atualiza replaces
        // linhas_ and the items.
        emit equacaoEditada(l.slot, item->text());
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabela_);
    atualiza();
    PaginaRolavel::limitaATela(this);
}

void Estrutura::atualiza() {
    // Blocks the table's own signals until the function returns, so filling cells does not come
    // back as itemChanged.
    const QSignalBlocker semSinais(tabela_);
    preenchendo_ = true;
    // Calling an empty std::function would throw, so without a source the outline is simply empty.
    linhas_ = fonte_ ? fonte_() : std::vector<kiru::LinhaEstrutura>{};
    // Read before setRowCount, since removing rows can move the current one.
    const int atual = tabela_->currentRow();
    tabela_->setRowCount(static_cast<int>(linhas_.size()));
    for (int r = 0; r < static_cast<int>(linhas_.size()); ++r) {
        const kiru::LinhaEstrutura& l = linhas_[static_cast<size_t>(r)];
        const QStringList celulas = {QString::number(l.ordem),
                                     QString::number(l.nivel),
                                     QString::number(l.slot),
                                     qs(l.saida),
                                     tipo(l.tipo),
                                     qs(l.equacao),
                                     leituras(l.le),
                                     blocos(l.lidoPor)};
        for (int c = 0; c < celulas.size(); ++c) {
            auto* item = new QTableWidgetItem(celulas[c]);
            item->setToolTip(celulas[c]);
            // Only the equation keeps the editable flag, which editItem needs to open an editor.
            if (c != kColunaEquacao) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The table takes ownership of the item and deletes the one it replaces.
            tabela_->setItem(r, c, item);
        }
    }
    tabela_->resizeColumnsToContents();
    // The selection stays on the same row number, not the same block. With 5 rows, an old row 7
    // becomes 4, and -1 (nothing current) becomes 0. An empty outline is skipped because clamp
    // needs its upper bound not below the lower.
    if (!linhas_.empty())
        tabela_->setCurrentCell(std::clamp(atual, 0, static_cast<int>(linhas_.size()) - 1), 0);
    preenchendo_ = false;
}

void Estrutura::editaAtual() {
    const int r = tabela_->currentRow();
    if (r < 0 || r >= static_cast<int>(linhas_.size())) return;
    QTableWidgetItem* item = tabela_->item(r, kColunaEquacao);
    if (!item) return;
    // The current cell is usually in column 0 after a fill, so it moves to the equation first. An
    // explicit editItem works although the edit triggers are off.
    tabela_->setCurrentItem(item);
    tabela_->editItem(item);
}

void Estrutura::escolheAtual() {
    const int r = tabela_->currentRow();
    if (r >= 0 && r < static_cast<int>(linhas_.size()))
        emit blocoEscolhido(linhas_[static_cast<size_t>(r)].slot);
}

bool Estrutura::event(QEvent* e) {
    // Refills before the base class handles the event, so edits made elsewhere show when the user
    // comes back.
    if (e->type() == QEvent::WindowActivate) atualiza();
    return QWidget::event(e);
}

bool Estrutura::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == tabela_ && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Return is the main key and Enter the keypad's. Returning true keeps the table from
        // handling the key as well.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            editaAtual();
            return true;
        }
        // F2 is Qt's usual edit key; here it is taken to show the block instead.
        if (tecla == Qt::Key_F2) {
            escolheAtual();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, e);
}
