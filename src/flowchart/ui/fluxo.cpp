/*
 * Keeps the widgets of a flowchart window in step with a model and turns scrolling and record
 * moves into calls on it. A change goes one way: the model is altered, it signals, and
 * criaElementos, atualizaBloco or reconstroi bring the widgets into line, while pinta draws the
 * links. Blocks and links count from 1, with slot i at elementos_[i - 1] and 0 meaning none.
 * Positions stay in flowchart coordinates; the view origin is subtracted when they are shown or
 * hit-tested. The library's current record reaches the screen through the model's live record.
 */
#include "flowchart/ui/fluxo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QRubberBand>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

#include "comum/texto_campo.h"
#include "comum/ui/dialogos.h"
#include "comum/ui/unidades.h"
#include "flowchart/fluxograma.h"
#include "flowchart/ui/elementos_bloco.h"
#include "library/conjunto_blocos.h"
#include "library/estado_biblioteca.h"
#include "library/ui/bloco.h"
#include "project/historico.h"
#include "project/projeto.h"
#include "project/ui/janelas_projeto.h"

using kiru::blocdad;
using kiru::EstadoBloco;

namespace {

// Designed sizes, in twips.
constexpr int kLarguraJanela = 7230;
constexpr int kAlturaJanela = 4350;
// A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel: the bar's 495 come to 33 px and the
// corner's 252 to 16.8, in line with the starting values 33 and 17 of h_ and u_.
constexpr int kAlturaBarra = 495;
constexpr int kLadoCanto = 252;
constexpr int kLadoBotao = 400;
constexpr int kTopoBotao = 36;
constexpr int kEsquerdaNavegacao = 3240;
constexpr int kLarguraNavegacao = 1815;
constexpr int kAlturaNavegacao = 315;
// Derived from the rightmost button: its left edge 2250 plus kLadoBotao 400. It must change with
// either, since dispoeBarra starts the closed-up record bar from it.
constexpr int kDireitaBotoes = 2650;          // the last tool button's right edge
constexpr int kLarguraMinimaNavegacao = 600;  // the four arrows
// How far left the five buttons after the library button move in a narrow window. The library
// button ends at 120 + 400 = 520, so the next one goes from 720 to 560 and still clears it by 40
// twips.
constexpr int kAperto = 160;
constexpr int kLarguraPainel = 1695;
constexpr int kAlturaPainel = 780;
constexpr int kLarguraCampo = 1512;
constexpr int kAlturaNmfix = 360;
constexpr int kAlturaEqfix = 285;
constexpr int kAlturaEquatexto = 240;

const QColor kCinzaCanto(0xC0, 0xC0, 0xC0);
const QColor kCinzaNome(0x80, 0x80, 0x80);
const QColor kVermelho(0xFF, 0x00, 0x00);
const QColor kVermelhoEscuro(0xA0, 0x00, 0x00);

QFont fonteBloco() {
    // Liberation Serif stands for Times New Roman, with the same metrics.
    QFont f(QStringLiteral("Liberation Serif"));
    // Lets the font matcher pick another serif face where this family is not installed.
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(8.25);
    return f;
}

// fromStdString reads UTF-8, and the toStdString calls that fill the model write it, so accented
// names survive the round trip.
QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

void pintaCampo(QLineEdit* campo, const QColor& fundo, const QColor& texto) {
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, fundo);
    p.setColor(QPalette::Text, texto);
    campo->setPalette(p);
    campo->setFrame(false);
    campo->setTextMargins(1, 0, 1, 0);
    campo->setFont(fonteBloco());
}

// A range of 1000 gives an arrow step of 10 at 0.01 and a page step of 50 at 0.05. A range of 40
// gives 0.4, which rounds to 0 and is lifted to 1; an empty or negative range ends at 1 too.
int passo(int faixa, double fracao) {
    // Rounded half to even, never below 1 so the arrows and the track always move.
    return std::max(1, static_cast<int>(kiru::arredondaParSaturado(faixa * fracao)));
}

}  // namespace

// The order matters. The pixel sizes come first because both the model and the layout use them;
// the fixed parts come before the connections, whose slots use tela_ and the scroll bars; and
// novo() comes after the connections, so that its signals build the first block's widgets. The
// project is held by reference and must outlive the window.
Fluxo::Fluxo(kiru::Projeto& projeto, QWidget* parent) : QWidget(parent), projeto_(projeto) {
    setObjectName(QStringLiteral("FLUXO"));
    setAccessibleName(QStringLiteral("Fluxograma"));
    setWindowTitle(janelas::kTituloFluxo);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFont(fonteBloco());

    u_ = twipsParaPixels(kLadoCanto, this);
    h_ = twipsParaPixels(kAlturaBarra, this);
    tamNmfix_ = QSize(twipsParaPixels(kLarguraCampo, this), twipsParaPixels(kAlturaNmfix, this));
    tamEqfix_ = QSize(twipsParaPixels(kLarguraCampo, this), twipsParaPixels(kAlturaEqfix, this));
    tamEquatexto_ =
        QSize(twipsParaPixels(kLarguraCampo, this), twipsParaPixels(kAlturaEquatexto, this));
    kiru::Fluxograma& f = fluxo();
    f.defineUnidadeCanto(u_);
    f.defineAlturaBarra(h_);
    f.defineTamanhoBloco(
        QSizeF(twipsParaPixels(kLarguraPainel, this), twipsParaPixels(kAlturaPainel, this)));

    montaPartesFixas();

    connect(&f, &kiru::Fluxograma::blocoCriado, this, [this](int i) {
        criaElementos(i);
        tela_->update();
    });
    connect(&f, &kiru::Fluxograma::blocoMudou, this, [this](int i) {
        atualizaBloco(i);
        tela_->update();
    });
    connect(&f, &kiru::Fluxograma::ligacaoCriada, tela_, qOverload<>(&QWidget::update));
    connect(&f, &kiru::Fluxograma::ligacaoMudou, tela_, qOverload<>(&QWidget::update));
    connect(&f, &kiru::Fluxograma::registroVivoMudou, this, &Fluxo::atualizaTodos);
    connect(&f, &kiru::Fluxograma::blocoAtualMudou, this, [this](int i) {
        // A fixed block made current from outside (reading a project) shows its own record
        // when it is next made live: a press on the current block takes the live record.
        const kiru::BlocoSlot& b = fluxo().bloco(i);
        if (i != 0 && b.estado != EstadoBloco::Vivo && !b.nome.empty())
            posicionaPorNome(qs(b.nome), i);
    });
    connect(&f, &kiru::Fluxograma::faixasMudaram, this, &Fluxo::atualizaFaixas);
    connect(&f, &kiru::Fluxograma::origemVistaMudou, this, &Fluxo::atualizaOrigem);
    connect(&f, &kiru::Fluxograma::reiniciado, this, &Fluxo::reconstroi);
    // A frame pointing at blocks lasts until the flowchart is edited.
    for (auto sinal : {&kiru::Fluxograma::blocoCriado, &kiru::Fluxograma::ligacaoCriada,
                       &kiru::Fluxograma::ligacaoMudou})
        connect(&f, sinal, this, [this] { destacaBlocos({}); });
    // Slots run in the order they were connected, so reconstroi has already replaced the widgets
    // when this and the next two handlers drop the frames, the selection and the link under the
    // pointer.
    connect(&f, &kiru::Fluxograma::reiniciado, this, [this] { destacaBlocos({}); });
    connect(&f, &kiru::Fluxograma::reiniciado, this, [this] { defineSelecao({}); });
    connect(&f, &kiru::Fluxograma::blocoMudou, this, [this](int i) {
        // A selected block that gets hidden sends the selection through defineSelecao again. The
        // list is passed by value, so the method works on its own copy while it replaces selecao_.
        if (!fluxo().bloco(i).visivel && selecionado(i)) defineSelecao(selecao_);
    });
    connect(&f, &kiru::Fluxograma::reiniciado, this, [this] {
        ligacaoSob_ = 0;
        tela_->setToolTip(QString());
    });
    connect(&f, &kiru::Fluxograma::blocoMudou, this, [this](int i) {
        const kiru::BlocoSlot& b = fluxo().bloco(i);
        if (!b.visivel && std::find(destacados_.begin(), destacados_.end(), i) != destacados_.end())
            destacaBlocos({});
    });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &Fluxo::pedeReavaliacao);

    // Loading: the neutral lookup, the new scroll ranges and slot 1 on the first record.
    kiru::criterioBloco = kiru::criterioNeutro();
    // Read again before the next line takes the set's current record for the first block.
    releBlocdad();
    f.novo({blocdad().nome().toStdString(), blocdad().equacao().toStdString()});

    resize(twipsParaPixels(kLarguraJanela, this), twipsParaPixels(kAlturaJanela, this));
    if (!elementos_.empty()) elementos_[0].equatexto->setFocus(Qt::OtherFocusReason);
}

Fluxo::~Fluxo() {
    // With no live field on record, no leaving is due for the block that had the focus.
    focoLogico_ = 0;
    // Closing and deleting the children below sends focus and value changes that must not
    // reach this half-destroyed window.
    for (QObject* filho : findChildren<QObject*>()) disconnect(filho, nullptr, this, nullptr);
    disconnect(qApp, nullptr, this, nullptr);
    // The child window may be the one deleting this window: its handles, not it, are used.
    for (const QMetaObject::Connection& c : conexoesJanela_) disconnect(c);
}

// Asks the project each time instead of keeping a second pointer to the model, which belongs to
// the project.
kiru::Fluxograma& Fluxo::fluxo() const {
    return projeto_.fluxograma();
}

QSize Fluxo::sizeHint() const {
    return QSize(twipsParaPixels(kLarguraJanela, this), twipsParaPixels(kAlturaJanela, this));
}

bool Fluxo::disponivel(const QString& nome) const {
    // Finds the button by its object name and passes its Ferramenta on to the overload that holds
    // the rule. A name none of the six buttons carries gives false.
    for (Ferramenta b : {Ferramenta::Arquivo, Ferramenta::CriaBloco, Ferramenta::CriaApos,
                         Ferramenta::Liga, Ferramenta::ApagaBloco, Ferramenta::ApagaLigacao})
        if (botao(b)->objectName() == nome) return disponivel(b);
    return false;
}

bool Fluxo::dispoeBarra(int largura) {
    const int altura = twipsParaPixels(kAlturaNavegacao, this);
    const int topo = std::max(0, (h_ - altura) / 2);
    const int margem = twipsParaPixels(60, this);
    const int projetada = twipsParaPixels(kLarguraNavegacao, this);
    const int esquerdaProjetada = twipsParaPixels(kEsquerdaNavegacao, this);
    // At 96 dpi this is 216 + 121 + 4 = 341 px: from that width on, buttons and record bar stand
    // at their designed places.
    const bool cabe = esquerdaProjetada + projetada + margem <= largura;
    // Closed up, the gap after the library button shrinks to the others' gap.
    const int aperto = cabe ? 0 : kAperto;
    // The same left edges montaPartesFixas gives these buttons, in the order of the pointers
    // below. Each call works from the designed values, not from where the buttons stand, so a
    // window made wide again gets its original spacing back and repeated resizing adds no drift.
    const int esquerdas[] = {720, 1100, 1490, 1870, 2250};
    BotaoDuasFaces* botoes[] = {crblbotao_, crblapbloco_, ligblbloco_, apagblbotao_, apagligbotao_};
    for (int i = 0; i < 5; ++i)
        botoes[i]->defineEsquerda(twipsParaPixels(esquerdas[i] - aperto, this));
    if (cabe) {
        blocdad_->setGeometry(esquerdaProjetada, topo, projetada, altura);
        return true;
    }
    // The record bar keeps to the right edge until it would touch the buttons. At 96 dpi its left
    // edge is at least 170 px: a 300 px window puts it at 300 - 4 - 121 = 175 with its full 121
    // px, and a 250 px window holds it at 170 and cuts it to 76.
    const int esquerda =
        std::max(twipsParaPixels(kDireitaBotoes - aperto + 60, this), largura - margem - projetada);
    const int minima = twipsParaPixels(kLarguraMinimaNavegacao, this);
    // Below 170 + 40 + 4 = 214 px at 96 dpi the arrows no longer fit. The buttons have been closed
    // up by then, but blocdad_ has not been moved, so the caller must place it.
    if (esquerda + minima + margem > largura) return false;
    blocdad_->setGeometry(esquerda, topo, std::min(projetada, largura - margem - esquerda), altura);
    return true;
}

// ----------------------------------------------------------------------------------------------
// Fixed parts

void Fluxo::montaPartesFixas() {
    // The canvas has no drawing of its own to decide on: it calls back into pinta, which reads the
    // model. It is also the parent of all block widgets, so their positions are relative to it.
    tela_ = new TelaFluxo(this, [this](QPainter& p) { pinta(p); });
    tela_->installEventFilter(this);  // the mouse wheel scrolls the flowchart
    // One movement feeds two slots, the pointer over the links here and the rubber band on the
    // next line.
    connect(tela_, &TelaFluxo::mouseMovido, this, &Fluxo::mouseNaTela);
    connect(tela_, &TelaFluxo::mouseMovido, this, &Fluxo::moveBanda);
    connect(tela_, &TelaFluxo::pressionado, this, &Fluxo::pressionaFundo);
    connect(tela_, &TelaFluxo::solto, this, &Fluxo::soltaFundo);
    contorno_ = new ContornoArrasto(this);

    barrapan_ = new QFrame(this);
    barrapan_->setObjectName(QStringLiteral("barrapan"));
    barrapan_->setAccessibleName(QStringLiteral("Barra de ferramentas do fluxograma"));
    barrapan_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    barrapan_->setLineWidth(1);
    barrapan_->setAutoFillBackground(true);
    QPalette p = barrapan_->palette();
    p.setColor(QPalette::Window, kCinzaCanto);
    barrapan_->setPalette(p);

    const int lado = twipsParaPixels(kLadoBotao, this);
    const int topo = twipsParaPixels(kTopoBotao, this);
    auto botao = [&](const char* nome, Ferramenta figura, const char* dica, int esquerda) {
        // The names are plain ASCII, but the hints hold accented letters and have to be read as
        // UTF-8.
        return new BotaoDuasFaces(QString::fromLatin1(nome), figura, QString::fromUtf8(dica),
                                  QRect(twipsParaPixels(esquerda, this), topo, lado, lado),
                                  barrapan_);
    };
    arqblbotao_ = botao("arqblbotao", Ferramenta::Arquivo,
                        "Abrir a biblioteca de blocos no bloco atual", 120);
    crblbotao_ = botao("crblbotao", Ferramenta::CriaBloco, "Criar um bloco", 720);
    crblapbloco_ = botao("crblapbloco", Ferramenta::CriaApos,
                         "Criar um bloco ligado depois do bloco atual", 1100);
    ligblbloco_ = botao("ligblbloco", Ferramenta::Liga, "Ligar o bloco atual a outro bloco", 1490);
    apagblbotao_ = botao("apagblbotao", Ferramenta::ApagaBloco, "Apagar o bloco atual", 1870);
    apagligbotao_ =
        botao("apagligbotao", Ferramenta::ApagaLigacao, "Apagar uma ligação do bloco atual", 2250);
    connect(arqblbotao_, &BotaoDuasFaces::clicado, this, &Fluxo::comandoArquivo);
    connect(crblbotao_, &BotaoDuasFaces::clicado, this, &Fluxo::comandoCriaBloco);
    connect(crblapbloco_, &BotaoDuasFaces::clicado, this, &Fluxo::comandoCriaApos);
    connect(ligblbloco_, &BotaoDuasFaces::clicado, this, &Fluxo::comandoLiga);
    connect(apagblbotao_, &BotaoDuasFaces::clicado, this, &Fluxo::comandoApagaBloco);
    connect(apagligbotao_, &BotaoDuasFaces::clicado, this, &Fluxo::comandoApagaLigacao);
    aplicaDisponibilidade();  // as loaded: the library and the two new-block buttons

    // On the window, not the tool bar: a narrow window shows it under the flowchart.
    blocdad_ = new BarraRegistros(QStringLiteral("Bloco"), this);
    connect(blocdad_, &BarraRegistros::primeiro, this,
            [this] { moveRegistro(Movimento::Primeiro); });
    connect(blocdad_, &BarraRegistros::anterior, this,
            [this] { moveRegistro(Movimento::Anterior); });
    connect(blocdad_, &BarraRegistros::proximo, this, [this] { moveRegistro(Movimento::Proximo); });
    connect(blocdad_, &BarraRegistros::ultimo, this, [this] { moveRegistro(Movimento::Ultimo); });

    Hbarra_ = new QScrollBar(Qt::Horizontal, this);
    Hbarra_->setObjectName(QStringLiteral("Hbarra"));
    Hbarra_->setAccessibleName(QStringLiteral("Rolagem horizontal do fluxograma"));
    Vbarra_ = new QScrollBar(Qt::Vertical, this);
    Vbarra_->setObjectName(QStringLiteral("Vbarra"));
    Vbarra_->setAccessibleName(QStringLiteral("Rolagem vertical do fluxograma"));
    for (QScrollBar* b : {Hbarra_, Vbarra_}) {
        b->setFocusPolicy(Qt::StrongFocus);
        b->installEventFilter(this);
    }
    connect(Hbarra_, &QScrollBar::valueChanged, this, [this](int v) { rola(Hbarra_, true, v); });
    connect(Vbarra_, &QScrollBar::valueChanged, this, [this](int v) { rola(Vbarra_, false, v); });

    canto_ = new QFrame(this);
    canto_->setObjectName(QStringLiteral("canto"));
    canto_->setAccessibleName(QStringLiteral("Canto"));
    canto_->setAutoFillBackground(true);
    p = canto_->palette();
    p.setColor(QPalette::Window, kCinzaCanto);
    canto_->setPalette(p);

    // Both calls come last because they use the widgets built above: the first sets the ranges of
    // the scroll bars, the second places every fixed part.
    atualizaFaixas();
    dispoePartesFixas();
}

void Fluxo::dispoePartesFixas() {
    const int w = width();
    const int h = height();
    // The canvas fills the whole window, under the bars as well, which is why the bars have to be
    // raised over it below.
    tela_->setGeometry(0, 0, w, h);
    contorno_->raise();
    barrapan_->setGeometry(0, 0, w, h_);
    // Too narrow for the record bar beside the tools: it goes before the horizontal scroll
    // bar, as high as that.
    int antesHbarra = 0;
    if (!dispoeBarra(w)) {
        // Half the window's width, held between 40 and 121 px at 96 dpi. A 200 px window gives the
        // record bar 100 px, and with a 17 px corner the horizontal scroll bar keeps 200 - 17 -
        // 100 = 83.
        antesHbarra = std::min(twipsParaPixels(kLarguraNavegacao, this),
                               std::max(twipsParaPixels(kLarguraMinimaNavegacao, this), w / 2));
        blocdad_->setGeometry(0, h - u_, antesHbarra, u_);
    }
    // The model learns the room left between the tool bar and the scroll bars. At the designed 482
    // x 290 px, with u_ 17 and h_ 33, that is 465 x 240. A window smaller than its bars gives 0,
    // not a negative size.
    fluxo().defineTamanhoVista(QSizeF(std::max(0, w - u_), std::max(0, h - u_ - h_)));
    Hbarra_->setGeometry(antesHbarra, h - u_, std::max(0, w - u_ - antesHbarra), u_);
    Vbarra_->setGeometry(w - u_, h_, u_, std::max(0, h - u_ - h_));
    canto_->setGeometry(w - u_, h - u_, u_, u_);
    // Each raise puts a widget above those raised before it. The drag outline, raised earlier,
    // thus passes under the bars, and the record bar, a sibling of the tool bar and not its child,
    // must follow it or be covered.
    barrapan_->raise();
    blocdad_->raise();
    Hbarra_->raise();
    Vbarra_->raise();
    canto_->raise();
}

bool Fluxo::minimizada() const {
    // Inside a multiple-document area window() is the main window, whose state says nothing of
    // this child; sub_ is empty until the first show inside such an area.
    if (sub_) return sub_->isMinimized();
    return window()->isMinimized();
}

void Fluxo::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A minimized window has next to no room. Laying it out would hand that size to the model as
    // the view size, so the last real layout is kept.
    if (minimizada()) return;
    dispoePartesFixas();
}

void Fluxo::closeEvent(QCloseEvent* e) {
    if (sub_ && (sub_->isMinimized() || sub_->isMaximized())) sub_->showNormal();
    QWidget::closeEvent(e);
}

void Fluxo::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The subwindow is known only once this widget has been put into one, hence the search on
    // showing. The comparison keeps a later show in the same subwindow from making the connections
    // a second time.
    if (sub && sub != sub_) {
        sub_ = sub;
        if (focoLogico_ != 0)
            sub->setFocusProxy(elementos_[static_cast<size_t>(focoLogico_ - 1)].equatexto);
        conexoesJanela_.push_back(
            connect(sub, &QMdiSubWindow::windowStateChanged, this, &Fluxo::pedeReavaliacao));
        conexoesJanela_.push_back(connect(sub, &QMdiSubWindow::windowStateChanged, this, [this] {
            // Waits for the event loop, so the focus is taken up again after the change of state
            // has been fully handled. With this window as context, the call is dropped if the
            // window is deleted first.
            QTimer::singleShot(0, this, &Fluxo::retomaFoco);
        }));
        if (QMdiArea* area = sub->mdiArea())
            conexoesJanela_.push_back(
                connect(area, &QMdiArea::subWindowActivated, this, &Fluxo::pedeReavaliacao));
    }
    pedeReavaliacao();
}

void Fluxo::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange) pedeReavaliacao();
}

bool Fluxo::eventFilter(QObject* objeto, QEvent* e) {
    // Focus on a scroll bar re-arms the leaving routine. The event is not consumed; it goes on to
    // the base class and the bar still gets its focus.
    if (e->type() == QEvent::FocusIn && (objeto == Hbarra_ || objeto == Vbarra_))
        saidaTratada_ = false;
    if (objeto == tela_ && e->type() == QEvent::Wheel) {
        // Over the blocks and the background the wheel works the scroll bars, as over them;
        // with Shift, or a sideways wheel, the horizontal one.
        const auto* roda = static_cast<QWheelEvent*>(e);
        const bool horizontal =
            roda->angleDelta().y() == 0 || (roda->modifiers() & Qt::ShiftModifier);
        QScrollBar* barra = horizontal ? Hbarra_ : Vbarra_;
        if (barra->isEnabled()) {
            const QPoint d = roda->angleDelta();
            // The horizontal bar gets the turn on its own axis: (0, 120) with Shift becomes (120,
            // 0), while a sideways wheel keeps its x. Shift is taken off the copy because a scroll
            // bar reads it as a request to move by pages.
            const QPoint delta = horizontal ? QPoint(d.y() != 0 ? d.y() : d.x(), 0) : d;
            QWheelEvent paraBarra(QPointF(barra->rect().center()),
                                  barra->mapToGlobal(QPointF(barra->rect().center())),
                                  roda->pixelDelta(), delta, roda->buttons(),
                                  roda->modifiers() & ~Qt::ShiftModifier, roda->phase(),
                                  roda->inverted());
            // The copy passes through this filter again, but with the bar as its object, so it is
            // not redirected a second time.
            QApplication::sendEvent(barra, &paraBarra);
        }
        // Consumed even when the bar is disabled, so the wheel does not travel on to the parent
        // widgets.
        return true;
    }
    return QWidget::eventFilter(objeto, e);
}

// ----------------------------------------------------------------------------------------------
// Model -> view

void Fluxo::criaElementos(int i) {
    if (static_cast<int>(elementos_.size()) >= i) return;
    // Fills up to slot i, so no gap can break the rule that slot n is element n - 1: with 3
    // elements and i = 5, slots 4 and 5 are made. Slots that have their widgets are left alone.
    while (static_cast<int>(elementos_.size()) < i) {
        const int n = static_cast<int>(elementos_.size()) + 1;
        Elementos e;
        e.blocpan = new PainelBloco(n, tela_);
        e.blocpan->setFont(fonteBloco());
        e.blocpan->resize(fluxo().tamanhoBloco().toSize());
        // The caption area starts a third of the corner unit in from the panel's edges: with u_ at
        // 17, 5.67 rounds to 6 px.
        e.blocpan->defineAreaLegenda(QRect(QPoint(qRound(u_ / 3.0), qRound(u_ / 3.0)), tamNmfix_));
        connect(e.blocpan, &PainelBloco::pressionado, this, &Fluxo::pressionaBloco);
        connect(e.blocpan, &PainelBloco::pressionadoComCtrl, this, [this](int k, QPoint global) {
            // While a mode is pending a press is the mode's, whatever the keys held.
            if (modoPendente_)
                pressionaBloco(k, global);
            else if (arrastando_ == 0)
                alternaSelecao(k);
        });
        connect(e.blocpan, &PainelBloco::arrastado, this, &Fluxo::arrasta);
        connect(e.blocpan, &PainelBloco::solto, this, &Fluxo::solta);

        e.nmfix = new QLineEdit(tela_);
        e.nmfix->setObjectName(QStringLiteral("nmfix(%1)").arg(n));
        e.nmfix->setAccessibleName(QStringLiteral("Nome do bloco %1").arg(n));
        e.eqfix = new QLineEdit(tela_);
        e.eqfix->setObjectName(QStringLiteral("eqfix(%1)").arg(n));
        e.eqfix->setAccessibleName(QStringLiteral("Equação do bloco %1").arg(n));
        for (QLineEdit* campo : {e.nmfix, e.eqfix}) {
            campo->setReadOnly(true);
            // Focus decides which block is live, so a fixed field must not take it by click or by
            // Tab. The live field is the one that does.
            campo->setFocusPolicy(Qt::NoFocus);
            // A press on a fixed field is a press on its panel.
            campo->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        pintaCampo(e.nmfix, kCinzaNome, Qt::black);
        pintaCampo(e.eqfix, Qt::white, Qt::black);
        e.nmfix->resize(tamNmfix_);
        e.eqfix->resize(tamEqfix_);

        e.equatexto = new CampoVivo(n, tela_);
        pintaCampo(e.equatexto, Qt::white, kVermelho);
        e.equatexto->resize(tamEquatexto_);
        connect(e.equatexto, &CampoVivo::focoEntrou, this,
                [this](int k, Qt::FocusReason) { focoEntrou(k); });
        connect(e.equatexto, &CampoVivo::focoSaiu, this, &Fluxo::focoSaiu);
        connect(e.equatexto, &CampoVivo::caractereDigitado, this, &Fluxo::caractereDigitado);
        connect(e.equatexto, &CampoVivo::deleteSolto, this, &Fluxo::deleteSolto);
        connect(e.equatexto, &CampoVivo::comandoEdicao, this, &Fluxo::executa);

        // The fields lie above their panel, the live field above the fixed equation.
        e.blocpan->raise();
        e.nmfix->raise();
        e.eqfix->raise();
        e.equatexto->raise();
        e.eqfixVivo = fluxo().bloco(n).estado == EstadoBloco::Vivo;
        // Stored before the refresh, because atualizaBloco ignores a slot beyond the end of
        // elementos_ and the new widgets would stay unplaced and empty.
        elementos_.push_back(e);
        atualizaBloco(n);
    }
}

void Fluxo::atualizaBloco(int i) {
    // Brings one slot's four widgets into line with the model, and can be repeated freely since it
    // sets everything from scratch. A signal may name a slot that has no widgets yet; that slot is
    // filled in when criaElementos makes them.
    if (i < 1 || i > static_cast<int>(elementos_.size())) return;
    const kiru::Fluxograma& f = fluxo();
    const kiru::BlocoSlot& b = f.bloco(i);
    Elementos& e = elementos_[static_cast<size_t>(i - 1)];
    const QPointF o = f.origemVista();
    // Flowchart position less the view origin: a block at 300 with the origin at 120 stands at 180
    // on the canvas. Scrolling therefore moves widgets without touching the stored position.
    e.blocpan->move(qRound(b.left - o.x()), qRound(b.top - o.y()));
    e.nmfix->move((b.posicaoNome - o).toPoint());
    e.eqfix->move((b.posicaoEquacao - o).toPoint());
    e.equatexto->move((b.posicaoEquacao - o).toPoint());
    // The caption and equatexto take the live record in fixed blocks too, so they are ready when
    // the block turns live; nmfix and eqfix take the block's own copies.
    e.blocpan->defineLegenda(qs(f.registroVivo().nome));
    e.nmfix->setText(qs(b.nome));
    e.eqfix->setText(qs(b.equacao));
    e.equatexto->setText(qs(f.registroVivo().equacao));
    // setText leaves the cursor at the end, which would scroll a long text to its tail. Position 0
    // shows its beginning.
    e.nmfix->setCursorPosition(0);
    e.eqfix->setCursorPosition(0);
    e.equatexto->setCursorPosition(0);

    const bool vivo = b.visivel && b.estado == EstadoBloco::Vivo;
    // The fields are narrow: a long name or equation is read in full in the tool tip.
    const QString dica = vivo ? e.blocpan->legenda() + QLatin1Char('\n') + e.equatexto->text()
                              : e.nmfix->text() + QLatin1Char('\n') + e.eqfix->text();
    e.blocpan->setToolTip(dica);
    e.equatexto->setToolTip(dica);
    if (!vivo) {
        e.eqfixVivo = false;
        // Cleared before the focus is moved below, so that the field losing it has no leaving
        // still due. The focus proxies go as well, or the window would go on passing its focus to
        // a hidden field.
        if (focoLogico_ == i) focoLogico_ = 0;
        if (focusProxy() == e.equatexto) setFocusProxy(nullptr);
        if (sub_ && sub_->focusProxy() == e.equatexto) sub_->setFocusProxy(nullptr);
        // A field about to be hidden hands the focus to the background, not to the next
        // control (a scroll bar getting it would re-arm the leaving).
        // The same while the window is inactive: the focus it gets back must stay in here,
        // or another child window would be activated by it.
        if (e.equatexto->hasFocus() || window()->focusWidget() == e.equatexto)
            tela_->setFocus(Qt::OtherFocusReason);
    }
    // Visibility comes last, after the focus has been moved off a field that is about to
    // disappear. A hidden block hides all four widgets; vivo already includes b.visivel, so
    // equatexto needs no further test.
    e.blocpan->setVisible(b.visivel);
    e.nmfix->setVisible(b.visivel && !vivo);
    e.eqfix->setVisible(b.visivel && (!vivo || e.eqfixVivo));
    e.equatexto->setVisible(vivo);
}

void Fluxo::atualizaTodos() {
    for (int i = 1; i <= static_cast<int>(elementos_.size()); ++i) atualizaBloco(i);
    tela_->update();
}

void Fluxo::reconstroi() {
    // The state that refers to old blocks is dropped first: the leaving due, the drag and the
    // pending mode. Only then are the widgets deleted.
    focoLogico_ = 0;
    arrastando_ = 0;
    contorno_->hide();
    if (modoPendente_) terminaModo();
    // Deleting a focused field would pass the focus to some other control, so the canvas takes it
    // beforehand.
    if (focusWidget() && focusWidget()->parentWidget() == tela_) tela_->setFocus();
    for (Elementos& e : elementos_) {
        delete e.equatexto;
        delete e.eqfix;
        delete e.nmfix;
        delete e.blocpan;
    }
    // Emptied before criaElementos, which creates only the slots missing from the list and would
    // otherwise keep the dangling pointers.
    elementos_.clear();
    bandaAtiva_ = false;
    if (banda_) banda_->hide();
    arrastandoGrupo_ = false;
    for (ContornoArrasto* c : contornosGrupo_) c->hide();
    criaElementos(fluxo().numBlocos());
    atualizaFaixas();
    atualizaOrigem();
    habilitaNavegacao(true);
    recomecaDisponibilidade();
}

void Fluxo::atualizaFaixas() {
    const kiru::FaixaRolagem fh = fluxo().faixaHorizontal();
    const kiru::FaixaRolagem fv = fluxo().faixaVertical();
    const QPointF o = fluxo().origemVista();
    // The origin is the model's: setting a range must not move it through valueChanged.
    const QSignalBlocker bh(Hbarra_);
    const QSignalBlocker bv(Vbarra_);
    // The ranges go in before the values, since setValue clamps to the range in force. A maximum
    // below the minimum is lifted to it, which leaves a bar that cannot move.
    Hbarra_->setRange(fh.minimo, std::max(fh.minimo, fh.maximo));
    Vbarra_->setRange(fv.minimo, std::max(fv.minimo, fv.maximo));
    Hbarra_->setSingleStep(passo(fh.maximo - fh.minimo, 0.01));
    Hbarra_->setPageStep(passo(fh.maximo - fh.minimo, 0.05));
    Vbarra_->setSingleStep(passo(fv.maximo - fv.minimo, 0.01));
    Vbarra_->setPageStep(passo(fv.maximo - fv.minimo, 0.05));
    Hbarra_->setValue(qRound(o.x()));
    Vbarra_->setValue(qRound(o.y()));
}

void Fluxo::atualizaOrigem() {
    const QPointF o = fluxo().origemVista();
    {
        // Without the blockers setValue would call rola, which sets the origin again from the
        // rounded value. They end with this scope, before the widgets are moved.
        const QSignalBlocker bh(Hbarra_);
        const QSignalBlocker bv(Vbarra_);
        Hbarra_->setValue(qRound(o.x()));
        Vbarra_->setValue(qRound(o.y()));
    }
    atualizaTodos();
}

void Fluxo::rola(QScrollBar* barra, bool horizontal, int valor) {
    // Runs when a bar's value changes outside the blocked updates. It replaces one axis of the
    // origin and keeps the other, and moves no widget itself: the model's origemVistaMudou leads
    // to atualizaOrigem, which does that.
    barra->setSingleStep(passo(barra->maximum() - barra->minimum(), 0.01));
    barra->setPageStep(passo(barra->maximum() - barra->minimum(), 0.05));
    // Only the origin moves; every block and line keeps its flowchart coordinates.
    QPointF o = fluxo().origemVista();
    if (horizontal)
        o.setX(valor);
    else
        o.setY(valor);
    fluxo().defineOrigemVista(o);
}

void Fluxo::pinta(QPainter& p) const {
    const kiru::Fluxograma& f = fluxo();
    const QPointF o = f.origemVista();
    p.setRenderHint(QPainter::Antialiasing, false);
    // The arrowhead grows with the corner unit, 8.5 px for u_ = 17, but does not fall below 6.
    const double seta = std::max(6.0, u_ * 0.5);
    for (int j = 1; j <= f.numLigacoes(); ++j) {
        if (!f.ligacao(j).visivel) continue;
        const QLineF linha = f.linhaLigacao(j).translated(-o);
        // Links count from 1, so a ligacaoSob_ of 0 matches none and all are drawn in the plain
        // red.
        const QColor cor = j == ligacaoSob_ ? kVermelhoEscuro : kVermelho;
        p.setPen(QPen(cor, j == ligacaoSob_ ? 2 : 1, Qt::SolidLine));
        p.drawLine(linha);
        // The head at the in-anchor tells which way the value flows.
        p.save();
        // Smoothing and the brush are for the head alone; restore() takes them back, so the next
        // link's line is drawn without smoothing again.
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(cor, 1));
        p.setBrush(cor);
        p.drawPolygon(pontaLigacao(linha, seta));
        p.restore();
    }
    if (modoPendente_ && modoFerramenta_ == ModoFerramenta::Liga && linhaMostrada_) {
        p.setPen(QPen(kVermelho, 1, Qt::DashDotLine));
        p.drawLine(QLineF(linhaInicio_, linhaFim_).translated(-o));
    }
}

int Fluxo::ligacaoEm(QPointF local) const {
    const kiru::Fluxograma& f = fluxo();
    const QPointF o = f.origemVista();
    // The reach in pixels on each side of a line. Used as the first value of menor, it makes the
    // search return 0 when nothing is that near.
    const double alcance = 4.0;
    int melhor = 0;
    double menor = alcance;
    for (int j = 1; j <= f.numLigacoes(); ++j) {
        if (!f.ligacao(j).visivel) continue;
        const QLineF linha = f.linhaLigacao(j).translated(-o);
        const QPointF d = linha.p2() - linha.p1();
        const double l2 = QPointF::dotProduct(d, d);
        // Projects the pointer onto the line and clamps to its ends. For a line from (0, 0) to
        // (100, 0) the pointer (40, 3) gives t = 0.4 and distance 3, a hit; (110, 0) gives 1.1,
        // clamped to 1, and distance 10, a miss. A line of no length would divide by zero, so t is
        // 0 and its single point is measured.
        const double t =
            l2 > 0 ? std::clamp(QPointF::dotProduct(local - linha.p1(), d) / l2, 0.0, 1.0) : 0.0;
        const QPointF perto = linha.p1() + t * d;
        const double distancia = QLineF(perto, local).length();
        // On equal distances the later link wins, which is also the one pinta draws on top.
        if (distancia <= menor) {
            menor = distancia;
            melhor = j;
        }
    }
    return melhor;
}

QLineF Fluxo::linhaNaTela(int j) const {
    const kiru::Fluxograma& f = fluxo();
    const QPointF o = f.origemVista();
    if (j == f.numLigacoes() + 1 && modoPendente_ && modoFerramenta_ == ModoFerramenta::Liga)
        return QLineF(linhaInicio_, linhaFim_).translated(-o);
    // A number that belongs to no link gives a null line instead of reaching into the model.
    if (!f.existeLigacao(j)) return {};
    return f.linhaLigacao(j).translated(-o);
}

bool Fluxo::linhaVisivel(int j) const {
    const kiru::Fluxograma& f = fluxo();
    // Expects j from 1 to numLigacoes() + 1. The extra number stands for the line being drawn,
    // which has no slot in the model and is visible only while linhaMostrada_ holds.
    if (j == f.numLigacoes() + 1)
        return modoPendente_ && modoFerramenta_ == ModoFerramenta::Liga && linhaMostrada_;
    return f.ligacao(j).visivel;
}

Qt::PenStyle Fluxo::estiloLinha(int j) const {
    return j == fluxo().numLigacoes() + 1 ? Qt::DashDotLine : Qt::SolidLine;
}

// ----------------------------------------------------------------------------------------------
// The record set blocdad

bool Fluxo::releBlocdad() {
    // On failure the user has already been told when false comes back, so callers need no message
    // of their own. moveRegistro then gives up, while the constructor carries on.
    if (blocdad().releia()) return true;
    Dialogos::atual().mensagem(this, blocdad().ultimoErro(), Dialogos::Icone::Exclamacao);
    return false;
}

void Fluxo::sincronizaRegistro() {
    // Copies the set's current record into the model. Its registroVivoMudou signal then refreshes
    // all blocks, so a caller has only to move the set and call this.
    fluxo().defineRegistroVivo({blocdad().nome().toStdString(), blocdad().equacao().toStdString()});
}

void Fluxo::posicionaPorNome(const QString& nome, int slotProprio) {
    if (!blocdad().aberto()) releBlocdad();
    // A successful search is taken to leave the set on the record found, which is why the live
    // record can be copied straight from it.
    if (blocdad().procura(nome)) {
        sincronizaRegistro();
        return;
    }
    // A block whose name the library no longer holds keeps its own name and equation rather
    // than take the record the set happens to stand on. A slot never left yet has no name copy:
    // it goes on showing that record.
    const kiru::BlocoSlot& b = fluxo().bloco(slotProprio);
    if (fluxo().existeBloco(slotProprio) && !b.nome.empty())
        fluxo().defineRegistroVivo({b.nome, b.equacao});
    else
        sincronizaRegistro();
}

void Fluxo::moveRegistro(Movimento movimento) {
    kiru::ConjuntoBlocos& c = blocdad();
    // A closed set is read again first; if that fails, the live record stays as it was. The moves
    // below act on the set alone, and only the copy into the model at the end goes through the
    // project's history.
    if (!c.aberto() && !releBlocdad()) return;
    // Like a data control: moving before the first or past the last stays on it.
    switch (movimento) {
        case Movimento::Primeiro:
            c.movePrimeiro();
            break;
        case Movimento::Anterior:
            c.moveAnterior();
            if (c.noInicio()) c.movePrimeiro();
            break;
        case Movimento::Proximo:
            c.moveProximo();
            if (c.noFim()) c.moveUltimo();
            break;
        case Movimento::Ultimo:
            c.moveUltimo();
            break;
    }
    // The live block shows the record moved to.
    projeto_.historico().edita(QStringLiteral("alterar bloco"), [this] { sincronizaRegistro(); });
}
