/*
 * Builds the tool-button icons as QIcon objects backed by custom icon engines, so no image
 * resource is loaded. Each picture function wraps its painting code in a lambda, and MotorDesenho
 * replays that lambda scaled to whatever square is requested, either straight onto a painter or
 * into a fresh pixmap. The grey variant wraps a finished icon instead: it asks that icon for a
 * pixmap of the needed size and recolours the pixels. Nothing is cached between requests here, and
 * every engine owns its own copy of what it draws from.
 */
#include "comum/ui/icones.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <functional>

namespace icones {
namespace {

// Every picture is drawn on a 24 x 24 grid, at the size and device pixel ratio each use asks
// for: a button on a 200 % screen gets a picture of twice as many pixels, not one enlarged.
using Desenho = std::function<void(QPainter&)>;

// The sizes the picture reports; any other is drawn just as well.
const QList<QSize> kTamanhos = {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};

// Replays one stored drawing for every request. Mode and state are ignored, so a disabled or
// checked icon looks the same as a normal one; greying goes through MotorCinza.
class MotorDesenho : public QIconEngine {
public:
    explicit MotorDesenho(Desenho desenho) : desenho_(std::move(desenho)) {}

    void paint(QPainter* g, const QRect& rect, QIcon::Mode, QIcon::State) override {
        // The translation, scale, hint and pens set by the drawing would otherwise leak into the
        // caller's painter, hence the save and restore around it.
        g->save();
        g->setRenderHint(QPainter::Antialiasing);
        // The picture stays square and centred in an oblong target: a 32 x 24 rect gives a side of
        // 24, an x offset of 4 and a scale of 1.
        const int lado = std::min(rect.width(), rect.height());
        g->translate(rect.x() + (rect.width() - lado) / 2.0,
                     rect.y() + (rect.height() - lado) / 2.0);
        g->scale(lado / 24.0, lado / 24.0);
        desenho_(*g);
        g->restore();
    }

    QPixmap pixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override {
        return scaledPixmap(tamanho, modo, estado, 1.0);
    }

    // `tamanho` is in device pixels already (QIcon multiplies by the ratio).
    QPixmap scaledPixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado,
                         qreal) override {
        QPixmap p(tamanho);
        // A new pixmap starts with undefined pixels, and the drawings leave much of the grid
        // unpainted, so it must be cleared to transparent first.
        p.fill(Qt::transparent);
        QPainter g(&p);
        paint(&g, QRect(QPoint(0, 0), tamanho), modo, estado);
        return p;
    }

    // The largest square that fits: a request for 40 x 24 is answered with 24 x 24.
    QSize actualSize(const QSize& tamanho, QIcon::Mode, QIcon::State) override {
        const int lado = std::min(tamanho.width(), tamanho.height());
        return {lado, lado};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return kTamanhos; }

    QIconEngine* clone() const override { return new MotorDesenho(desenho_); }

private:
    Desenho desenho_;
};

// Grey, lifted towards the button face, half transparent: reads as disabled.
void acinzenta(QImage& img) {
    for (int y = 0; y < img.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = linha[x];
            // Maps the grey range 0..255 onto 110..230, so black becomes a mid grey and white is
            // slightly dimmed. Alpha drops to three fifths: 255 becomes 153, and fully transparent
            // pixels stay at 0.
            const int cinzaClaro = 110 + qGray(p) * 120 / 255;
            linha[x] = qRgba(cinzaClaro, cinzaClaro, cinzaClaro, qAlpha(p) * 3 / 5);
        }
    }
}

// The greyed copy of another picture, made from it at the very size and ratio asked for.
class MotorCinza : public QIconEngine {
public:
    explicit MotorCinza(QIcon original) : original_(std::move(original)) {}

    void paint(QPainter* g, const QRect& rect, QIcon::Mode modo, QIcon::State estado) override {
        // The rect is in logical units, the pixmap in device pixels: at ratio 2 a 24 x 24 rect
        // asks for 48 x 48 pixels. Setting the same ratio on the pixmap afterwards makes it cover
        // 24 x 24 logical units again, without resampling.
        const qreal razao = g->device() ? g->device()->devicePixelRatioF() : 1.0;
        QPixmap p = scaledPixmap(rect.size() * razao, modo, estado, razao);
        p.setDevicePixelRatio(razao);
        g->drawPixmap(rect, p);
    }

    QPixmap pixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override {
        return scaledPixmap(tamanho, modo, estado, 1.0);
    }

    QPixmap scaledPixmap(const QSize& tamanho, QIcon::Mode, QIcon::State, qreal) override {
        // The size already counts device pixels, so the ratio passed on is 1.0; a higher one would
        // enlarge the picture a second time. ARGB32 keeps colour unmultiplied by alpha, which
        // acinzenta relies on when it changes the two separately.
        QImage img =
            original_.pixmap(tamanho, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        acinzenta(img);
        return QPixmap::fromImage(img);
    }

    QSize actualSize(const QSize& tamanho, QIcon::Mode, QIcon::State) override {
        return original_.actualSize(tamanho);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return original_.availableSizes();
    }

    QIconEngine* clone() const override { return new MotorCinza(original_); }

private:
    QIcon original_;
};

// The QIcon takes ownership of the engine and deletes it with its last copy.
QIcon desenha(const Desenho& desenho) {
    return QIcon(new MotorDesenho(desenho));
}

// Width is in grid units and scales with the picture. Outline coordinates mostly end in .5 because
// a pen one unit wide centred there covers exactly one grid cell: a line at 2.5 spans 2 to 3,
// which is crisp at 24 pixels.
QPen contorno(const QColor& cor, double largura = 1.0) {
    QPen pen(cor, largura);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

}  // namespace

QIcon novo() {
    return desenha([](QPainter& g) {
        QPainterPath folha;
        folha.moveTo(5, 2.5);
        folha.lineTo(14.5, 2.5);
        folha.lineTo(19.5, 7.5);
        folha.lineTo(19.5, 21.5);
        folha.lineTo(5, 21.5);
        folha.closeSubpath();
        g.setPen(contorno(QColor(70, 70, 80)));
        g.setBrush(Qt::white);
        g.drawPath(folha);
        // The fold fills the triangle between the page's slanted corner and the two lines meeting
        // at (14.5, 7.5), so its corner points must match those of the page outline.
        QPainterPath dobra;
        dobra.moveTo(14.5, 2.5);
        dobra.lineTo(14.5, 7.5);
        dobra.lineTo(19.5, 7.5);
        dobra.closeSubpath();
        g.setBrush(QColor(210, 215, 225));
        g.drawPath(dobra);
        g.setPen(contorno(QColor(150, 170, 200)));
        for (double y : {11.0, 14.0, 17.0}) g.drawLine(QPointF(8, y), QPointF(16.5, y));
    });
}

QIcon abrir() {
    return desenha([](QPainter& g) {
        g.setPen(contorno(QColor(140, 100, 20)));
        g.setBrush(QColor(230, 180, 60));
        QPainterPath fundo;
        fundo.moveTo(2.5, 5.5);
        fundo.lineTo(9, 5.5);
        fundo.lineTo(11, 7.5);
        fundo.lineTo(19.5, 7.5);
        fundo.lineTo(19.5, 19.5);
        fundo.lineTo(2.5, 19.5);
        fundo.closeSubpath();
        g.drawPath(fundo);
        // The front flap is painted last, in a lighter yellow, and hides the lower part of the
        // back; both share the bottom edge from 2.5 to 19.5.
        g.setBrush(QColor(252, 215, 100));
        QPainterPath frente;
        frente.moveTo(5.5, 10.5);
        frente.lineTo(22.5, 10.5);
        frente.lineTo(19.5, 19.5);
        frente.lineTo(2.5, 19.5);
        frente.closeSubpath();
        g.drawPath(frente);
    });
}

QIcon disquete() {
    return desenha([](QPainter& g) {
        QPainterPath corpo;
        corpo.moveTo(3.5, 3.5);
        corpo.lineTo(18, 3.5);
        corpo.lineTo(20.5, 6);
        corpo.lineTo(20.5, 20.5);
        corpo.lineTo(3.5, 20.5);
        corpo.closeSubpath();
        g.setPen(contorno(QColor(20, 40, 90)));
        g.setBrush(QColor(45, 85, 165));
        g.drawPath(corpo);
        g.setBrush(QColor(200, 205, 215));
        g.drawRect(QRectF(7.5, 3.5, 9, 6));
        // The body's blue painted again over the metal shutter makes the slot look like a hole
        // through it.
        g.setBrush(QColor(45, 85, 165));
        g.setPen(Qt::NoPen);
        g.drawRect(QRectF(13, 4.5, 2, 4));
        g.setPen(contorno(QColor(20, 40, 90)));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(6.5, 12.5, 11, 8));
        g.setPen(contorno(QColor(160, 170, 190)));
        g.drawLine(QPointF(8.5, 15), QPointF(15.5, 15));
        g.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
    });
}

QIcon imprimir() {
    return desenha([](QPainter& g) {
        g.setPen(contorno(QColor(70, 70, 80)));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(7, 2.5, 10, 8));
        g.setBrush(QColor(150, 155, 165));
        g.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 1.5, 1.5);
        g.setBrush(QColor(80, 200, 90));
        g.setPen(Qt::NoPen);
        g.drawEllipse(QPointF(18.5, 12), 1, 1);
        // The printed sheet comes after the printer body so that it overlaps the body's lower
        // edge, while the blank sheet drawn first is partly hidden behind it.
        g.setPen(contorno(QColor(70, 70, 80)));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(6.5, 14.5, 11, 7));
        g.setPen(contorno(QColor(150, 170, 200)));
        g.drawLine(QPointF(8.5, 17), QPointF(15.5, 17));
        g.drawLine(QPointF(8.5, 19.5), QPointF(13.5, 19.5));
    });
}

QIcon simular() {
    return desenha([](QPainter& g) {
        // A damped curve behind, the "run" triangle in front.
        QPainterPath curva;
        // Three arcs that meet on the line y = 12. Their swings shrink from about 8.3 units up to
        // 6 down and then 3.4 up, which gives the damped look.
        curva.moveTo(1.5, 12);
        curva.cubicTo(4, 1, 7, 1, 9.5, 12);
        curva.cubicTo(12, 20, 14.5, 20, 17, 12);
        curva.cubicTo(19, 7, 21, 8, 22.5, 12);
        g.setPen(contorno(QColor(40, 110, 200), 1.6));
        g.setBrush(Qt::NoBrush);
        g.drawPath(curva);
        QPainterPath seta;
        seta.moveTo(8, 6);
        seta.lineTo(19, 13.5);
        seta.lineTo(8, 21);
        seta.closeSubpath();
        g.setPen(contorno(QColor(20, 100, 30)));
        g.setBrush(QColor(60, 175, 70));
        g.drawPath(seta);
    });
}

QIcon grafico() {
    return desenha([](QPainter& g) {
        g.setPen(contorno(QColor(70, 70, 80)));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(2.5, 2.5, 19, 19));
        g.setPen(contorno(QColor(90, 90, 100)));
        g.drawLine(QPointF(5, 4.5), QPointF(5, 19));
        g.drawLine(QPointF(5, 19), QPointF(20, 19));
        const QPointF pontos[] = {{6.5, 16}, {10, 10}, {13.5, 13}, {18, 6}};
        g.setPen(contorno(QColor(40, 100, 200), 1.4));
        g.drawPolyline(pontos, 4);
        g.setPen(contorno(QColor(150, 30, 30)));
        // Markers go on after the polyline so that their fill covers its corners.
        g.setBrush(QColor(230, 60, 50));
        for (const QPointF& p : pontos) g.drawEllipse(p, 1.7, 1.7);
    });
}

QIcon cinza(const QIcon& icone) {
    return QIcon(new MotorCinza(icone));
}

}  // namespace icones
