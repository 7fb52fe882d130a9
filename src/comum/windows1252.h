#pragma once
// The single-byte character set of the program's files (Windows-1252), done by hand: a
// table for 0x80-0x9F and Latin-1 for the rest, so no codec of the platform is needed.
// The five bytes the set leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// control characters of the same number and back, so any file reads and writes back as is.
#include <QByteArray>
#include <QList>
#include <QString>
#include <string>
#include <string_view>

namespace kiru {

struct Codificado {
    QByteArray bytes;
    bool ok = true;
    char32_t invalido = 0;  // the first character the set cannot hold, when !ok
};

Codificado codificaWindows1252(std::string_view utf8);
std::string decodificaWindows1252(QByteArrayView bytes);

// "O caractere "Ω" (U+03A9) não pode ser gravado: ..." for a failed encoding.
QString mensagemCaractereInvalido(char32_t caractere);

}  // namespace kiru
