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

#include "project/projeto.h"
#include "project/ui/janelas_projeto.h"
#include "results/dados_grafico.h"
#include "results/relatorio_impressao.h"
#include "results/ui/grafic.h"

namespace {

using janelas::pixels;

QPointer<Imprimi> aberta;

bool dialogoImpressao(QPrinter& impressora, QWidget* pai) {
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    impressora.setCopyCount(1);
    dialogo.setMinMax(1, 1);
    return dialogo.exec() == QDialog::Accepted;
}

// Hides widgets for the printout and gives each back the visibility it had.
class Ocultos {
public:
    void oculta(QWidget* w) {
        if (!w) return;
        lista_.push_back({w, w->isVisibleTo(w->parentWidget())});
        w->hide();
    }
    ~Ocultos() {
        for (auto& [w, visivel] : lista_)
            if (w) w->setVisible(visivel);
    }

private:
    std::vector<std::pair<QPointer<QWidget>, bool>> lista_;
};

// Lets pending layouts and resizes happen before a window's image is taken.
void assenta() {
    QApplication::sendPostedEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

}  // namespace

std::function<bool(QPrinter&, QWidget*)> Imprimi::escolheImpressora = dialogoImpressao;

Imprimi::Imprimi(kiru::Projeto& projeto, QMdiArea* area, QWidget* principal)
    : QWidget(principal, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      projeto_(projeto),
      area_(area) {
    setObjectName(QStringLiteral("Imprimi"));
    setAccessibleName(QStringLiteral("Imprimir"));
    setWindowTitle(QStringLiteral("Imprimir ..."));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixels(3225), pixels(3360 + 492 + 120));
    move(pixels(2385), pixels(1560));

    auto* quadro = new QFrame(this);
    quadro->setObjectName(QStringLiteral("Frame1"));
    quadro->setAccessibleName(QStringLiteral("Partes a imprimir"));
    quadro->setFrameShape(QFrame::Box);
    quadro->setGeometry(pixels(120), 0, pixels(3012), pixels(3252));

    struct Desenho {
        const char* texto;
        int top, width, height;
    };
    const Desenho opcoes[4] = {{"Condições de simulação", 480, 2292, 372},
                               {"Fluxograma", 1080, 2412, 372},
                               {"Resultados", 1680, 2532, 492},
                               {"Gráfico", 2400, 2412, 492}};
    for (int i = 0; i < 4; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(opcoes[i].texto), quadro);
        c->setObjectName(QStringLiteral("Checkimpri%1").arg(i));
        c->setAccessibleName(c->text());
        // The designed width, or as much of the frame as the caption needs in this font.
        const int x = pixels(360 - 120);
        const int largura = std::max(pixels(opcoes[i].width),
                                     std::min(c->sizeHint().width(), quadro->width() - x - 2));
        c->setGeometry(x, pixels(opcoes[i].top), largura, pixels(opcoes[i].height));
        connect(c, &QCheckBox::toggled, this, &Imprimi::atualizaOk);
        opcoes_[i] = c;
    }
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okbotao"));
    ok_->setAccessibleName(QStringLiteral("OK"));
    ok_->setGeometry(pixels(360), pixels(3360), pixels(1092), pixels(492));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &Imprimi::imprime);
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar_->setObjectName(QStringLiteral("Cancelbotao"));
    cancelar_->setAccessibleName(QStringLiteral("Cancelar"));
    cancelar_->setGeometry(pixels(1800), pixels(3360), pixels(1092), pixels(492));
    connect(cancelar_, &QPushButton::clicked, this, &QWidget::close);
    atualizaOk();
}

Imprimi* Imprimi::mostra(kiru::Projeto& projeto, QMdiArea* area, QWidget* principal) {
    // A window closed a moment ago is still waiting for its deletion: it is not reused.
    if (!aberta || !aberta->isVisible()) aberta = new Imprimi(projeto, area, principal);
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
    if (!ativa || ativa == this) return;
    // The tool button's click may activate the main window only after the print window
    // opened (without a window manager, or with the focus following the mouse).
    const bool deixadaPeloClique = parentWidget() && ativa == parentWidget()->window() &&
                                   desdeAbertura_.isValid() &&
                                   desdeAbertura_.elapsed() < esperaAberturaMs;
    if (deixadaPeloClique) {
        raise();
        activateWindow();
        return;
    }
    close();
}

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
    imprimindo_ = true;
    const bool escolhida = escolheImpressora && escolheImpressora(impressora, this);
    imprimindo_ = false;
    if (!escolhida) return;

    imprimindo_ = true;
    {
        QPainter p;
        if (p.begin(&impressora)) {
            bool paginaUsada = false;
            double y = 0;
            if (opcoes_[Condicoes]->isChecked())
                imprimeTexto(p, impressora, kiru::relatorioCondicoes(projeto_.condicoes()), y,
                             paginaUsada);
            if (opcoes_[Resultados]->isChecked())
                imprimeTexto(p, impressora, kiru::relatorioResultados(projeto_.resultados()), y,
                             paginaUsada);
            if (opcoes_[Fluxograma]->isChecked()) imprimeFluxograma(p, impressora, paginaUsada);
            if (opcoes_[Grafico]->isChecked()) imprimeGrafico(p, impressora, paginaUsada);
            p.end();
        }
    }
    imprimindo_ = false;
    close();
}

void Imprimi::imprimeTexto(QPainter& p, QPrinter& impressora, const QStringList& linhas, double& y,
                           bool& paginaUsada) {
    // A fixed-pitch font keeps the 11-character columns of the report.
    QFont fonte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fonte.setStyleHint(QFont::Monospace);
    fonte.setPointSizeF(10);
    p.setFont(fonte);
    const QFontMetricsF m(fonte, &impressora);
    const double altura = impressora.pageLayout().paintRectPixels(impressora.resolution()).height();
    for (const QString& linha : linhas) {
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
    if (paginaUsada) impressora.newPage();
    paginaUsada = true;
    if (imagem.isNull()) return;
    const QRect pagina = impressora.pageLayout().paintRectPixels(impressora.resolution());
    const QSize tamanho = imagem.size().scaled(pagina.size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(QPoint(0, 0), tamanho), imagem);
}

void Imprimi::imprimeFluxograma(QPainter& p, QPrinter& impressora, bool& paginaUsada) {
    QMdiSubWindow* sub = janelas::subJanela(area_, janelas::kFluxo);
    QWidget* fluxo = janelas::janela(area_, janelas::kFluxo);
    if (!sub || !fluxo) return;
    kiru::Fluxograma& f = projeto_.fluxograma();

    // A maximised or minimised window takes the print size only in its normal state.
    const Qt::WindowStates estadoAntes = sub->windowState();
    if (estadoAntes & (Qt::WindowMaximized | Qt::WindowMinimized)) sub->showNormal();
    const QSize tamanhoAntes = sub->size();
    sub->resize(pixels(15540), pixels(11700));
    assenta();
    const double W = fluxo->width();
    const double H = fluxo->height();
    const kiru::FaixaRolagem fh = f.faixaHorizontal();
    const kiru::FaixaRolagem fv = f.faixaVertical();
    {
        // The tool bar, the block panels, the record bar, the corner and the scroll bars go;
        // the blocks' name and equation fields and the links stay.
        Ocultos ocultos;
        for (const char* nome : {"barrapan", "blocdad", "canto", "Hbarra", "Vbarra"})
            ocultos.oculta(fluxo->findChild<QWidget*>(QString::fromLatin1(nome)));
        QList<QWidget*> paineis;
        for (int i = 1; i <= f.numBlocos(); ++i)
            for (const QString& nome :
                 {QStringLiteral("blocpan(%1)").arg(i), QStringLiteral("blocpan%1").arg(i)})
                if (QWidget* painel = fluxo->findChild<QWidget*>(nome)) {
                    ocultos.oculta(painel);
                    paineis.append(painel);
                }
        for (int v = 0; v <= (fv.maximo - fv.minimo) / H; ++v) {
            for (int h = 0; h <= (fh.maximo - fh.minimo) / W; ++h) {
                f.defineOrigemVista(QPointF(fh.minimo + h * W, fv.minimo + v * H));
                // The window shows its blocks again as it scrolls: hide the panels anew.
                for (QWidget* painel : paineis) painel->hide();
                assenta();
                imprimeImagem(p, impressora, fluxo->grab(), paginaUsada);
            }
        }
    }
    sub->resize(tamanhoAntes);
    if (estadoAntes & Qt::WindowMaximized) sub->showMaximized();
    if (estadoAntes & Qt::WindowMinimized) sub->showMinimized();
    assenta();
}

void Imprimi::imprimeGrafico(QPainter& p, QPrinter& impressora, bool& paginaUsada) {
    const QSize tamanhoImpresso(pixels(11640), pixels(7480));
    if (Grafic* g = Grafic::aberta(area_)) {
        QMdiSubWindow* sub = janelas::subJanela(area_, janelas::kGrafic);
        const QSize antes = sub->size();
        sub->resize(tamanhoImpresso);
        assenta();
        imprimeImagem(p, impressora, g->grab(), paginaUsada);
        sub->resize(antes);
        assenta();
        return;
    }
    // The graph window unloads itself when it loses the focus: the graph of the table is
    // drawn for the printout alone then.
    Grafic g;
    g.setAttribute(Qt::WA_DontShowOnScreen);
    g.resize(tamanhoImpresso);
    kiru::DadosGrafico dados;
    if (kiru::montaDadosGrafico(projeto_.resultados(), dados))
        g.desenha(dados, tituloGrafico(projeto_, area_));
    g.show();
    assenta();
    imprimeImagem(p, impressora, g.grab(), paginaUsada);
}
