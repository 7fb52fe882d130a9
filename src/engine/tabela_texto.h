#pragma once
// A grid of text cells addressed by (row, column) from 0, row 0 being the heading row.
// The segment table, the results table and the test window's table are all of this kind.
// Cells are kept in one buffer per row so a results table of a million rows stays cheap.
// Counts below 0 are taken as 0.
#include <string>
#include <string_view>
#include <vector>

namespace kiru {

class TabelaTexto {
public:
    TabelaTexto(int linhas = 0, int colunas = 0);

    int linhas() const { return linhas_; }
    int colunas() const { return colunas_; }

    // Rows beyond the new count are dropped with their contents; new rows come empty.
    void defineLinhas(int linhas);
    // Columns beyond the new count are dropped; new columns come empty.
    void defineColunas(int colunas);

    // Out-of-range cells read as empty and ignore writes, so no caller can write outside.
    std::string_view celula(int linha, int coluna) const;
    void defineCelula(int linha, int coluna, std::string_view texto);

    // Replaces a whole row at once (the run writes rows this way); extra texts are ignored.
    void defineLinha(int linha, const std::vector<std::string>& textos);

    // A whole row's cells, from column 0 on, joined by the separator '\0' (no cell holds
    // one): colunas() - 1 separators, empty for a row out of range. For writers that go
    // through every cell of a large table.
    std::string_view celulasUnidas(int linha) const;
    // Replaces a whole row from its cells joined that way; a text with another number of
    // separators is taken as defineLinha would take the texts between them.
    void defineCelulasUnidas(int linha, std::string_view unidas);

private:
    // A row is its cells joined by NUL separators (a NUL typed into a cell is dropped):
    // one allocation per row instead of one per cell.
    static constexpr char kSeparador = '\0';
    std::string linhaVazia() const;

    int linhas_ = 0;
    int colunas_ = 0;
    std::vector<std::string> dados_;
};

}  // namespace kiru
