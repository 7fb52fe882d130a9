#pragma once
// Designed positions and sizes are in twips (1/1440 inch); windows place their controls in
// pixels at the logical resolution of the screen the widget is on. These are the only twips
// to pixels conversions of the program. They give logical pixels: a screen of more dots per
// inch gets more of them, as the fonts' points do, and Qt multiplies every logical pixel by
// the device pixel ratio of a scaled screen (pictures are drawn at that ratio, see icones.h).
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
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

// One length on both axes, at the horizontal resolution (the windows' designs treat a twip
// as square).
inline int twipsParaPixels(double twips, const QWidget* w) {
    return twipsParaPixelsX(twips, w);
}

inline QRect twipsParaPixels(double left, double top, double largura, double altura,
                             const QWidget* w) {
    return QRect(twipsParaPixelsX(left, w), twipsParaPixelsY(top, w), twipsParaPixelsX(largura, w),
                 twipsParaPixelsY(altura, w));
}

inline QSize twipsParaPixels(double largura, double altura, const QWidget* w) {
    return QSize(twipsParaPixelsX(largura, w), twipsParaPixelsY(altura, w));
}

// Places `w` at its designed place (left, top, width, height in twips).
inline void colocaEmTwips(QWidget* w, double left, double top, double largura, double altura) {
    w->setGeometry(twipsParaPixels(left, top, largura, altura, w));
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

// A project child window as designed: its name, its design title (also its accessible name),
// the designed font and a white background.
inline void preparaJanelaProjeto(QWidget* janela, const QString& nome, const QString& titulo) {
    janela->setObjectName(nome);
    janela->setWindowTitle(titulo);
    janela->setAccessibleName(titulo);
    janela->setFont(fonteProjetada(janela->font()));
    janela->setAutoFillBackground(true);
    QPalette fundo = janela->palette();
    fundo.setColor(QPalette::Window, Qt::white);
    janela->setPalette(fundo);
}

// A caption and the one-line field it names, each at its designed place in twips (left, top,
// width, height); the caption is the field's buddy and its accessible description.
inline void posicionaRotuloECampo(QLabel* rotulo, const QString& nomeRotulo, QRect twipsRotulo,
                                  QLineEdit* campo, const QString& nomeCampo, QRect twipsCampo) {
    const QWidget* janela = rotulo->parentWidget();
    rotulo->setObjectName(nomeRotulo);
    rotulo->setAccessibleName(rotulo->text());
    rotulo->setGeometry(twipsParaPixels(twipsRotulo.x(), twipsRotulo.y(), twipsRotulo.width(),
                                        twipsRotulo.height(), janela));
    campo->setObjectName(nomeCampo);
    campo->setAccessibleName(nomeCampo);
    campo->setAccessibleDescription(rotulo->text());
    campo->setGeometry(twipsParaPixels(twipsCampo.x(), twipsCampo.y(), twipsCampo.width(),
                                       twipsCampo.height(), janela));
    rotulo->setBuddy(campo);
}
