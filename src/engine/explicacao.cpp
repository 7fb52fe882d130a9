/*
 * Explains one results cell by finding the block that writes its variable, running the simulation
 * again on copies with a trace attached to that block, and turning the trace into text. The order
 * matters: the column gives the variable, the variable gives the block, and the block must be set
 * in the trace before the run. A request that cannot be met returns early with its reason. Row 1,
 * the independent variable and a variable of no block return early too, but as good answers with a
 * shorter text. What remains goes to the formatter of block traces.
 */
#include "engine/explicacao.h"

#include <algorithm>
#include <cctype>

#include "engine/avaliador.h"
#include "engine/caracteres.h"
#include "engine/numero.h"

namespace kiru {

namespace {

// Cuts at the first "<G>" and trims, so "Temp <G>" and "Temp" compare equal.
std::string nomeDoTitulo(std::string_view titulo) {
    const size_t marca = titulo.find("<G>");
    if (marca != std::string_view::npos) titulo = titulo.substr(0, marca);
    return std::string(caracteres::aparaEspacosETabs(titulo));
}

// Empty text is not a number and goes on to the search by heading. The cast matters because
// isdigit is undefined for the negative chars that accented letters can give.
bool soDigitos(const std::string& t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// Everything but RungeKutta4 is named as D3, so algebraic blocks must be dealt with before this is
// called.
const char* nomeDoMetodo(SaidaBloco::Tipo t) {
    return t == SaidaBloco::Tipo::RungeKutta4 ? "D4 (Runge-Kutta de quarta ordem)"
                                              : "D3 (Kutta de terceira ordem)";
}

// The trace of a block as lines: each evaluation's text and result, then the combination. On
// the coupled scheme every block is evaluated at each stage and an algebraic one once more at
// the row's x, and the system's stages (four when any block is D4) decide the combination.
// The texts are prepared ones: their function markers are written back as names.
std::string explicaBloco(const RastreioBloco& r, SaidaBloco::Tipo tipo, const std::string& nome,
                         const std::string& valor, Metodo metodo) {
    std::string t;
    if (tipo == SaidaBloco::Tipo::Algebrico) {
        // The last stage is the one evaluated at the end of the step. There must be at least one,
        // since back() on an empty list is undefined.
        const RastreioBloco::Etapa& e = r.etapas.back();
        if (metodo == Metodo::Sistema)
            t += "Método sistema: o bloco é calculado em cada estágio e de novo no fim do passo; "
                 "o cálculo do fim do passo:\n";
        t += "A expressão com cada nome trocado pelo seu valor:\n  " + escreveFuncoes(e.texto) +
             "\n";
        t += "Resultado: " + escreveFuncoes(e.resultado) + "\n";
        return t;
    }
    // On the coupled scheme the count of traced stages decides, not the block's own type: a D3
    // block traced with four stages is explained with the D4 formula.
    const bool quarta =
        metodo == Metodo::Sistema ? r.etapas.size() == 4 : tipo == SaidaBloco::Tipo::RungeKutta4;
    const char* estagios =
        nomeDoMetodo(quarta ? SaidaBloco::Tipo::RungeKutta4 : SaidaBloco::Tipo::Kutta3);
    if (metodo == Metodo::Sistema)
        t += std::string("Método sistema (RK acoplado), estágios de ") + estagios +
             " para todos os blocos diferenciais, h = " + r.h + ".\n";
    else
        t += std::string("Método ") + nomeDoMetodo(tipo) + ", h = " + r.h + ".\n";
    t += "Valor no início do passo: " + nome + " = " + r.valorAnterior + "\n";
    for (const RastreioBloco::Etapa& e : r.etapas) {
        t += e.rotulo + " = h vezes a derivada";
        if (!e.estado.empty()) t += ", com " + nome + "' = " + e.estado;
        t += ":\n  " + escreveFuncoes(e.texto) + " = " + escreveFuncoes(e.resultado) + "\n";
    }
    // Both sets of weights add up to the divisor: 1 + 2*(1 + 1) + 1 = 6 and 1 + 4 + 1 = 6.
    t += quarta ? nome + " = " + r.valorAnterior + " + (k1 + 2*(k2 + k3) + k4)/6 = " + valor + "\n"
                : nome + " = " + r.valorAnterior + " + (k1 + 4*k2 + k3)/6 = " + valor + "\n";
    return t;
}

}  // namespace

Explicacao explicaCelula(const EntradaSimulacao& entrada, const TabelaTexto& trechoplan,
                         const TabelaTexto& resultplan, long long linha,
                         const std::string& coluna) {
    Explicacao x;
    // The result column: by number, or by its heading.
    int c = -1;
    // Text made only of digits is taken as a column number, even if some heading reads the same.
    if (soDigitos(coluna)) {
        // More than six digits become 999999, which keeps stoi from overflowing and leaves the
        // refusal to the range check below.
        c = std::stoi(coluna.size() > 6 ? std::string("999999") : coluna);
    } else {
        const std::string procurado = nomeDoTitulo(coluna);
        for (int j = 0; j < resultplan.colunas() && c < 0; ++j)
            if (nomeDoTitulo(resultplan.celula(0, j)) == procurado) c = j;
    }
    // c is still -1 here when no heading matched.
    if (c < 0 || c >= resultplan.colunas()) {
        x.motivo = "a coluna \"" + coluna + "\" não está na tabela de resultados";
        return x;
    }
    if (linha < 1) {
        x.motivo = "as linhas contam de 1, abaixo dos títulos";
        return x;
    }

    // The run again on copies, stopped after the row, following the block behind the cell.
    const AnaliseFluxograma analise =
        analisaFluxograma(entrada.blocos, entrada.ligacoes, entrada.vitexto);
    const std::string variavel = c == 0
                                     ? std::string(caracteres::aparaEspacosETabs(entrada.vitexto))
                                     : nomeDoTitulo(resultplan.celula(0, c));
    int slot = 0;
    SaidaBloco saida;
    for (int b : analise.ordemBlocos) {
        const SaidaBloco s = saidaDoBloco(entrada.blocos[b - 1].equacao);
        if (s.nome == variavel) {
            slot = b;  // the last one in the order writes the value the row shows
            saida = s;
        }
    }
    RastreioBloco rastreio;
    // Blocks count from 1, so 0 stands for no block: column 0, or a variable that no block's
    // equation assigns.
    rastreio.slot = c == 0 ? 0 : slot;
    // Row 1 comes before any step, so the run is asked for row 2 at least.
    rastreio.linha = std::max<long long>(linha, 2);
    EntradaSimulacao copia = entrada;
    // The copy holds a pointer to the local trace, which must outlive the run below.
    copia.rastreio = &rastreio;
    TabelaTexto trechos = trechoplan;
    // The new table gets the headings alone, so a value of the earlier run cannot be mistaken for
    // one of this run.
    TabelaTexto resultados(2, resultplan.colunas());
    for (int j = 0; j < resultplan.colunas(); ++j)
        resultados.defineCelula(0, j, resultplan.celula(0, j));
    const ResultadoSimulacao r = executaSimulacao(copia, trechos, resultados);
    // A failed run still explains the cell if the trace was finished before the failure. Row 1
    // needs only to exist in the table, as no step is traced for it.
    if (linha >= resultados.linhas() || (linha >= 2 && !rastreio.feito && !r.ok())) {
        x.motivo =
            r.ok() || rastreio.feito
                ? "a linha " + std::to_string(linha) + " não está na tabela de resultados"
                : "a simulação falha antes da linha " + std::to_string(linha) + ": " + r.motivo;
        return x;
    }
    x.ok = true;
    // The value comes from the new run, so it agrees with the trace that follows it.
    x.valor = std::string(resultados.celula(static_cast<int>(linha), c));
    const std::string titulo = std::string(resultplan.celula(0, c));
    x.texto = "Linha " + std::to_string(linha) + ", coluna " + std::to_string(c) + " (\"" + titulo +
              "\"): " + x.valor + "\n";

    if (linha == 1) {
        x.texto += c == 0 ? "A linha 1 mostra o início: a variável independente começa em 0.\n"
                          : "A linha 1 mostra os valores depois das células do trecho 1, antes "
                            "de qualquer bloco ser calculado.\n";
        return x;
    }
    const std::string onde = "Passo " + std::to_string(rastreio.passo) + " do trecho " +
                             std::to_string(rastreio.trecho) + ".\n";
    // The independent variable may also head another column; it gets the same answer there as in
    // column 0.
    if (c == 0 || variavel == std::string(caracteres::aparaEspacosETabs(entrada.vitexto))) {
        x.texto += onde + "A variável independente " + variavel +
                   " avança de h a cada passo, somada em 32 bits e escrita com 7 algarismos; h = " +
                   rastreio.h + ".\n";
        return x;
    }
    if (slot == 0) {
        x.texto += onde + variavel +
                   " não é calculado por nenhum bloco: vale o que a última célula preenchida "
                   "da sua coluna nas condições deu, até este trecho, ou 0.\n";
        return x;
    }
    x.blocos = {slot};
    x.texto += onde + "Calculado pelo bloco " + std::to_string(slot) + ": " +
               entrada.blocos[slot - 1].equacao + "\n";
    x.texto += explicaBloco(rastreio, saida.tipo, variavel, x.valor, entrada.metodo);
    return x;
}

}  // namespace kiru
