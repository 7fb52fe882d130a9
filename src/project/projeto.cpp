#include "project/projeto.h"

#include "comum/texto_campo.h"

namespace kiru {

Projeto::Projeto(QObject* parent) : QObject(parent) {
    connect(&condicoes_, &Condicoes::vitextoMudou, this,
            [this] { resultados_.defineCabecalhoIndependente(condicoes_.vitexto()); });
    fluxograma_.novo({});
}

void Projeto::defineNomeProjeto(const QString& nome) {
    if (nome == nomeProjeto_) return;
    nomeProjeto_ = nome;
    emit nomeProjetoMudou();
}

void Projeto::novo(const RegistroBloco& primeiro) {
    // Results after the conditions: resetting the conditions names heading 0 after an empty
    // independent variable, while a fresh results window shows "V.Ind.".
    condicoes_.novo();
    resultados_.novo();
    fluxograma_.novo(primeiro);
    ajustes_.limpa();
    defineNomeProjeto(kNomeNovo);
}

EntradaSimulacao Projeto::entradaSimulacao() const {
    EntradaSimulacao e;
    e.blocos = fluxograma_.blocosSimulacao();
    e.ligacoes = fluxograma_.ligacoesSimulacao();
    e.vitexto = condicoes_.vitexto();
    e.treTexto = condicoes_.treTexto();
    e.variTexto = resultados_.variTexto();
    e.metodo = condicoes_.metodo();
    return e;
}

void Projeto::arrumaCamposParaGravar() {
    if (!textoEmBranco(condicoes_.vitexto()))
        condicoes_.defineVitexto(trocaPrimeiraVirgula(condicoes_.vitexto()));
    if (textoEmBranco(condicoes_.treTexto())) condicoes_.defineTreTexto("1");
    condicoes_.defineTreTexto(trocaPrimeiraVirgula(condicoes_.treTexto()));
    // The table's shape is the one the new count gave it.
    const TabelaTexto& trechos = condicoes_.trechoplan();
    for (int r = 0; r < trechos.linhas(); ++r)
        for (int c = Condicoes::kColunaFim; c < trechos.colunas(); ++c)
            if (!textoEmBranco(trechos.celula(r, c)))
                condicoes_.defineCelula(r, c, trocaPrimeiraVirgula(trechos.celula(r, c)));
    const TabelaTexto& resultplan = resultados_.resultplan();
    for (int c = 1; c < resultplan.colunas(); ++c)
        resultados_.defineCabecalho(c, trocaPrimeiraVirgula(resultplan.celula(0, c)));
}

}  // namespace kiru
