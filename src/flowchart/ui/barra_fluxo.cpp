/*
 * Draws the tool pictures and the navigation arrows with QPainter and builds the two-face tool
 * buttons and the record bar from them. figuraFerramenta lets desenha paint in a 24-unit square
 * scaled to the wanted pixel size, then greys the finished image when asked. BotaoDuasFaces puts
 * the coloured picture on a QToolButton and the grey one on a FaceIndisponivel laid over it, and
 * availability changes by showing or hiding that cover. BarraRegistros sets four arrow buttons
 * around a caption and places them on resize. Clicks leave as signals; no command is run and no
 * record is moved here.
 */
#include "flowchart/ui/barra_fluxo.h"

#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kFundoBotao(0xC0, 0xC0, 0xC0);
const QColor kVermelho(0xFF, 0x00, 0x00);

// A small block: the panel with its name strip, in a 24-unit drawing.
void blocoPequeno(QPainter& p, const QRectF& r) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xD8, 0xD8, 0xD8));
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x80, 0x80, 0x80));
    // The margins are fixed and the heights follow the block. In a block 11 high the grey strip
    // covers 1.5 to 5.35 below the top and the white field 6.05 to 9.35, so a gap of 0.7 stays
    // between them.
    p.drawRect(QRectF(r.left() + 1.5, r.top() + 1.5, r.width() - 3, r.height() * 0.35));
    p.setBrush(Qt::white);
    p.drawRect(
        QRectF(r.left() + 1.5, r.top() + r.height() * 0.55, r.width() - 3, r.height() * 0.3));
}

// `raio` is the length of one arm, so the sign is twice that wide. Like the other helpers it
// leaves its own pen set in the painter.
void mais(QPainter& p, QPointF centro, double raio) {
    p.setPen(QPen(QColor(0x00, 0x80, 0x00), 2.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(centro - QPointF(raio, 0), centro + QPointF(raio, 0));
    p.drawLine(centro - QPointF(0, raio), centro + QPointF(0, raio));
}

void xis(QPainter& p, QPointF centro, double raio, const QColor& cor) {
    p.setPen(QPen(cor, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centro + QPointF(-raio, -raio), centro + QPointF(raio, raio));
    p.drawLine(centro + QPointF(-raio, raio), centro + QPointF(raio, -raio));
}

// The shaft follows the two points, but the head is fixed: its base lies 3.5 units to the left of
// `para`, so it points right whatever the slope of the line.
void seta(QPainter& p, QPointF de, QPointF para) {
    p.setPen(QPen(kVermelho, 1.6));
    p.drawLine(de, para);
    QPainterPath ponta;
    ponta.moveTo(para);
    ponta.lineTo(para + QPointF(-3.5, -2.5));
    ponta.lineTo(para + QPointF(-3.5, 2.5));
    ponta.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kVermelho);
    p.drawPath(ponta);
}

void desenha(QPainter& p, Ferramenta figura) {
    switch (figura) {
        case Ferramenta::Arquivo: {
            // The library: a stack of record cards.
            p.setPen(QPen(Qt::black, 1));
            // Painted from the back card (k = 2, at 8, 10) to the front one (k = 0, at 3, 4), so
            // each card covers part of the one behind it and the paler front card stays whole for
            // the two text lines.
            for (int k = 2; k >= 0; --k) {
                p.setBrush(k == 0 ? QColor(0xFF, 0xF4, 0xC0) : QColor(0xE8, 0xD8, 0x90));
                p.drawRect(QRectF(3 + 2.5 * k, 4 + 3 * k, 13, 10));
            }
            p.setPen(QPen(QColor(0x00, 0x00, 0x80), 1.2));
            p.drawLine(QPointF(4.5, 7.5), QPointF(14.5, 7.5));
            p.drawLine(QPointF(4.5, 10.5), QPointF(12, 10.5));
            break;
        }
        case Ferramenta::CriaBloco:
            blocoPequeno(p, QRectF(2, 6, 15, 11));
            mais(p, QPointF(18, 17), 4.5);
            break;
        case Ferramenta::CriaApos:
            blocoPequeno(p, QRectF(1, 4, 8, 7));
            seta(p, QPointF(9, 7.5), QPointF(14.5, 13));
            blocoPequeno(p, QRectF(13, 12, 9, 8));
            mais(p, QPointF(6, 18), 3.5);
            break;
        case Ferramenta::Liga:
            blocoPequeno(p, QRectF(1, 3, 8, 7));
            blocoPequeno(p, QRectF(15, 14, 8, 7));
            // blocoPequeno leaves the painter without a pen, so the pen has to be set after the
            // blocks or the link line would not show.
            p.setPen(QPen(kVermelho, 1.8));
            p.drawLine(QPointF(9, 6.5), QPointF(15, 17.5));
            break;
        case Ferramenta::ApagaBloco:
            blocoPequeno(p, QRectF(2, 5, 17, 12));
            xis(p, QPointF(14, 14), 5, kVermelho);
            break;
        case Ferramenta::ApagaLigacao:
            blocoPequeno(p, QRectF(1, 3, 8, 7));
            blocoPequeno(p, QRectF(15, 14, 8, 7));
            p.setPen(QPen(kVermelho, 1.8));
            p.drawLine(QPointF(9, 6.5), QPointF(15, 17.5));
            // The centre (12, 12) is the middle of the link line from (9, 6.5) to (15, 17.5). The
            // cross is black to stand out from the red line.
            xis(p, QPointF(12, 12), 3.8, Qt::black);
            break;
    }
}

// Maps brightness to the narrow range 0x80 to 0xD5 and keeps the alpha. Black gives 128 + 0 = 128,
// white 128 + 255 / 3 = 213, and pure red, whose qGray is 87, gives 128 + 29 = 157.
QImage emCinza(const QImage& origem) {
    // The source is premultiplied. Converting to plain ARGB32 gives the half-transparent edge
    // pixels their full colour back, so the grey is computed from the colour alone and can be
    // stored beside any alpha.
    QImage r = origem.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < r.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(r.scanLine(y));
        for (int x = 0; x < r.width(); ++x) {
            const QRgb c = linha[x];
            // Light grey strokes, as a disabled picture looks on a grey button.
            const int v = 0x80 + qGray(c) / 3;
            linha[x] = qRgba(v, v, v, qAlpha(c));
        }
    }
    return r;
}

// The ratios of the screens users have; the icon picks the nearest one.
constexpr qreal kRazoesTela[] = {1.0, 1.25, 1.5, 2.0, 3.0};

QIcon iconeFerramenta(Ferramenta figura, int lado) {
    QIcon icone;
    for (qreal r : kRazoesTela) icone.addPixmap(figuraFerramenta(figura, false, lado, r));
    return icone;
}

// Drawn in a 12-unit square. The left arrow has its tip at x = 3 and its bar from 1.5 to 3; the
// right one has its tip at 9 and its bar from 9 to 10.5, so the bar touches the tip.
QPixmap setaRegistro(bool esquerda, bool barra, qreal razao) {
    const int px = qRound(12 * razao);
    QImage img(px, px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter pt(&img);
        pt.setRenderHint(QPainter::Antialiasing);
        pt.scale(px / 12.0, px / 12.0);
        pt.setPen(Qt::NoPen);
        pt.setBrush(Qt::black);
        QPainterPath tri;
        tri.moveTo(esquerda ? 3 : 9, 6);
        tri.lineTo(esquerda ? 9 : 3, 2);
        tri.lineTo(esquerda ? 9 : 3, 10);
        tri.closeSubpath();
        pt.drawPath(tri);
        if (barra) pt.drawRect(esquerda ? QRectF(1.5, 2, 1.5, 8) : QRectF(9, 2, 1.5, 8));
    }
    QPixmap p = QPixmap::fromImage(img);
    p.setDevicePixelRatio(razao);
    return p;
}

}  // namespace

QPixmap figuraFerramenta(Ferramenta figura, bool cinza, int lado, qreal razao) {
    // Size in device pixels: `lado` 20 at ratio 1.25 gives 25. The painter scale is taken from
    // this rounded number, so the 24 units fill the image exactly even when the product was not
    // whole.
    const int px = qRound(lado * razao);
    QImage img(px, px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The painter lives only in this inner block, so it has finished with the image before the
        // image is converted below.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(px / 24.0, px / 24.0);
        desenha(p, figura);
    }
    QPixmap pronta = QPixmap::fromImage(cinza ? emCinza(img) : img);
    // Makes the pixmap count as about `lado` logical pixels wide again; without it a picture made
    // for a 200 % screen would show at twice the size.
    pronta.setDevicePixelRatio(razao);
    return pronta;
}

FaceIndisponivel::FaceIndisponivel(const QPixmap& figura, QWidget* pai) : QLabel(pai) {
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kFundoBotao);
    setPalette(p);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setPixmap(figura);
}

// Accepting the event ends it here; an ignored mouse event would travel on to the parent widget.
void FaceIndisponivel::mousePressEvent(QMouseEvent* e) {
    e->accept();
}

void FaceIndisponivel::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
}

void FaceIndisponivel::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
}

BotaoDuasFaces::BotaoDuasFaces(const QString& nome, Ferramenta figura, const QString& dica,
                               const QRect& lugar, QWidget* pai)
    : QObject(pai) {
    setObjectName(nome);
    // The picture is 7 pixels narrower than the button, which leaves room for the frame, but never
    // under 8: a 31-pixel button gets 24, a 12-pixel one gets 8.
    const int ladoFigura = std::max(8, lugar.width() - 7);
    face_ = new QToolButton(pai);
    face_->setObjectName(nome + QStringLiteral("(0)"));
    face_->setAccessibleName(dica);
    face_->setToolTip(dica);
    face_->setIcon(iconeFerramenta(figura, ladoFigura));
    face_->setIconSize(QSize(ladoFigura, ladoFigura));
    face_->setGeometry(lugar);
    // A click takes the focus to the button, so the live block is left before the command.
    face_->setFocusPolicy(Qt::StrongFocus);
    connect(face_, &QToolButton::clicked, this, &BotaoDuasFaces::clicado);

    // The cover holds one pixmap, made for the parent's screen ratio at this moment, while the
    // icon of the usable face carries several. Both faces are children of `pai`, not of this
    // object.
    coberta_ = new FaceIndisponivel(
        figuraFerramenta(figura, true, ladoFigura, pai ? pai->devicePixelRatioF() : 1.0), pai);
    coberta_->setObjectName(nome + QStringLiteral("(1)"));
    coberta_->setAccessibleName(dica + QStringLiteral(" (indisponível)"));
    coberta_->setToolTip(dica + QStringLiteral(" (indisponível)"));
    coberta_->setGeometry(lugar);
    coberta_->raise();
    // A new button starts unavailable until its owner says otherwise.
    defineDisponivel(false);
}

// Only the cover changes; the usable face stays in place beneath it. Raising the cover again puts
// it above siblings that were stacked over it in the meantime.
void BotaoDuasFaces::defineDisponivel(bool disponivel) {
    disponivel_ = disponivel;
    coberta_->setVisible(!disponivel);
    if (!disponivel) coberta_->raise();
}

void BotaoDuasFaces::defineEsquerda(int x) {
    face_->move(x, face_->y());
    coberta_->move(x, coberta_->y());
}

BarraRegistros::BarraRegistros(const QString& legenda, QWidget* pai) : QFrame(pai) {
    setObjectName(QStringLiteral("blocdad"));
    setAccessibleName(legenda);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kFundoBotao);
    setPalette(p);

    struct Def {
        const char* nome;
        const char* dica;
        Qt::ArrowType seta;
        bool barra;  // a bar before or after the arrow: first and last
    };
    // The order matters: the connections below and resizeEvent pick the buttons by these indices,
    // 0 and 1 left of the caption, 2 and 3 right of it.
    const Def defs[4] = {{"primeiro", "Primeiro bloco", Qt::LeftArrow, true},
                         {"anterior", "Bloco anterior", Qt::LeftArrow, false},
                         {"proximo", "Próximo bloco", Qt::RightArrow, false},
                         {"ultimo", "Último bloco", Qt::RightArrow, true}};
    for (int k = 0; k < 4; ++k) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(defs[k].nome));
        b->setAccessibleName(QString::fromUtf8(defs[k].dica));
        b->setToolTip(QString::fromUtf8(defs[k].dica));
        b->setFocusPolicy(Qt::NoFocus);  // moving the record never takes the focus
        b->setAutoRaise(false);
        QIcon seta;
        for (qreal r : kRazoesTela)
            seta.addPixmap(setaRegistro(defs[k].seta == Qt::LeftArrow, defs[k].barra, r));
        b->setIcon(seta);
        b->setIconSize(QSize(10, 10));
        botoes_[k] = b;
    }
    connect(botoes_[0], &QToolButton::clicked, this, &BarraRegistros::primeiro);
    connect(botoes_[1], &QToolButton::clicked, this, &BarraRegistros::anterior);
    connect(botoes_[2], &QToolButton::clicked, this, &BarraRegistros::proximo);
    connect(botoes_[3], &QToolButton::clicked, this, &BarraRegistros::ultimo);
    legenda_ = new QLabel(legenda, this);
    legenda_->setObjectName(QStringLiteral("legenda"));
    legenda_->setAlignment(Qt::AlignCenter);
    // Still readable while a pending mode disables the bar.
    QPalette pl = legenda_->palette();
    pl.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x60, 0x60, 0x60));
    legenda_->setPalette(pl);
}

// Buttons are an eighth of the width, at least 10, but no wider than the bar is high. At 200 by 20
// inside the frame, 200 / 8 = 25 is cut to 20, and the caption gets 200 - 4 * 20 = 120 starting at
// 40. QRect::right() is the last column inside, hence the + 1.
void BarraRegistros::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    const QRect r = contentsRect();
    const int b = std::min(r.height(), std::max(10, r.width() / 8));
    botoes_[0]->setGeometry(r.left(), r.top(), b, r.height());
    botoes_[1]->setGeometry(r.left() + b, r.top(), b, r.height());
    botoes_[3]->setGeometry(r.right() + 1 - b, r.top(), b, r.height());
    botoes_[2]->setGeometry(r.right() + 1 - 2 * b, r.top(), b, r.height());
    legenda_->setGeometry(r.left() + 2 * b, r.top(), r.width() - 4 * b, r.height());
}
