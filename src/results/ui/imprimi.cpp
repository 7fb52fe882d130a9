/*
 * Shows a small window of four checkable parts and prints the checked ones as a single job.
 * Control starts in mostra, which keeps at most one visible window; activation events then decide
 * whether the window refreshes its options, takes the focus back or closes. OK runs imprime, which
 * chooses a printer and passes one painter through the text and image routines. Those routines
 * share two values by reference: the vertical position on the page, and whether the current page
 * already holds something. The imprimindo_ flag suspends the activation rules while the dialog or
 * the printing runs.
 */
#include "results/ui/imprimi.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <vector>

#include "comum/ui/pagina_rolavel.h"
#include "comum/ui/unidades.h"
#include "project/projeto.h"
#include "project/ui/janelas_projeto.h"
#include "project/ui/paginas_fluxograma.h"
#include "results/dados_grafico.h"
#include "results/relatorio_impressao.h"
#include "results/ui/grafic.h"

namespace {

// The window deletes itself on closing, and QPointer then turns null, so mostra never follows a
// dangling pointer.
QPointer<Imprimi> aberta;

bool dialogoImpressao(QPrinter& impressora, QWidget* pai) {
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    impressora.setCopyCount(1);
    dialogo.setMinMax(1, 1);
    return dialogo.exec() == QDialog::Accepted;
}

}  // namespace

// An empty function counts as a cancel in imprime.
std::function<bool(QPrinter&, QWidget*)> Imprimi::escolheImpressora = dialogoImpressao;

// Qt::Dialog keeps this a separate window although it has a parent. The project is held by
// reference and must outlive the window.
Imprimi::Imprimi(kiru::Projeto& projeto, QMdiArea* area, QWidget* principal,
                 std::function<PaginasFluxograma*()> fluxograma)
    : QWidget(principal, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      projeto_(projeto),
      area_(area),
      fluxograma_(std::move(fluxograma)) {
    setObjectName(QStringLiteral("Imprimi"));
    setAccessibleName(QStringLiteral("Imprimir"));
    setWindowTitle(QStringLiteral("Imprimir ..."));
    setAttribute(Qt::WA_DeleteOnClose);
    // The height is the buttons' top, their height and a margin below: 3360 + 492 + 120 = 3972
    // twips.
    setFixedSize(twipsParaPixels(3225, this), twipsParaPixels(3360 + 492 + 120, this));
    move(twipsParaPixels(2385, this), twipsParaPixels(1560, this));

    auto* quadro = new QFrame(this);
    quadro->setObjectName(QStringLiteral("Frame1"));
    quadro->setAccessibleName(QStringLiteral("Partes a imprimir"));
    quadro->setFrameShape(QFrame::Box);
    quadro->setGeometry(twipsParaPixels(120, this), 0, twipsParaPixels(3012, this),
                        twipsParaPixels(3252, this));

    struct Desenho {
        const char* texto;
        int top, width, height;
    };
    // The order must match Opcao, because the other methods index opcoes_ with that enum. The tops
    // are measured from the frame, not from the window.
    const Desenho opcoes[4] = {{"Condições de simulação", 480, 2292, 372},
                               {"Fluxograma", 1080, 2412, 372},
                               {"Resultados", 1680, 2532, 492},
                               {"Gráfico", 2400, 2412, 492}};
    for (int i = 0; i < 4; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(opcoes[i].texto), quadro);
        c->setObjectName(QStringLiteral("Checkimpri%1").arg(i));
        c->setAccessibleName(c->text());
        // The designed width, or as much of the frame as the caption needs in this font.
        const int x = twipsParaPixels(360 - 120, this);
        // With a designed width of 153 pixels, a caption needing 170 and 183 left in the frame,
        // the box gets 170; a caption needing 220 would stop at 183.
        const int largura = std::max(twipsParaPixels(opcoes[i].width, this),
                                     std::min(c->sizeHint().width(), quadro->width() - x - 2));
        c->setGeometry(x, twipsParaPixels(opcoes[i].top, this), largura,
                       twipsParaPixels(opcoes[i].height, this));
        // ok_ does not exist yet and atualizaOk uses it, so no box may be toggled before the
        // button is created below.
        connect(c, &QCheckBox::toggled, this, &Imprimi::atualizaOk);
        opcoes_[i] = c;
    }
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okbotao"));
    ok_->setAccessibleName(QStringLiteral("OK"));
    ok_->setGeometry(twipsParaPixels(360, this), twipsParaPixels(3360, this),
                     twipsParaPixels(1092, this), twipsParaPixels(492, this));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &Imprimi::imprime);
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar_->setObjectName(QStringLiteral("Cancelbotao"));
    cancelar_->setAccessibleName(QStringLiteral("Cancelar"));
    cancelar_->setGeometry(twipsParaPixels(1800, this), twipsParaPixels(3360, this),
                           twipsParaPixels(1092, this), twipsParaPixels(492, this));
    connect(cancelar_, &QPushButton::clicked, this, &QWidget::close);
    atualizaOk();
    // A screen too small for the designed size: the controls scroll instead of being cut.
    PaginaRolavel::cabeNaTela(this);
}

// The arguments are used only when a new window is created; a window that is still visible keeps
// the ones it was built with.
Imprimi* Imprimi::mostra(kiru::Projeto& projeto, QMdiArea* area, QWidget* principal,
                         std::function<PaginasFluxograma*()> fluxograma) {
    // A window closed a moment ago is still waiting for its deletion: it is not reused.
    if (!aberta || !aberta->isVisible())
        aberta = new Imprimi(projeto, area, principal, std::move(fluxograma));
    // Started before showing, since changeEvent may read the elapsed time as soon as the window
    // appears.
    aberta->desdeAbertura_.start();
    aberta->showNormal();
    aberta->raise();
    aberta->activateWindow();
    return aberta;
}

void Imprimi::changeEvent(QEvent* evento) {
    QWidget::changeEvent(evento);
    if (evento->type() != QEvent::ActivationChange || imprimindo_) return;
    if (isActiveWindow()) {
        ativada();
        return;
    }
    // Another window of the program became active (not another program, not nothing).
    QWidget* ativa = QApplication::activeWindow();
    // A null active window means the focus went to another program, which leaves this window open.
    if (!ativa || ativa == this) return;
    // The tool button's click may activate the main window only after the print window
    // opened (without a window manager, or with the focus following the mouse).
    const bool deixadaPeloClique = parentWidget() && ativa == parentWidget()->window() &&
                                   desdeAbertura_.isValid() &&
                                   desdeAbertura_.elapsed() < esperaAberturaMs;
    // With the default wait of 400 ms, the main window becoming active after 150 ms gives the
    // focus back here; at 400 ms or later it closes this window.
    if (deixadaPeloClique) {
        raise();
        activateWindow();
        return;
    }
    close();
}

// Runs at each activation outside printing, so the first two options come back checked even if the
// user had cleared them, and the other two follow the current results. Two rows in the results
// table leave that option disabled; three enable it.
void Imprimi::ativada() {
    if (isMinimized()) showNormal();
    opcoes_[Condicoes]->setChecked(true);
    opcoes_[Fluxograma]->setChecked(true);
    const kiru::Resultados& r = projeto_.resultados();
    opcoes_[Resultados]->setEnabled(r.resultplan().linhas() > 2);
    opcoes_[Grafico]->setEnabled(!r.coberturaGrafico());
    atualizaOk();
}

void Imprimi::atualizaOk() {
    bool algum = false;
    for (QCheckBox* c : opcoes_) algum = algum || c->isChecked();
    ok_->setEnabled(algum);
}

void Imprimi::imprime() {
    QPrinter impressora(QPrinter::HighResolution);
    // The dialog takes the activation away and later returns it. Without the flag, that would
    // close this window or let ativada check boxes the user had cleared.
    imprimindo_ = true;
    const bool escolhida = escolheImpressora && escolheImpressora(impressora, this);
    imprimindo_ = false;
    // After a cancel the window stays open with its choices intact.
    if (!escolhida) return;

    // Raised again because the windows shown and resized for printing can also change the
    // activation.
    imprimindo_ = true;
    {
        QPainter p;
        if (p.begin(&impressora)) {
            bool paginaUsada = false;
            // Shared by both text reports, so the results continue below the conditions on the
            // same page.
            double y = 0;
            if (opcoes_[Condicoes]->isChecked())
                imprimeTexto(p, impressora, kiru::relatorioCondicoes(projeto_.condicoes()), y,
                             paginaUsada);
            if (opcoes_[Resultados]->isChecked())
                imprimeTexto(p, impressora, kiru::relatorioResultados(projeto_.resultados()), y,
                             paginaUsada);
            // The images come after all the text, unlike the order of the boxes, because each one
            // needs a page of its own.
            if (opcoes_[Fluxograma]->isChecked()) imprimeFluxograma(p, impressora, paginaUsada);
            if (opcoes_[Grafico]->isChecked()) imprimeGrafico(p, impressora, paginaUsada);
            p.end();
        }
    }
    imprimindo_ = false;
    close();
}

// Here y is the top of the next line in printer pixels, and it is left below the last line for the
// next caller. An empty list changes nothing, so the page still counts as unused.
void Imprimi::imprimeTexto(QPainter& p, QPrinter& impressora, const QStringList& linhas, double& y,
                           bool& paginaUsada) {
    // A fixed-pitch font keeps the 11-character columns of the report.
    QFont fonte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fonte.setStyleHint(QFont::Monospace);
    fonte.setPointSizeF(10);
    p.setFont(fonte);
    // Measured for the printer, whose resolution differs from the screen's; y and the page height
    // are in the same units.
    const QFontMetricsF m(fonte, &impressora);
    const double altura = impressora.pageLayout().paintRectPixels(impressora.resolution()).height();
    for (const QString& linha : linhas) {
        // On a page 1000 high with lines of 40, a line at 950 still fits, ending at 990, while one
        // at 970 would end at 1010 and moves to a new page.
        if (y + m.height() > altura) {
            impressora.newPage();
            y = 0;
        }
        p.drawText(QPointF(0, y + m.ascent()), linha);
        y += m.lineSpacing();
        paginaUsada = true;
    }
}

void Imprimi::imprimeImagem(QPainter& p, QPrinter& impressora, const QPixmap& imagem,
                            bool& paginaUsada) {
    // A new job already starts on a blank page, so one is added only when something was printed
    // before. A null image still takes up its page.
    if (paginaUsada) impressora.newPage();
    paginaUsada = true;
    if (imagem.isNull()) return;
    const QRect pagina = impressora.pageLayout().paintRectPixels(impressora.resolution());
    // Fits the image to the page in either direction: 1000 x 500 on a page of 2000 x 3000 becomes
    // 2000 x 1000.
    const QSize tamanho = imagem.size().scaled(pagina.size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(QPoint(0, 0), tamanho), imagem);
}

void Imprimi::imprimeFluxograma(QPainter& p, QPrinter& impressora, bool& paginaUsada) {
    QMdiSubWindow* sub = janelas::subJanela(area_, janelas::kFluxo);
    PaginasFluxograma* paginas = fluxograma_ ? fluxograma_() : nullptr;
    // Without a loaded flowchart the part is skipped and no page is consumed.
    if (!sub || !paginas) return;

    // A maximised or minimised window takes the print size only in its normal state.
    const Qt::WindowStates estadoAntes = sub->windowState();
    if (estadoAntes & (Qt::WindowMaximized | Qt::WindowMinimized)) sub->showNormal();
    // Read after showNormal, so it is the normal size that is restored, not the maximised one.
    const QSize tamanhoAntes = sub->size();
    sub->resize(twipsParaPixels(15540, this), twipsParaPixels(11700, this));
    assentaJanelas();
    // The callback puts each image on its own page. It captures locals by reference, so it must
    // not be kept beyond this call.
    paginas->paginasImpressao(
        [&](const QPixmap& imagem) { imprimeImagem(p, impressora, imagem, paginaUsada); });
    // The size goes back before the state, so a window maximised again later returns to its old
    // normal size.
    sub->resize(tamanhoAntes);
    if (estadoAntes & Qt::WindowMaximized) sub->showMaximized();
    if (estadoAntes & Qt::WindowMinimized) sub->showMinimized();
    assentaJanelas();
}

void Imprimi::imprimeGrafico(QPainter& p, QPrinter& impressora, bool& paginaUsada) {
    const QSize tamanhoImpresso(twipsParaPixels(11640, this), twipsParaPixels(7480, this));
    // An open graph window is printed as it stands, resized only for the grab.
    if (Grafic* g = Grafic::aberta(area_)) {
        QMdiSubWindow* sub = janelas::subJanela(area_, janelas::kGrafic);
        const QSize antes = sub->size();
        sub->resize(tamanhoImpresso);
        assentaJanelas();
        imprimeImagem(p, impressora, g->grab(), paginaUsada);
        sub->resize(antes);
        assentaJanelas();
        return;
    }
    // The graph window unloads itself when it loses the focus: the graph of the table is
    // drawn for the printout alone then.
    Grafic g;
    // Lets show() lay the widget out at the print size without it appearing on the screen.
    g.setAttribute(Qt::WA_DontShowOnScreen);
    g.resize(tamanhoImpresso);
    kiru::DadosGrafico dados;
    // When no data can be assembled nothing is drawn into the graph, but its page is still
    // printed.
    if (kiru::montaDadosGrafico(projeto_.resultados(), dados))
        g.desenha(dados, tituloGrafico(projeto_, area_));
    g.show();
    assentaJanelas();
    imprimeImagem(p, impressora, g.grab(), paginaUsada);
}
