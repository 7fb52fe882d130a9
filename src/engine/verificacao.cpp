/*
 * Examines a block model without stepping through the simulation, and gives either a list of
 * findings by severity or a description of the blocks in calculation order. The shown blocks and
 * links are first turned into records addressed by slot number; the flowchart analysis then adds
 * the calculation order and the variable list. The checks share these members, so the order of
 * calls matters: names with a value, for instance, can be asked for only once the segments have
 * been counted. Findings gather in one vector, sorted at the end, and the functions at the bottom
 * write them as tabbed text or JSON.
 */
#include "engine/verificacao.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string_view>

#include "engine/avaliador.h"
#include "engine/caracteres.h"
#include "engine/numero.h"

namespace kiru {

namespace {

using Gravidade = Achado::Gravidade;
using Celula = Achado::Celula;

bool vazia(std::string_view t) {
    return caracteres::aparaEspacosETabs(t).empty();
}

std::string aspas(std::string_view t) {
    return "\"" + std::string(t) + "\"";
}

// A name read with an apostrophe (Y') stands for the variable without it.
std::string baseDoNome(std::string_view nome) {
    std::string_view t = caracteres::aparaEspacosETabs(nome);
    // The second trim removes blanks left between the name and the mark: " Y ' " gives "Y". Only
    // one apostrophe goes, so "Y''" gives "Y'".
    if (t.ends_with('\'')) t = caracteres::aparaEspacosETabs(t.substr(0, t.size() - 1));
    return std::string(t);
}

std::string maiusculas(std::string t) {
    // toupper is defined only for values of unsigned char (and EOF), while a plain char may be
    // negative for the bytes of an accented letter.
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// {3} gives "bloco 3" and {1, 4} gives "blocos 1, 4". An empty list would leave the bare word
// "blocos ", so callers should have at least one slot.
std::string listaDeSlots(const std::vector<int>& slots) {
    std::string t = slots.size() == 1 ? "bloco " : "blocos ";
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i) t += ", ";
        t += std::to_string(slots[i]);
    }
    return t;
}

// What the checks need to know about one shown block, read once. When the expression cannot be
// read `lidos` is empty, so `nomesLidos` must be looked at to tell "reads nothing" from "not
// known".
struct BlocoVisto {
    int slot = 0;
    bool temIgual = false;
    SaidaBloco saida;
    std::string expressao;
    std::vector<std::string> lidos;  // base names read, in text order, without repeats
    bool nomesLidos = false;         // false: the expression could not be read
};

// Serves one call of executa() or estrutura(), not both: each starts with leBlocos, which adds to
// the lists, so a second call on the same object would record the blocks twice.
class Verificacao {
public:
    // The three pointers are dereferenced here and must not be null. Only references are kept, so
    // the caller's model and tables have to outlive this object.
    explicit Verificacao(const EntradaVerificacao& e)
        : sim_(*e.simulacao),
          trechos_(*e.trechoplan),
          resultados_(*e.resultplan),
          classico_(e.metodoClassico) {}

    std::vector<Achado> executa();
    std::vector<LinhaEstrutura> estrutura();

private:
    // Names given a value by a cell of a segment the run goes through.
    std::set<std::string> nomesComValor() const;
    void leBlocos();
    void verificaEquacoes();
    void verificaAnalise();
    void verificaTitulos();
    void verificaTrechos();
    void verificaCiclosEOrdem();
    void verificaNomes();
    void verificaUso();

    // The cells come last because many findings have none to point at. Findings are kept in the
    // order they are made until executa sorts them.
    void acha(Gravidade g, std::string tipo, std::vector<int> blocos, std::string onde,
              std::string mensagem, std::vector<Celula> celulas = {}) {
        achados_.push_back({g, std::move(tipo), std::move(blocos), std::move(celulas),
                            std::move(onde), std::move(mensagem)});
    }
    // Slot 3 computing Y reads "bloco 3 (Y)"; a hidden block, or one without an output name, is
    // just "bloco 3".
    std::string descricao(int slot) const {
        const BlocoVisto* b = bloco(slot);
        std::string t = "bloco " + std::to_string(slot);
        if (b && !b->saida.nome.empty()) t += " (" + b->saida.nome + ")";
        return t;
    }
    // Slots can have gaps, since hidden blocks are left out, so the slot is searched for and not
    // used as an index. The result is null for a slot not shown, and the pointer holds only while
    // blocos_ does not grow, that is, after leBlocos.
    const BlocoVisto* bloco(int slot) const {
        for (const BlocoVisto& b : blocos_)
            if (b.slot == slot) return &b;
        return nullptr;
    }
    // The shown blocks computing a name, in slot order.
    std::vector<int> quemCalcula(const std::string& nome) const {
        auto it = calculadoPor_.find(nome);
        return it == calculadoPor_.end() ? std::vector<int>{} : it->second;
    }
    // Whether a shown link path leads from slot a to slot b.
    bool alcanca(int a, int b) const;
    // The value of a variable column in segment row s, or empty when the name has none.
    std::string celulaDaVariavel(const std::string& nome, int s) const;
    int colunaDaVariavel(const std::string& nome) const;

    const EntradaSimulacao& sim_;
    const TabelaTexto& trechos_;
    const TabelaTexto& resultados_;
    const bool classico_;

    std::vector<BlocoVisto> blocos_;
    std::map<std::string, std::vector<int>> calculadoPor_;
    std::vector<std::vector<int>> sucessores_;  // shown links between shown blocks
    AnaliseFluxograma analise_;
    std::vector<std::string> titulos_;  // the first K result headings, without the mark
    long long numTrechos_ = 0;          // segments the run would go through (as far as read)
    std::vector<Achado> achados_;
};

void Verificacao::leBlocos() {
    const int n = static_cast<int>(sim_.blocos.size());
    // One place more than there are blocks lets slots, which count from 1, index the list
    // directly. Place 0 stays empty, as do those of hidden blocks.
    sucessores_.assign(n + 1, {});
    for (int slot = 1; slot <= n; ++slot) {
        const BlocoSimulado& b = sim_.blocos[slot - 1];
        if (!b.visivel) continue;
        BlocoVisto v;
        v.slot = slot;
        v.temIgual = b.equacao.find('=') != std::string::npos;
        v.saida = saidaDoBloco(b.equacao);
        v.expressao = divideEquacao(b.equacao).expressao;
        try {
            for (const std::string& nome : nomesDaExpressao(preparaExpressao(v.expressao))) {
                std::string base = baseDoNome(nome);
                // Repeats are tested on the base name, since Y and Y' in one expression are two
                // names but one variable.
                if (std::find(v.lidos.begin(), v.lidos.end(), base) == v.lidos.end())
                    v.lidos.push_back(std::move(base));
            }
            // The names were gathered in the opposite direction to the text order that `lidos`
            // promises.
            std::reverse(v.lidos.begin(), v.lidos.end());
            // Reached only when both reading the expression and listing its names went through; a
            // failure in either leaves the flag false and the list empty. The block is still
            // recorded below.
            v.nomesLidos = true;
        } catch (const FalhaAritmetica&) {
        }
        // Slots are visited in rising order, so each list comes out sorted. A block without "=" or
        // without an output name computes nothing for the others.
        if (v.temIgual && !v.saida.nome.empty()) calculadoPor_[v.saida.nome].push_back(slot);
        blocos_.push_back(std::move(v));
    }
    for (const LigacaoSimulada& l : sim_.ligacoes) {
        // The range is tested before the ends are used as indexes on the next line. A link counts
        // only when it and both its blocks are shown.
        if (!l.visivel || l.de < 1 || l.para < 1 || l.de > n || l.para > n) continue;
        if (!sim_.blocos[l.de - 1].visivel || !sim_.blocos[l.para - 1].visivel) continue;
        sucessores_[l.de].push_back(l.para);
    }
}

void Verificacao::verificaEquacoes() {
    for (const BlocoVisto& b : blocos_) {
        const std::vector<int> slot{b.slot};
        const std::string onde = listaDeSlots(slot);
        if (!b.temIgual) {
            acha(Gravidade::Erro, "equacao", slot, onde,
                 descricao(b.slot) + ": a equação " + aspas(sim_.blocos[b.slot - 1].equacao) +
                     " não tem \"=\"; a simulação falha");
            // The remaining checks of this block are skipped, so a missing "=" is not followed by
            // further messages about the same equation.
            continue;
        }
        if (b.saida.nome.empty()) {
            acha(Gravidade::Erro, "equacao", slot, onde,
                 descricao(b.slot) + ": a equação não tem nome de saída; a simulação falha");
            continue;
        }
        // What the evaluator cannot read whatever the values: a literal too large, more
        // groups or operators than its tables hold.
        std::string texto;
        // A trial calculation with 1 in place of each name: "A+2*B" is worked out as "1+2*1". Its
        // result is dropped; only a failure is of interest.
        try {
            texto = preparaExpressao(b.expressao);
            for (const std::string& nome : nomesDaExpressao(texto))
                texto = substituiNome(texto, nome, "1");
            calculaExpressao(texto);
        } catch (const FalhaAritmetica& f) {
            // Some failures may come only from the value 1: in 1/(A-1) the divisor becomes 0,
            // though other values of A would do. So a failure is reported only when the names
            // could not be read, or when its text starts with "mais de", the mark of a table
            // beyond its size. Rewording those messages in the evaluator would silence this check.
            const std::string_view motivo = f.what();
            if (!b.nomesLidos || motivo.starts_with("mais de"))
                acha(Gravidade::Erro, "conta", slot, onde,
                     descricao(b.slot) + ": " + std::string(motivo) + "; a simulação falha");
        }
        int profundidade = 0;
        bool fechaAntes = false;
        // The final depth is not enough: ")(" goes to -1 and back to 0, so it looks balanced at
        // the end. The flag remembers that a parenthesis closed before one had opened.
        for (char c : b.expressao) {
            if (c == '(') ++profundidade;
            if (c == ')' && --profundidade < 0) fechaAntes = true;
        }
        if (profundidade != 0 || fechaAntes)
            acha(Gravidade::Aviso, "parenteses", slot, onde,
                 descricao(b.slot) +
                     ": os parênteses não se fecham; o avaliador devolve o texto sem calcular "
                     "e o bloco vale 0");
    }
}

void Verificacao::verificaAnalise() {
    // The heading, order, name and use checks all draw on this result, so it has to be stored
    // before any of them runs.
    analise_ = analisaFluxograma(sim_.blocos, sim_.ligacoes, sim_.vitexto);
    if (caracteres::aparaEspacosETabs(sim_.vitexto).empty())
        acha(Gravidade::Erro, "variavel-independente", {}, "condições",
             "o nome da variável independente está vazio; a simulação falha");
    // Equations and literals were named above; what is left is a table beyond its size.
    const bool jaDito = std::any_of(achados_.begin(), achados_.end(), [](const Achado& a) {
        return a.tipo == "equacao" || a.tipo == "conta";
    });
    if (!analise_.ok && !jaDito)
        acha(Gravidade::Erro, "capacidade", {}, "fluxograma",
             analise_.motivo + "; a simulação falha");
}

void Verificacao::verificaTitulos() {
    double k = 0;
    try {
        k = textoParaNumero(sim_.variTexto);
    } catch (const FalhaAritmetica& f) {
        acha(Gravidade::Erro, "titulo", {}, "resultados",
             "a quantidade de variáveis mostradas " + aspas(sim_.variTexto) +
                 " não pode ser lida: " + f.what() + "; a simulação falha");
        // titulos_ stays empty here, so verificaUso then goes only by which blocks read an output.
        return;
    }
    // k is kept as a decimal number: "2.7" visits columns 1 and 2, while 0 or a negative number
    // visits none. A huge value does not run on, because the first column outside the limits ends
    // the loop.
    for (int c = 1; c <= k; ++c) {
        if (c > kMaxColunasResultado || c >= resultados_.colunas()) {
            acha(Gravidade::Erro, "titulo", {}, "resultados",
                 "a quantidade de variáveis mostradas " + aspas(sim_.variTexto) +
                     " passa das colunas da tabela de resultados; a simulação falha");
            return;
        }
        // This string must live as long as `titulo`, which is only a view into it.
        const std::string cabecalho = resultados_.celula(0, c);
        std::string_view titulo = cabecalho;
        // The mark and what follows it are cut before the blanks are trimmed, so "Y <G>" is looked
        // up as "Y".
        const size_t marca = titulo.find("<G>");
        if (marca != std::string_view::npos) titulo = titulo.substr(0, marca);
        titulo = caracteres::aparaEspacosETabs(titulo);
        const std::vector<Celula> celula{{Celula::Tabela::Resultados, 0, c}};
        const std::string onde = "resultados, coluna " + std::to_string(c);
        // An unknown heading is reported only after a successful analysis, since a failed one may
        // have left the variable list incomplete. An empty heading is wrong in either case.
        if (titulo.empty()) {
            acha(Gravidade::Erro, "titulo", {}, onde,
                 "o título da coluna " + std::to_string(c) + " está vazio; a simulação falha",
                 celula);
        } else if (analise_.ok &&
                   std::find(analise_.listaVariaveis.begin(), analise_.listaVariaveis.end(),
                             titulo) == analise_.listaVariaveis.end()) {
            acha(Gravidade::Erro, "titulo", {}, onde,
                 "o título " + aspas(titulo) + " da coluna " + std::to_string(c) +
                     " não é nome de nenhuma variável; a simulação falha",
                 celula);
        }
        titulos_.push_back(std::string(titulo));
    }
}

// Columns 1 to 3 of the segment table hold the start, end and interval, so variables begin at 4.
// The list's first entry is passed over, and names with an apostrophe take no column: for the list
// X, Y, Y', Z, Y is in column 4 and Z in column 5. The result is -1 for a name without a column or
// whose column lies beyond the table.
int Verificacao::colunaDaVariavel(const std::string& nome) const {
    int coluna = 4;
    for (size_t k = 1; k < analise_.listaVariaveis.size(); ++k) {
        const std::string& v = analise_.listaVariaveis[k];
        if (v.find('\'') != std::string::npos) continue;
        if (v == nome) return coluna < trechos_.colunas() ? coluna : -1;
        ++coluna;
    }
    return -1;
}

std::string Verificacao::celulaDaVariavel(const std::string& nome, int s) const {
    const int coluna = colunaDaVariavel(nome);
    // Both a missing column and a row beyond the table give an empty text, which callers treat
    // like a blank cell.
    if (coluna < 0 || s >= trechos_.linhas()) return {};
    return trechos_.celula(s, coluna);
}

void Verificacao::verificaTrechos() {
    const std::string_view texto = caracteres::aparaEspacosETabs(sim_.treTexto);
    double n = 0;
    bool lido = !texto.empty();
    if (lido) {
        try {
            // In the default rounding mode halves go to the even neighbour: "2.5" counts as 2
            // segments and "3.5" as 4.
            n = std::nearbyint(textoParaNumero(texto));
        } catch (const FalhaAritmetica&) {
            lido = false;
        }
    }
    if (!lido) {
        acha(Gravidade::Erro, "trecho", {}, "condições",
             "a quantidade de trechos " + aspas(sim_.treTexto) +
                 " não é um número; a simulação falha");
        // Without a readable count every data row is taken as a segment, so the later checks still
        // have values to look at. Row 0 holds the headings, and max covers a table with no rows at
        // all.
        numTrechos_ = std::max(0, trechos_.linhas() - 1);
        return;
    }
    if (n > trechos_.linhas() - 1) {
        acha(Gravidade::Erro, "trecho", {}, "condições",
             "a quantidade de trechos " + aspas(sim_.treTexto) + " passa das " +
                 std::to_string(std::max(0, trechos_.linhas() - 1)) +
                 " linhas da tabela de trechos; a simulação falha");
        // Cutting the count to the table keeps the row indexes below in range, and also keeps a
        // huge number from reaching the conversion to an integer.
        n = trechos_.linhas() - 1;
    }
    numTrechos_ = n < 1 ? 0 : static_cast<long long>(n);

    for (int s = 1; s <= numTrechos_; ++s) {
        const std::string trecho = "trecho " + std::to_string(s);
        // Place 0 is unused, so that the index is the column number.
        double valores[4] = {};
        // All three cells are looked at before the segment is given up, so one pass names each bad
        // cell. The arithmetic further down needs all three values.
        bool legiveis = true;
        for (int coluna = 1; coluna <= 3; ++coluna) {
            const std::string celula = trechos_.celula(s, coluna);
            const std::vector<Celula> onde{{Celula::Tabela::Condicoes, s, coluna}};
            const std::string titulo(trechos_.celula(0, coluna));
            if (vazia(celula)) {
                acha(Gravidade::Erro, "trecho", {}, trecho + ", " + titulo,
                     trecho + ": a célula " + aspas(titulo) + " está vazia; a simulação falha",
                     onde);
                legiveis = false;
                continue;
            }
            try {
                valores[coluna] = textoParaNumero(celula);
            } catch (const FalhaAritmetica& f) {
                acha(Gravidade::Erro, "trecho", {}, trecho + ", " + titulo,
                     trecho + ": " + aspas(celula) + " em " + aspas(titulo) +
                         " não pode ser lido: " + f.what() + "; a simulação falha",
                     onde);
                legiveis = false;
            }
        }
        if (!legiveis) continue;
        const double inicio = valores[1], fim = valores[2], h = valores[3];
        const std::vector<Celula> intervalo{{Celula::Tabela::Condicoes, s, 3}};
        const std::string ondeH = trecho + ", " + std::string(trechos_.celula(0, 3));
        // The test is made on the 32-bit value: 1e-50 is not 0 as a double, but becomes 0 as a
        // float. Leaving here also avoids the division below.
        if (static_cast<float>(h) == 0.0f) {
            acha(Gravidade::Erro, "trecho", {}, ondeH,
                 trecho + ": o intervalo " + aspas(trechos_.celula(s, 3)) +
                     " é 0; a simulação falha",
                 intervalo);
            continue;
        }
        // The sign tells whether the interval points towards the end. From 10 to 0, an interval of
        // -0.5 gives 20 steps and is accepted, while 0.5 gives -20 and is an error.
        const double passos = (fim - inicio) / h;
        if (passos < 0) {
            acha(Gravidade::Erro, "trecho", {}, ondeH,
                 trecho +
                     ": o fim fica antes do início no sentido do intervalo; a simulação "
                     "falha",
                 intervalo);
        } else if (std::nearbyint(passos) == 0) {
            // A quotient that rounds to 0 lands here, not only an empty segment: from 0 to 0.2
            // with interval 1 it is 0.2.
            acha(Gravidade::Nota, "passo", {}, ondeH,
                 trecho + ": o trecho não tem passos (de " + std::string(trechos_.celula(s, 1)) +
                     " a " + std::string(trechos_.celula(s, 2)) + " com intervalo " +
                     std::string(trechos_.celula(s, 3)) + ")",
                 intervalo);
        } else if (std::fabs(passos - std::nearbyint(passos)) > 1e-9 * std::max(1.0, passos)) {
            // The margin of 1e-9, relative for quotients above 1, lets rounding through: 0.3/0.1
            // comes out just under 3 and passes as whole. From 0 to 1 with interval 0.3 the
            // quotient is 3.33, so there are 3 steps and the last x is 0.9.
            acha(Gravidade::Nota, "passo", {}, ondeH,
                 trecho + ": o intervalo " + std::string(trechos_.celula(s, 3)) +
                     " não divide o trecho de " + std::string(trechos_.celula(s, 1)) + " a " +
                     std::string(trechos_.celula(s, 2)) + "; são " +
                     std::to_string(static_cast<long long>(std::nearbyint(passos))) +
                     " passos e o último x não é o fim do trecho",
                 intervalo);
        }
    }
}

// A depth-first walk. Marking visited slots makes it end even when the links form a cycle, and a
// slot counts as reaching itself without any link.
bool Verificacao::alcanca(int a, int b) const {
    std::vector<bool> visto(sucessores_.size(), false);
    std::vector<int> pilha{a};
    while (!pilha.empty()) {
        const int v = pilha.back();
        pilha.pop_back();
        if (v == b) return true;
        if (visto[v]) continue;
        visto[v] = true;
        for (int w : sucessores_[v]) pilha.push_back(w);
    }
    return false;
}

void Verificacao::verificaCiclosEOrdem() {
    // Cycles: for each block, the shortest way back to itself through blocks of higher slot
    // numbers than its own finds each cycle once, starting at its lowest slot.
    const int n = static_cast<int>(sucessores_.size()) - 1;
    std::vector<bool> emCiclo(n + 1, false);
    for (int inicio = 1; inicio <= n; ++inicio) {
        // 0 means "not reached yet", which is free for this use because slots start at 1.
        std::vector<int> anterior(n + 1, 0);
        std::vector<int> fila{inicio};
        bool fechou = false;
        int fim = 0;
        // The queue grows while it is walked, nearest blocks first, so the first link back to the
        // start closes a shortest cycle.
        for (size_t i = 0; i < fila.size() && !fechou; ++i) {
            for (int w : sucessores_[fila[i]]) {
                if (w == inicio) {
                    fechou = true;
                    fim = fila[i];
                    break;
                }
                // Lower slots are barred, so a cycle is not reported again from its other blocks.
                // With the links 2→5→3→2 it is found from 2; starting at 3, the way through 2 is
                // closed.
                if (w > inicio && anterior[w] == 0) {
                    anterior[w] = fila[i];
                    fila.push_back(w);
                }
            }
        }
        if (!fechou) continue;
        std::vector<int> caminho;
        // Follows the predecessors back from the block that closed the cycle: in 2→5→3→2 this
        // collects 3, 5, then 2, and the reversal gives 2, 5, 3. For a block linked to itself the
        // loop does nothing and the path is that one block.
        for (int v = fim; v != inicio; v = anterior[v]) caminho.push_back(v);
        caminho.push_back(inicio);
        std::reverse(caminho.begin(), caminho.end());
        std::string nomes;
        for (int v : caminho) {
            emCiclo[v] = true;
            const BlocoVisto* b = bloco(v);
            nomes += (b ? b->saida.nome : std::to_string(v)) + " → ";
        }
        // The first name is repeated at the end so that the text shows the loop closing, as in "Y
        // → Z → Y".
        nomes += bloco(inicio) ? bloco(inicio)->saida.nome : std::to_string(inicio);
        acha(Gravidade::Aviso, "ciclo", caminho, listaDeSlots(caminho),
             "as ligações formam um ciclo: " + nomes +
                 "; os blocos do ciclo leem valores do cálculo anterior");
    }

    // Turns the calculation order into a position for each slot: the order 1, 3, 2 gives positions
    // 0, 2, 1 to slots 1, 2, 3. A slot absent from the order keeps -1 and is passed over as a
    // reader.
    std::vector<int> posicao(n + 1, -1);
    for (size_t i = 0; i < analise_.ordemBlocos.size(); ++i)
        if (analise_.ordemBlocos[i] <= n) posicao[analise_.ordemBlocos[i]] = static_cast<int>(i);
    for (const BlocoVisto& leitor : blocos_) {
        if (posicao[leitor.slot] < 0) continue;
        for (const std::string& nome : leitor.lidos) {
            for (int fonte : quemCalcula(nome)) {
                // Only a source placed after its reader matters. A source with position -1 also
                // leaves here, being lower than the position of any reader that got this far.
                if (fonte == leitor.slot || posicao[fonte] <= posicao[leitor.slot]) continue;
                // A state read before its block is advanced is its value at the step's start,
                // as coupled equations need (X' from Y and Y' from X); the coupled scheme puts
                // it at its stage value. The classic scheme's own lag is the "metodo" note.
                if (bloco(fonte) && bloco(fonte)->saida.tipo != SaidaBloco::Tipo::Algebrico)
                    continue;
                // Being in a cycle is not enough, as the two blocks could belong to separate ones;
                // each must also reach the other.
                if (emCiclo[fonte] && emCiclo[leitor.slot] && alcanca(fonte, leitor.slot) &&
                    alcanca(leitor.slot, fonte))
                    continue;  // the cycle's own finding says it
                // When the reader already leads to the source, a link from source to reader would
                // close a cycle, so the message warns of that and does not suggest the link.
                std::string conserto = alcanca(leitor.slot, fonte)
                                           ? " (uma ligação entre os dois formaria um ciclo)"
                                           : "; uma ligação do bloco " + std::to_string(fonte) +
                                                 " ao bloco " + std::to_string(leitor.slot) +
                                                 " corrige a ordem";
                acha(Gravidade::Aviso, "ordem", {leitor.slot, fonte},
                     listaDeSlots({leitor.slot, fonte}),
                     descricao(leitor.slot) + " lê " + nome + ", calculado depois dele pelo " +
                         descricao(fonte) + ", e recebe o valor do passo anterior" + conserto);
            }
        }
    }
}

void Verificacao::verificaNomes() {
    const std::string independente(caracteres::aparaEspacosETabs(sim_.vitexto));
    // Looks through the counted segments and the variable list, so verificaTrechos and
    // verificaAnalise must have run before.
    const std::set<std::string> comValor = nomesComValor();

    // A name nobody gives a value reads 0; report it once, with every block reading it.
    std::map<std::string, std::vector<int>> semValor;
    for (const BlocoVisto& b : blocos_)
        for (const std::string& nome : b.lidos)
            if (nome != independente && !calculadoPor_.contains(nome) && !comValor.contains(nome))
                semValor[nome].push_back(b.slot);
    for (const auto& [nome, slots] : semValor)
        acha(Gravidade::Aviso, "sem-valor", slots, listaDeSlots(slots),
             nome +
                 " não é calculado por nenhum bloco, não é a variável independente e não "
                 "tem valor em nenhum trecho: vale 0");

    // Names that differ only in letter case.
    std::map<std::string, std::set<std::string>> porMaiusculas;
    // Spellings are grouped under their capitals: "Vel" and "VEL" both go under "VEL". The set
    // drops exact repeats, so two entries mean two different spellings. Empty names are kept out,
    // and a block without an output name therefore matches no group below.
    auto junta = [&](const std::string& nome) {
        if (!nome.empty()) porMaiusculas[maiusculas(nome)].insert(nome);
    };
    junta(independente);
    for (const BlocoVisto& b : blocos_) {
        junta(b.saida.nome);
        for (const std::string& nome : b.lidos) junta(nome);
    }
    for (const auto& [chave, nomes] : porMaiusculas) {
        if (nomes.size() < 2) continue;
        std::vector<int> slots;
        for (const BlocoVisto& b : blocos_) {
            bool usa = nomes.contains(b.saida.nome);
            for (const std::string& nome : b.lidos) usa = usa || nomes.contains(nome);
            if (usa) slots.push_back(b.slot);
        }
        std::string lista;
        for (const std::string& nome : nomes) lista += (lista.empty() ? "" : ", ") + nome;
        acha(Gravidade::Aviso, "caixa", slots, slots.empty() ? "condições" : listaDeSlots(slots),
             lista + " diferem só nas maiúsculas e minúsculas: são variáveis diferentes");
    }

    // A variable named like a function (any case) is that function wherever a "(" follows
    // it: written so by mistake, it stops being read as the variable.
    std::map<std::string, std::vector<int>> comoFuncao;
    // The match needs the names in kFuncoes to be in capitals, since only the variable's name is
    // converted.
    for (const BlocoVisto& b : blocos_)
        for (const std::string& nome : b.lidos)
            for (const caracteres::Funcao& f : caracteres::kFuncoes)
                if (maiusculas(nome) == f.nome) comoFuncao[nome].push_back(b.slot);
    for (const auto& [nome, slots] : comoFuncao)
        acha(Gravidade::Nota, "funcao", slots, listaDeSlots(slots),
             nome + " tem o nome de uma função: seguido de \"(\" é a função " + maiusculas(nome) +
                 ", sem parêntese é a variável");

    for (const auto& [nome, slots] : calculadoPor_)
        if (slots.size() > 1)
            acha(Gravidade::Aviso, "saida-repetida", slots, listaDeSlots(slots),
                 std::to_string(slots.size()) + " blocos calculam " + nome +
                     "; vale o último calculado em cada passo");
}

void Verificacao::verificaUso() {
    const std::string independente(caracteres::aparaEspacosETabs(sim_.vitexto));
    for (const BlocoVisto& b : blocos_) {
        // Blocks whose equation lacks "=" or an output name already have an error from
        // verificaEquacoes.
        if (!b.temIgual || b.saida.nome.empty()) continue;
        const std::vector<int> slot{b.slot};
        // An output counts as used when it is a shown result heading or when another block reads
        // it. A block reading its own output, as Y' = -Y does, does not count.
        bool lido = std::find(titulos_.begin(), titulos_.end(), b.saida.nome) != titulos_.end();
        for (const BlocoVisto& outro : blocos_)
            if (outro.slot != b.slot && std::find(outro.lidos.begin(), outro.lidos.end(),
                                                  b.saida.nome) != outro.lidos.end())
                lido = true;
        if (!lido)
            acha(Gravidade::Nota, "nao-usado", slot, listaDeSlots(slot),
                 descricao(b.slot) +
                     ": nenhum bloco lê a sua saída e nenhuma coluna de resultados a mostra");

        // From here on only outputs that are not algebraic matter, since those carry a state from
        // one step to the next.
        if (b.saida.tipo == SaidaBloco::Tipo::Algebrico) continue;
        if (numTrechos_ >= 1 && vazia(celulaDaVariavel(b.saida.nome, 1))) {
            // When the name has no column in the table the note is still given, only without a
            // cell to point at.
            const int coluna = colunaDaVariavel(b.saida.nome);
            std::vector<Celula> celula;
            if (coluna >= 0) celula.push_back({Celula::Tabela::Condicoes, 1, coluna});
            acha(Gravidade::Nota, "sem-inicial", slot, listaDeSlots(slot),
                 descricao(b.slot) + ": " + b.saida.nome +
                     " não tem valor no trecho 1 e começa em 0",
                 celula);
        }
        if (!classico_) continue;
        // A block of constants (K = 2) gives the same value at every stage: only the
        // independent variable and outputs that move make the stages disagree.
        auto varia = [&](int f) {
            const BlocoVisto* fonte = bloco(f);
            return f != b.slot && fonte && (!fonte->nomesLidos || !fonte->lidos.empty());
        };
        std::string lidoDeFora;
        for (const std::string& nome : b.lidos) {
            const std::vector<int> fontes = quemCalcula(nome);
            if (nome == independente || std::any_of(fontes.begin(), fontes.end(), varia)) {
                lidoDeFora = nome;
                // The first such name is enough, giving at most one note per block.
                break;
            }
        }
        if (!lidoDeFora.empty())
            acha(Gravidade::Nota, "metodo", slot, listaDeSlots(slot),
                 descricao(b.slot) + " lê " + lidoDeFora +
                     ": o método clássico avança um bloco de cada vez com a variável "
                     "independente já no fim do passo, e aqui o erro cai só na proporção do "
                     "intervalo; o método \"Sistema (RK acoplado)\" das condições dá a ordem "
                     "do método");
    }
}

// Rows of the table beyond the segment count are not looked at, so a value written there does not
// count. A name without a column of its own comes back as an empty cell and is left out.
std::set<std::string> Verificacao::nomesComValor() const {
    std::set<std::string> comValor;
    for (long long s = 1; s <= numTrechos_; ++s)
        for (const std::string& nome : analise_.listaVariaveis)
            if (!vazia(celulaDaVariavel(nome, static_cast<int>(s)))) comValor.insert(nome);
    return comValor;
}

// Repeats the preparation of executa but not its other checks. What verificaTrechos finds is
// dropped together with the object.
std::vector<LinhaEstrutura> Verificacao::estrutura() {
    leBlocos();
    analise_ = analisaFluxograma(sim_.blocos, sim_.ligacoes, sim_.vitexto);
    verificaTrechos();  // for the segment count; its findings are not wanted here
    const std::string independente(caracteres::aparaEspacosETabs(sim_.vitexto));
    const std::set<std::string> comValor = nomesComValor();
    std::vector<LinhaEstrutura> linhas;
    for (int slot : analise_.ordemBlocos) {
        const BlocoVisto* b = bloco(slot);
        if (!b) continue;
        LinhaEstrutura l;
        // Numbers the lines actually given, so the sequence has no gaps even when a slot in the
        // order is skipped.
        l.ordem = static_cast<int>(linhas.size()) + 1;
        l.nivel =
            slot < static_cast<int>(analise_.nivelBloco.size()) ? analise_.nivelBloco[slot] : 0;
        l.slot = slot;
        l.saida = b->saida.nome;
        l.tipo = b->saida.tipo;
        l.equacao = sim_.blocos[slot - 1].equacao;
        for (const std::string& nome : b->lidos) {
            LinhaEstrutura::Leitura leitura;
            leitura.nome = nome;
            leitura.blocos = quemCalcula(nome);
            using F = LinhaEstrutura::Leitura::Fonte;
            // The tests go from strongest to weakest: a name computed by block 2 that also has a
            // value in a segment is shown as coming from the block. A name that passes none of the
            // tests has nobody giving it a value.
            leitura.fonte = !leitura.blocos.empty()   ? F::Bloco
                            : nome == independente    ? F::Independente
                            : comValor.contains(nome) ? F::Trecho
                                                      : F::Ninguem;
            l.le.push_back(std::move(leitura));
        }
        // The block itself is left out, as in verificaUso, and the slots come in rising order.
        for (const BlocoVisto& outro : blocos_)
            if (outro.slot != slot && std::find(outro.lidos.begin(), outro.lidos.end(),
                                                b->saida.nome) != outro.lidos.end())
                l.lidoPor.push_back(outro.slot);
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// The steps depend on one another: the analysis check looks at the equation findings, the heading
// check needs the analysis, and the name and use checks need the segment count.
std::vector<Achado> Verificacao::executa() {
    leBlocos();
    verificaEquacoes();
    verificaAnalise();
    verificaTitulos();
    verificaTrechos();
    verificaCiclosEOrdem();
    verificaNomes();
    verificaUso();
    // The numeric order of the severities decides. A stable sort keeps findings of equal severity
    // in the order the checks made them, so the list is the same each time.
    std::stable_sort(achados_.begin(), achados_.end(), [](const Achado& a, const Achado& b) {
        return static_cast<int>(a.gravidade) < static_cast<int>(b.gravidade);
    });
    // A member is not moved on return by itself; this hands the list over without a copy and
    // leaves the object spent.
    return std::move(achados_);
}

// Gives the text with its surrounding quotes. Bytes of 0x80 and above pass unchanged, so UTF-8
// accents stay as they are.
std::string emJson(std::string_view t) {
    std::string r = "\"";
    for (char c : t) {
        switch (c) {
            case '"':
                r += "\\\"";
                break;
            case '\\':
                r += "\\\\";
                break;
            case '\n':
                r += "\\n";
                break;
            case '\r':
                r += "\\r";
                break;
            case '\t':
                r += "\\t";
                break;
            default:
                // Without the cast, a signed char would make the bytes of accented letters
                // negative and send them into this branch.
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    r += "\\u00";
                    r += hex[(c >> 4) & 0xF];
                    r += hex[c & 0xF];
                } else {
                    r += c;
                }
        }
    }
    return r + "\"";
}

// Tabs and line breaks inside a field would break the one-finding-a-line form.
std::string emLinha(std::string t) {
    for (char& c : t)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return t;
}

}  // namespace

// A new object for each call, since one Verificacao can be used only once.
std::vector<Achado> verificaModelo(const EntradaVerificacao& entrada) {
    return Verificacao(entrada).executa();
}

std::vector<LinhaEstrutura> estruturaModelo(const EntradaVerificacao& entrada) {
    return Verificacao(entrada).estrutura();
}

const char* nomeDaGravidade(Achado::Gravidade g) {
    switch (g) {
        case Achado::Gravidade::Erro:
            return "erro";
        case Achado::Gravidade::Aviso:
            return "aviso";
        case Achado::Gravidade::Nota:
            return "nota";
    }
    // Reached only by a value outside the enumerators, which is then named like the mildest
    // severity.
    return "nota";
}

// Errors and warnings count, notes do not; an empty list gives false.
bool exigeAtencao(const std::vector<Achado>& achados) {
    return std::any_of(achados.begin(), achados.end(),
                       [](const Achado& a) { return a.gravidade != Achado::Gravidade::Nota; });
}

// Four fields to a line: severity, kind, place and message. Only the last two can carry text from
// the model, such as a cell or an equation, so only they have their tabs and line breaks replaced.
// An empty list gives an empty text.
std::string achadosEmTexto(const std::vector<Achado>& achados) {
    std::string t;
    for (const Achado& a : achados)
        t += std::string(nomeDaGravidade(a.gravidade)) + "\t" + a.tipo + "\t" + emLinha(a.onde) +
             "\t" + emLinha(a.mensagem) + "\n";
    return t;
}

std::string achadosEmJson(const std::vector<Achado>& achados) {
    std::string t = "[";
    for (size_t i = 0; i < achados.size(); ++i) {
        const Achado& a = achados[i];
        t += i ? ",\n " : "\n ";
        t += "{\"gravidade\": " + emJson(nomeDaGravidade(a.gravidade)) +
             ", \"tipo\": " + emJson(a.tipo) + ", \"blocos\": [";
        for (size_t j = 0; j < a.blocos.size(); ++j)
            t += (j ? ", " : "") + std::to_string(a.blocos[j]);
        t += "], \"celulas\": [";
        for (size_t j = 0; j < a.celulas.size(); ++j) {
            const Achado::Celula& c = a.celulas[j];
            // The explicit std::string is needed because two character literals cannot be joined
            // with "+".
            t += std::string(j ? ", " : "") + "{\"tabela\": \"" +
                 (c.tabela == Achado::Celula::Tabela::Condicoes ? "condicoes" : "resultados") +
                 "\", \"linha\": " + std::to_string(c.linha) +
                 ", \"coluna\": " + std::to_string(c.coluna) + "}";
        }
        t += "], \"onde\": " + emJson(a.onde) + ", \"mensagem\": " + emJson(a.mensagem) + "}";
    }
    // The line break before the bracket is written only after at least one finding, so an empty
    // list is "[]" on one line.
    return t + (achados.empty() ? "]\n" : "\n]\n");
}

}  // namespace kiru
