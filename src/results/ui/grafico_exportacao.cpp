// The graph as a picture: PNG, SVG, PDF or the clipboard, as the window shows it (the
// range zoomed to, the hidden series left out, the titles), at the size asked for.
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QFile>
#include <QGraphicsLineItem>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>

#include "comum/ui/dialogos.h"
#include "project/projeto.h"
#include "results/arquivo_resultados.h"
#include "results/ui/grafic.h"
#include "results/ui/grafico_interacao.h"
#include "results/ui/perguntas_resultados.h"

// Draws the viewport's content into `destino` for imagem, exportaSvg and exportaPdf. It changes
// the live graph while it draws (guide hidden, points thinned anew) and puts both back, so the
// steps after render() must run too.
void Grafic::renderiza(QPainter& pintor, const QRectF& destino) {
    // The pointer's guide is no part of the graph.
    const bool guia = guia_ && guia_->isVisible();
    if (guia) guia_->hide();
    // A picture finer than the screen gets lines thinned to its own pixels.
    const int largura = std::max(grafico_->viewport()->width(), 1);
    // The lower bound of 1 keeps a small picture from being thinned more coarsely than the screen.
    // With a viewport 800 wide and a picture 2400 wide the factor is 3, and atualizaPontos then
    // works with three pixel columns per screen pixel.
    const double fator = std::max(1.0, destino.width() / largura);
    if (fator > 1.01) {
        finura_ = fator;
        atualizaPontos();
    }
    // The hints go on the painter given, since atualizaPontos may have turned antialiasing off on
    // the view for a dense curve.
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    // The whole viewport is stretched to fill `destino`, so a size with other proportions than the
    // window's distorts the graph.
    grafico_->render(&pintor, destino, grafico_->viewport()->rect(), Qt::IgnoreAspectRatio);
    if (fator > 1.01) {
        // finura_ must be 1 again before the points are rebuilt, or the screen would keep the
        // picture's denser curves.
        finura_ = 1;
        atualizaPontos();
    }
    if (guia) guia_->show();
}

QImage Grafic::imagem(QSize tamanho) {
    QImage img(tamanho, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    img.fill(Qt::white);
    QPainter p(&img);
    renderiza(p, QRectF(QPointF(0, 0), QSizeF(tamanho)));
    return img;
}

bool Grafic::exportaPng(const QString& caminho, const OpcoesImagem& opcoes) {
    QImage img = imagem(opcoes.tamanho);
    // The dpi is stored as dots per metre and changes no pixel: 300 dpi / 0.0254 gives 11811. The
    // pixel count comes from `opcoes.tamanho` alone.
    const int porMetro = qRound(opcoes.dpi / 0.0254);
    img.setDotsPerMeterX(porMetro);
    img.setDotsPerMeterY(porMetro);
    return img.save(caminho, "PNG");
}

bool Grafic::exportaSvg(const QString& caminho) {
    // The target equals the viewport, so renderiza works with factor 1 and the curves keep the
    // points thinned for the screen.
    const QSize tamanho = grafico_->viewport()->size();
    QSvgGenerator svg;
    svg.setFileName(caminho);
    svg.setSize(tamanho);
    svg.setViewBox(QRect(QPoint(0, 0), tamanho));
    svg.setResolution(grafico_->logicalDpiX());
    svg.setTitle(chart()->title());
    svg.setDescription(QStringLiteral("Gráfico do KIRU"));
    QPainter p;
    if (!p.begin(&svg)) return false;
    renderiza(p, QRectF(QPointF(0, 0), QSizeF(tamanho)));
    return p.end();
}

bool Grafic::exportaPdf(const QString& caminho) {
    const QSize tamanho = grafico_->viewport()->size();
    QPdfWriter pdf(caminho);
    // A page as large as the window on screen, every line and text as vectors.
    const double pontos = 72.0 / grafico_->logicalDpiX();
    // At 96 dpi a window 800 pixels wide becomes 800 * 0.75 = 600 points. Page size, margins and
    // resolution are set before begin() because the target rectangle below is read from them: 600
    // points at 300 dpi are 2500 units wide.
    pdf.setPageSize(QPageSize(QSizeF(tamanho) * pontos, QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(300);
    pdf.setTitle(chart()->title());
    pdf.setCreator(QStringLiteral("KIRU"));
    QPainter p;
    if (!p.begin(&pdf)) return false;
    renderiza(p, QRectF(0, 0, pdf.width(), pdf.height()));
    return p.end();
}

void Grafic::copiaImagem() {
    QApplication::clipboard()->setImage(imagem(grafico_->viewport()->size()));
}

QString Grafic::nomeArquivo(const QString& extensao) const {
    QString nome =
        kiru::nomeArquivoResultados(projeto_ ? projeto_->nomeProjeto() : QStringLiteral("grafico"));
    // Cuts a three-letter extension and leaves the dot, so `extensao` is passed without one, as in
    // "png". This relies on kiru::nomeArquivoResultados ending its name that way.
    nome.chop(3);
    return nome + extensao;
}

namespace {

// The save dialog with the question before replacing a file; empty when given up.
QString pedeArquivo(QWidget* pai, const QString& titulo, const QString& filtro,
                    const QString& proposto) {
    Dialogos& dialogos = Dialogos::atual();
    const QString caminho = dialogos.salvarArquivo(pai, titulo, filtro, proposto);
    if (caminho.isEmpty()) return {};
    // Any answer but Sim counts as giving up, and the empty path returned makes the callers write
    // nothing.
    if (QFile::exists(caminho) &&
        dialogos.mensagem(pai, QStringLiteral("Gravar sobre arquivo já existente?"),
                          Dialogos::Icone::Pergunta, Dialogos::Botoes::SimNao,
                          Dialogos::Resposta::Nao) != Dialogos::Resposta::Sim)
        return {};
    return caminho;
}

void falhou(QWidget* pai, const QString& caminho) {
    Dialogos::atual().mensagem(pai, QStringLiteral("Não foi possível gravar ") + caminho,
                               Dialogos::Icone::Exclamacao);
}

}  // namespace

void Grafic::exportaPngPedido() {
    // 300 dpi for the size the graph has on screen.
    const QSize tela = grafico_->viewport()->size();
    // On a 96 dpi screen the factor is 3.125, so an 800 x 600 view is proposed as 2500 x 1875
    // pixels.
    const double fator = 300.0 / grafico_->logicalDpiX();
    const OpcoesImagem proposta{QSize(qRound(tela.width() * fator), qRound(tela.height() * fator)),
                                300};
    const std::optional<OpcoesImagem> opcoes =
        PerguntasResultados::atual().opcoesPng(this, proposta);
    // Giving up on the size question ends the command before a file name is asked for.
    if (!opcoes) return;
    const QString caminho = pedeArquivo(this, QStringLiteral("Exportar PNG"),
                                        QStringLiteral("Imagens PNG (*.png)"), nomeArquivo("png"));
    // An empty path stops the test early, so the failure message appears only when a write was
    // really tried.
    if (!caminho.isEmpty() && !exportaPng(caminho, *opcoes)) falhou(this, caminho);
}

void Grafic::exportaSvgPedido() {
    const QString caminho = pedeArquivo(this, QStringLiteral("Exportar SVG"),
                                        QStringLiteral("Imagens SVG (*.svg)"), nomeArquivo("svg"));
    if (!caminho.isEmpty() && !exportaSvg(caminho)) falhou(this, caminho);
}

void Grafic::exportaPdfPedido() {
    const QString caminho =
        pedeArquivo(this, QStringLiteral("Exportar PDF"), QStringLiteral("Documentos PDF (*.pdf)"),
                    nomeArquivo("pdf"));
    if (!caminho.isEmpty() && !exportaPdf(caminho)) falhou(this, caminho);
}
