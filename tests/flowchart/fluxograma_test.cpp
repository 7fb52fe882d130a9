#include "flowchart/fluxograma.h"

#include <gtest/gtest.h>

using kiru::EstadoBloco;
using kiru::Fluxograma;

// Showing a live block's copies fixes it without taking the live record into them.
TEST(Fluxograma, MostraCopiasFixesWithoutRefreshingTheCopies) {
    Fluxograma f;
    f.novo({"A", "Y=1"});
    f.fixaBloco(1);
    f.defineRegistroVivo({"B", "Y=2"});
    f.tornaVivo(1);
    int mudancas = 0;
    QObject::connect(&f, &Fluxograma::blocoMudou, [&](int i) { mudancas += i == 1; });
    f.mostraCopias(1);
    EXPECT_EQ(f.bloco(1).estado, EstadoBloco::Fixo);
    EXPECT_EQ(f.bloco(1).nome, "A");
    EXPECT_EQ(f.bloco(1).equacao, "Y=1");
    EXPECT_EQ(mudancas, 1);
    f.mostraCopias(1);  // already fixed: nothing happens
    f.mostraCopias(7);  // no such slot
    EXPECT_EQ(mudancas, 1);
}
