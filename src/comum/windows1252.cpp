/*
 * Converts text between UTF-8 and Windows-1252 and words the message for a character that cannot
 * be written. Both directions share one table for the bytes 0x80-0x9F; elsewhere byte and code
 * point are the same number. Encoding gives up at the first character without a byte and returns
 * no partial result, while decoding has an answer for every byte.
 */
#include "comum/windows1252.h"

#include <array>

namespace kiru {

namespace {
// Code points of the bytes 0x80-0x9F.
constexpr std::array<char16_t, 32> kAltos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// U+0160 sits at index 10 of kAltos, so it becomes 0x8A; U+0080 is not in the table and gives -1.
int byteDe(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (size_t i = 0; i < kAltos.size(); ++i)
        if (kAltos[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}
}  // namespace

Codificado codificaWindows1252(std::string_view utf8) {
    Codificado r;
    const QString texto = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    r.bytes.reserve(texto.size());
    // Malformed UTF-8 arrives here as U+FFFD, which has no byte, so it is refused as well.
    for (char32_t c : texto.toUcs4()) {
        int b = byteDe(c);
        if (b < 0) {
            r.ok = false;
            r.invalido = c;
            r.bytes.clear();
            return r;
        }
        r.bytes.push_back(static_cast<char>(b));
    }
    return r;
}

std::string decodificaWindows1252(QByteArrayView bytes) {
    std::string r;
    r.reserve(static_cast<size_t>(bytes.size()));
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        char32_t c = b >= 0x80 && b < 0xA0 ? kAltos[b - 0x80] : b;
        if (c < 0x80) {
            r.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            r.push_back(static_cast<char>(0xC0 | (c >> 6)));
            r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            // U+20AC becomes E2 82 AC; the largest table entry is U+2122, so a four-byte form is
            // not needed.
            r.push_back(static_cast<char>(0xE0 | (c >> 12)));
            r.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return r;
}

QString mensagemCaractereInvalido(char32_t caractere) {
    const QString visto = QString::fromUcs4(&caractere, 1);
    const QString codigo =
        QStringLiteral("%1").arg(static_cast<uint>(caractere), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral(
               "O caractere \"%1\" (U+%2) não pode ser gravado: o arquivo usa o "
               "conjunto de caracteres Windows-1252.")
        .arg(visto, codigo);
}

}  // namespace kiru
