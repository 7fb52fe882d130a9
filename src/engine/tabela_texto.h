#pragma once
// A grid of text cells addressed by (row, column) from 0, row 0 being the heading row.
// The segment table, the results table and the test window's table are all of this kind.
// A row is kept as its cells joined by separators, every row's text in a few large blocks,
// so a results table of a million rows costs one small record per row and no allocation of
// its own. Counts below 0 are taken as 0. A text read from the table (celula, celulasUnidas)
// stays valid until the table is next changed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kiru {

class TabelaTexto {
public:
    TabelaTexto(int linhas = 0, int colunas = 0);
    TabelaTexto(const TabelaTexto& outra);
    TabelaTexto& operator=(const TabelaTexto& outra);
    // The table moved from is left empty, with no rows and no columns.
    TabelaTexto(TabelaTexto&& outra) noexcept;
    TabelaTexto& operator=(TabelaTexto&& outra) noexcept;

    // Same shape and the same text in every cell.
    bool operator==(const TabelaTexto& outra) const;

    int linhas() const { return static_cast<int>(linhas_.size()); }
    int colunas() const { return colunas_; }

    // Rows beyond the new count are dropped with their contents; new rows come empty.
    void defineLinhas(int linhas);
    // Columns beyond the new count are dropped; new columns come empty.
    void defineColunas(int colunas);

    // Out-of-range cells read as empty and ignore writes, so no caller can write outside.
    std::string_view celula(int linha, int coluna) const;
    void defineCelula(int linha, int coluna, std::string_view texto);

    // Replaces a whole row at once; extra texts are ignored.
    void defineLinha(int linha, const std::vector<std::string>& textos);

    // A whole row's cells, from column 0 on, joined by the separator '\0' (no cell holds
    // one): colunas() - 1 separators, empty for a row out of range. For writers that go
    // through every cell of a large table.
    std::string_view celulasUnidas(int linha) const;
    // Replaces a whole row from its cells joined that way; a text with another number of
    // separators is taken as defineLinha would take the texts between them.
    void defineCelulasUnidas(int linha, std::string_view unidas);
    // The same for a text its maker knows holds exactly colunas() - 1 separators (the run's
    // rows): nothing is counted.
    void defineCelulasUnidasProntas(int linha, std::string_view unidas);

private:
    // A NUL typed into a cell is dropped.
    static constexpr char kSeparador = '\0';
    // A row's text in a block; no text at all for a row whose cells are all empty.
    struct Linha {
        char* texto = nullptr;
        uint32_t tamanho = 0;
        uint32_t capacidade = 0;
    };

    std::string_view textoDa(const Linha& l) const {
        return l.texto ? std::string_view(l.texto, l.tamanho) : std::string_view(vazia_);
    }
    void escreve(int linha, std::string_view unidas);
    char* reserva(size_t tamanho);
    // Copies every row into fresh blocks, leaving the space of texts replaced behind.
    void compacta();
    void tomaDe(TabelaTexto& outra) noexcept;

    int colunas_ = 0;
    std::string vazia_;  // a row of empty cells: colunas_ - 1 separators
    std::vector<Linha> linhas_;
    std::vector<std::unique_ptr<char[]>> blocos_;
    char* livre_ = nullptr;    // the unused end of the last block
    size_t livreNoBloco_ = 0;  // and its size
    size_t ultimoBloco_ = 0;   // the size of the last block made
    size_t emUso_ = 0;         // bytes held by rows
    size_t abandonado_ = 0;    // bytes of texts replaced or dropped
};

}  // namespace kiru
