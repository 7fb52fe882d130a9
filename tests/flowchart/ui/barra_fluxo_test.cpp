#include "flowchart/ui/barra_fluxo.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// A tool picture for a 150 % or 200 % screen has the screen's device pixels (not a 1x picture
// stretched, which reads blurred), keeps its logical size, and its greyed copy stays grey.
TEST(BarraFluxoTeste, ToolPicturesAreMadeAtTheScreensPixelRatio) {
    for (qreal razao : {1.0, 1.5, 2.0}) {
        for (bool cinza : {false, true}) {
            const QPixmap p = figuraFerramenta(Ferramenta::Liga, cinza, 20, razao);
            EXPECT_EQ(p.width(), qRound(20 * razao)) << razao;
            EXPECT_DOUBLE_EQ(p.devicePixelRatio(), razao);
            EXPECT_EQ(p.deviceIndependentSize().toSize(), QSize(20, 20));
            const QImage img = p.toImage().convertToFormat(QImage::Format_ARGB32);
            bool temCor = false;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QRgb c = img.pixel(x, y);
                    if (qAlpha(c) > 0 && (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c)))
                        temCor = true;
                }
            EXPECT_EQ(temCor, !cinza) << razao;  // the link picture has a red line
        }
    }
}

}  // namespace
