#pragma once
// Designed positions and sizes are in twips (1/1440 inch); windows place their controls in
// pixels at the screen's logical resolution.
#include <QFont>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <cmath>

inline int twipsParaPixelsX(double twips, const QWidget* w) {
    return static_cast<int>(std::lround(twips * w->logicalDpiX() / 1440.0));
}

inline int twipsParaPixelsY(double twips, const QWidget* w) {
    return static_cast<int>(std::lround(twips * w->logicalDpiY() / 1440.0));
}

inline QRect twipsParaPixels(double left, double top, double largura, double altura,
                             const QWidget* w) {
    return QRect(twipsParaPixelsX(left, w), twipsParaPixelsY(top, w), twipsParaPixelsX(largura, w),
                 twipsParaPixelsY(altura, w));
}

inline QSize twipsParaPixels(double largura, double altura, const QWidget* w) {
    return QSize(twipsParaPixelsX(largura, w), twipsParaPixelsY(altura, w));
}

// The font the windows were designed with: a small sans serif, so captions fit the
// designed label widths.
inline QFont fonteProjetada(const QFont& base) {
    QFont f(base);
    f.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    f.setPointSizeF(8.25);
    return f;
}
