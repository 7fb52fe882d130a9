#include "comum/ui/grade_texto.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <climits>

#include "comum/ui/modelo_tabela.h"

GradeTexto::GradeTexto(QWidget* parent) : QTableView(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    // Fixed row heights: the view never measures rows, whatever their number.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Heading clicks are the grid's own (they make a heading current, never select a
    // column); the header still resizes columns by their edges.
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->viewport()->installEventFilter(this);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        emit celulaDuploClique(ModeloTabela::linhaDaTabela(i.row()), i.column());
    });
}

void GradeTexto::defineModelo(ModeloTabela* modelo) {
    modelo_ = modelo;
    setModel(modelo);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) { atualMudou(atual); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selecionadosMudaram(); });
}

void GradeTexto::defineLarguraColunas(int pixels) {
    horizontalHeader()->setDefaultSectionSize(pixels);
    for (int c = 0; c < horizontalHeader()->count(); ++c)
        horizontalHeader()->resizeSection(c, pixels);
}

void GradeTexto::mostraCelulaAtual(int linha, int coluna) {
    // Row 0 (the headings) has no index: the view keeps its own current cell for the
    // arrow keys, the header shows the current heading.
    linhaMostrada_ = linha;
    colunaMostrada_ = coluna;
    if (!modelo_ || linha < 1) return;
    mostrando_ = true;
    const QModelIndex i = modelo_->index(ModeloTabela::linhaDoModelo(linha), coluna);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    if (i.isValid() && isVisible()) scrollTo(i);
    mostrando_ = false;
}

void GradeTexto::atualMudou(const QModelIndex& atual) {
    if (mostrando_ || estendendo_ || !atual.isValid()) return;
    emit celulaAtualMovida(ModeloTabela::linhaDaTabela(atual.row()), atual.column());
}

void GradeTexto::selecionadosMudaram() {
    if (adiaSelecao_) {
        selecaoAdiada_ = true;
        return;
    }
    const QItemSelection s = selectionModel()->selection();
    if (s.isEmpty()) return;
    // The grid's range is one rectangle: the bounding box of what Qt selected.
    int r1 = INT_MAX, c1 = INT_MAX, r2 = -1, c2 = -1;
    for (const QItemSelectionRange& faixa : s) {
        r1 = std::min(r1, faixa.top());
        c1 = std::min(c1, faixa.left());
        r2 = std::max(r2, faixa.bottom());
        c2 = std::max(c2, faixa.right());
    }
    emit selecaoMudou(ModeloTabela::linhaDaTabela(r1), c1, ModeloTabela::linhaDaTabela(r2), c2);
}

void GradeTexto::keyPressEvent(QKeyEvent* evento) {
    const int tecla = evento->key();
    const bool navegacao = tecla == Qt::Key_Left || tecla == Qt::Key_Right || tecla == Qt::Key_Up ||
                           tecla == Qt::Key_Down || tecla == Qt::Key_PageUp ||
                           tecla == Qt::Key_PageDown || tecla == Qt::Key_Home ||
                           tecla == Qt::Key_End;
    if (navegacao) {
        // Qt selects the new cell before it makes it current: the window hears of the move
        // first, then of the range, as a grid reports them.
        estendendo_ = evento->modifiers() & Qt::ShiftModifier;
        adiaSelecao_ = true;
        selecaoAdiada_ = false;
        QTableView::keyPressEvent(evento);
        estendendo_ = false;
        adiaSelecao_ = false;
        if (selecaoAdiada_) selecionadosMudaram();
        return;
    }
    if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab || tecla == Qt::Key_Escape) {
        QAbstractItemView::keyPressEvent(evento);  // focus moves on; nothing is typed
        return;
    }
    if (soAposClique_ && !clicada_) {
        evento->ignore();
        return;
    }
    if (tecla == Qt::Key_Backspace) {
        emit teclaDigitada(8);
        return;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        emit teclaDigitada(13);
        return;
    }
    const QString texto = evento->text();
    if (!texto.isEmpty() && !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        for (char32_t c : texto.toUcs4())
            if (c >= 32 && c != 127) emit teclaDigitada(c);
        return;
    }
    QTableView::keyPressEvent(evento);
}

void GradeTexto::mousePressEvent(QMouseEvent* evento) {
    pressionada_ = indexAt(evento->position().toPoint());
    clicada_ = true;
    QTableView::mousePressEvent(evento);
}

void GradeTexto::mouseReleaseEvent(QMouseEvent* evento) {
    QTableView::mouseReleaseEvent(evento);
    // A drag moved the view's current index along; the grid's current cell stayed (or was
    // moved by the window): show that one again.
    if (linhaMostrada_ >= 1) mostraCelulaAtual(linhaMostrada_, colunaMostrada_);
    // Press and release make a click, also when the mouse was dragged over further cells
    // in between; the click belongs to the cell pressed.
    const QPersistentModelIndex i = pressionada_;
    pressionada_ = QPersistentModelIndex();
    if (i.isValid() && evento->button() == Qt::LeftButton)
        emit celulaClicada(ModeloTabela::linhaDaTabela(i.row()), i.column());
}

void GradeTexto::mouseMoveEvent(QMouseEvent* evento) {
    estendendo_ = evento->buttons() & Qt::LeftButton;
    QTableView::mouseMoveEvent(evento);
    estendendo_ = false;
}

void GradeTexto::focusInEvent(QFocusEvent* evento) {
    // Qt gives a view without a current index one as it gets the focus; the grid's current
    // cell is the window's, and getting the focus does not move it.
    mostrando_ = true;
    QTableView::focusInEvent(evento);
    mostrando_ = false;
}

void GradeTexto::focusOutEvent(QFocusEvent* evento) {
    // The click holds while the focus stays in the window; a dialog or another window over
    // it, or the user moving on (mouse, Tab), ends it. A menu's popup gives it back.
    switch (evento->reason()) {
        case Qt::ActiveWindowFocusReason:
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
            clicada_ = false;
            break;
        default:
            break;
    }
    QTableView::focusOutEvent(evento);
    emit perdeuFoco();
}

void GradeTexto::changeEvent(QEvent* evento) {
    QTableView::changeEvent(evento);
    if (evento->type() == QEvent::FontChange)
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

bool GradeTexto::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != horizontalHeader()->viewport()) return QTableView::eventFilter(objeto, evento);
    auto* cabecalho = horizontalHeader();
    switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(evento);
            // Over a section edge the header resizes; elsewhere the press is a heading's.
            const bool redimensiona = cabecalho->viewport()->cursor().shape() == Qt::SplitHCursor;
            secaoPressionada_ = (m->button() == Qt::LeftButton && !redimensiona)
                                    ? cabecalho->logicalIndexAt(m->position().toPoint())
                                    : -1;
            if (secaoPressionada_ >= 0) {
                setFocus(Qt::MouseFocusReason);
                clicada_ = true;
                if (evento->type() == QEvent::MouseButtonDblClick)
                    emit celulaDuploClique(0, secaoPressionada_);
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(evento);
            if (secaoPressionada_ >= 0 && m->button() == Qt::LeftButton &&
                cabecalho->logicalIndexAt(m->position().toPoint()) == secaoPressionada_)
                emit celulaClicada(0, secaoPressionada_);
            secaoPressionada_ = -1;
            break;
        }
        default:
            break;
    }
    return QTableView::eventFilter(objeto, evento);
}
