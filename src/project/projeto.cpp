/*
 * Ties the three models of the open project together and turns their signals into one changed
 * flag. Most signals go straight to marca, but a block's change first passes through blocoMudou,
 * which compares the slot with the copy in copias_ and drops it when nothing the file keeps is
 * different. novo resets the models and clears the flag afterwards, while entradaSimulacao gathers
 * their contents for a run and arrumaCamposParaGravar tidies their texts before a save.
 */
#include "project/projeto.h"

#include "comum/texto_campo.h"

namespace kiru {

Projeto::Projeto(QObject* parent) : QObject(parent) {
    connect(&condicoes_, &Condicoes::vitextoMudou, this,
            [this] { resultados_.defineCabecalhoIndependente(condicoes_.vitexto()); });
    // The first reset and its copies come before the flowchart's signals are connected, so
    // starting up does not count as an edit.
    fluxograma_.novo({});
    copiaBlocos();

    connect(&fluxograma_, &Fluxograma::blocoCriado, this, [this](int i) {
        // Slots count from 1 and copias_ from 0: block 3 is kept in copias_[2].
        copias_.resize(static_cast<size_t>(fluxograma_.numBlocos()));
        copias_[static_cast<size_t>(i - 1)] = copiaBloco(i);
        marca();
    });
    connect(&fluxograma_, &Fluxograma::blocoMudou, this, &Projeto::blocoMudou);
    connect(&fluxograma_, &Fluxograma::ligacaoCriada, this, &Projeto::marca);
    connect(&fluxograma_, &Fluxograma::ligacaoMudou, this, &Projeto::marca);
    connect(&fluxograma_, &Fluxograma::reiniciado, this, [this] {
        copiaBlocos();
        marca();
    });
    connect(&condicoes_, &Condicoes::vitextoMudou, this, &Projeto::marca);
    connect(&condicoes_, &Condicoes::treTextoMudou, this, &Projeto::marca);
    connect(&condicoes_, &Condicoes::celulaMudou, this, &Projeto::marca);
    connect(&condicoes_, &Condicoes::formaMudou, this, &Projeto::marca);
    connect(&resultados_, &Resultados::variTextoMudou, this, &Projeto::marca);
    // Only the headings (and their marks) are the user's; the rows are a run's.
    connect(&resultados_, &Resultados::celulaMudou, this, [this](int linha, int) {
        if (linha == 0) marca();
    });
    modificado_ = false;
}

void Projeto::defineSemAlteracoes() {
    historico_.pilha().setClean();
    defineModificado(false);
}

void Projeto::defineModificado(bool modificado) {
    if (modificado == modificado_) return;
    modificado_ = modificado;
    emit modificadoMudou(modificado);
}

Projeto::CopiaBloco Projeto::copiaBloco(int i) const {
    // The texts the file keeps: a slot made but never left has no name copy yet, and is
    // written with the record it shows, so its first leaving is no change.
    const BlocoSlot& b = fluxograma_.bloco(i);
    return {b.visivel, b.left, b.top, fluxograma_.nomeMostrado(i), fluxograma_.equacaoMostrada(i)};
}

void Projeto::copiaBlocos() {
    copias_.clear();
    for (int i = 1; i <= fluxograma_.numBlocos(); ++i) copias_.push_back(copiaBloco(i));
}

void Projeto::blocoMudou(int i) {
    if (i < 1 || i > fluxograma_.numBlocos()) return;
    copias_.resize(static_cast<size_t>(fluxograma_.numBlocos()));
    CopiaBloco agora = copiaBloco(i);
    CopiaBloco& antes = copias_[static_cast<size_t>(i - 1)];
    // A live slot is compared by visibility and position alone, as its texts are taken from the
    // old copy. Moving it from left 10 to 20 marks the project; a new record shown in it does not.
    // Once fixed, its texts are compared with those from before it went live.
    if (fluxograma_.bloco(i).estado == EstadoBloco::Vivo) {
        agora.nome = antes.nome;
        agora.equacao = antes.equacao;
    }
    if (agora == antes) return;
    antes = std::move(agora);
    marca();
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
    execucoesMantidas_.limpa();
    historico_.pilha().clear();
    defineNomeProjeto(kNomeNovo);
    // Has to come last: the resets above can fire signals that reach marca and would leave a new
    // project marked as changed.
    defineSemAlteracoes();
}

// The segment and results tables are not part of this; simulaProjeto passes them to the run
// separately.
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
    // The count is settled before the cells are touched, because it reshapes the segment table.
    // Only the first comma is replaced: "2,5" becomes "2.5", but "1,2,3" becomes "1.2,3".
    if (textoEmBranco(condicoes_.treTexto())) condicoes_.defineTreTexto("1");
    condicoes_.defineTreTexto(trocaPrimeiraVirgula(condicoes_.treTexto()));
    // The table's shape is the one the new count gave it.
    const TabelaTexto& trechos = condicoes_.trechoplan();
    for (int r = 0; r < trechos.linhas(); ++r)
        for (int c = Condicoes::kColunaFim; c < trechos.colunas(); ++c)
            if (!textoEmBranco(trechos.celula(r, c)))
                condicoes_.defineCelula(r, c, trocaPrimeiraVirgula(trechos.celula(r, c)));
    const TabelaTexto& resultplan = resultados_.resultplan();
    // Starts at 1 because heading 0 follows the independent variable through the connection made
    // in the constructor.
    for (int c = 1; c < resultplan.colunas(); ++c)
        resultados_.defineCabecalho(c, trocaPrimeiraVirgula(resultplan.celula(0, c)));
}

}  // namespace kiru
