#include "engine/tabela_texto.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kiru {

namespace {

// Blocks grow from small (most tables hold a few rows) to a few megabytes.
constexpr size_t kPrimeiroBloco = 4096;
constexpr size_t kMaiorBloco = size_t{4} << 20;
// Texts replaced are copied away once they outweigh the texts in use by this much.
constexpr size_t kAbandonoTolerado = size_t{1} << 20;

// Offsets [inicio, fim) of cell `coluna` inside a joined row, or npos when absent.
std::pair<size_t, size_t> limites(std::string_view linha, int coluna) {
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

}  // namespace

TabelaTexto::TabelaTexto(int linhas, int colunas) {
    defineColunas(colunas);
    defineLinhas(linhas);
}

TabelaTexto::TabelaTexto(const TabelaTexto& outra)
    : colunas_(outra.colunas_), vazia_(outra.vazia_), linhas_(outra.linhas_.size()) {
    for (size_t r = 0; r < linhas_.size(); ++r)
        if (outra.linhas_[r].texto) escreve(static_cast<int>(r), outra.textoDa(outra.linhas_[r]));
}

bool TabelaTexto::operator==(const TabelaTexto& outra) const {
    if (colunas_ != outra.colunas_ || linhas_.size() != outra.linhas_.size()) return false;
    for (size_t r = 0; r < linhas_.size(); ++r)
        if (textoDa(linhas_[r]) != outra.textoDa(outra.linhas_[r])) return false;
    return true;
}

TabelaTexto& TabelaTexto::operator=(const TabelaTexto& outra) {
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

void TabelaTexto::tomaDe(TabelaTexto& outra) noexcept {
    colunas_ = std::exchange(outra.colunas_, 0);
    vazia_ = std::move(outra.vazia_);
    outra.vazia_.clear();
    linhas_ = std::move(outra.linhas_);
    outra.linhas_.clear();
    blocos_ = std::move(outra.blocos_);
    outra.blocos_.clear();
    livre_ = std::exchange(outra.livre_, nullptr);
    livreNoBloco_ = std::exchange(outra.livreNoBloco_, 0);
    ultimoBloco_ = std::exchange(outra.ultimoBloco_, 0);
    emUso_ = std::exchange(outra.emUso_, 0);
    abandonado_ = std::exchange(outra.abandonado_, 0);
}

char* TabelaTexto::reserva(size_t tamanho) {
    if (tamanho > livreNoBloco_) {
        // What is left at the end of the last block stays unused.
        ultimoBloco_ = std::clamp(ultimoBloco_ * 2, kPrimeiroBloco, kMaiorBloco);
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

void TabelaTexto::escreve(int linha, std::string_view unidas) {
    Linha& l = linhas_[static_cast<size_t>(linha)];
    if (unidas.empty()) {
        abandonado_ += l.capacidade;
        emUso_ -= l.capacidade;
        l = Linha{};
        return;
    }
    if (unidas.size() <= l.capacidade) {
        // In place; the text may be this row's own.
        std::memmove(l.texto, unidas.data(), unidas.size());
        l.tamanho = static_cast<uint32_t>(unidas.size());
        return;
    }
    // A new place first: the text may lie in this table, and no block moves or goes here.
    char* lugar = reserva(unidas.size());
    std::memcpy(lugar, unidas.data(), unidas.size());
    abandonado_ += l.capacidade;
    emUso_ += unidas.size() - l.capacidade;
    l.texto = lugar;
    l.tamanho = l.capacidade = static_cast<uint32_t>(unidas.size());
    if (abandonado_ > emUso_ + kAbandonoTolerado) compacta();
}

void TabelaTexto::compacta() {
    TabelaTexto nova(*this);
    *this = std::move(nova);
}

void TabelaTexto::defineLinhas(int linhas) {
    const size_t n = static_cast<size_t>(std::max(0, linhas));
    for (size_t r = n; r < linhas_.size(); ++r) {
        abandonado_ += linhas_[r].capacidade;
        emUso_ -= linhas_[r].capacidade;
    }
    linhas_.resize(n);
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
    std::string novaVazia(colunas > 0 ? colunas - 1 : 0, kSeparador);
    // Every row written anew, into fresh blocks.
    TabelaTexto nova;
    nova.colunas_ = colunas;
    nova.vazia_ = novaVazia;
    nova.linhas_.resize(linhas_.size());
    std::string texto;
    for (size_t r = 0; r < linhas_.size(); ++r) {
        if (!linhas_[r].texto) continue;
        texto.assign(textoDa(linhas_[r]));
        if (colunas < antes) {
            if (colunas == 0) {
                texto.clear();
            } else {
                texto.resize(limites(texto, colunas - 1).second);
            }
        } else {
            texto.append(antes == 0 ? colunas - 1 : colunas - antes, kSeparador);
        }
        if (colunas > 0) nova.escreve(static_cast<int>(r), texto);
    }
    *this = std::move(nova);
}

std::string_view TabelaTexto::celula(int linha, int coluna) const {
    if (linha < 0 || linha >= linhas() || coluna < 0 || coluna >= colunas_) return {};
    const std::string_view l = textoDa(linhas_[static_cast<size_t>(linha)]);
    auto [inicio, fim] = limites(l, coluna);
    if (inicio == std::string_view::npos) return {};
    return l.substr(inicio, fim - inicio);
}

void TabelaTexto::defineCelula(int linha, int coluna, std::string_view texto) {
    if (linha < 0 || linha >= linhas() || coluna < 0 || coluna >= colunas_) return;
    std::string l(textoDa(linhas_[static_cast<size_t>(linha)]));
    auto [inicio, fim] = limites(l, coluna);
    if (inicio == std::string_view::npos) return;
    std::string limpo(texto);
    limpo.erase(std::remove(limpo.begin(), limpo.end(), kSeparador), limpo.end());
    l.replace(inicio, fim - inicio, limpo);
    escreve(linha, l);
}

std::string_view TabelaTexto::celulasUnidas(int linha) const {
    if (linha < 0 || linha >= linhas()) return {};
    return textoDa(linhas_[static_cast<size_t>(linha)]);
}

void TabelaTexto::defineCelulasUnidas(int linha, std::string_view unidas) {
    if (linha < 0 || linha >= linhas()) return;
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
    if (linha < 0 || linha >= linhas() || colunas_ == 0) return;
    escreve(linha, unidas);
}

void TabelaTexto::defineLinha(int linha, const std::vector<std::string>& textos) {
    if (linha < 0 || linha >= linhas()) return;
    const int n = std::min(colunas_, static_cast<int>(textos.size()));
    std::string l;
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

}  // namespace kiru
