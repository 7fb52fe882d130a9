#include "project/projeto.h"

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

}  // namespace kiru
