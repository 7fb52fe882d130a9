#include "engine/tabela_texto.h"

#include <algorithm>

namespace kiru {

namespace {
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

std::string TabelaTexto::linhaVazia() const {
    return std::string(colunas_ > 0 ? colunas_ - 1 : 0, kSeparador);
}

void TabelaTexto::defineLinhas(int linhas) {
    linhas_ = std::max(0, linhas);
    dados_.resize(linhas_, linhaVazia());
}

void TabelaTexto::defineColunas(int colunas) {
    colunas = std::max(0, colunas);
    if (colunas == colunas_) return;
    for (std::string& linha : dados_) {
        if (colunas < colunas_) {
            if (colunas == 0) {
                linha.clear();
            } else {
                auto [inicio, fim] = limites(linha, colunas - 1);
                linha.resize(fim);
                (void)inicio;
            }
        } else {
            linha.append(colunas_ == 0 ? colunas - 1 : colunas - colunas_, kSeparador);
        }
    }
    colunas_ = colunas;
}

std::string_view TabelaTexto::celula(int linha, int coluna) const {
    if (linha < 0 || linha >= linhas_ || coluna < 0 || coluna >= colunas_) return {};
    std::string_view l = dados_[linha];
    auto [inicio, fim] = limites(l, coluna);
    if (inicio == std::string_view::npos) return {};
    return l.substr(inicio, fim - inicio);
}

void TabelaTexto::defineCelula(int linha, int coluna, std::string_view texto) {
    if (linha < 0 || linha >= linhas_ || coluna < 0 || coluna >= colunas_) return;
    std::string& l = dados_[linha];
    auto [inicio, fim] = limites(l, coluna);
    if (inicio == std::string_view::npos) return;
    std::string limpo(texto);
    limpo.erase(std::remove(limpo.begin(), limpo.end(), kSeparador), limpo.end());
    l.replace(inicio, fim - inicio, limpo);
}

std::string_view TabelaTexto::celulasUnidas(int linha) const {
    if (linha < 0 || linha >= linhas_) return {};
    return dados_[linha];
}

void TabelaTexto::defineCelulasUnidas(int linha, std::string_view unidas) {
    if (linha < 0 || linha >= linhas_) return;
    if (std::count(unidas.begin(), unidas.end(), kSeparador) == std::max(0, colunas_ - 1) &&
        colunas_ > 0) {
        dados_[linha].assign(unidas);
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

void TabelaTexto::defineLinha(int linha, const std::vector<std::string>& textos) {
    if (linha < 0 || linha >= linhas_) return;
    // The row's buffer is reused: the run rewrites every row once, a million times over.
    std::string& l = dados_[linha];
    l.clear();
    const int n = std::min(colunas_, static_cast<int>(textos.size()));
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
}

}  // namespace kiru
