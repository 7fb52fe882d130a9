#pragma once
// Cells as spreadsheets put them on the clipboard: tabs between cells, a line break (CR LF,
// LF or CR) after each row. A cell that starts with a double quote runs to the closing
// quote and may hold tabs, line breaks and doubled quotes. The line break after the last
// row ends it: it starts no empty row.
#include <string>
#include <string_view>
#include <vector>

namespace kiru {

std::vector<std::vector<std::string>> leTextoTabulado(std::string_view texto);

}  // namespace kiru
