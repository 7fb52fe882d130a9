/*
 * Builds the window that edits the project's conditions model and keeps the two in step in both
 * directions. Typed text, table keys, selections and the method choice go to the model as edits
 * through the project's history, while cell moves and clicks reach it directly. The model's change
 * signals then bring the outcome back to the widgets, so what is shown follows what the model
 * accepted. The table's variable columns come from an analysis of the flowchart, run at
 * construction and on activation. Clipboard commands go first to a focused text field and
 * otherwise to the selected rectangle in table coordinates.
 */
#include "conditions/ui/condex.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QResizeEvent>

#include "comum/texto_tabulado.h"
#include "comum/ui/campo_numero.h"
#include "comum/ui/grade_texto.h"
#include "comum/ui/modelo_tabela.h"
#include "comum/ui/pagina_rolavel.h"
#include "comum/ui/unidades.h"
#include "conditions/condicoes.h"
#include "engine/simulacao.h"
#include "project/historico.h"
#include "project/projeto.h"
#include "project/ui/janelas_projeto.h"
#include "results/copia_tabela.h"

namespace {

// The model's strings are read as UTF-8, matching the toStdString used on the way back, so
// accented names survive the round trip.
QString qtexto(const std::string& s) {
    return QString::fromStdString(s);
}

using Lugar = kiru::Historico::Lugar;

// The field shows the model's text; a change typed by the user goes to the model, one undo
// step for a run of typing.
void ligaCampo(QLineEdit* campo, const std::string& (kiru::Condicoes::*le)() const,
               void (kiru::Condicoes::*define)(const std::string&),
               void (kiru::Condicoes::*mudou)(), kiru::Projeto& projeto, const QString& passo,
               Lugar lugar) {
    kiru::Condicoes& condicoes = projeto.condicoes();
    // The text is set before textChanged is connected, so filling the field at start-up records no
    // edit.
    campo->setText(qtexto((condicoes.*le)()));
    // The field is also the context object, so both connections end with it. The lambda outlives
    // this call: the small arguments are copied in, while the project is held by reference and
    // must outlive the field.
    QObject::connect(campo, &QLineEdit::textChanged, campo,
                     [&projeto, define, passo, lugar](const QString& t) {
                         projeto.historico().edita(
                             passo, [&] { (projeto.condicoes().*define)(t.toStdString()); },
                             kiru::Historico::chaveFusao(lugar));
                     });
    QObject::connect(&condicoes, mudou, campo, [campo, &condicoes, le] {
        const QString t = qtexto((condicoes.*le)());
        // The comparison stops the echo: typing "ab" changes the model, whose signal comes back
        // here and finds "ab" already shown. Without it setText would move the cursor to the end
        // in the middle of typing. When the model holds something else, as after an undo, the
        // field takes that text.
        if (campo->text() != t) campo->setText(t);
    });
}

// The method row sits below the table, this far from it, with the table's margin below.
constexpr int kEspacoMetodo = 8;

}  // namespace

// The controls are created on rolagem_'s page, so rolagem_ must stay declared before them in the
// class: members are initialised in declaration order. In the body the table model and the signal
// connections come before the final flowchart analysis, because the grid shows its result only
// through those connections.
Condex::Condex(kiru::Projeto& projeto, QWidget* parent)
    : QWidget(parent),
      projeto_(projeto),
      rolagem_(new PaginaRolavel(this)),
      vilabel_(new QLabel(QStringLiteral("Nome da variável independente:"), rolagem_->pagina())),
      vitexto_(new QLineEdit(rolagem_->pagina())),
      treLabel_(new QLabel(QStringLiteral("Quantidade de trechos :"), rolagem_->pagina())),
      treTexto_(new QLineEdit(rolagem_->pagina())),
      trechoplan_(new GradeTexto(rolagem_->pagina())),
      metodoLabel_(new QLabel(QStringLiteral("Método:"), rolagem_->pagina())),
      metodoCaixa_(new QComboBox(rolagem_->pagina())) {
    kiru::Condicoes& condicoes = projeto_.condicoes();
    preparaJanelaProjeto(this, QStringLiteral("Condex"), janelas::kTituloCondex);
    // Positions are in twips, 1440 to the inch: at 96 dots per inch the 240 margin is 16 pixels
    // and the table's top at 840 is 56.
    posicionaRotuloECampo(vilabel_, QStringLiteral("vilabel"), QRect(240, 240, 2772, 252), vitexto_,
                          QStringLiteral("vitexto"), QRect(3240, 240, 1932, 360));
    posicionaRotuloECampo(treLabel_, QStringLiteral("treLabel"), QRect(5400, 240, 2772, 252),
                          treTexto_, QStringLiteral("treTexto"), QRect(7560, 240, 1932, 360));
    trechoplan_->setObjectName(QStringLiteral("trechoplan"));
    trechoplan_->setAccessibleName(QStringLiteral("trechoplan"));
    trechoplan_->setAccessibleDescription(QStringLiteral("Tabela de trechos"));
    trechoplan_->setGeometry(twipsParaPixels(240, 840, 5292, 2772, this));
    metodoLabel_->setObjectName(QStringLiteral("metodoLabel"));
    metodoLabel_->setAccessibleName(metodoLabel_->text());
    metodoLabel_->setGeometry(twipsParaPixels(240, 3732, 1000, 360, this));
    metodoLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    metodoCaixa_->setObjectName(QStringLiteral("metodoCaixa"));
    metodoCaixa_->setAccessibleName(QStringLiteral("metodoCaixa"));
    metodoCaixa_->setAccessibleDescription(metodoLabel_->text());
    metodoCaixa_->setGeometry(twipsParaPixels(1320, 3732, 2772, 360, this));
    // Each item carries its enum value as data, and both reading and showing the method go by that
    // data, so an item's position in the list has no meaning to the model.
    metodoCaixa_->addItem(QStringLiteral("Clássico"), static_cast<int>(kiru::Metodo::Classico));
    metodoCaixa_->addItem(QStringLiteral("Sistema (RK acoplado)"),
                          static_cast<int>(kiru::Metodo::Sistema));
    metodoLabel_->setBuddy(metodoCaixa_);
    rolagem_->defineMinimo(trechoplan_, twipsParaPixels(2400, 1200, this),
                           twipsParaPixels(60, this));
    // The grid takes what the page leaves; the method row stays under it.
    rolagem_->aoRedimensionar([this](QSize pagina) {
        // A minimised window or frame leaves a size that says nothing about the wanted layout;
        // returning here keeps the last real one.
        const QWidget* quadro = parentWidget();
        if (isMinimized() || (quadro && quadro->isMinimized())) return;
        // These margins are pixels. With a page of 640 by 297 and a box 24 high, the grid becomes
        // 600 by 185; with its top at 56 it ends at 241, and the row starts at 297 - 24 - 24 =
        // 249, 8 pixels lower. The max with 0 keeps a tiny page from giving negative sizes.
        trechoplan_->resize(
            std::max(0, pagina.width() - 40),
            std::max(0, pagina.height() - 80 - metodoCaixa_->height() - kEspacoMetodo));
        const int topo = std::max(0, pagina.height() - 24 - metodoCaixa_->height());
        metodoCaixa_->move(metodoCaixa_->x(), topo);
        metodoLabel_->setGeometry(metodoLabel_->x(), topo, metodoLabel_->width(),
                                  metodoCaixa_->height());
    });
    // Each call places its second widget right after its first, so the chain must be built in this
    // order. Tab goes from the variable name to the table before the segment count.
    setTabOrder(vitexto_, trechoplan_);
    setTabOrder(trechoplan_, treTexto_);
    setTabOrder(treTexto_, metodoCaixa_);

    new FiltroVirgula(vitexto_);
    new FiltroVirgula(treTexto_);
    ligaCampo(vitexto_, &kiru::Condicoes::vitexto, &kiru::Condicoes::defineVitexto,
              &kiru::Condicoes::vitextoMudou, projeto_,
              QStringLiteral("alterar a variável independente"), Lugar::Vitexto);
    ligaCampo(treTexto_, &kiru::Condicoes::treTexto, &kiru::Condicoes::defineTreTexto,
              &kiru::Condicoes::treTextoMudou, projeto_,
              QStringLiteral("alterar a quantidade de trechos"), Lugar::TreTexto);

    // Finds the item by its data; a method without an item would give index -1 and an empty box.
    auto mostraMetodo = [this, &condicoes] {
        metodoCaixa_->setCurrentIndex(metodoCaixa_->findData(static_cast<int>(condicoes.metodo())));
    };
    mostraMetodo();
    connect(&condicoes, &kiru::Condicoes::metodoMudou, this, mostraMetodo);
    // The signal activated comes only from a user's choice, not from the setCurrentIndex in
    // mostraMetodo, so showing the model's method never records an edit.
    connect(metodoCaixa_, &QComboBox::activated, this, [this, &condicoes](int i) {
        projeto_.historico().edita(QStringLiteral("alterar o método"), [&] {
            condicoes.defineMetodo(static_cast<kiru::Metodo>(metodoCaixa_->itemData(i).toInt()));
        });
    });

    // The table model must exist before the connections below name it as receiver and before
    // mostraTabela uses it.
    modelo_ = new ModeloTabela(condicoes.trechoplan(), this);
    modelo_->defineColunasFixas(2);
    trechoplan_->defineModelo(modelo_);
    trechoplan_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    trechoplan_->setSelectionBehavior(QAbstractItemView::SelectItems);
    trechoplan_->defineLarguraColunas(twipsParaPixelsX(750, this));

    connect(&condicoes, &kiru::Condicoes::celulaMudou, modelo_, &ModeloTabela::celulaMudou);
    // A change of shape reloads the whole table, whereas a changed cell is passed on alone.
    connect(&condicoes, &kiru::Condicoes::formaMudou, this, [this] { mostraTabela(); });
    connect(&condicoes, &kiru::Condicoes::habilitadaMudou, trechoplan_, &QWidget::setEnabled);
    connect(&condicoes, &kiru::Condicoes::celulaAtualMudou, this, [this](int l, int c) {
        modelo_->defineCelulaAtual(l, c);
        trechoplan_->mostraCelulaAtual(l, c);
    });
    connect(trechoplan_, &GradeTexto::teclaDigitada, this, [this](char32_t codigo) {
        kiru::Condicoes& c = projeto_.condicoes();
        // The fusion key is worked out before edita runs the edit, so it names the cell that was
        // current when the key was pressed, even if digita moves on from it.
        projeto_.historico().edita(
            QStringLiteral("digitar na tabela de trechos"), [&] { c.digita(codigo); },
            kiru::Historico::chaveFusao(Lugar::Trechos, c.linhaAtual(), c.colunaAtual()));
    });
    // Moves, clicks and loss of focus go straight to the model, outside edita, so this window
    // opens no undo step for them.
    connect(trechoplan_, &GradeTexto::celulaAtualMovida, &condicoes,
            &kiru::Condicoes::defineCelulaAtual);
    connect(trechoplan_, &GradeTexto::celulaClicada, &condicoes, &kiru::Condicoes::cliqueTabela);
    connect(trechoplan_, &GradeTexto::perdeuFoco, &condicoes, &kiru::Condicoes::tabelaPerdeuFoco);
    // A selection counts as an edit because the model may fill cells in response to it;
    // selecionaTudo has to allow for this.
    connect(trechoplan_, &GradeTexto::selecaoMudou, this, [this](int r1, int c1, int r2, int c2) {
        projeto_.historico().edita(QStringLiteral("preencher a seleção"),
                                   [&] { projeto_.condicoes().selecaoMudou(r1, c1, r2, c2); });
    });

    // The signal tells of later changes only, so the starting state is read by hand.
    trechoplan_->setEnabled(condicoes.habilitada());
    mostraTabela();
    // Loading the window lays the variable columns out from the flowchart.
    analisaFluxograma();
}

// At 96 dots per inch this is 640 by 297 pixels.
QSize Condex::tamanhoProjetado() const {
    return twipsParaPixels(9600, 4455, this);
}

// Brings the grid in line with the model after a change of shape. The reload comes first, since
// the current cell's row and column refer to the new shape.
void Condex::mostraTabela() {
    const kiru::Condicoes& condicoes = projeto_.condicoes();
    modelo_->recarrega();
    modelo_->defineCelulaAtual(condicoes.linhaAtual(), condicoes.colunaAtual());
    trechoplan_->mostraCelulaAtual(condicoes.linhaAtual(), condicoes.colunaAtual());
}

// Recomputes the variable columns, with vitexto as the independent variable. It does not redraw
// the grid itself: ajustaColunas emits formaMudou, which is connected to mostraTabela.
void Condex::analisaFluxograma() {
    const kiru::Fluxograma& fluxo = projeto_.fluxograma();
    kiru::AnaliseFluxograma analise = kiru::analisaFluxograma(
        fluxo.blocosSimulacao(), fluxo.ligacoesSimulacao(), projeto_.condicoes().vitexto());
    // A flowchart the run would refuse (an equation without "=", too many variables) still
    // gets the columns of the variables found before the fault: the window stays usable and
    // the run reports the fault when it is asked for.
    if (analise.listaVariaveis.empty())
        analise.listaVariaveis.push_back(projeto_.condicoes().vitexto());
    // The list has at least one name here: when no variable was found, the independent variable
    // stands in alone.
    projeto_.condicoes().ajustaColunas(analise.listaVariaveis);
}

void Condex::ativada() {
    // The columns follow the flowchart's variables: no edit of the user's.
    const kiru::Projeto::SemMarcar semMarcar(projeto_);
    // The guard above needs its name: an unnamed temporary would end at once, and these two calls
    // would run without it.
    projeto_.condicoes().ativada();
    analisaFluxograma();
}

// The title and the fusion key are those ligaCampo is given for treTexto_; they must stay equal
// for the restored "1" to join the typing before it.
void Condex::desativada() {
    // An empty count becoming "1" ends the typing into the count.
    projeto_.historico().edita(
        QStringLiteral("alterar a quantidade de trechos"),
        [this] { projeto_.condicoes().desativada(); },
        kiru::Historico::chaveFusao(Lugar::TreTexto));
}

// Null means the commands act on the table, also when the focus is on the method box.
QLineEdit* Condex::campoComFoco() const {
    for (QLineEdit* campo : {vitexto_, treTexto_})
        if (campo->hasFocus()) return campo;
    return nullptr;
}

// Several selected ranges give the smallest rectangle around them all: columns 2 to 3 and column 5
// become 2 to 5, column 4 included. Grid rows are converted to table rows; columns are used as
// they are.
void Condex::selecao(int& r1, int& c1, int& r2, int& c2) const {
    const kiru::Condicoes& condicoes = projeto_.condicoes();
    const QItemSelection s = trechoplan_->selectionModel()->selection();
    if (s.isEmpty()) {
        r1 = r2 = condicoes.linhaAtual();
        c1 = c2 = condicoes.colunaAtual();
        return;
    }
    // Starting values that the first range is sure to replace.
    r1 = c1 = INT_MAX;
    r2 = c2 = -1;
    for (const QItemSelectionRange& faixa : s) {
        r1 = std::min(r1, ModeloTabela::linhaDaTabela(faixa.top()));
        c1 = std::min(c1, faixa.left());
        r2 = std::max(r2, ModeloTabela::linhaDaTabela(faixa.bottom()));
        c2 = std::max(c2, faixa.right());
    }
}

// For a field only its read-only state counts; the table needs text on the clipboard.
bool Condex::podeColar() const {
    if (QLineEdit* campo = campoComFoco()) return !campo->isReadOnly();
    return !QApplication::clipboard()->text().isEmpty();
}

void Condex::copia() {
    if (QLineEdit* campo = campoComFoco()) {
        campo->copy();
        return;
    }
    int r1, c1, r2, c2;
    selecao(r1, c1, r2, c2);
    QApplication::clipboard()->setText(QString::fromStdString(
        kiru::textoTabulado(projeto_.condicoes().trechoplan(), {r1, c1, r2, c2})));
}

void Condex::recorta() {
    if (QLineEdit* campo = campoComFoco()) {
        campo->cut();
        return;
    }
    // The copy must come before the clearing, or the clipboard would receive emptied cells.
    copia();
    int r1, c1, r2, c2;
    selecao(r1, c1, r2, c2);
    projeto_.historico().edita(QStringLiteral("recortar"),
                               [&] { projeto_.condicoes().limpa(r1, c1, r2, c2); });
}

void Condex::cola() {
    if (QLineEdit* campo = campoComFoco()) {
        campo->paste();
        return;
    }
    const std::vector<std::vector<std::string>> celulas =
        kiru::leTextoTabulado(QApplication::clipboard()->text().toStdString());
    // Only the top left corner is used: the clipboard's text, not the selection, decides how many
    // cells are written.
    int r1, c1, r2, c2;
    selecao(r1, c1, r2, c2);
    projeto_.historico().edita(QStringLiteral("colar"),
                               [&] { projeto_.condicoes().cola(r1, c1, celulas); });
}

// In a field this deletes the selected text or, without a selection, the character after the
// cursor. In the table it clears as recorta does, leaving the clipboard alone.
void Condex::exclui() {
    if (QLineEdit* campo = campoComFoco()) {
        campo->del();
        return;
    }
    int r1, c1, r2, c2;
    selecao(r1, c1, r2, c2);
    projeto_.historico().edita(QStringLiteral("excluir"),
                               [&] { projeto_.condicoes().limpa(r1, c1, r2, c2); });
}

void Condex::selecionaTudo() {
    if (QLineEdit* campo = campoComFoco()) {
        campo->selectAll();
        return;
    }
    // Selecting is no fill.
    projeto_.condicoes().tabelaPerdeuFoco();
    // This raises selecaoMudou, which the constructor passes to the model as a possible fill;
    // hence the disarming has to come first.
    trechoplan_->selectAll();
}

// Qt keeps the "[*]" modified-mark placeholder in windowTitle(), so it is taken out of the name
// given to screen readers.
void Condex::changeEvent(QEvent* evento) {
    if (evento->type() == QEvent::WindowTitleChange)
        setAccessibleName(QString(windowTitle()).remove(QStringLiteral("[*]")));
    QWidget::changeEvent(evento);
}
