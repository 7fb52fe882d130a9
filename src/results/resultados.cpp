/*
 * Holds the results' state and keeps its parts in step. A new count reshapes the table, brings the
 * current cell back inside it and recounts the marks, which decide whether the graph cover shows.
 * Cell writes go through escreve and most single values through small setters; these compare first
 * and signal only real changes, so a handler that sets the same value again stops there. novo and
 * restaura set some fields directly and signal even when a value stays the same.
 */
#include "results/resultados.h"

#include <algorithm>
#include <string>

#include "comum/texto_campo.h"

namespace kiru {

// The signals sent by novo() here reach nobody, as nothing can be connected yet; an observer must
// read the starting state itself.
Resultados::Resultados(QObject* parent) : QObject(parent) {
    novo();
}

// All fields are set before the first signal, so a handler that reads several of them sees the new
// state whole.
void Resultados::novo() {
    variTexto_.clear();
    resultplan_ = TabelaTexto(2, 2);
    resultplan_.defineCelula(0, 0, kCabecalhoInicial);
    habilitada_ = false;
    linhaAtual_ = 0;
    colunaAtual_ = 0;
    numGrafico_ = 0;
    coberturaGrafico_ = true;
    coberturaSalvar_ = true;
    emit variTextoMudou();
    emit formaMudou();
    emit habilitadaMudou(false);
    emit celulaAtualMudou(0, 0);
    emit numGraficoMudou(0);
    emit coberturaGraficoMudou(true);
    emit coberturaSalvarMudou(true);
}

void Resultados::defineVariTexto(const std::string& texto) {
    if (texto == variTexto_) return;
    variTexto_ = texto;
    // Sent before the reshape: a handler sees the new text while the table still has its old
    // columns.
    emit variTextoMudou();
    reageVariaveis();
}

void Resultados::defineHabilitada(bool h) {
    if (h == habilitada_) return;
    habilitada_ = h;
    emit habilitadaMudou(h);
}

void Resultados::reageVariaveis() {
    const double k = valorCampo(variTexto_);
    // The negated test also refuses NaN. A refused count leaves the table, its headings and the
    // mark count as they were, so they are still there when a valid count follows.
    if (!(k > 0) || k > kMaxVariaveis) {
        defineHabilitada(false);
        defineCoberturaGrafico(true);
        return;
    }
    defineHabilitada(true);
    // The column count is a whole number: a fractional count rounds half to even.
    const int colunas = static_cast<int>(arredondaParSaturado(k + 1));
    // The extra column is the independent variable's. A count of 2.5 makes 3.5 and so 4 columns;
    // 1.5 makes 2.5 and so 2.
    if (colunas != resultplan_.colunas()) {
        resultplan_.defineColunas(colunas);
        emit formaMudou();
    }
    // With column 5 current and 3 columns left, column 2 becomes current.
    defineCelulaAtual(0, std::min(colunaAtual_, colunas - 1));
    // Counted afresh because columns cut off take their marks with them.
    int marcas = 0;
    for (int c = 0; c < resultplan_.colunas(); ++c)
        if (temMarca(resultplan_.celula(0, c))) ++marcas;
    defineNumGrafico(marcas);
    defineCoberturaGrafico(marcas == 0);
}

// Positions outside the table are ignored without a signal, so callers may pass a column that does
// not exist.
void Resultados::escreve(int linha, int coluna, const std::string& texto) {
    if (linha < 0 || linha >= resultplan_.linhas() || coluna < 0 || coluna >= resultplan_.colunas())
        return;
    if (resultplan_.celula(linha, coluna) == texto) return;
    resultplan_.defineCelula(linha, coluna, texto);
    emit celulaMudou(linha, coluna);
}

void Resultados::defineCabecalhoIndependente(const std::string& nome) {
    // The current cell moves even when the name turns out to be unchanged.
    defineCelulaAtual(0, 0);
    escreve(0, 0, nome);
}

void Resultados::defineCabecalho(int coluna, const std::string& texto) {
    escreve(0, coluna, texto);
}

void Resultados::defineCelulaAtual(int linha, int coluna) {
    if (linha == linhaAtual_ && coluna == colunaAtual_) return;
    linhaAtual_ = linha;
    colunaAtual_ = coluna;
    emit celulaAtualMudou(linha, coluna);
}

bool Resultados::digita(char32_t codigo) {
    if (linhaAtual_ != 0 || colunaAtual_ < 1 || colunaAtual_ >= resultplan_.colunas()) return false;
    std::string texto(resultplan_.celula(0, colunaAtual_));
    // Backspace and Enter are tested first because both codes are below 32 and would otherwise be
    // dropped as control characters. Enter counts as handled but writes nothing.
    if (codigo == 8)
        apagaUltimoCaractere(texto);
    else if (codigo == 13)
        return true;
    else if (codigo < 32 || codigo == 127)
        return false;
    else
        acrescentaCaractere(texto, codigo == U',' ? U'.' : codigo);
    escreve(0, colunaAtual_, texto);
    return true;
}

int Resultados::colaCabecalhos(int coluna, const std::vector<std::string>& textos) {
    int escritos = 0;
    for (size_t j = 0; j < textos.size(); ++j) {
        // The target follows the place in the list even when a text is skipped: three texts pasted
        // from column 0 lose the first, and the others go to columns 1 and 2 if these exist.
        const int c = coluna + static_cast<int>(j);
        if (c < 1 || c >= resultplan_.colunas()) continue;
        std::string texto;
        // Works byte by byte. The unsigned cast keeps the bytes of accented UTF-8 letters, which
        // would be negative, and so dropped, where char is signed.
        for (char ch : textos[j])
            if (static_cast<unsigned char>(ch) >= 32 && ch != 127) texto += ch == ',' ? '.' : ch;
        // Compared before the write, since escreve does not report whether it changed anything.
        if (resultplan_.celula(0, c) != texto) ++escritos;
        escreve(0, c, texto);
    }
    int marcas = 0;
    for (int c = 0; c < resultplan_.colunas(); ++c)
        if (temMarca(resultplan_.celula(0, c))) ++marcas;
    defineNumGrafico(marcas);
    defineCoberturaGrafico(marcas == 0);
    return escritos;
}

int Resultados::duploClique() {
    // Marks live in the headings, so the toggle works on row 0 whichever row was current.
    defineCelulaAtual(0, colunaAtual_);
    std::string texto(resultplan_.celula(0, colunaAtual_));
    int bipes = 1;
    const size_t p = texto.find(kMarcaGrafico);
    if (p == std::string::npos) {
        escreve(0, colunaAtual_, texto + std::string(kMarcaGrafico));
        defineCoberturaGrafico(false);
        defineNumGrafico(numGrafico_ + 1);
    } else {
        // Cuts at the first mark, so text after it goes too: "A<G>B" becomes "A".
        escreve(0, colunaAtual_, texto.substr(0, p));
        defineNumGrafico(numGrafico_ - 1);
        // Reads the count just lowered by the call above, so the order of the two matters.
        if (numGrafico_ == 0) {
            defineCoberturaGrafico(true);
            ++bipes;
        }
    }
    return bipes;
}

void Resultados::defineNumGrafico(int n) {
    if (n == numGrafico_) return;
    numGrafico_ = n;
    emit numGraficoMudou(n);
}

void Resultados::defineCoberturaGrafico(bool visivel) {
    if (visivel == coberturaGrafico_) return;
    coberturaGrafico_ = visivel;
    emit coberturaGraficoMudou(visivel);
}

void Resultados::simulacaoConcluida() {
    // Goes one way: later runs signal nothing, and only novo() brings the cover back.
    if (!coberturaSalvar_) return;
    coberturaSalvar_ = false;
    emit coberturaSalvarMudou(false);
}

EstadoResultados Resultados::estado() const {
    // The values follow the order of the struct's fields; the empty braces hold the place of the
    // headings, filled in below.
    EstadoResultados e{variTexto_,   {},          habilitada_,      linhaAtual_,
                       colunaAtual_, numGrafico_, coberturaGrafico_};
    e.cabecalhos.reserve(static_cast<size_t>(resultplan_.colunas()));
    for (int c = 0; c < resultplan_.colunas(); ++c)
        e.cabecalhos.emplace_back(resultplan_.celula(0, c));
    return e;
}

void Resultados::restaura(const EstadoResultados& estado) {
    const bool vari = variTexto_ != estado.variTexto;
    // Set directly, not through defineVariTexto, whose reaction would work out the current cell,
    // mark count and cover again instead of putting back the saved ones. The save cover is not
    // part of the state and stays as it is.
    variTexto_ = estado.variTexto;
    resultplan_.defineColunas(static_cast<int>(estado.cabecalhos.size()));
    resultplan_.defineLinha(0, estado.cabecalhos);
    linhaAtual_ = estado.linhaAtual;
    colunaAtual_ = estado.colunaAtual;
    if (vari) emit variTextoMudou();
    emit formaMudou();
    defineHabilitada(estado.habilitada);
    emit celulaAtualMudou(linhaAtual_, colunaAtual_);
    defineNumGrafico(estado.numGrafico);
    defineCoberturaGrafico(estado.coberturaGrafico);
}

std::string_view Resultados::nomeVariavel(std::string_view cabecalho) {
    // Without a mark, find gives npos and the whole heading is returned. The result is a view into
    // the caller's text and must not outlive it.
    return cabecalho.substr(0, cabecalho.find(kMarcaGrafico));
}

bool Resultados::temMarca(std::string_view cabecalho) {
    return cabecalho.find(kMarcaGrafico) != std::string_view::npos;
}

}  // namespace kiru
