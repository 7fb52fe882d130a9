/*
 * Shows how a value was calculated in a window of its own, followed by one link per block
 * involved. mostra writes each block's number into a link, and a click reads it back and passes it
 * on as blocoPedido, so the window needs no knowledge of the flowchart.
 */
#include "results/ui/como_calculado.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "comum/ui/pagina_rolavel.h"
#include "engine/explicacao.h"

ComoCalculado::ComoCalculado(QWidget* pai) : QWidget(pai, Qt::Window) {
    setObjectName(QStringLiteral("comocalculado"));
    setWindowTitle(QStringLiteral("Como foi calculado?"));
    resize(720, 360);
    texto_ = new QTextBrowser(this);
    texto_->setObjectName(QStringLiteral("explicacao"));
    texto_->setAccessibleName(QStringLiteral("Como foi calculado"));
    // Otherwise the browser would try to open a clicked link itself and could replace the text
    // shown.
    texto_->setOpenLinks(false);
    texto_->setLineWrapMode(QTextEdit::NoWrap);
    connect(texto_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // For "bloco:12" the scheme is "bloco" and the path "12"; links of another scheme do
        // nothing.
        if (url.scheme() == QStringLiteral("bloco")) emit blocoPedido(url.path().toInt());
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto_);
    PaginaRolavel::limitaATela(this);
}

void ComoCalculado::mostra(const kiru::Explicacao& x) {
    QString html = QStringLiteral("<pre>");
    // Escaped so that a "<" in a formula is not read as a tag; the surrounding pre keeps blanks
    // and line breaks.
    html += QString::fromStdString(x.ok ? x.texto : x.motivo).toHtmlEscaped();
    html += QStringLiteral("</pre>");
    for (int slot : x.blocos)
        html += QStringLiteral("<p><a href=\"bloco:%1\">Mostrar o bloco %1 no fluxograma</a></p>")
                    .arg(slot);
    texto_->setHtml(html);
}
