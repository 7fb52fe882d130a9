/*
 * Turns a setting typed as text into a place in a project's data, or into a refusal that lists
 * what can be set. lePedidoAjuste splits the text at "=" and hands the left side to leLocalAjuste.
 * RegraAjustes is built once from a BaseLote, takes the constant blocks and the variable columns
 * from the flowchart's analysis, and resolve() then looks names up in those lists without changing
 * them. The value goes separately through preparaValor, which needs no project.
 */
#include "project/ajustes.h"

#include <algorithm>

#include "engine/caracteres.h"

namespace kiru {

namespace {

std::string entreAspas(std::string_view t) {
    return "\"" + std::string(t) + "\"";
}

// The column headings a setting may name besides the variables.
constexpr std::string_view kFim = "Fim";
constexpr std::string_view kIntervalo = "Intervalo";

}  // namespace

// Reads the part before "=". "2:T" gives trecho 2 and nome "T"; "T" alone keeps trecho 1 with
// trechoDado false, and resolve() relies on that difference to refuse a segment given for a
// constant block. `local` is reset first, so after a failure it holds what was read up to there.
bool leLocalAjuste(std::string_view texto, LocalAjuste& local, std::string& erro) {
    local = LocalAjuste{};
    local.rotulo = std::string(texto);
    std::string_view nome = texto;
    const size_t dois = texto.find(':');
    if (dois != std::string_view::npos) {
        // The prefix counts as a segment only when it is all digits once trimmed. Otherwise the
        // colon belongs to the name: "a:b" is the name "a:b", and ":T" is the name ":T". At most 9
        // digits are taken, so the largest, 999999999, still fits the int that std::stoi returns.
        const std::string_view trecho = caracteres::aparaEspacosETabs(texto.substr(0, dois));
        const bool digitos =
            !trecho.empty() && trecho.size() <= 9 &&
            std::all_of(trecho.begin(), trecho.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digitos) {
            local.trecho = std::stoi(std::string(trecho));
            local.trechoDado = true;
            nome = texto.substr(dois + 1);
        }
    }
    local.nome = std::string(caracteres::aparaEspacosETabs(nome));
    if (local.nome.empty()) {
        erro = entreAspas(texto) + ": falta o nome ([TRECHO:]NOME=VALOR)";
        return false;
    }
    // With digits alone accepted above, the value refused here is zero, as in "0:T". resolve()
    // checks only the upper end of the range, so the lower one has to be held here.
    if (local.trechoDado && local.trecho < 1) {
        erro = entreAspas(texto) + ": os trechos contam de 1";
        return false;
    }
    return true;
}

// "2:T=3=4" splits into the place "2:T" and the value "3=4". The value is kept as given, blanks
// included, and may be empty: whether it is a number is for preparaValor to say.
bool lePedidoAjuste(std::string_view texto, PedidoAjuste& pedido, std::string& erro) {
    const size_t igual = texto.find('=');
    if (igual == std::string_view::npos) {
        erro = entreAspas(texto) + ": falta \"=\" ([TRECHO:]NOME=VALOR)";
        return false;
    }
    if (!leLocalAjuste(texto.substr(0, igual), pedido.local, erro)) return false;
    pedido.valor = std::string(texto.substr(igual + 1));
    return true;
}

BaseLote baseDoProjeto(const Projeto& projeto) {
    BaseLote base;
    base.entrada = projeto.entradaSimulacao();
    base.trechoplan = projeto.condicoes().trechoplan();
    base.resultplan = projeto.resultados().resultplan();
    const AnaliseFluxograma a =
        analisaFluxograma(base.entrada.blocos, base.entrada.ligacoes, base.entrada.vitexto);
    // When the analysis fails the table stays as the project has it, and no error is given here.
    // RegraAjustes runs the same analysis on the base and keeps the reason for its refusals.
    if (a.ok) ajustaColunas(base.trechoplan, a.listaVariaveis);
    return base;
}

// Collects what resolve() needs. If the analysis fails both lists stay empty and falhaAnalise_
// holds the reason, which resolve() gives for any name.
RegraAjustes::RegraAjustes(const BaseLote& base) {
    // Row 0 of the table holds no segment, so a table of 4 rows has segments 1 to 3. An empty
    // table gives 0, not -1.
    trechos_ = std::max(0, base.trechoplan.linhas() - 1);
    const AnaliseFluxograma a =
        analisaFluxograma(base.entrada.blocos, base.entrada.ligacoes, base.entrada.vitexto);
    if (!a.ok) {
        falhaAnalise_ = a.motivo;
        return;
    }
    // Entry 0 of the list is passed over, and so are names with an apostrophe. The order must be
    // kept: resolve() takes a name's position here as its column, the first one being column 4.
    for (size_t k = 1; k < a.listaVariaveis.size(); ++k)
        if (a.listaVariaveis[k].find('\'') == std::string::npos)
            colunas_.push_back(a.listaVariaveis[k]);
    // Slots count from 1 and hidden blocks use up a number too, so the slot comes from the
    // position in the whole list, not in blocos_.
    for (size_t i = 0; i < base.entrada.blocos.size(); ++i) {
        const BlocoSimulado& b = base.entrada.blocos[i];
        if (!b.visivel) continue;
        const size_t igual = b.equacao.find('=');
        if (igual == std::string::npos) continue;
        const SaidaBloco s = saidaDoBloco(b.equacao);
        Bloco bloco;
        bloco.slot = static_cast<int>(i + 1);
        bloco.saida = s.nome;
        bloco.algebrico = s.tipo == SaidaBloco::Tipo::Algebrico;
        // "k=2.5" is both algebrico and constante, since its right side is a number; "y=k*2" is
        // algebrico only, so resolve() refuses it. A block of another kind gets neither flag and
        // does not keep its name from being set through a cell.
        bloco.constante = bloco.algebrico && ehTextoNumerico(caracteres::aparaEspacosETabs(
                                                 std::string_view(b.equacao).substr(igual + 1)));
        blocos_.push_back(std::move(bloco));
    }
}

// Constant names come first, each listed once even if several blocks share it, then the variable
// columns that no constant or algebraic block gives. "Fim" and "Intervalo" must stay the last two
// entries, because ajustaveis() leaves out the last two by position.
std::vector<RegraAjustes::Ajustavel> RegraAjustes::listaAjustaveis() const {
    std::vector<Ajustavel> r;
    for (const Bloco& b : blocos_)
        if (b.constante &&
            std::none_of(r.begin(), r.end(), [&](const Ajustavel& a) { return a.nome == b.saida; }))
            r.push_back({b.saida, true});
    for (const std::string& c : colunas_) {
        const bool calculado = std::any_of(blocos_.begin(), blocos_.end(), [&](const Bloco& b) {
            return b.saida == c && (b.constante || b.algebrico);
        });
        if (!calculado) r.push_back({c, false});
    }
    r.push_back({std::string(kFim), false});
    r.push_back({std::string(kIntervalo), false});
    return r;
}

std::string RegraAjustes::ajustaveis() const {
    std::string constantes, valores;
    const std::vector<Ajustavel> todos = listaAjustaveis();
    for (size_t i = 0; i + 2 < todos.size(); ++i) {  // "Fim" and "Intervalo" are named below
        const Ajustavel& a = todos[i];
        std::string& lista = a.bloco ? constantes : valores;
        lista += (lista.empty() ? "" : ", ") + entreAspas(a.nome);
    }
    std::string r = "pode ser ajustado: blocos constantes (NOME=VALOR): " +
                    (constantes.empty() ? std::string("nenhum") : constantes) +
                    "; valores por trecho ([TRECHO:]NOME=VALOR): " +
                    (valores.empty() ? std::string("nenhum") : valores) +
                    "; colunas dos trechos ([TRECHO:]NOME=VALOR): \"Fim\", \"Intervalo\"";
    return r;
}

// Tries the name as a computed block, then as constant blocks, then as a column, and the first
// match decides. `alvo` has a meaning only when the result is true: a refusal may leave it partly
// filled.
bool RegraAjustes::resolve(const LocalAjuste& local, AlvoAjuste& alvo, std::string& erro) const {
    alvo = AlvoAjuste{};
    if (!falhaAnalise_.empty()) {
        erro = "não é possível ajustar " + entreAspas(local.rotulo) +
               ": a análise do fluxograma falhou (" + falhaAnalise_ + ")";
        return false;
    }
    auto recusa = [&](const std::string& motivo) {
        erro = motivo + "\n" + ajustaveis();
        return false;
    };

    // A block's own output first: a cell for it would be overwritten at every step.
    for (const Bloco& b : blocos_)
        if (b.saida == local.nome && b.algebrico && !b.constante)
            return recusa(local.nome + " é calculado pelo bloco " + std::to_string(b.slot) +
                          " a cada passo");
    // Every constant block of that name is taken, so that they all receive the same new number.
    for (const Bloco& b : blocos_)
        if (b.saida == local.nome && b.constante) alvo.blocos.push_back(b.slot);
    if (!alvo.blocos.empty()) {
        if (local.trechoDado)
            return recusa(local.nome + " é um bloco constante e vale em todos os trechos: " +
                          "ajuste-o sem TRECHO:");
        alvo.tipo = AlvoAjuste::Tipo::Bloco;
        return true;
    }

    // Variables are searched before the fixed headings, so a variable called "Fim" hides the
    // column "Fim". For "2:T", with "T" second in colunas_, the column is 4 + 1 = 5 and the row is
    // 2.
    int coluna = 0;
    const auto achada = std::find(colunas_.begin(), colunas_.end(), local.nome);
    if (achada != colunas_.end())
        coluna = 4 + static_cast<int>(achada - colunas_.begin());
    else if (local.nome == kFim)
        coluna = 2;
    else if (local.nome == kIntervalo)
        coluna = 3;
    else
        return recusa(entreAspas(local.nome) +
                      " não é nome de variável nem coluna da tabela de trechos");
    // Also refuses the default segment 1 when the project has no segment row.
    if (local.trecho > trechos_)
        return recusa("o trecho " + std::to_string(local.trecho) + " de " +
                      entreAspas(local.rotulo) + " não existe: o projeto tem " +
                      std::to_string(trechos_) + (trechos_ == 1 ? " trecho" : " trechos"));
    alvo.tipo = AlvoAjuste::Tipo::Celula;
    alvo.linha = local.trecho;
    alvo.coluna = coluna;
    return true;
}

// " 2,5 " becomes "2.5". The work is done on a copy, so a refused value stays as it was and the
// message quotes what was given.
bool RegraAjustes::preparaValor(std::string& valor, std::string& erro) {
    std::string v(caracteres::aparaEspacosETabs(valor));
    std::replace(v.begin(), v.end(), ',', '.');
    if (!ehTextoNumerico(v)) {
        erro = "o valor " + entreAspas(valor) + " não é um número";
        return false;
    }
    valor = std::move(v);
    return true;
}

}  // namespace kiru
