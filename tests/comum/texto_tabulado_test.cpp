#include "comum/texto_tabulado.h"

#include <gtest/gtest.h>

namespace kiru {
namespace {

using Linhas = std::vector<std::vector<std::string>>;

TEST(TextoTabulado, ReadsWhatSpreadsheetsCopy) {
    const struct {
        const char* texto;
        Linhas esperado;
    } casos[] = {
        {"", {}},
        {"1", {{"1"}}},
        {"1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
        {"1\t2\n3\t4", {{"1", "2"}, {"3", "4"}}},
        {"1\t\t3\r", {{"1", "", "3"}}},
        {"\t\n", {{"", ""}}},
        {"a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"\"x\ty\"\t\"dois \"\"z\"\"\"\n\"linha\r\nquebrada\"",
         {{"x\ty", "dois \"z\""}, {"linha\r\nquebrada"}}},
        {"1,5\t2 3", {{"1,5", "2 3"}}},
        // A quote inside a cell is no quoting; an unclosed quote runs to the end.
        {"a\"b\t\"c", {{"a\"b", "c"}}},
    };
    for (const auto& c : casos) EXPECT_EQ(leTextoTabulado(c.texto), c.esperado) << c.texto;
}

}  // namespace
}  // namespace kiru
