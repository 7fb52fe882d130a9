#include "comum/ui/icones.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <functional>

namespace {

// Opaque pixels and whether every one of them is grey.
struct Pixels {
    int opacos = 0;
    bool cinzas = true;
};

Pixels conta(const QPixmap& p) {
    const QImage img = p.toImage().convertToFormat(QImage::Format_ARGB32);
    Pixels r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (qAlpha(c) == 0) continue;
            ++r.opacos;
            r.cinzas = r.cinzas && qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
        }
    return r;
}

// A button of 24 logical pixels on screens of 100 % to 300 %: each picture is made with as
// many device pixels as the screen has (not a smaller one stretched), and so is its greyed
// copy, which has no colour left.
TEST(IconesTeste, EveryPictureIsMadeAtTheScreensPixelRatioItsGreyCopyToo) {
    const std::vector<std::pair<const char*, std::function<QIcon()>>> icones = {
        {"novo", icones::novo},         {"abrir", icones::abrir},
        {"disquete", icones::disquete}, {"imprimir", icones::imprimir},
        {"simular", icones::simular},   {"grafico", icones::grafico},
    };
    for (const auto& [nome, faz] : icones) {
        const QIcon icone = faz();
        const QIcon cinza = icones::cinza(icone);
        for (double razao : {1.0, 1.5, 2.0, 3.0}) {
            const int lado = static_cast<int>(24 * razao);
            for (const QIcon* i : {&icone, &cinza}) {
                const QPixmap p = i->pixmap(QSize(24, 24), razao);
                EXPECT_EQ(p.size(), QSize(lado, lado)) << nome << " at " << razao;
                EXPECT_DOUBLE_EQ(p.devicePixelRatio(), razao) << nome;
                EXPECT_EQ(p.deviceIndependentSize(), QSizeF(24, 24)) << nome;
            }
            const Pixels cor = conta(icone.pixmap(QSize(24, 24), razao));
            const Pixels cinzas = conta(cinza.pixmap(QSize(24, 24), razao));
            EXPECT_GT(cor.opacos, lado * lado / 8) << nome << " at " << razao;
            EXPECT_FALSE(cor.cinzas) << nome;
            EXPECT_TRUE(cinzas.cinzas) << nome;
            // The faintest edge pixels may fade out entirely.
            EXPECT_NEAR(cinzas.opacos, cor.opacos, cor.opacos / 50) << nome << " at " << razao;
        }
    }
}

}  // namespace
