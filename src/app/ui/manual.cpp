/*
 * Builds the help menu and shows the guide it opens. Choosing the guide turns the focused widget
 * into a section anchor, Manual::mostra makes or reuses one window, and vaiPara scrolls it to that
 * anchor. The page is loaded in the window's constructor through doSetSource, which has the
 * Markdown parsed and then hands the finished document to marcaTitulos for its anchors and picture
 * sizes. The sections in the window table must be spelled exactly as ancora spells the guide's
 * headings, because vaiPara looks them up in the list gathered during that load.
 */
#include "app/ui/manual.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QVBoxLayout>

#include "app/ui/sobre.h"
#include "comum/ui/pagina_rolavel.h"

// The resources live in a static library: naming them keeps the linker from dropping them.
static void iniciaRecursosManual() {
    // The macro declares a global function, so this wrapper has to stay outside any namespace or
    // the program would not link.
    Q_INIT_RESOURCE(manual);
}

namespace manual {

// Each blank gives its own hyphen and dropped punctuation leaves none, so "A & B" becomes "a--b".
// Accented letters stay, and two headings with the same text get the same anchor.
QString ancora(const QString& titulo) {
    QString r;
    for (QChar c : titulo.trimmed().toLower()) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_')
            r += c;
        else if (c == u' ')
            r += u'-';
    }
    return r;
}

// Climbs from the widget through its parents and stops at the first object name in the table, so
// the innermost named window wins. A null widget skips the loop and gives an empty section.
QString secaoDaJanela(const QWidget* focada) {
    struct Janela {
        const char* nome;
        const char* secao;
    };
    // Names are compared exactly, upper and lower case included. Several windows may share one
    // section; the sections hold accented letters and are therefore read as UTF-8.
    static const Janela janelas[] = {
        {"FLUXO", "o-fluxograma"},
        {"bloco", "a-biblioteca-de-blocos"},
        {"procurar", "a-biblioteca-de-blocos"},
        {"Testar", "testar-um-bloco"},
        {"Condex", "as-condições-de-simulação"},
        {"dados", "os-resultados"},
        {"GRAFIC", "o-gráfico"},
        {"Imprimi", "imprimir"},
        {"parametros", "parâmetros-girar-os-botões-do-modelo"},
        {"execucoesLote", "execuções-em-lote"},
        {"conferirPasso", "execuções-em-lote"},
    };
    for (const QWidget* w = focada; w; w = w->parentWidget())
        for (const Janela& j : janelas)
            if (w->objectName() == QLatin1String(j.nome)) return QString::fromUtf8(j.secao);
    return {};
}

QMenu* criaMenuAjuda(QMainWindow* principal) {
    QMenu* menu = principal->menuBar()->addMenu(QStringLiteral("&?"));
    menu->setObjectName(QStringLiteral("ajudamenu"));
    menu->menuAction()->setObjectName(QStringLiteral("ajudamenu"));

    QAction* guia = menu->addAction(QStringLiteral("&Manual do KIRU"));
    guia->setObjectName(QStringLiteral("manualmenu"));
    guia->setShortcut(QKeySequence(Qt::Key_F1));
    // Also from the windows outside the main window (block editor, find, test, print).
    guia->setShortcutContext(Qt::ApplicationShortcut);
    // The focus is read before mostra runs, since activating the guide moves it. Neither the
    // guide's text nor its window is in the table, so F1 pressed there gives no section of their
    // own.
    QObject::connect(guia, &QAction::triggered, principal, [principal] {
        // The window that had the focus when the key was pressed, or the active one.
        QWidget* focada = QApplication::focusWidget();
        if (!focada) focada = QApplication::activeWindow();
        Manual::mostra(principal, secaoDaJanela(focada));
    });

    QAction* sobre = menu->addAction(QStringLiteral("&Sobre o KIRU"));
    sobre->setObjectName(QStringLiteral("sobremenu"));
    QObject::connect(sobre, &QAction::triggered, principal,
                     [principal] { Sobre::mostra(principal); });
    return menu;
}

}  // namespace manual

NavegadorManual::NavegadorManual(QWidget* pai) : QTextBrowser(pai) {
    setObjectName(QStringLiteral("textoManual"));
    setAccessibleName(QStringLiteral("Manual do KIRU"));
    // Links are followed inside this browser; external ones are not passed on to the desktop.
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

void NavegadorManual::doSetSource(const QUrl& url, QTextDocument::ResourceType tipo) {
    // The extension decides the format whatever type the caller passed, so a guide page is not
    // taken for plain text or HTML.
    if (url.path().endsWith(QStringLiteral(".md"))) tipo = QTextDocument::MarkdownResource;
    QTextBrowser::doSetSource(url, tipo);
    // Has to follow the base call, which fills the document that is marked here. It also runs when
    // a link only moves within the page.
    marcaTitulos();
    // The anchors exist only now: a link to a heading is followed again.
    if (url.hasFragment()) scrollToAnchor(url.fragment());
}

void NavegadorManual::marcaTitulos() {
    // Emptied first, as each navigation fills the list again.
    ancoras_.clear();
    QTextDocument* doc = document();
    // Found first and changed afterwards: a change of format may rearrange the fragments.
    struct Titulo {
        int inicio, fim;
        QString nome;
    };
    struct Figura {
        int posicao;
        QTextImageFormat formato;
    };
    QList<Titulo> titulos;
    QList<Figura> figuras;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Equal neighbouring pictures can share one fragment, one character each, so every
            // character gets its own entry and position.
            if (f.isValid() && f.charFormat().isImageFormat())
                for (int k = 0; k < f.length(); ++k)
                    figuras.append({f.position() + k, f.charFormat().toImageFormat()});
        }
        if (b.blockFormat().headingLevel() == 0 || b.text().trimmed().isEmpty()) continue;
        // A block's length counts its separator, which the range leaves out: a 12-letter heading
        // at position 100 has length 13 and covers 100 to 112.
        titulos.append({b.position(), b.position() + b.length() - 1, manual::ancora(b.text())});
        ancoras_.append(titulos.last().nome);
    }
    QTextCursor c(doc);
    // Pictures wider than the page: narrower, in proportion.
    for (Figura& f : figuras) {
        // The resource may arrive as a ready image or as file bytes. Bytes that cannot be decoded
        // leave the image null, and the picture is then left as it was.
        const QVariant dados = loadResource(QTextDocument::ImageResource, QUrl(f.formato.name()));
        QImage imagem;
        if (dados.typeId() == QMetaType::QImage)
            imagem = dados.value<QImage>();
        else
            imagem.loadFromData(dados.toByteArray());
        // A picture of exactly the maximum width is kept; one of 1520 by 900 becomes 760 by 450.
        if (imagem.isNull() || imagem.width() <= kLarguraMaxImagem) continue;
        // Scaled smoothly once here; the page would otherwise shrink it pixel by pixel.
        const QImage menor = imagem.scaledToWidth(kLarguraMaxImagem, Qt::SmoothTransformation);
        const QUrl nome(f.formato.name());
        // Stored under the name as written and as resolved against the page's address, so a lookup
        // by either finds the smaller picture.
        doc->addResource(QTextDocument::ImageResource, nome, menor);
        doc->addResource(QTextDocument::ImageResource, doc->baseUrl().resolved(nome), menor);
        f.formato.setWidth(menor.width());
        f.formato.setHeight(menor.height());
        // Selects the picture's single character. Changing formats adds and removes no text, so
        // the positions collected above remain right for the later pictures and headings.
        c.setPosition(f.posicao);
        c.setPosition(f.posicao + 1, QTextCursor::KeepAnchor);
        c.setCharFormat(f.formato);
    }
    for (const Titulo& t : titulos) {
        c.setPosition(t.inicio);
        c.setPosition(t.fim, QTextCursor::KeepAnchor);
        // Holds nothing but the anchor: merging it keeps the heading's size and weight, which
        // setCharFormat would wipe out.
        QTextCharFormat f;
        f.setAnchor(true);
        f.setAnchorNames({t.nome});
        c.mergeCharFormat(f);
    }
    doc->setModified(false);
}

// Qt::Window makes it a window of its own although it has a parent, which still owns it.
Manual::Manual(QWidget* pai) : QWidget(pai, Qt::Window), texto_(new NavegadorManual(this)) {
    iniciaRecursosManual();
    setObjectName(QStringLiteral("manual"));
    setWindowTitle(QStringLiteral("Manual do KIRU"));
    setAccessibleName(QStringLiteral("Manual do KIRU"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(texto_);
    texto_->document()->setDocumentMargin(14);
    // Loads and marks the page before returning, so the anchors are ready for vaiPara. The
    // resources must be registered by now.
    texto_->setSource(QUrl(kFonte));
    resize(860, 700);
    PaginaRolavel::limitaATela(this);
}

// Closing deletes the window and the QPointer then reads null, so the next call makes a new one.
// `principal` matters only when a window is made.
Manual* Manual::mostra(QWidget* principal, const QString& secao) {
    static QPointer<Manual> unico;
    if (!unico) {
        unico = new Manual(principal);
        unico->setAttribute(Qt::WA_DeleteOnClose);
    }
    unico->show();
    unico->raise();
    unico->activateWindow();
    unico->vaiPara(secao);
    return unico;
}

// An unknown section is forgotten as well as ignored, so secao() tells where the guide really
// went.
void Manual::vaiPara(const QString& secao) {
    secao_ = secao;
    if (secao.isEmpty() || !texto_->ancoras().contains(secao)) {
        secao_.clear();
        texto_->verticalScrollBar()->setValue(0);
        return;
    }
    texto_->scrollToAnchor(secao);
}
