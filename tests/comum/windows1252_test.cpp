#include "comum/windows1252.h"

#include <gtest/gtest.h>

namespace kiru {
namespace {

TEST(Windows1252, EveryByteDecodesAndEncodesBack) {
    QByteArray todos;
    for (int b = 0; b < 256; ++b) todos.push_back(static_cast<char>(b));
    const std::string texto = decodificaWindows1252(todos);
    Codificado c = codificaWindows1252(texto);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.bytes, todos);
}

TEST(Windows1252, HighCharactersUseTheTableAndOthersFail) {
    struct Caso {
        const char* utf8;
        QByteArray bytes;
    };
    for (const Caso& c : {Caso{"€", "\x80"}, Caso{"ção", "\xE7\xE3o"}, Caso{"Ÿ", "\x9F"},
                          Caso{"“x”", "\x93x\x94"}, Caso{"ÿ", "\xFF"}}) {
        Codificado r = codificaWindows1252(c.utf8);
        ASSERT_TRUE(r.ok) << c.utf8;
        EXPECT_EQ(r.bytes, c.bytes) << c.utf8;
        EXPECT_EQ(decodificaWindows1252(c.bytes), c.utf8);
    }
    Codificado r = codificaWindows1252("a→b");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.invalido, U'→');
    EXPECT_TRUE(r.bytes.isEmpty());
    EXPECT_TRUE(mensagemCaractereInvalido(U'Ω').contains(QStringLiteral("\"Ω\" (U+03A9)")));
}

}  // namespace
}  // namespace kiru
