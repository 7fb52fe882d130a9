/*
 * Runs a window for trying out one equation: the input names found in it are listed beside cells
 * where the user types values, and a button computes the result from them. The constructor does
 * all the parsing once, keeping the output name, the prepared expression and the list of distinct
 * names; each calculation then works on a fresh copy of that expression. Table row i belongs to
 * entry i - 1 of the name list, row 0 being the heading, and both the filling of the table and the
 * calculation depend on that pairing.
 */
#include "engine/ui/testar.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <algorithm>
#include <exception>

#include "comum/ui/dialogos.h"
#include "comum/ui/pagina_rolavel.h"
#include "comum/ui/unidades.h"
#include "engine/avaliador.h"
#include "engine/numero.h"

namespace {

// Cap on the rows of the value table: the constructor stops collecting once it has this many
// distinct names.
constexpr std::size_t kMaxNomes = 100;

int px(const QWidget* w, int twips) {
    return twipsParaPixelsX(twips, w);
}

int py(const QWidget* w, int twips) {
    return twipsParaPixelsY(twips, w);
}

// Position and size are in twips, relative to the parent widget, and are turned into pixels for
// the widget given.
void coloca(QWidget* w, int esquerda, int topo, int largura, int altura) {
    w->setGeometry(twipsParaPixels(esquerda, topo, largura, altura, w));
}

// Trims the blank character alone, so tabs stay. For "  1 2 " the first kept index is 2 and the
// last is 4, giving 4 - 2 + 1 = 3 characters, "1 2". A text of nothing but blanks comes back
// empty, which calcula reads as 0.
std::string semBrancosNasPontas(const std::string& texto) {
    const auto inicio = texto.find_first_not_of(' ');
    if (inicio == std::string::npos) return {};
    return texto.substr(inicio, texto.find_last_not_of(' ') - inicio + 1);
}

// A label wraps only between words: a word wider than the label (a long name, an equation
// written without blanks) gets a break opportunity, an invisible zero-width space, after
// each of its characters, so that it wraps instead of being cut at the label's edge.
QString quebraPalavrasLongas(const QString& texto, const QLabel* rotulo) {
    // Measures with the label's present font and width, so both must be set before the call; the
    // constructor places the labels and gives them their font first.
    const QFontMetrics medida(rotulo->font());
    const int largura = rotulo->contentsRect().width();
    QString quebravel;
    QString palavra;
    // Ends the word gathered so far. A word that fits is copied as it is; a wide "abc" becomes a,
    // break, b, break, c, the chop removing the break left after the last character. An empty word
    // adds nothing, so several spaces in a row are kept.
    const auto fecha = [&] {
        if (medida.horizontalAdvance(palavra) > largura) {
            for (QChar c : palavra) quebravel += QString(c) + QChar(0x200B);
            quebravel.chop(1);
        } else {
            quebravel += palavra;
        }
        palavra.clear();
    };
    for (QChar c : texto) {
        if (c.isSpace()) {
            fecha();
            quebravel += c;
        } else {
            palavra += c;
        }
    }
    // The last word has no space after it to end it, so it is flushed here; without this call it
    // would be lost.
    fecha();
    return quebravel;
}

// The value table: row 0 and column 0 are fixed, so the current cell is always a value cell
// (row 1 or below, column 1). The program edits the cells itself, one typed key at a time.
class TabelaValores : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    // Typing always works at the end of the text, as there is no caret: Backspace drops the last
    // character and a printable key is appended. Enter is swallowed, so it neither moves the cell
    // nor reaches the window. Keys without printable text, such as the arrows, go on to the base
    // class, which asks moveCursor for the destination.
    void keyPressEvent(QKeyEvent* evento) override {
        const int tecla = evento->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) return;
        QTableWidgetItem* celula = currentItem();
        const bool valor = celula != nullptr && currentRow() >= 1 && currentColumn() == 1;
        if (tecla == Qt::Key_Backspace) {
            if (valor) {
                QString texto = celula->text();
                texto.chop(1);
                celula->setText(texto);
            }
            return;
        }
        const QString texto = evento->text();
        if (!texto.isEmpty() && texto.at(0).isPrint()) {
            if (valor) celula->setText(celula->text() + texto);
            return;
        }
        QTableWidget::keyPressEvent(evento);  // moves of the current cell
    }

    // Lets the base class pick a destination, then forces it back among the value cells. Up from
    // row 1 aims at row 0 and is raised to 1, and a move left to column 0 ends in column 1 of the
    // same row. With the heading row alone there is no value cell to go to, so the current index
    // stays.
    QModelIndex moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores) override {
        const QModelIndex destino = QTableWidget::moveCursor(acao, modificadores);
        if (rowCount() < 2) return currentIndex();
        return model()->index(std::max(destino.row(), 1), 1);
    }

    // The base handler is not called, so a click on the heading or on a name takes the focus but
    // leaves the current cell where it was.
    void mousePressEvent(QMouseEvent* evento) override {
        setFocus(Qt::MouseFocusReason);
        const QModelIndex celula = indexAt(evento->position().toPoint());
        if (celula.isValid() && celula.row() >= 1 && celula.column() == 1) {
            setCurrentCell(celula.row(), 1);
        }
    }
    // Left empty so that dragging cannot extend or move the selection past the value cells.
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent*) override {}
};

// Enabled but neither selectable nor editable, and painted in button colours to look like a
// header. The caller hands the item to the table, which then owns it.
QTableWidgetItem* celulaFixa(const QString& texto, const QPalette& paleta) {
    auto* celula = new QTableWidgetItem(texto);
    celula->setFlags(Qt::ItemIsEnabled);
    celula->setBackground(paleta.button());
    celula->setForeground(paleta.buttonText());
    return celula;
}

}  // namespace

Testar::Testar(const QString& equacao, QWidget* retornoFoco, QWidget* pai)
    : QWidget(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint),
      retornoFoco_(retornoFoco) {
    // Closing destroys the window, so it must be created with new and not be used by its creator
    // after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Testar"));
    setWindowTitle(QStringLiteral("Testar"));
    setAccessibleName(QStringLiteral("Testar"));
    setFont(fonteProjetada(font()));
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);
    setAutoFillBackground(true);
    euqframe_ = new QGroupBox(QStringLiteral("Equação"), this);
    euqframe_->setObjectName(QStringLiteral("euqframe"));
    euqframe_->setAccessibleName(QStringLiteral("Equação"));
    coloca(euqframe_, 120, 120, 5772, 852);
    equlabel_ = new QLabel(euqframe_);
    equlabel_->setObjectName(QStringLiteral("equlabel"));
    equlabel_->setAccessibleName(QStringLiteral("Equação testada"));
    equlabel_->setTextFormat(Qt::PlainText);
    equlabel_->setWordWrap(true);
    equlabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    coloca(equlabel_, 120, 240, 5532, 492);

    ventplan_ = new TabelaValores(this);
    ventplan_->setObjectName(QStringLiteral("ventplan"));
    ventplan_->setAccessibleName(QStringLiteral("Variáveis de entrada e valores"));
    coloca(ventplan_, 120, 1080, 3012, 2892);
    ventplan_->horizontalHeader()->hide();
    ventplan_->verticalHeader()->hide();
    // Qt's own cell editor stays off because TabelaValores::keyPressEvent changes the texts
    // itself.
    ventplan_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ventplan_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the next control instead of walking through its cells.
    ventplan_->setTabKeyNavigation(false);
    ventplan_->setWordWrap(false);
    ventplan_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ventplan_->verticalHeader()->setDefaultSectionSize(ventplan_->fontMetrics().height() + 4);

    calcbotao_ = new QPushButton(QStringLiteral("Calcular"), this);
    calcbotao_->setObjectName(QStringLiteral("calcbotao"));
    calcbotao_->setAccessibleName(QStringLiteral("Calcular"));
    // Enter presses the focused button as the space bar does; no button is the window's default.
    calcbotao_->setAutoDefault(true);
    coloca(calcbotao_, 3840, 1200, 1572, 612);

    fechabotao_ = new QPushButton(QStringLiteral("Fechar"), this);
    fechabotao_->setObjectName(QStringLiteral("fechabotao"));
    fechabotao_->setAccessibleName(QStringLiteral("Fechar"));
    fechabotao_->setAutoDefault(true);
    coloca(fechabotao_, 3840, 3360, 1572, 612);

    resframe_ = new QGroupBox(QStringLiteral("Resultado"), this);
    resframe_->setObjectName(QStringLiteral("resframe"));
    resframe_->setAccessibleName(QStringLiteral("Resultado"));
    coloca(resframe_, 3240, 2160, 2652, 852);
    reslabel_ = new QLabel(resframe_);
    reslabel_->setObjectName(QStringLiteral("reslabel"));
    reslabel_->setAccessibleName(QStringLiteral("Linha do resultado"));
    reslabel_->setTextFormat(Qt::PlainText);
    reslabel_->setWordWrap(true);
    reslabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    reslabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    coloca(reslabel_, 120, 240, 2412, 492);
    // Both stay hidden until calcula first succeeds, and both need an explicit show() there.
    resframe_->hide();
    reslabel_->hide();
    // Frames with their caption on the border line; the labels keep the window's font.
    for (QGroupBox* quadro : {euqframe_, resframe_}) {
        quadro->setStyleSheet(QStringLiteral(
            "QGroupBox { border: 1px solid #a0a0a0; border-radius: 2px; margin-top: 7px; }"
            "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
            " left: 7px; padding: 0 2px; }"));
    }
    equlabel_->setFont(font());
    reslabel_->setFont(font());

    // Tab goes from the table to Fechar and then to Calcular, unlike the order in which the
    // buttons were created. calcula follows this same chain when it moves the focus on.
    QWidget::setTabOrder(ventplan_, fechabotao_);
    QWidget::setTabOrder(fechabotao_, calcbotao_);
    connect(calcbotao_, &QPushButton::clicked, this, &Testar::calcula);
    connect(fechabotao_, &QPushButton::clicked, this, &QWidget::close);

    setFixedSize(twipsParaPixels(5985, 4230, this));
    // The offset counts from the top left of the parent's screen, so the window opens on the same
    // monitor as its parent; without a parent, its own screen serves.
    const QScreen* tela = pai != nullptr ? pai->screen() : screen();
    move(tela->geometry().topLeft() + QPoint(px(this, 2910), py(this, 3810)));

    // Loading.
    equlabel_->setText(quebraPalavrasLongas(equacao, equlabel_));
    ventplan_->setColumnCount(2);
    ventplan_->setColumnWidth(0, px(this, 1500));
    ventplan_->setColumnWidth(1, px(this, 1200));
    const kiru::EquacaoDividida partes = kiru::divideEquacao(equacao.toStdString());
    saida_ = partes.saida;
    reslabel_->setText(QString::fromStdString(saida_));
    preparada_ = kiru::preparaExpressao(partes.expressao);
    std::vector<std::string> achados;
    try {
        achados = kiru::nomesDaExpressao(preparada_);
    } catch (const std::exception&) {
        // Beyond the evaluator's capacity: no names, and Calcular reports the failure.
    }
    // Keeps the first appearance of each name, in order: a, b, a gives the list a, b, hence rows 1
    // and 2 and a row count of 3. An entry made of one blank is not a variable and gets no row.
    for (const std::string& nome : achados) {
        if (nomes_.size() == kMaxNomes) break;
        if (nome == " ") continue;
        if (std::find(nomes_.begin(), nomes_.end(), nome) != nomes_.end()) continue;
        nomes_.push_back(nome);
    }
    const int n = static_cast<int>(nomes_.size());
    ventplan_->setRowCount(n + 1);
    const QPalette& paleta = ventplan_->palette();
    ventplan_->setItem(0, 0, celulaFixa(QStringLiteral("Var. de Entrada"), paleta));
    ventplan_->setItem(0, 1, celulaFixa(QStringLiteral("Valores"), paleta));
    for (int i = 1; i <= n; ++i) {
        ventplan_->setItem(i, 0, celulaFixa(QString::fromStdString(nomes_[i - 1]), paleta));
        auto* valor = new QTableWidgetItem();
        valor->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        ventplan_->setItem(i, 1, valor);
    }
    // With no names there is no value cell, and the heading must not become current.
    if (n > 0) ventplan_->setCurrentCell(1, 1);
    ventplan_->setFocus(Qt::OtherFocusReason);
    // A screen too small for the designed size: the controls scroll instead of being cut.
    PaginaRolavel::cabeNaTela(this);
}

QStringList Testar::nomes() const {
    QStringList lista;
    for (const std::string& nome : nomes_) lista.append(QString::fromStdString(nome));
    return lista;
}

// Puts the typed values in place of the names, evaluates the text and shows either the result or
// an error message. The focus then moves on in both cases.
void Testar::calcula() {
    // Works on a copy because the substitution removes the names, which the next press of the
    // button needs again.
    std::string copia = preparada_;
    for (int i = 1; i <= static_cast<int>(nomes_.size()); ++i) {
        const QTableWidgetItem* celula = ventplan_->item(i, 1);
        // A missing, empty or all-blank cell ends up as an empty text, and "0" is substituted for
        // it.
        const std::string valor =
            semBrancosNasPontas(celula ? celula->text().toStdString() : std::string());
        copia = kiru::substituiNome(copia, nomes_[i - 1],
                                    valor.empty() ? std::string_view("0") : valor);
    }
    bool falhou = false;
    std::string resultado;
    try {
        resultado = kiru::calculaExpressao(copia);
        // Getting the same text back is taken as a failure to evaluate, just like an exception.
        falhou = resultado == copia;
    } catch (const std::exception&) {
        // An arithmetic fault (kiru::FalhaAritmetica) is a wrong function like any other.
        falhou = true;
    }
    // A failure leaves the result frame as it was: still hidden, or showing the last successful
    // result.
    if (falhou) {
        Dialogos::atual().beep();
        Dialogos::atual().mensagem(this, QStringLiteral("SUA FUNÇÃO ESTÁ ERRADA !!!"));
    } else {
        reslabel_->setText(
            quebraPalavrasLongas(QString::fromStdString(saida_ + "=" + resultado), reslabel_));
        reslabel_->show();
        resframe_->show();
    }
    // As a Tab key press from the button would: on to the next control in tab order.
    QWidget* proximo = calcbotao_->nextInFocusChain();
    // The focus chain is a ring, so the walk ends at the button itself if nothing else qualifies.
    // Hidden or disabled controls, those that refuse Tab and those of another window are passed
    // over.
    while (proximo != calcbotao_ &&
           !((proximo->focusPolicy() & Qt::TabFocus) && proximo->isEnabled() &&
             proximo->isVisibleTo(this) && proximo->window() == this)) {
        proximo = proximo->nextInFocusChain();
    }
    proximo->setFocus(Qt::TabFocusReason);
    // Back to the first value, ready for another round of typing.
    if (!nomes_.empty()) ventplan_->setCurrentCell(1, 1);
}

// Reached from Fechar and from the title bar alike. The window of the widget that is to regain the
// focus is activated first, since a widget has the keyboard focus only while its window is active.
void Testar::closeEvent(QCloseEvent* evento) {
    evento->accept();
    if (retornoFoco_) {
        retornoFoco_->window()->activateWindow();
        retornoFoco_->setFocus(Qt::OtherFocusReason);
    }
}
