/*
 * Checks, by a table of equations, that one passes only if some character, even a blank, stands
 * before its first equals sign.
 */
#include "library/regra_equacao.h"

#include <gtest/gtest.h>

TEST(RegraEquacao, NeedsTextBeforeTheFirstEqualsSign) {
    const std::pair<const char*, bool> casos[] = {
        {"Y=2*X", true}, {"Y=", true},   {"D4Y = -K*Y'", true}, {" =X", true}, {"Y=A=B", true},
        {"=2*X", false}, {"Y2X", false}, {"", false},           {"=", false},  {"==Y", false},
    };
    for (const auto& [equacao, passa] : casos) {
        EXPECT_EQ(kiru::equacaoPodeSerTestada(QString::fromUtf8(equacao)), passa) << equacao;
    }
}
