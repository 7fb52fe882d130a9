/*
 * Keeps the simulation conditions and applies the editing rules of the segment table, telling
 * observers of changes through signals. A new segment count passes through defineTreTexto to
 * reageTrechos, which enables or disables the table and resizes it. Typing, filling, pasting and
 * clearing end in escreve, which checks bounds and signals real changes only. A row's start
 * repeats the end of the row above, so edits of an end column by typing or pasting also write the
 * next row. Undo bypasses these rules and puts a saved state back whole.
 */
#include "conditions/condicoes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "comum/texto_campo.h"
#include "engine/simulacao.h"

namespace kiru {

Condicoes::Condicoes(QObject* parent) : QObject(parent) {
    novo();
}

// Every field is reset before the first signal, so a slot that reads the object finds a complete
// fresh state. The signals go out even when a value was already the default.
void Condicoes::novo() {
    vitexto_.clear();
    treTexto_.assign(1, '1');
    trechoplan_ = TabelaTexto(2, 4);
    trechoplan_.defineCelula(0, kColunaTrecho, "Trecho");
    trechoplan_.defineCelula(0, kColunaInicio, "Inicio");
    trechoplan_.defineCelula(0, kColunaFim, "Fim");
    trechoplan_.defineCelula(0, kColunaIntervalo, "Intervalo");
    trechoplan_.defineCelula(1, kColunaInicio, "0");
    trechoplan_.defineCelula(1, kColunaTrecho, "1");
    habilitada_ = true;
    preencheSelecao_ = false;
    linhaAtual_ = 0;
    colunaAtual_ = 0;
    metodo_ = Metodo::Classico;
    emit vitextoMudou();
    emit metodoMudou();
    emit treTextoMudou();
    emit formaMudou();
    emit habilitadaMudou(true);
    emit celulaAtualMudou(0, 0);
}

void Condicoes::defineVitexto(const std::string& texto) {
    if (texto == vitexto_) return;
    vitexto_ = texto;
    emit vitextoMudou();
}

void Condicoes::defineMetodo(Metodo metodo) {
    if (metodo == metodo_) return;
    metodo_ = metodo;
    emit metodoMudou();
}

void Condicoes::defineTreTexto(const std::string& texto) {
    if (texto == treTexto_) return;
    treTexto_ = texto;
    emit treTextoMudou();
    reageTrechos();
}

// The negated test also refuses NaN. 32767.9 still counts as 32767 and 32768 gives 0; 0.5 is
// accepted by the test but truncates to 0 as well.
int Condicoes::numeroTrechos() const {
    const double v = valorCampo(treTexto_);
    if (!(v > 0) || v >= kMaxTrechos + 1.0) return 0;
    return static_cast<int>(std::trunc(v));
}

// A refused count only disables the table: its rows and texts stay, so passing through an empty or
// bad count while typing loses nothing.
void Condicoes::reageTrechos() {
    const double v = valorCampo(treTexto_);
    if (!(v > 0) || v >= kMaxTrechos + 1.0) {
        if (habilitada_) {
            habilitada_ = false;
            emit habilitadaMudou(false);
        }
        return;
    }
    if (!habilitada_) {
        habilitada_ = true;
        emit habilitadaMudou(true);
    }
    const int n = static_cast<int>(std::trunc(v));
    // Must be read before the resize below, which may add the missing row.
    const bool semTrecho1 = trechoplan_.linhas() < 2;
    trechoplan_.defineLinhas(n + 1);
    // A count under 1 (0.5, say) drops segment 1; when it comes back, its fixed cells are
    // written again as at loading, since the user cannot type into them.
    if (semTrecho1 && n >= 1) {
        trechoplan_.defineCelula(1, kColunaTrecho, "1");
        trechoplan_.defineCelula(1, kColunaInicio, "0");
    }
    // Rebuilds the starts and numbers from row 2 down. With a count of 3, row 2 starts at the end
    // of row 1 and row 3 at the end of row 2.
    for (int i = 2; i <= n; ++i) {
        trechoplan_.defineCelula(i, kColunaInicio, trechoplan_.celula(i - 1, kColunaFim));
        trechoplan_.defineCelula(i, kColunaTrecho, std::to_string(i));
    }
    // Keeps the current row in the table: if the count falls from 5 to 2 while row 4 is current,
    // row 2 becomes current.
    linhaAtual_ = std::min(linhaAtual_, n);
    emit formaMudou();
}

void Condicoes::escreve(int linha, int coluna, const std::string& texto) {
    if (linha < 0 || linha >= trechoplan_.linhas() || coluna < 0 || coluna >= trechoplan_.colunas())
        return;
    if (trechoplan_.celula(linha, coluna) == texto) return;
    trechoplan_.defineCelula(linha, coluna, texto);
    emit celulaMudou(linha, coluna);
}

void Condicoes::defineCelula(int linha, int coluna, const std::string& texto) {
    escreve(linha, coluna, texto);
}

void Condicoes::defineColunas(int colunas) {
    colunas = std::clamp(colunas, 0, kMaxColunas);
    if (colunas == trechoplan_.colunas()) return;
    trechoplan_.defineColunas(colunas);
    emit formaMudou();
}

void Condicoes::defineCelulaAtual(int linha, int coluna) {
    if (linha == linhaAtual_ && coluna == colunaAtual_) return;
    linhaAtual_ = linha;
    colunaAtual_ = coluna;
    emit celulaAtualMudou(linha, coluna);
}

bool Condicoes::digita(char32_t codigo) {
    const int r = linhaAtual_;
    const int c = colunaAtual_;
    if (r < 1 || c < kColunaFim || r >= trechoplan_.linhas() || c >= trechoplan_.colunas())
        return false;
    std::string texto(trechoplan_.celula(r, c));
    if (codigo == 8) {
        apagaUltimoCaractere(texto);
    } else if (codigo == 13) {
        // Enter adds nothing; the start copy below still runs.
    } else if (codigo < 32 || codigo == 127) {
        return false;  // navigation keys arriving as characters (Tab, Escape) are dropped
    } else {
        acrescentaCaractere(texto, codigo == U',' ? U'.' : codigo);
    }
    escreve(r, c, texto);
    // Runs even if the cell did not change, so Enter brings a differing start back in line with
    // this end. The last row has no successor to copy to.
    if (c == kColunaFim && r + 1 < trechoplan_.linhas()) escreve(r + 1, kColunaInicio, texto);
    return true;
}

void Condicoes::selecaoMudou(int r1, int c1, int r2, int c2) {
    if (!preencheSelecao_) return;
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
    // Clipping relies on the corners being ordered already. In a table of 3 rows and 4 columns,
    // (0,0)-(3,3) becomes (1,2)-(2,3); a range of headings or fixed columns only is left empty,
    // and the current cell does not move.
    r1 = std::max(r1, 1);
    c1 = std::max(c1, kColunaFim);
    r2 = std::min(r2, trechoplan_.linhas() - 1);
    c2 = std::min(c2, trechoplan_.colunas() - 1);
    if (r1 > r2 || c1 > c2) return;
    const std::string texto(trechoplan_.celula(linhaAtual_, colunaAtual_));
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) escreve(r, c, texto);
    // The new current cell was just filled with the same text, so a selection that keeps growing
    // goes on spreading that text.
    defineCelulaAtual(r2, c2);
}

namespace {
// The cast to unsigned keeps the bytes of multi-byte UTF-8 characters, which a signed char would
// make negative and drop as controls. "1,5" followed by a tab becomes "1.5".
std::string comoDigitado(const std::string& texto) {
    std::string s;
    for (char ch : texto)
        if (static_cast<unsigned char>(ch) >= 32 && ch != 127) s += ch == ',' ? '.' : ch;
    return s;
}
}  // namespace

// Rows of the block may differ in length. Cells outside the editable area are skipped without
// shifting the others: pasting two cells at column 1 drops the first and writes the second to
// column 2. Starts changed by the copy are not counted.
int Condicoes::cola(int linha, int coluna, const std::vector<std::vector<std::string>>& celulas) {
    int escritas = 0;
    for (size_t i = 0; i < celulas.size(); ++i) {
        const int r = linha + static_cast<int>(i);
        if (r < 1 || r >= trechoplan_.linhas()) continue;
        for (size_t j = 0; j < celulas[i].size(); ++j) {
            const int c = coluna + static_cast<int>(j);
            if (c < kColunaFim || c >= trechoplan_.colunas()) continue;
            const std::string texto = comoDigitado(celulas[i][j]);
            if (trechoplan_.celula(r, c) != texto) ++escritas;
            escreve(r, c, texto);
            if (c == kColunaFim && r + 1 < trechoplan_.linhas())
                escreve(r + 1, kColunaInicio, texto);
        }
    }
    return escritas;
}

// Pastes a block of empty texts, so clipping and counting are those of cola, and emptying an end
// also empties the next row's start.
int Condicoes::limpa(int r1, int c1, int r2, int c2) {
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
    const int linhas = r2 - r1 + 1;
    const int colunas = c2 - c1 + 1;
    if (linhas <= 0 || colunas <= 0) return 0;
    return cola(
        r1, c1,
        std::vector<std::vector<std::string>>(
            static_cast<size_t>(linhas), std::vector<std::string>(static_cast<size_t>(colunas))));
}

void Condicoes::ajustaColunas(const std::vector<std::string>& listaVariaveis) {
    // The qualifier is needed because the member of the same name hides the free function.
    kiru::ajustaColunas(trechoplan_, listaVariaveis);
    emit formaMudou();
}

// The values follow the field order of EstadoCondicoes. The armed fill is not part of the state,
// so restaura leaves it alone.
EstadoCondicoes Condicoes::estado() const {
    return {vitexto_, treTexto_, metodo_, trechoplan_, habilitada_, linhaAtual_, colunaAtual_};
}

void Condicoes::restaura(const EstadoCondicoes& estado) {
    // The comparisons come before the assignments, which would erase the differences, and the
    // signals come last, so slots see the restored state whole. A slot that hands the same count
    // back to defineTreTexto causes no reshaping.
    const bool vi = vitexto_ != estado.vitexto;
    const bool tre = treTexto_ != estado.treTexto;
    const bool met = metodo_ != estado.metodo;
    const bool hab = habilitada_ != estado.habilitada;
    vitexto_ = estado.vitexto;
    treTexto_ = estado.treTexto;
    metodo_ = estado.metodo;
    trechoplan_ = estado.trechoplan;
    habilitada_ = estado.habilitada;
    linhaAtual_ = estado.linhaAtual;
    colunaAtual_ = estado.colunaAtual;
    if (vi) emit vitextoMudou();
    if (tre) emit treTextoMudou();
    if (met) emit metodoMudou();
    emit formaMudou();
    if (hab) emit habilitadaMudou(habilitada_);
    emit celulaAtualMudou(linhaAtual_, colunaAtual_);
}

void Condicoes::desativada() {
    // Going through defineTreTexto, not the field, makes the table follow the new count.
    if (textoEmBranco(treTexto_)) defineTreTexto("1");
}

}  // namespace kiru
