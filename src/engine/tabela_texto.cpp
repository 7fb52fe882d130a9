/*
 * Holds a grid of text in which a row is kept either as one string of joined cells or as a float
 * and doubles, whose text is written again at each reading. Rows lie in three stretches: linhas_
 * before the run of numbers, numeros_ for the run itself, cauda_ after it; an entry in
 * numeros_.textos overrides a number row with text. Text writes go through escreve, which takes
 * room from blocks shared by the whole table and counts the bytes left behind, until compacta
 * copies the live texts into new blocks. Readers ask ehNumeros first, then registro.
 */
#include "engine/tabela_texto.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/numero_rapido.h"

namespace kiru {

namespace {

// Well inside the normal doubles a kept value's text reads back as the value itself.
bool comparaComoGuardado(double v) {
    // NaN and the infinities fail both comparisons, so callers that test only this also turn them
    // away.
    const double a = std::fabs(v);
    return v == 0 || (a > 1e-300 && a < 1e300);
}

// Blocks grow from small (most tables hold a few rows) to a few megabytes.
constexpr size_t kPrimeiroBloco = 4096;
// Block sizes double from 4096 bytes up to 4 MiB.
constexpr size_t kMaiorBloco = size_t{4} << 20;
// Texts replaced are copied away once they outweigh the texts in use by this much.
constexpr size_t kAbandonoTolerado = size_t{1} << 20;
// Room a number's cell needs while it is written (the writers' 32 and the 0 before a point).
constexpr size_t kPorNumero = 48;

// Offsets [inicio, fim) of cell `coluna` inside a joined row, or npos when absent.
std::pair<size_t, size_t> limites(std::string_view linha, int coluna) {
    // An empty last cell is present, not absent: in "a", separator, "b", separator, column 2 gives
    // [4, 4) and only column 3 gives npos.
    size_t inicio = 0;
    for (int c = 0; c < coluna; ++c) {
        size_t sep = linha.find('\0', inicio);
        if (sep == std::string_view::npos) return {std::string_view::npos, 0};
        inicio = sep + 1;
    }
    size_t fim = linha.find('\0', inicio);
    if (fim == std::string_view::npos) fim = linha.size();
    return {inicio, fim};
}

// A value's text of n characters written at o, as the results grid shows it: a 0 before a
// leading point. Gives the text's end; o has room for 34.
char* comZeroAntesDoPonto(char* o, size_t n) {
    // For ".5" the point is at 0, for "-.25" at 1; n means that no 0 is needed.
    const size_t ponto = o[0] == '.' ? 0 : (n > 1 && o[0] == '-' && o[1] == '.') ? 1 : n;
    if (ponto == n) return o + n;
    // The copy has a fixed size whatever n is. With the point at 1 the second copy ends at offset
    // 34, which is the room asked for.
    char resto[32];
    std::memcpy(resto, o + ponto, sizeof resto);
    o[ponto] = '0';
    std::memcpy(o + ponto + 1, resto, sizeof resto);
    return o + n + 1;
}

// The inner call fills o and returns the length; o itself does not change, so the order in which
// the two arguments are evaluated does not matter.
char* escreveX(float x, char* o) {
    return comZeroAntesDoPonto(o, escreveNumero7(x, o));
}

char* escreveValor(double v, char* o) {
    return comZeroAntesDoPonto(o, escreveNumero(v, o));
}

// The same for a column written row after row (the writers' texts whatever the guess).
char* escreveX(float x, char* o, int& palpite) {
    // The guess is passed by reference, so what the writer leaves in it for one row is there for
    // the next row of the column.
    return comZeroAntesDoPonto(o, escreveNumero7(x, o, palpite));
}

char* escreveValor(double v, char* o, int& palpite) {
    return comZeroAntesDoPonto(o, escreveNumero(v, o, palpite));
}

}  // namespace

TabelaTexto::TabelaTexto(int linhas, int colunas) {
    // Columns come first, while there is no row to rewrite, and they set the text of an empty row.
    defineColunas(colunas);
    defineLinhas(linhas);
}

TabelaTexto::~TabelaTexto() = default;

// A row's record points into its own table's blocks, so records are not copied: the rows start
// empty and each text is written again into this table's blocks.
TabelaTexto::TabelaTexto(const TabelaTexto& outra)
    : colunas_(outra.colunas_),
      total_(outra.total_),
      vazia_(outra.vazia_),
      linhas_(outra.linhas_.size()) {
    cauda_.resize(outra.cauda_.size());
    // The run's bounds must be in place before the first escreve below, which uses them to choose
    // the stretch a row belongs to.
    numeros_.primeira = outra.numeros_.primeira;
    numeros_.quantas = outra.numeros_.quantas;
    numeros_.valores = outra.numeros_.valores;
    numeros_.celulas = outra.numeros_.celulas;
    numeros_.x = outra.numeros_.x;
    numeros_.v = outra.numeros_.v;
    for (size_t r = 0; r < linhas_.size(); ++r)
        if (outra.linhas_[r].texto) escreve(static_cast<int>(r), outra.textoDa(outra.linhas_[r]));
    // Entries are copied without testing for text: an entry missing here would make the row read
    // as its numbers again.
    for (const auto& [linha, l] : outra.numeros_.textos) escreve(linha, outra.textoDa(l));
    const int depois = numeros_.primeira + numeros_.quantas;
    for (size_t j = 0; j < cauda_.size(); ++j)
        if (outra.cauda_[j].texto)
            escreve(depois + static_cast<int>(j), outra.textoDa(outra.cauda_[j]));
}

bool TabelaTexto::operator==(const TabelaTexto& outra) const {
    if (colunas_ != outra.colunas_ || linhas() != outra.linhas()) return false;
    // As texts: a row of numbers equals a row typed with the same texts.
    std::string a, b;
    for (int r = 0; r < linhas(); ++r) {
        a.clear();
        b.clear();
        acrescentaCelulasUnidas(r, a);
        outra.acrescentaCelulasUnidas(r, b);
        if (a != b) return false;
    }
    return true;
}

TabelaTexto& TabelaTexto::operator=(const TabelaTexto& outra) {
    // The copy is finished before this table is touched, so running out of memory midway leaves
    // the old contents whole.
    if (this != &outra) *this = TabelaTexto(outra);
    return *this;
}

TabelaTexto::TabelaTexto(TabelaTexto&& outra) noexcept {
    tomaDe(outra);
}

TabelaTexto& TabelaTexto::operator=(TabelaTexto&& outra) noexcept {
    if (this != &outra) tomaDe(outra);
    return *this;
}

// Moving the vector of blocks does not move the characters, so the records taken over still point
// at their texts. The source ends as a table of 0 by 0 with its free pointer and counters reset;
// otherwise its next write would land in a block that now belongs here.
void TabelaTexto::tomaDe(TabelaTexto& outra) noexcept {
    colunas_ = std::exchange(outra.colunas_, 0);
    total_ = std::exchange(outra.total_, 0);
    vazia_ = std::move(outra.vazia_);
    outra.vazia_.clear();
    linhas_ = std::move(outra.linhas_);
    outra.linhas_.clear();
    numeros_ = std::move(outra.numeros_);
    outra.numeros_ = Numeros{};
    cauda_ = std::move(outra.cauda_);
    outra.cauda_.clear();
    blocos_ = std::move(outra.blocos_);
    outra.blocos_.clear();
    livre_ = std::exchange(outra.livre_, nullptr);
    livreNoBloco_ = std::exchange(outra.livreNoBloco_, 0);
    ultimoBloco_ = std::exchange(outra.ultimoBloco_, 0);
    emUso_ = std::exchange(outra.emUso_, 0);
    abandonado_ = std::exchange(outra.abandonado_, 0);
}

// The map is usually empty during a run, and that test spares a lookup for each row read.
bool TabelaTexto::ehNumeros(int linha) const {
    const int i = linha - numeros_.primeira;
    return numeros_.quantas > 0 && i >= 0 && i < numeros_.quantas &&
           (numeros_.textos.empty() || numeros_.textos.find(linha) == numeros_.textos.end());
}

// Null means that there is no text record: the row is outside the table, is still numbers, or lies
// past the end of cauda_, where empty rows have no record. With the run starting at 2 and holding
// 100 rows, row 105 is cauda_[3].
const TabelaTexto::Linha* TabelaTexto::registro(int linha) const {
    if (linha < 0 || linha >= total_) return nullptr;
    if (numeros_.quantas == 0 || linha < numeros_.primeira)
        return &linhas_[static_cast<size_t>(linha)];
    const int i = linha - numeros_.primeira;
    if (i < numeros_.quantas) {
        const auto achado = numeros_.textos.find(linha);
        return achado == numeros_.textos.end() ? nullptr : &achado->second;
    }
    const size_t j = static_cast<size_t>(i - numeros_.quantas);
    return j < cauda_.size() ? &cauda_[j] : nullptr;
}

// The row must already be known to lie in the table. Asking for a row inside the run creates its
// entry in textos, and from then on the row counts as text.
TabelaTexto::Linha& TabelaTexto::registroParaEscrever(int linha) {
    if (numeros_.quantas == 0 || linha < numeros_.primeira)
        return linhas_[static_cast<size_t>(linha)];
    const int i = linha - numeros_.primeira;
    if (i < numeros_.quantas) return numeros_.textos[linha];
    const size_t j = static_cast<size_t>(i - numeros_.quantas);
    if (j >= cauda_.size()) cauda_.resize(j + 1);
    return cauda_[j];
}

// Only for a row that ehNumeros accepts and a column below numeros_.celulas. The values of a piece
// lie row after row: with 3 values per row, column 2 of the piece's row 2 is at 2 * 3 + 1 = 7.
char* TabelaTexto::escreveNumeroDaCelula(int linha, int coluna, char* o) const {
    const size_t i = static_cast<size_t>(linha - numeros_.primeira);
    const size_t pedaco = i / kLinhasPorPedaco;
    const size_t k = i % kLinhasPorPedaco;
    if (coluna == 0) return escreveX(numeros_.x[pedaco][k], o);
    return escreveValor(
        numeros_.v[pedaco][k * static_cast<size_t>(numeros_.valores) + (coluna - 1)], o);
}

// Column 0 is refused, as are text rows and cells past the numbers. On false, valor may already
// have been changed and must not be used.
bool TabelaTexto::valorParaComparar(int linha, int coluna, double& valor, int& palpite) const {
    if (linha < 0 || linha >= total_ || coluna < 1 || coluna >= colunas_ ||
        coluna >= numeros_.celulas || !ehNumeros(linha))
        return false;
    const size_t i = static_cast<size_t>(linha - numeros_.primeira);
    const double v = numeros_.v[i / kLinhasPorPedaco]
                               [(i % kLinhasPorPedaco) * static_cast<size_t>(numeros_.valores) +
                                static_cast<size_t>(coluna - 1)];
    if (!std::isfinite(v)) return false;
    if (comparaComoGuardado(v)) {
        valor = v;
        return true;
    }
    // The 15-digit text reads back as the value rounded to 15 digits; the largest double
    // stands for a text beyond it, which a reader may refuse.
    valor = arredonda15(v, palpite);
    return valor == 0 ||
           (std::isnormal(valor) && std::fabs(valor) != std::numeric_limits<double>::max());
}

// False means that the stored numbers alone cannot answer, and menor and maior may then hold rows
// from a partial scan. An empty range answers true with both at -1.
bool TabelaTexto::extremosDaColuna(int coluna, int de, int ate, int& menor, int& maior) const {
    menor = maior = -1;
    if (de > ate) return true;
    if (coluna < 1 || coluna >= colunas_ || coluna >= numeros_.celulas || numeros_.quantas == 0 ||
        !numeros_.textos.empty() || de < numeros_.primeira || ate < 0 ||
        ate >= numeros_.primeira + numeros_.quantas || ate >= total_)
        return false;
    const size_t passo = static_cast<size_t>(numeros_.valores);
    double vMenor = 0, vMaior = 0;
    // The row advances only in the inner loop, which stays within one piece so that the pointer to
    // its values remains good.
    for (int r = de; r <= ate;) {
        const size_t i = static_cast<size_t>(r - numeros_.primeira);
        size_t k = i % kLinhasPorPedaco;
        const double* v = numeros_.v[i / kLinhasPorPedaco].data() + static_cast<size_t>(coluna - 1);
        const int fimDoPedaco = std::min(ate, r + static_cast<int>(kLinhasPorPedaco - k) - 1);
        for (; r <= fimDoPedaco; ++r, ++k) {
            const double x = v[k * passo];
            // One value outside the plain range ends the whole search, since its order might
            // differ from the order of its text.
            if (!comparaComoGuardado(x)) return false;
            // Strict comparisons keep the first row among equal values.
            if (menor < 0 || x < vMenor) vMenor = x, menor = r;
            if (maior < 0 || x > vMaior) vMaior = x, maior = r;
        }
    }
    return true;
}

// The row must be numbers; palpites, when given, needs an entry for each number cell.
void TabelaTexto::acrescentaNumeros(int linha, std::string& destino, int* palpites) const {
    const size_t antes = destino.size();
    const int celulas = std::min(numeros_.celulas, colunas_);
    // Room for the longest case is taken at once, so that the writers can work through a bare
    // pointer; the last line cuts the string back to what was written.
    destino.resize(antes + static_cast<size_t>(celulas) * kPorNumero +
                   static_cast<size_t>(colunas_));
    char* const inicio = destino.data() + antes;
    char* o = inicio;
    const size_t i = static_cast<size_t>(linha - numeros_.primeira);
    const size_t k = i % kLinhasPorPedaco;
    const float x = numeros_.x[i / kLinhasPorPedaco][k];
    const double* v =
        numeros_.v[i / kLinhasPorPedaco].data() + k * static_cast<size_t>(numeros_.valores);
    int semPalpite = 0;
    for (int c = 0; c < celulas; ++c) {
        // A separator goes before each cell but the first. With 3 number cells in 5 columns, two
        // are written here and two by the loop below, the 4 that 5 columns need.
        if (c > 0) *o++ = kSeparador;
        int& palpite = palpites ? palpites[c] : semPalpite;
        o = c == 0 ? escreveX(x, o, palpite) : escreveValor(v[c - 1], o, palpite);
    }
    // The cells past the numbers are empty.
    for (int c = std::max(celulas, 1); c < colunas_; ++c) *o++ = kSeparador;
    destino.resize(antes + static_cast<size_t>(o - inicio));
}

char* TabelaTexto::reserva(size_t tamanho) {
    if (tamanho > livreNoBloco_) {
        // What is left at the end of the last block stays unused.
        ultimoBloco_ = std::clamp(ultimoBloco_ * 2, kPrimeiroBloco, kMaiorBloco);
        // A text longer than the next block size gets a block of exactly its own length.
        const size_t bloco = std::max(ultimoBloco_, tamanho);
        blocos_.emplace_back(new char[bloco]);
        livre_ = blocos_.back().get();
        livreNoBloco_ = bloco;
    }
    char* lugar = livre_;
    livre_ += tamanho;
    livreNoBloco_ -= tamanho;
    return lugar;
}

// The bytes stay in their block and only the counters move. Capacity is counted, not length,
// because that is what escreve added to emUso_; a record without text adds 0.
void TabelaTexto::abandona(Linha& l) {
    abandonado_ += l.capacidade;
    emUso_ -= l.capacidade;
    l = Linha{};
}

// The row must exist and the text must already have the right number of separators, as neither is
// checked here. An empty text drops the record's room.
void TabelaTexto::escreve(int linha, std::string_view unidas) {
    Linha& l = registroParaEscrever(linha);
    if (unidas.empty()) {
        abandona(l);
        return;
    }
    // The capacity survives a shorter text: a row of 10 bytes cut to 6 can take 9 again without
    // new room.
    if (unidas.size() <= l.capacidade) {
        // In place; the text may be this row's own.
        std::memmove(l.texto, unidas.data(), unidas.size());
        l.tamanho = static_cast<uint32_t>(unidas.size());
        return;
    }
    // A new place first: the text may lie in this table, and no block moves or goes here.
    char* lugar = reserva(unidas.size());
    std::memcpy(lugar, unidas.data(), unidas.size());
    // The old capacity has to be read before the record is overwritten. Going from 10 bytes to 25
    // adds 10 to abandonado_ and 15 to emUso_.
    abandonado_ += l.capacidade;
    emUso_ += unidas.size() - l.capacidade;
    l.texto = lugar;
    l.tamanho = l.capacidade = static_cast<uint32_t>(unidas.size());
    // This must stay the last step: compacting replaces the records and frees the old blocks, so l
    // and any view of a text in this table end here.
    if (abandonado_ > emUso_ + kAbandonoTolerado) compacta();
}

void TabelaTexto::compacta() {
    // The texts are copied into fresh blocks; the numbers stay where they are.
    TabelaTexto nova;
    nova.colunas_ = colunas_;
    nova.total_ = total_;
    nova.vazia_ = vazia_;
    nova.linhas_.resize(linhas_.size());
    nova.cauda_.resize(cauda_.size());
    // The overriding texts are taken out before the numbers move, because their records point into
    // the old blocks. Those blocks live until the final assignment, so the texts can still be read
    // below.
    std::unordered_map<int, Linha> textos = std::move(numeros_.textos);
    numeros_.textos.clear();
    nova.numeros_ = std::move(numeros_);
    nova.numeros_.textos.clear();
    // Each record of the new table starts with no capacity, so these writes abandon nothing and
    // cannot start another compaction.
    for (size_t r = 0; r < linhas_.size(); ++r)
        if (linhas_[r].texto) nova.escreve(static_cast<int>(r), textoDa(linhas_[r]));
    for (const auto& [linha, l] : textos) nova.escreve(linha, textoDa(l));
    const int depois = nova.numeros_.primeira + nova.numeros_.quantas;
    for (size_t j = 0; j < cauda_.size(); ++j)
        if (cauda_[j].texto) nova.escreve(depois + static_cast<int>(j), textoDa(cauda_[j]));
    *this = std::move(nova);
}

// Rows from the run's start on have no record after this. Callers must have emptied the tail, and
// must then size linhas_ again to cover the table.
void TabelaTexto::largaNumeros() {
    for (auto& [linha, l] : numeros_.textos) abandona(l);
    numeros_ = Numeros{};
}

void TabelaTexto::defineLinhas(int linhas) {
    const int n = std::max(0, linhas);
    if (numeros_.quantas > 0) {
        const int depois = numeros_.primeira + numeros_.quantas;
        // A cut or growth after the run touches only the tail. Growing adds no records, since
        // registro reads the missing ones as empty rows.
        if (n >= depois) {
            const size_t ficam = static_cast<size_t>(n - depois);
            for (size_t j = ficam; j < cauda_.size(); ++j) abandona(cauda_[j]);
            if (cauda_.size() > ficam) cauda_.resize(ficam);
        } else {
            for (size_t j = 0; j < cauda_.size(); ++j) abandona(cauda_[j]);
            cauda_.clear();
            // The cut falls inside the run: overriding texts from row n on go, and the pieces are
            // trimmed to the rows that stay.
            if (n > numeros_.primeira) {
                for (auto i = numeros_.textos.begin(); i != numeros_.textos.end();) {
                    if (i->first >= n) {
                        abandona(i->second);
                        i = numeros_.textos.erase(i);
                    } else {
                        ++i;
                    }
                }
                numeros_.quantas = n - numeros_.primeira;
                const size_t q = static_cast<size_t>(numeros_.quantas);
                const size_t pedacos = (q + kLinhasPorPedaco - 1) / kLinhasPorPedaco;
                // At least one row stays here, so there is a last piece. With 3 rows more than a
                // full piece, pedacos is 2 and this is 3; with exactly one full piece it is the
                // whole piece.
                const size_t naUltima = q - (pedacos - 1) * kLinhasPorPedaco;
                numeros_.x.resize(pedacos);
                numeros_.v.resize(pedacos);
                // The last piece must hold exactly the rows counted in quantas, because the next
                // number row is pushed at its end.
                numeros_.x.back().resize(naUltima);
                numeros_.v.back().resize(naUltima * static_cast<size_t>(numeros_.valores));
            } else {
                largaNumeros();
            }
        }
    }
    // Tested anew rather than as an else, because the run may just have been dropped above;
    // without a run, linhas_ must have one record for each row.
    if (numeros_.quantas == 0) {
        for (size_t r = static_cast<size_t>(n); r < linhas_.size(); ++r) abandona(linhas_[r]);
        linhas_.resize(static_cast<size_t>(n));
    }
    total_ = n;
    if (n == 0) {
        // Nothing is left in the blocks.
        blocos_.clear();
        livre_ = nullptr;
        livreNoBloco_ = ultimoBloco_ = emUso_ = abandonado_ = 0;
    } else if (abandonado_ > emUso_ + kAbandonoTolerado) {
        compacta();
    }
}

void TabelaTexto::defineColunas(int colunas) {
    colunas = std::max(0, colunas);
    if (colunas == colunas_) return;
    const int antes = colunas_;
    // Cutting "a", "b", "c" to 2 columns keeps everything up to the end of cell 1. Widening adds
    // one separator per new column, or one less when there were no columns, since n cells need n -
    // 1.
    auto ajusta = [&](std::string_view velho) {
        std::string texto(velho);
        if (colunas < antes) {
            if (colunas == 0) {
                texto.clear();
            } else {
                texto.resize(limites(texto, colunas - 1).second);
            }
        } else {
            texto.append(antes == 0 ? colunas - 1 : colunas - antes, kSeparador);
        }
        return texto;
    };
    // Every row's text written anew, into fresh blocks; the numbers stay, fewer of their
    // cells in the table when columns go.
    TabelaTexto nova;
    nova.colunas_ = colunas;
    nova.total_ = total_;
    nova.vazia_.assign(colunas > 0 ? colunas - 1 : 0, kSeparador);
    nova.linhas_.resize(linhas_.size());
    nova.cauda_.resize(cauda_.size());
    std::unordered_map<int, Linha> textos = std::move(numeros_.textos);
    numeros_.textos.clear();
    nova.numeros_ = std::move(numeros_);
    nova.numeros_.textos.clear();
    // This count is only lowered, never raised again with the columns: a column removed and added
    // back comes up empty, although its values are still stored. The step between rows,
    // numeros_.valores, stays as it was.
    nova.numeros_.celulas = std::min(nova.numeros_.celulas, colunas);
    // Rows without text are left so, and take the new empty row's text when read.
    for (size_t r = 0; r < linhas_.size(); ++r)
        if (linhas_[r].texto && colunas > 0)
            nova.escreve(static_cast<int>(r), ajusta(textoDa(linhas_[r])));
    // A row of numbers written as text stays text, even when all its cells are empty.
    for (const auto& [linha, l] : textos)
        nova.escreve(linha, colunas > 0 ? ajusta(textoDa(l)) : std::string());
    const int depois = nova.numeros_.primeira + nova.numeros_.quantas;
    for (size_t j = 0; j < cauda_.size(); ++j)
        if (cauda_[j].texto && colunas > 0)
            nova.escreve(depois + static_cast<int>(j), ajusta(textoDa(cauda_[j])));
    *this = std::move(nova);
}

std::string TabelaTexto::celula(int linha, int coluna) const {
    std::string texto;
    acrescentaCelula(linha, coluna, texto);
    return texto;
}

void TabelaTexto::acrescentaCelula(int linha, int coluna, std::string& destino) const {
    if (linha < 0 || linha >= total_ || coluna < 0 || coluna >= colunas_) return;
    if (ehNumeros(linha)) {
        // Columns added after the run, or cut and added back, have no number to show.
        if (coluna >= numeros_.celulas) return;
        char b[kPorNumero];
        destino.append(b, escreveNumeroDaCelula(linha, coluna, b));
        return;
    }
    const Linha* l = registro(linha);
    if (!l || !l->texto) return;
    const std::string_view texto = textoDa(*l);
    auto [inicio, fim] = limites(texto, coluna);
    if (inicio == std::string_view::npos) return;
    destino.append(texto.substr(inicio, fim - inicio));
}

void TabelaTexto::defineCelula(int linha, int coluna, std::string_view texto) {
    if (linha < 0 || linha >= total_ || coluna < 0 || coluna >= colunas_) return;
    // The whole row is joined, changed and written back, so setting one cell of a number row turns
    // that row into text, its other cells holding the numbers as shown.
    std::string l = celulasUnidas(linha);
    auto [inicio, fim] = limites(l, coluna);
    if (inicio == std::string_view::npos) return;
    std::string limpo(texto);
    // A separator left inside the text would split the cell in two and push the cells after it one
    // column along.
    limpo.erase(std::remove(limpo.begin(), limpo.end(), kSeparador), limpo.end());
    l.replace(inicio, fim - inicio, limpo);
    escreve(linha, l);
}

std::string TabelaTexto::celulasUnidas(int linha) const {
    std::string texto;
    acrescentaCelulasUnidas(linha, texto);
    return texto;
}

void TabelaTexto::acrescentaCelulasUnidas(int linha, std::string& destino) const {
    if (linha < 0 || linha >= total_) return;
    if (ehNumeros(linha)) {
        acrescentaNumeros(linha, destino, nullptr);
        return;
    }
    const Linha* l = registro(linha);
    destino += l ? textoDa(*l) : std::string_view(vazia_);
}

void TabelaTexto::acrescentaCelulasUnidas(int linha, std::string& destino,
                                          std::vector<int>& palpites) const {
    if (linha < 0 || linha >= total_) return;
    if (ehNumeros(linha)) {
        // One guess per column, grown when needed and never shrunk, so the caller can pass the
        // same vector for row after row.
        if (palpites.size() < static_cast<size_t>(colunas_))
            palpites.resize(static_cast<size_t>(colunas_));
        acrescentaNumeros(linha, destino, palpites.data());
        return;
    }
    const Linha* l = registro(linha);
    destino += l ? textoDa(*l) : std::string_view(vazia_);
}

void TabelaTexto::defineCelulasUnidas(int linha, std::string_view unidas) {
    if (linha < 0 || linha >= total_) return;
    // With exactly the separators the table needs, the text is stored as it came. Otherwise it is
    // split and defineLinha fills or cuts it: "a" and "b" in 3 columns gain an empty third cell.
    if (std::count(unidas.begin(), unidas.end(), kSeparador) == std::max(0, colunas_ - 1) &&
        colunas_ > 0) {
        escreve(linha, unidas);
        return;
    }
    std::vector<std::string> textos;
    size_t inicio = 0;
    for (;;) {
        const size_t sep = unidas.find(kSeparador, inicio);
        textos.emplace_back(
            unidas.substr(inicio, sep == std::string_view::npos ? sep : sep - inicio));
        if (sep == std::string_view::npos) break;
        inicio = sep + 1;
    }
    defineLinha(linha, textos);
}

void TabelaTexto::defineCelulasUnidasProntas(int linha, std::string_view unidas) {
    if (linha < 0 || linha >= total_ || colunas_ == 0) return;
    // Separators are not counted on this path: the caller must bring exactly colunas_ - 1 of them,
    // or the cells will not match the columns.
    escreve(linha, unidas);
}

// Texts beyond the last column are ignored, and columns without a text become empty.
void TabelaTexto::defineLinha(int linha, const std::vector<std::string>& textos) {
    if (linha < 0 || linha >= total_) return;
    const int n = std::min(colunas_, static_cast<int>(textos.size()));
    std::string l;
    // The separators plus all the texts: the exact length, unless separators are dropped from a
    // text below.
    size_t tamanho = colunas_ > 0 ? static_cast<size_t>(colunas_ - 1) : 0;
    for (int c = 0; c < n; ++c) tamanho += textos[c].size();
    l.reserve(tamanho);
    for (int c = 0; c < colunas_; ++c) {
        if (c > 0) l.push_back(kSeparador);
        if (c >= n) continue;
        const std::string& t = textos[c];
        if (t.find(kSeparador) == std::string::npos) {
            l += t;
        } else {
            for (char ch : t)
                if (ch != kSeparador) l.push_back(ch);
        }
    }
    escreve(linha, l);
}

// The row is stored as numbers when it starts the run or comes right after it with the same count
// of values; any other row is written as text. Cells past the numbers keep their contents in both
// cases.
void TabelaTexto::defineLinhaNumeros(int linha, float x, std::span<const double> valores) {
    if (linha < 0 || linha >= total_ || colunas_ == 0) return;
    const int k = static_cast<int>(valores.size());
    // A run begins again at the row a former run began at, which is all that is left of it:
    // the numbers begin again there, with this run's count of values (what the row held
    // beyond them stays, as its texts).
    if (numeros_.quantas == 1 && linha == numeros_.primeira && cauda_.empty()) {
        // The text is taken while the numbers still exist; dropping them and sizing linhas_ again
        // makes the row an ordinary text row, from which a new run can start.
        const std::string velha = celulasUnidas(linha);
        largaNumeros();
        linhas_.resize(static_cast<size_t>(total_));
        escreve(linha, velha);
    }
    const bool cabe = colunas_ >= 1 + k;
    // The last condition fails once a column of the run has been cut, so later rows go in as text.
    const bool guardada = numeros_.quantas == 0
                              ? cabe
                              : cabe && linha == numeros_.primeira + numeros_.quantas &&
                                    k == numeros_.valores && numeros_.celulas == 1 + k;
    // The numbers' own cells, joined, for a row kept as text.
    auto textoDosNumeros = [&](int celulas) {
        std::string l;
        char b[kPorNumero];
        for (int c = 0; c < celulas; ++c) {
            if (c > 0) l.push_back(kSeparador);
            l.append(b, c == 0 ? escreveX(x, b) : escreveValor(valores[c - 1], b));
        }
        return l;
    };
    if (!guardada) {
        // Values that have no column are dropped.
        const int celulas = std::min(colunas_, 1 + k);
        std::string l = textoDosNumeros(celulas);
        if (colunas_ > celulas) {
            // With 5 columns and 2 values, cells 0 to 2 are new and cells 3 and 4 come from this
            // old text, which must be read before the row is overwritten.
            const std::string antiga = celulasUnidas(linha);
            l.push_back(kSeparador);
            l.append(std::string_view(antiga).substr(limites(antiga, celulas).first));
        }
        escreve(linha, l);
        return;
    }
    Linha antiga;
    if (numeros_.quantas == 0) {
        // The rows after it move to the tail.
        const size_t r = static_cast<size_t>(linha);
        // The record is copied before the resize below removes it; its text stays in the block
        // until abandona counts it out.
        antiga = linhas_[r];
        size_t fim = linhas_.size();
        while (fim > r + 1 && !linhas_[fim - 1].texto) --fim;
        // Only records move, not their texts. Empty rows at the end are left out, as registro
        // needs no record for them.
        cauda_.assign(linhas_.begin() + static_cast<std::ptrdiff_t>(r) + 1,
                      linhas_.begin() + static_cast<std::ptrdiff_t>(fim));
        linhas_.resize(r);
        // Returns the memory of records the run has replaced: when it starts at row 2, a capacity
        // above 1028 is given back.
        if (linhas_.capacity() > 2 * r + 1024) linhas_.shrink_to_fit();
        numeros_.primeira = linha;
        numeros_.valores = k;
        numeros_.celulas = 1 + k;
    } else if (!cauda_.empty()) {
        // The run is about to grow over the first tail row, so that record leaves the tail and
        // cauda_[0] again stands for the row right after the run.
        antiga = cauda_.tiraDaFrente();
    }
    const size_t i = static_cast<size_t>(numeros_.quantas);
    if (i % kLinhasPorPedaco == 0) {
        numeros_.x.emplace_back();
        numeros_.v.emplace_back();
        // The first piece grows as a small table's rows come, from room for a short run's;
        // the next ones are made whole.
        const size_t linhas = i > 0 ? kLinhasPorPedaco : kLinhasPorPedaco / 16;
        numeros_.x.back().reserve(linhas);
        numeros_.v.back().reserve(linhas * static_cast<size_t>(k));
    }
    numeros_.x.back().push_back(x);
    numeros_.v.back().insert(numeros_.v.back().end(), valores.begin(), valores.end());
    // The count must rise before the escreve at the end, which would otherwise put this row's text
    // in the tail instead of in numeros_.textos.
    ++numeros_.quantas;
    // The cells beyond the numbers keep what they held: then the row is kept as text.
    std::string resto;
    if (antiga.texto) {
        const std::string_view velha = textoDa(antiga);
        // With 2 values this is where cell 3 begins, or npos when the row has no cell past the
        // numbers. A remainder made only of separators counts as empty, and the row stays numbers.
        const size_t inicio = limites(velha, 1 + k).first;
        if (inicio != std::string_view::npos &&
            velha.find_first_not_of(kSeparador, inicio) != std::string_view::npos)
            resto = velha.substr(inicio);
        // Comes after resto has its own copy of the cells.
        abandona(antiga);
    }
    // The numbers stay stored to keep the run unbroken, but the text entry takes precedence
    // whenever the row is read.
    if (!resto.empty()) escreve(linha, textoDosNumeros(1 + k) + kSeparador + resto);
}

}  // namespace kiru
