/*
 * Checks the conversion between UTF-8 text and Windows-1252 bytes in both directions. One test
 * sends all 256 bytes through decoding and back, another pins chosen characters to their exact
 * bytes, and the last walks the C1 range. A refused text must give ok false, the offending code
 * point and no bytes at all.
 */
#include "comum/windows1252.h"

#include <gtest/gtest.h>

namespace kiru {
namespace {

TEST(Windows1252, EveryByteDecodesAndEncodesBack) {
    QByteArray todos;
    // The counter is an int because a char could not reach 256 to end the loop.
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
    // The "a" before the arrow could be encoded, yet bytes must stay empty: a failure gives no
    // partial output.
    Codificado r = codificaWindows1252("a→b");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.invalido, U'→');
    EXPECT_TRUE(r.bytes.isEmpty());
    EXPECT_TRUE(mensagemCaractereInvalido(U'Ω').contains(QStringLiteral("\"Ω\" (U+03A9)")));
}

TEST(Windows1252, C1ControlsAreRefusedExceptTheFiveBytesTheSetLeavesUndefined) {
    // Written as their own byte, U+0080..U+009F would read back as another character (0x80 is
    // the euro sign); only the five undefined bytes decode to the control of their number.
    for (char32_t c = 0x80; c <= 0x9F; ++c) {
        SCOPED_TRACE(static_cast<int>(c));
        const QString q = QString::fromUcs4(&c, 1);
        const std::string utf8 = q.toStdString();
        const Codificado r = codificaWindows1252(utf8);
        // For example, U+0081 encodes to the byte 0x81 and back, while U+0080 is refused.
        const bool indefinido = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
        if (indefinido) {
            ASSERT_TRUE(r.ok);
            EXPECT_EQ(r.bytes, QByteArray(1, static_cast<char>(c)));
            EXPECT_EQ(decodificaWindows1252(r.bytes), utf8);
        } else {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.invalido, c);
            EXPECT_TRUE(r.bytes.isEmpty());
        }
    }
}

}  // namespace
}  // namespace kiru
