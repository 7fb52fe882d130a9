#pragma once
// A grid of text cells addressed by (row, column) from 0, row 0 being the heading row.
// The segment table, the results table and the test window's table are all of this kind.
// A row is kept as its cells joined by separators, every row's text in a few large blocks,
// so a table of a million rows costs one small record per row and no allocation of its own.
// The run's rows are kept as numbers instead (defineLinhaNumeros): a run of rows, each its
// values and no record, whose texts are made by the run's writers only when read, so every
// text is the one the run would have written. Counts below 0 are taken as 0. Texts are read
// as copies (celula, celulasUnidas) or appended to a caller's buffer (the acrescenta... ones,
// for readers that go through a large table).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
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
    ~TabelaTexto();

    // Same shape and the same text in every cell.
    bool operator==(const TabelaTexto& outra) const;

    int linhas() const { return total_; }
    int colunas() const { return colunas_; }

    // Rows beyond the new count are dropped with their contents; new rows come empty.
    void defineLinhas(int linhas);
    // Columns beyond the new count are dropped; new columns come empty.
    void defineColunas(int colunas);

    // Out-of-range cells read as empty and ignore writes, so no caller can write outside.
    std::string celula(int linha, int coluna) const;
    void acrescentaCelula(int linha, int coluna, std::string& destino) const;
    void defineCelula(int linha, int coluna, std::string_view texto);

    // Replaces a whole row at once; extra texts are ignored.
    void defineLinha(int linha, const std::vector<std::string>& textos);

    // A whole row's cells, from column 0 on, joined by the separator '\0' (no cell holds
    // one): colunas() - 1 separators, empty for a row out of range. For writers that go
    // through every cell of a large table.
    std::string celulasUnidas(int linha) const;
    void acrescentaCelulasUnidas(int linha, std::string& destino) const;
    // The same for a reader going row after row: `palpites` keeps the writers' guess of
    // decimals for each column from one row to the next (any ints to begin with).
    void acrescentaCelulasUnidas(int linha, std::string& destino, std::vector<int>& palpites) const;
    // Replaces a whole row from its cells joined that way; a text with another number of
    // separators is taken as defineLinha would take the texts between them.
    void defineCelulasUnidas(int linha, std::string_view unidas);
    // The same for a text its maker knows holds exactly colunas() - 1 separators: nothing is
    // counted.
    void defineCelulasUnidasProntas(int linha, std::string_view unidas);

    // A row of the run: cell 0 is x by the 7-digit writer, cells 1.. the values by the
    // 15-digit writer, each text with a 0 before a leading point (".5" reads "0.5"); cells
    // beyond keep what they hold, cells beyond the table are left out. Kept as the numbers
    // when the row comes right after the rows kept so, with as many values.
    void defineLinhaNumeros(int linha, float x, std::span<const double> valores);
    // For a cell of a row of numbers (a value's, not x's) whose text reads back as 0 or a
    // normal double: a value that orders among such values as that one does, without making
    // the text (the value kept: rounding to 15 digits never puts two values the other way
    // round, and values that round alike have the same text). False for any other cell,
    // whose text the caller reads. `palpite` as for arredonda15, for a reader going down a
    // column.
    bool valorParaComparar(int linha, int coluna, double& valor, int& palpite) const;
    // The first rows from `de` to `ate` with the smallest and the largest value of column
    // `coluna` (-1 when de > ate), read in place, when every one of those rows is a row of
    // numbers and every value one valorParaComparar gives as it is kept (0, or between
    // 1e-300 and 1e300 in size); false otherwise, and the caller compares cell by cell.
    bool extremosDaColuna(int coluna, int de, int ate, int& menor, int& maior) const;
    // What a row of numbers with this many values costs, in bytes.
    static size_t bytesPorLinhaNumeros(int valores) {
        return sizeof(float) + sizeof(double) * static_cast<size_t>(valores > 0 ? valores : 0);
    }

private:
    // A NUL typed into a cell is dropped.
    static constexpr char kSeparador = '\0';
    // A row's text in a block; no text at all for a row whose cells are all empty.
    struct Linha {
        char* texto = nullptr;
        uint32_t tamanho = 0;
        uint32_t capacidade = 0;
    };
    // The rows kept as numbers: rows [primeira, primeira + quantas), in pieces of a fixed
    // count of rows so that growing never copies them. A row written as text afterwards has
    // its text in `textos`, which then stands for the whole row.
    struct Numeros {
        int primeira = 0;
        int quantas = 0;
        int valores = 0;  // per row, for cells 1..valores
        int celulas = 0;  // cells 0..celulas-1 are the numbers' (fewer once columns are dropped)
        std::vector<std::vector<float>> x;
        std::vector<std::vector<double>> v;
        std::unordered_map<int, Linha> textos;
    };
    static constexpr int kLinhasPorPedaco = 4096;
    // Records that come off the front in turn: the ones taken are skipped, and dropped in one
    // go once they are many.
    class Fila {
    public:
        size_t size() const { return v_.size() - inicio_; }
        bool empty() const { return size() == 0; }
        Linha& operator[](size_t j) { return v_[inicio_ + j]; }
        const Linha& operator[](size_t j) const { return v_[inicio_ + j]; }
        void resize(size_t n) { v_.resize(inicio_ + n); }
        void clear() {
            v_.clear();
            inicio_ = 0;
        }
        template <class It>
        void assign(It de, It ate) {
            v_.assign(de, ate);
            inicio_ = 0;
        }
        Linha tiraDaFrente() {
            const Linha l = v_[inicio_++];
            if (inicio_ >= 1024 && inicio_ * 2 >= v_.size()) {
                v_.erase(v_.begin(), v_.begin() + static_cast<std::ptrdiff_t>(inicio_));
                inicio_ = 0;
            }
            return l;
        }

    private:
        std::vector<Linha> v_;
        size_t inicio_ = 0;
    };

    std::string_view textoDa(const Linha& l) const {
        return l.texto ? std::string_view(l.texto, l.tamanho) : std::string_view(vazia_);
    }
    // The text record of a row, nullptr for a row of numbers or an empty row past the records.
    const Linha* registro(int linha) const;
    // The same, made when missing; a row of numbers gets its record in `textos`.
    Linha& registroParaEscrever(int linha);
    bool ehNumeros(int linha) const;
    // Writes a row of numbers' joined text (colunas_ cells) at the end of destino, with a
    // guess per cell when palpites is given.
    void acrescentaNumeros(int linha, std::string& destino, int* palpites) const;
    // Writes one cell of a row of numbers at `o` (room for 40); gives the text's end.
    char* escreveNumeroDaCelula(int linha, int coluna, char* o) const;
    void escreve(int linha, std::string_view unidas);
    void abandona(Linha& l);
    char* reserva(size_t tamanho);
    // Copies every row into fresh blocks, leaving the space of texts replaced behind.
    void compacta();
    void tomaDe(TabelaTexto& outra) noexcept;
    void largaNumeros();

    int colunas_ = 0;
    int total_ = 0;
    std::string vazia_;  // a row of empty cells: colunas_ - 1 separators
    // Without numbers, the records of every row; with them, of the rows before them.
    std::vector<Linha> linhas_;
    Numeros numeros_;
    // The records of the rows after the numbers; the rows past its end are empty. The rows
    // the run writes come off its front.
    Fila cauda_;
    std::vector<std::unique_ptr<char[]>> blocos_;
    char* livre_ = nullptr;    // the unused end of the last block
    size_t livreNoBloco_ = 0;  // and its size
    size_t ultimoBloco_ = 0;   // the size of the last block made
    size_t emUso_ = 0;         // bytes held by rows
    size_t abandonado_ = 0;    // bytes of texts replaced or dropped
};

}  // namespace kiru
