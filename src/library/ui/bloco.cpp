/*
 * Runs the block editor window on the record set Blocosdad(), which holds the records and the edit
 * buffer. User edits go from the two fields into that buffer, and registroMudou() brings the set's
 * fields back through mostraRegistro(). Handlers that work on the records call antesDeOperar()
 * first to reset caption and buttons, and mostly pass the result to confere(), which shows a
 * failure. garanteRegistro() then gives an open but empty library a new record to type into.
 * Closing leaves the shown name in criterioBloco and is refused while a readable library is empty.
 */
#include "library/ui/bloco.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <iterator>

#include "comum/ui/dialogos.h"
#include "comum/ui/pagina_rolavel.h"
#include "comum/ui/unidades.h"
#include "engine/ui/testar.h"
#include "library/conjunto_blocos.h"
#include "library/estado_biblioteca.h"
#include "library/regra_equacao.h"
#include "library/ui/encontra.h"

namespace {

// The window abre() made last. A QPointer turns null when its object is destroyed, so abre() and
// atual() never hand out a dangling pointer.
QPointer<Bloco> aberto;

const QString kLegendaArquivo = QStringLiteral("Arquivo de blocos");
const QString kLegendaAdicionando = QStringLiteral("Adicionando Blocos");

// A move control's face: a black triangle pointing the way, with a bar at the far end for
// "first" and "last"; greyed when the bar is unavailable.
QIcon iconeMove(bool paraTras, bool comBarra) {
    QIcon icone;
    for (const QIcon::Mode modo : {QIcon::Normal, QIcon::Disabled}) {
        QPixmap face(12, 12);
        face.fill(Qt::transparent);
        QPainter p(&face);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor cor = modo == QIcon::Normal ? QColor(Qt::black) : QColor(150, 150, 150);
        p.setPen(Qt::NoPen);
        p.setBrush(cor);
        // Pointing back, the tip is at x = 2 and the base at 9; pointing forward, 10 and 3. The
        // bar stands on the tip's side, from 0.5 to 2 or from 10 to 11.5, inside the 12-pixel
        // face.
        const int ponta = paraTras ? 2 : 10;
        const int base = paraTras ? 9 : 3;
        const QPointF triangulo[3] = {
            {double(ponta), 6.0}, {double(base), 1.5}, {double(base), 10.5}};
        p.drawPolygon(triangulo, 3);
        if (comBarra) p.drawRect(QRectF(paraTras ? 0.5 : 10.0, 1.5, 1.5, 9.0));
        // The painter must let go of the pixmap before the icon takes it.
        p.end();
        icone.addPixmap(face, modo);
    }
    return icone;
}

}  // namespace

// Keeps to one editor: while one exists it is brought forward and `referencia` is ignored. The
// window deletes itself after an accepted close, so callers should not hold on to the plain
// pointer.
Bloco* Bloco::abre(QWidget* referencia) {
    if (aberto) {
        aberto->show();
        aberto->raise();
        aberto->activateWindow();
        return aberto;
    }
    auto* janela = new Bloco(referencia);
    aberto = janela;
    // Centred over the main window (or the screen).
    const QRect sobre = referencia != nullptr
                            ? referencia->window()->frameGeometry()
                            : QGuiApplication::primaryScreen()->availableGeometry();
    // Half the size is taken off the centre to get the top left corner: a 400 by 200 window
    // centred on (500, 400) goes to (300, 300).
    janela->move(sobre.center() - QPoint(janela->width() / 2, janela->height() / 2));
    janela->show();
    janela->raise();
    janela->activateWindow();
    return janela;
}

Bloco* Bloco::atual() {
    return aberto;
}

Bloco::Bloco(QWidget* referencia)
    : QWidget(referencia != nullptr ? referencia->window() : nullptr,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                  Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("bloco"));
    setWindowTitle(QStringLiteral("Bloco"));
    setAccessibleName(QStringLiteral("Bloco"));
    // Set before any control is made, because the children inherit this font and the label sizes
    // and caption widths below are measured with it.
    setFont(fonteProjetada(font()));

    const auto botao = [this](const char* nome, const char* texto, int esquerda) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAccessibleName(QString::fromUtf8(texto));
        // Enter presses the focused button as the space bar does (no window default).
        b->setAutoDefault(true);
        colocaEmTwips(b, esquerda, 0, 852, 492);
        return b;
    };
    Fechabotao_ = botao("Fechabotao", "Fechar", 0);
    apagbotao_ = botao("apagbotao", "Apagar", 840);
    canbotao_ = botao("canbotao", "Voltar", 1680);
    adibotao_ = botao("adibotao", "Adicionar", 2520);
    AtuaBotao_ = botao("AtuaBotao", "Atualizar", 3360);
    Encobotao_ = botao("Encobotao", "Procurar", 4200);
    testbotao_ = botao("testbotao", "Testar", 5040);
    canbotao_->setEnabled(false);
    // The designed buttons are narrow: when a caption would touch the edges, all seven get
    // the same slightly smaller font.
    QFont fonte = Fechabotao_->font();
    // Captures the font by reference, so each round of the loop below measures with the size just
    // reduced. The 8 pixels leave 4 on either side of the caption.
    const auto cabe = [&fonte](const QPushButton* b) {
        return QFontMetrics(fonte).horizontalAdvance(b->text()) + 8 <= b->width();
    };
    QPushButton* const botoes[] = {Fechabotao_, apagbotao_, canbotao_, adibotao_,
                                   AtuaBotao_,  Encobotao_, testbotao_};
    // Steps down by half a point until all seven captions fit or the size is no longer above 6:
    // from 8 it tries 7.5, 7, 6.5 and 6. A font set in pixels reports a point size of -1 and is
    // left alone.
    while (fonte.pointSizeF() > 6 && !std::all_of(std::begin(botoes), std::end(botoes), cabe)) {
        fonte.setPointSizeF(fonte.pointSizeF() - 0.5);
    }
    for (QPushButton* b : botoes) b->setFont(fonte);

    const auto rotulo = [this](const char* texto, int esquerda, int topo, QWidget* campo) {
        auto* r = new QLabel(QString::fromUtf8(texto), this);
        r->setObjectName(QStringLiteral("rotulo") + QString::fromUtf8(texto));
        r->setAccessibleName(QString::fromUtf8(texto));
        r->setBuddy(campo);
        r->adjustSize();
        // The label is centred on the height of its field, 288 twips: if that comes to 19 pixels
        // and the label is 13 high, it moves down by 3.
        r->move(twipsParaPixelsX(esquerda, r),
                twipsParaPixelsY(topo, r) + (twipsParaPixelsY(288, r) - r->height()) / 2);
        return r;
    };
    const auto campo = [this](const char* nome, const char* rotulo, int topo) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setAccessibleName(QString::fromUtf8(rotulo));
        colocaEmTwips(c, 1200, topo, 4452, 288);
        c->installEventFilter(this);
        return c;
    };
    // The fields come before their labels, since each label takes its field as buddy and needs the
    // pointer already set.
    nomtexto_ = campo("nomtexto", "Nome", 960);
    eqtexto_ = campo("eqtexto", "Equação", 1680);
    rotulo("Nome", 360, 960, nomtexto_);
    rotulo("Equação", 240, 1680, eqtexto_);

    // The record navigation bar: first, previous, the caption, next, last. Its buttons are
    // worked with the mouse only, as they stand outside the tab order.
    Blocosdad_ = new QFrame(this);
    Blocosdad_->setObjectName(QStringLiteral("Blocosdad"));
    Blocosdad_->setAccessibleName(QStringLiteral("Navegação do arquivo de blocos"));
    Blocosdad_->setFrameShape(QFrame::Panel);
    Blocosdad_->setFrameShadow(QFrame::Sunken);
    colocaEmTwips(Blocosdad_, 120, 2280, 5652, 372);
    auto* barra = new QHBoxLayout(Blocosdad_);
    barra->setContentsMargins(1, 1, 1, 1);
    barra->setSpacing(0);
    const auto move = [this, barra](const char* nome, bool paraTras, bool comBarra,
                                    const char* dica) {
        auto* b = new QToolButton(Blocosdad_);
        b->setObjectName(QString::fromLatin1(nome));
        b->setIcon(iconeMove(paraTras, comBarra));
        b->setToolTip(QString::fromUtf8(dica));
        b->setAccessibleName(QString::fromUtf8(dica));
        b->setFocusPolicy(Qt::NoFocus);
        // Integer division gives 565 twips, about a tenth of the bar for each of the four buttons.
        // The caption, the only item with a stretch factor, takes the rest.
        b->setFixedWidth(twipsParaPixelsX(5652 / 10, b));
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        barra->addWidget(b);
        return b;
    };
    QToolButton* primeiro = move("primeiro", true, true, "Primeiro bloco");
    QToolButton* anterior = move("anterior", true, false, "Bloco anterior");
    legenda_ = new QLabel(kLegendaArquivo, Blocosdad_);
    legenda_->setObjectName(QStringLiteral("legenda"));
    legenda_->setAccessibleName(QStringLiteral("Legenda"));
    legenda_->setAlignment(Qt::AlignCenter);
    barra->addWidget(legenda_, 1);
    QToolButton* proximo = move("proximo", false, false, "Próximo bloco");
    QToolButton* ultimo = move("ultimo", false, true, "Último bloco");
    connect(primeiro, &QToolButton::clicked, this, &Bloco::movePrimeiro);
    connect(anterior, &QToolButton::clicked, this, &Bloco::moveAnterior);
    connect(proximo, &QToolButton::clicked, this, &Bloco::moveProximo);
    connect(ultimo, &QToolButton::clicked, this, &Bloco::moveUltimo);

    // The designed width ends 27 twips short of the last button's right edge: widened so
    // "Testar" is not cut.
    setFixedSize(qMax(twipsParaPixelsX(5865, this), testbotao_->geometry().right() + 1),
                 twipsParaPixelsY(2850, this));

    // Fields first, then the buttons from right to left, ending at "Fechar". Enter in a field
    // follows this chain too, through focusNextChild() in eventFilter().
    QWidget::setTabOrder(nomtexto_, eqtexto_);
    QWidget::setTabOrder(eqtexto_, testbotao_);
    QWidget::setTabOrder(testbotao_, Encobotao_);
    QWidget::setTabOrder(Encobotao_, AtuaBotao_);
    QWidget::setTabOrder(AtuaBotao_, adibotao_);
    QWidget::setTabOrder(adibotao_, canbotao_);
    QWidget::setTabOrder(canbotao_, apagbotao_);
    QWidget::setTabOrder(apagbotao_, Fechabotao_);

    connect(Fechabotao_, &QPushButton::clicked, this, &Bloco::fechaClicado);
    connect(apagbotao_, &QPushButton::clicked, this, &Bloco::apagaClicado);
    connect(canbotao_, &QPushButton::clicked, this, &Bloco::voltaClicado);
    connect(adibotao_, &QPushButton::clicked, this, &Bloco::adicionaClicado);
    connect(AtuaBotao_, &QPushButton::clicked, this, &Bloco::atualizaClicado);
    connect(Encobotao_, &QPushButton::clicked, this, &Bloco::procuraClicado);
    connect(testbotao_, &QPushButton::clicked, this, &Bloco::testaClicado);

    // textChanged also fires for setText(), so the buttons follow the name when another record is
    // shown. textEdited fires for user edits only, which keeps mostraRegistro() from writing shown
    // values back into the buffer as changes.
    connect(nomtexto_, &QLineEdit::textChanged, this, &Bloco::nomeMudou);
    connect(nomtexto_, &QLineEdit::textEdited, this, [this](const QString& texto) {
        canbotao_->setEnabled(true);
        kiru::Blocosdad().alteraNome(texto);
    });
    connect(eqtexto_, &QLineEdit::textEdited, this, [this](const QString& texto) {
        canbotao_->setEnabled(true);
        kiru::Blocosdad().alteraEquacao(texto);
    });
    // Connected before the first re-read so that loading already refreshes the fields. The set
    // outlives this window; with `this` as receiver, Qt drops the connection when the window is
    // destroyed.
    connect(&kiru::Blocosdad(), &kiru::ConjuntoBlocos::registroMudou, this, &Bloco::mostraRegistro);

    // Loading: re-read, then show the block the flowchart asked for.
    kiru::ConjuntoBlocos& conjunto = kiru::Blocosdad();
    antesDeOperar();
    const bool lido = confere(conjunto.releia());
    if (!lido) {
        // The library's message has been shown; the editor stays closable.
    } else if (!conjunto.vazio()) {
        antesDeOperar();
        // A miss is no failure: procura() then returns false with an empty ultimoErro(), and the
        // first record, made current by releia(), stays on show. The neutral lookup normally ends
        // this way.
        confere(conjunto.procura(kiru::criterioBloco) || conjunto.ultimoErro().isEmpty());
    } else {
        // With nothing in the library the user has to enter a block first. nomeMudou() turns
        // "Apagar", "Adicionar" and "Fechar" on again as soon as the name has a character;
        // "Atualizar" waits for the next operation that is not an addition.
        AtuaBotao_->setEnabled(false);
        apagbotao_->setEnabled(false);
        adibotao_->setEnabled(false);
        Fechabotao_->setEnabled(false);
        iniciaNovo();
    }
    garanteRegistro();
    mostraRegistro();
    // Called directly because textChanged stays silent when the field was empty and remains so,
    // and the navigation bar would then be left enabled without a name.
    nomeMudou(nomtexto_->text());
    nomtexto_->setFocus(Qt::OtherFocusReason);
    // A screen too small for the designed size: the controls scroll instead of being cut.
    PaginaRolavel::cabeNaTela(this);
}

void Bloco::focaNome() {
    show();
    raise();
    activateWindow();
    nomtexto_->setFocus(Qt::OtherFocusReason);
}

Bloco::~Bloco() {
    // The comparison matters for an editor constructed without abre(): its end must not clear the
    // pointer to another one.
    if (aberto == this) aberto = nullptr;
}

// Must run before the operation, not after it: registroMudou() may reach nomeMudou() during the
// operation, and the button states set there have to last. "Voltar" goes off because the operation
// saves or replaces the buffer it would undo.
void Bloco::antesDeOperar(bool adicionando) {
    legenda_->setText(kLegendaArquivo);
    AtuaBotao_->setEnabled(true);
    if (adicionando) {
        legenda_->setText(kLegendaAdicionando);
        AtuaBotao_->setEnabled(false);
    }
    canbotao_->setEnabled(false);
}

// Returns `ok` unchanged so it can wrap a condition. It has to follow its operation directly,
// since ultimoErro() tells only of the latest one and is empty after a success.
bool Bloco::confere(bool ok) {
    const QString erro = kiru::Blocosdad().ultimoErro();
    if (!ok && !erro.isEmpty()) {
        Dialogos::atual().mensagem(this, erro, Dialogos::Icone::Exclamacao);
    }
    return ok;
}

void Bloco::mostraRegistro() {
    const kiru::ConjuntoBlocos& conjunto = kiru::Blocosdad();
    // Only a real change is written, so the cursor stays where the user left it.
    if (nomtexto_->text() != conjunto.nome()) nomtexto_->setText(conjunto.nome());
    if (eqtexto_->text() != conjunto.equacao()) eqtexto_->setText(conjunto.equacao());
}

// An empty name disables only the navigation bar; the other buttons keep their state, so those
// locked for an empty library stay locked until something is typed.
void Bloco::nomeMudou(const QString& texto) {
    if (texto.isEmpty()) {
        Blocosdad_->setEnabled(false);
        return;
    }
    Blocosdad_->setEnabled(true);
    adibotao_->setEnabled(true);
    apagbotao_->setEnabled(true);
    Fechabotao_->setEnabled(true);
}

void Bloco::iniciaNovo() {
    antesDeOperar(true);
    confere(kiru::Blocosdad().adicionaNovo());
}

void Bloco::garanteRegistro() {
    const kiru::ConjuntoBlocos& conjunto = kiru::Blocosdad();
    // aberto() is tested because vazio() is also true for a released set or one that failed to
    // open. The test on adicionando() keeps a new record already begun from being started over.
    if (conjunto.aberto() && conjunto.vazio() && !conjunto.adicionando()) iniciaNovo();
}

bool Bloco::eventFilter(QObject* objeto, QEvent* evento) {
    if ((objeto == nomtexto_ || objeto == eqtexto_) && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Keys that carry no text, such as the arrows, leave "Voltar" as it is.
        if (!tecla->text().isEmpty()) canbotao_->setEnabled(true);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            focusNextChild();
            // Enter is consumed here, so the line edit never sees it: it moves from the name to
            // the equation and from there to "Testar".
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void Bloco::fechaClicado() {
    // Goes through closeEvent(), so the button and the title bar's cross obey the same rules.
    close();
}

void Bloco::closeEvent(QCloseEvent* evento) {
    kiru::ConjuntoBlocos& conjunto = kiru::Blocosdad();
    // Taken before the re-read, which makes the first record current and so replaces the text in
    // the field. A name just typed is saved by that same re-read, so the flowchart can find it.
    kiru::criterioBloco = nomtexto_->text();
    antesDeOperar();
    const bool lido = confere(conjunto.releia());
    if (!conjunto.vazio() || !lido) {
        // A library that cannot be read must not keep the user in here.
        kiru::blocoEscolhido = !conjunto.vazio();
        antesDeOperar();
        confere(conjunto.libera());
        evento->accept();
        emit fechado();
        return;
    }
    Dialogos::atual().beep();
    // The close is refused: the window stays with a new record ready and the focus on its name,
    // and fechamentoRecusado() is emitted instead of fechado().
    iniciaNovo();
    nomtexto_->setFocus(Qt::OtherFocusReason);
    evento->ignore();
    emit fechamentoRecusado();
}

void Bloco::apagaClicado() {
    kiru::ConjuntoBlocos& conjunto = kiru::Blocosdad();
    antesDeOperar();
    // Saving first turns a new block with something typed into it into a stored, current record,
    // which then takes the ordinary path below. After a failed save nothing is deleted.
    if (!confere(conjunto.gravaSeAlterado())) return;
    if (Dialogos::atual().mensagem(this, QStringLiteral("Você quer apagar o bloco ?"),
                                   Dialogos::Icone::Parada, Dialogos::Botoes::SimNao,
                                   Dialogos::Resposta::Sim,
                                   QStringLiteral("Apagar")) == Dialogos::Resposta::Sim) {
        if (conjunto.adicionando()) {
            // A new block nothing was typed into: deleting it is dropping it.
            antesDeOperar();
            conjunto.apaga();
        } else {
            // Counted before the deletion, as the steps after it depend on whether this was the
            // only block.
            const int c = conjunto.contaRegistros();
            if (c == 1) {
                antesDeOperar();
                confere(conjunto.movePrimeiro());
            }
            antesDeOperar();
            if (confere(conjunto.apaga())) {
                antesDeOperar();
                // The move goes on from the removed record's place. Deleting the second of three
                // blocks shows the former third; deleting the third runs past the end, and
                // moveUltimo() shows the second.
                confere(conjunto.moveProximo());
                if (conjunto.noFim()) {
                    if (c == 1) {
                        iniciaNovo();
                    } else {
                        antesDeOperar();
                        confere(conjunto.moveUltimo());
                    }
                }
                // Comes last because antesDeOperar() and nomeMudou() do not switch "Apagar" off.
                // Typing a name enables it again.
                if (c == 1) apagbotao_->setEnabled(false);
            }
        }
        garanteRegistro();
    }
    nomtexto_->setFocus(Qt::OtherFocusReason);
}

void Bloco::voltaClicado() {
    // antesDeOperar() is left out on purpose of the caption: desfaz() keeps adding when a new
    // record is in the buffer, so "Adicionando Blocos" must stay.
    kiru::Blocosdad().desfaz();
    canbotao_->setEnabled(false);
    nomtexto_->setFocus(Qt::OtherFocusReason);
}

void Bloco::adicionaClicado() {
    iniciaNovo();
    nomtexto_->setFocus(Qt::OtherFocusReason);
}

void Bloco::atualizaClicado() {
    kiru::ConjuntoBlocos& conjunto = kiru::Blocosdad();
    antesDeOperar();
    if (confere(conjunto.releia())) {
        antesDeOperar();
        confere(conjunto.movePrimeiro());
    }
    // The re-read may find the table emptied through another record set or program.
    garanteRegistro();
    nomtexto_->setFocus(Qt::OtherFocusReason);
}

void Bloco::procuraClicado() {
    if (!procurar_) {
        procurar_ = new Procurar(this);
        // Just below the editor, so both can be seen.
        procurar_->move(frameGeometry().left(), frameGeometry().bottom() + 1);
    }
    // The name field is the editor's focus for when it is active again; the dialog, now
    // in front, gives its own field the focus.
    nomtexto_->setFocus(Qt::OtherFocusReason);
    procurar_->show();
    procurar_->raise();
    procurar_->activateWindow();
}

bool Bloco::procuraBloco(const QString& nome) {
    kiru::ConjuntoBlocos& conjunto = kiru::Blocosdad();
    antesDeOperar();
    const bool achou = conjunto.procura(nome);
    // Only a real failure is shown here. A name that is not found just returns false, leaving the
    // notice to the caller and the focus where it was.
    confere(achou || conjunto.ultimoErro().isEmpty());
    if (achou) nomtexto_->setFocus(Qt::OtherFocusReason);
    return achou;
}

void Bloco::testaClicado() {
    kiru::ConjuntoBlocos& conjunto = kiru::Blocosdad();
    antesDeOperar();
    // Saved before the check, so an equation that fails the rule is still stored.
    confere(conjunto.gravaSeAlterado());
    const QString equacao = eqtexto_->text();
    if (!kiru::equacaoPodeSerTestada(equacao)) {
        Dialogos::atual().beep();
        Dialogos::atual().mensagem(this, QString::fromUtf8(kiru::kMensagemFuncaoVazia));
        return;
    }
    if (!testar_) testar_ = new Testar(equacao, nomtexto_, this);
    testar_->show();
    testar_->raise();
    testar_->activateWindow();
}

void Bloco::movePrimeiro() {
    antesDeOperar();
    confere(kiru::Blocosdad().movePrimeiro());
    garanteRegistro();
}

void Bloco::moveAnterior() {
    kiru::ConjuntoBlocos& conjunto = kiru::Blocosdad();
    antesDeOperar();
    // The bar never leaves the record set before its first record.
    if (confere(conjunto.moveAnterior()) && conjunto.noInicio()) confere(conjunto.movePrimeiro());
    garanteRegistro();
}

void Bloco::moveProximo() {
    kiru::ConjuntoBlocos& conjunto = kiru::Blocosdad();
    antesDeOperar();
    // Nor past its last.
    if (confere(conjunto.moveProximo()) && conjunto.noFim()) confere(conjunto.moveUltimo());
    garanteRegistro();
}

void Bloco::moveUltimo() {
    antesDeOperar();
    confere(kiru::Blocosdad().moveUltimo());
    garanteRegistro();
}
