#include "project/historico.h"

#include <QUndoCommand>

#include "project/projeto.h"

namespace kiru {

namespace {

// Whether two states differ in what a step is for, what the file keeps: moving through the
// flowchart or a table (the current block or cell, a block made live or fixed showing the
// same texts) is no edit of its own, though each step puts those back too.
bool mesmoConteudo(const EstadoFluxograma& a, const EstadoFluxograma& b) {
    if (a.ligacoes != b.ligacoes || a.faixaH != b.faixaH || a.faixaV != b.faixaV ||
        a.blocos.size() != b.blocos.size())
        return false;
    for (size_t i = 0; i < a.blocos.size(); ++i) {
        const BlocoSlot& x = a.blocos[i];
        const BlocoSlot& y = b.blocos[i];
        const bool xVivo = x.estado == EstadoBloco::Vivo;
        const bool yVivo = y.estado == EstadoBloco::Vivo;
        if (x.visivel != y.visivel || x.left != y.left || x.top != y.top ||
            (xVivo ? a.nomeVivo : x.nome) != (yVivo ? b.nomeVivo : y.nome) ||
            (xVivo ? a.equacaoVivo : x.equacao) != (yVivo ? b.equacaoVivo : y.equacao))
            return false;
    }
    return true;
}

bool mesmoConteudo(const EstadoCondicoes& a, const EstadoCondicoes& b) {
    return a.vitexto == b.vitexto && a.treTexto == b.treTexto && a.metodo == b.metodo &&
           a.habilitada == b.habilitada && a.trechoplan == b.trechoplan;
}

bool mesmoConteudo(const EstadoResultados& a, const EstadoResultados& b) {
    return a.variTexto == b.variTexto && a.cabecalhos == b.cabecalhos &&
           a.habilitada == b.habilitada && a.numGrafico == b.numGrafico &&
           a.coberturaGrafico == b.coberturaGrafico;
}

template <class T>
bool mesmoConteudo(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b) {
    return bool(a) == bool(b) && (!a || a == b || mesmoConteudo(*a, *b));
}

bool mesmoConteudo(const EstadoEdicao& a, const EstadoEdicao& b) {
    return mesmoConteudo(a.fluxograma, b.fluxograma) && mesmoConteudo(a.condicoes, b.condicoes) &&
           mesmoConteudo(a.resultados, b.resultados);
}

class PassoEdicao : public QUndoCommand {
public:
    PassoEdicao(Historico& historico, const QString& texto, EstadoEdicao antes, EstadoEdicao depois,
                int fusao)
        : QUndoCommand(texto),
          historico_(historico),
          antes_(std::move(antes)),
          depois_(std::move(depois)),
          fusao_(fusao) {}

    int id() const override { return fusao_ != 0 ? fusao_ : -1; }

    bool mergeWith(const QUndoCommand* outro) override {
        const auto* o = dynamic_cast<const PassoEdicao*>(outro);
        if (!o || o->fusao_ != fusao_) return false;
        junta(antes_.fluxograma, depois_.fluxograma, o->antes_.fluxograma, o->depois_.fluxograma);
        junta(antes_.condicoes, depois_.condicoes, o->antes_.condicoes, o->depois_.condicoes);
        junta(antes_.resultados, depois_.resultados, o->antes_.resultados, o->depois_.resultados);
        // Typing that ends where it began leaves no step.
        setObsolete(mesmoConteudo(antes_, depois_));
        return true;
    }

    void undo() override { historico_.restaura(antes_); }

    void redo() override {
        // Pushing the step: the edit has just been made.
        if (feito_) {
            feito_ = false;
            return;
        }
        historico_.restaura(depois_);
    }

private:
    // A part the later edit changed: its after-state wins; the before-state stays the
    // earliest one.
    template <class T>
    static void junta(std::shared_ptr<const T>& antes, std::shared_ptr<const T>& depois,
                      const std::shared_ptr<const T>& outroAntes,
                      const std::shared_ptr<const T>& outroDepois) {
        if (!outroDepois) return;
        if (!antes) antes = outroAntes;
        depois = outroDepois;
    }

    Historico& historico_;
    EstadoEdicao antes_;
    EstadoEdicao depois_;
    int fusao_;
    bool feito_ = true;
};

}  // namespace

Historico::Historico(Projeto& projeto) : projeto_(projeto) {
    // A step of typing into the largest segment table keeps a copy of it (about 3 MB): the
    // oldest steps go beyond this many.
    pilha_.setUndoLimit(kMaxPassos);
    Fluxograma* f = &projeto.fluxograma();
    Condicoes* c = &projeto.condicoes();
    Resultados* r = &projeto.resultados();
    const auto fluxo = [this] { toca(kFluxograma); };
    const auto cond = [this] { toca(kCondicoes); };
    const auto res = [this] { toca(kResultados); };
    // The view's origin is no part of a step.
    connect(f, &Fluxograma::blocoCriado, this, fluxo);
    connect(f, &Fluxograma::blocoMudou, this, fluxo);
    connect(f, &Fluxograma::ligacaoCriada, this, fluxo);
    connect(f, &Fluxograma::ligacaoMudou, this, fluxo);
    connect(f, &Fluxograma::blocoAtualMudou, this, fluxo);
    connect(f, &Fluxograma::faixasMudaram, this, fluxo);
    connect(f, &Fluxograma::reiniciado, this, fluxo);
    connect(f, &Fluxograma::registroVivoMudou, this, fluxo);
    connect(c, &Condicoes::vitextoMudou, this, cond);
    connect(c, &Condicoes::metodoMudou, this, cond);
    connect(c, &Condicoes::treTextoMudou, this, cond);
    connect(c, &Condicoes::celulaMudou, this, cond);
    connect(c, &Condicoes::formaMudou, this, cond);
    connect(c, &Condicoes::habilitadaMudou, this, cond);
    connect(c, &Condicoes::celulaAtualMudou, this, cond);
    connect(r, &Resultados::variTextoMudou, this, res);
    connect(r, &Resultados::celulaMudou, this, [this](int linha, int) {
        if (linha == 0) toca(kResultados);
    });
    connect(r, &Resultados::formaMudou, this, res);
    connect(r, &Resultados::habilitadaMudou, this, res);
    connect(r, &Resultados::celulaAtualMudou, this, res);
    connect(r, &Resultados::numGraficoMudou, this, res);
    connect(r, &Resultados::coberturaGraficoMudou, this, res);

    // Undo back to the saved state is no change; away from it, or past it, is one.
    const auto segue = [this] { projeto_.defineModificado(!pilha_.isClean()); };
    connect(&pilha_, &QUndoStack::indexChanged, this, segue);
    connect(&pilha_, &QUndoStack::cleanChanged, this, segue);
}

int Historico::chaveFusao(Lugar lugar, int linha, int coluna) {
    // The place in bits 24 on, the row in 9 to 23 (segment rows are at most 32767), the
    // column in 0 to 8; never 0, never -1.
    return (static_cast<int>(lugar) << 24) | ((linha & 0x7fff) << 9) | (coluna & 0x1ff);
}

void Historico::toca(Parte parte) {
    if (emEdicao_ > 0) {
        mudou_ |= parte;
        return;
    }
    switch (parte) {
        case kFluxograma:
            atual_.fluxograma.reset();
            break;
        case kCondicoes:
            atual_.condicoes.reset();
            break;
        case kResultados:
            atual_.resultados.reset();
            break;
    }
}

void Historico::atualiza(int partes) {
    if ((partes & kFluxograma) && !atual_.fluxograma)
        atual_.fluxograma =
            std::make_shared<const EstadoFluxograma>(projeto_.fluxograma().estado());
    if ((partes & kCondicoes) && !atual_.condicoes)
        atual_.condicoes = std::make_shared<const EstadoCondicoes>(projeto_.condicoes().estado());
    if ((partes & kResultados) && !atual_.resultados)
        atual_.resultados =
            std::make_shared<const EstadoResultados>(projeto_.resultados().estado());
}

void Historico::edita(const QString& texto, const std::function<void()>& edicao, int fusao) {
    if (emEdicao_ > 0 || restaurando_) {
        edicao();
        return;
    }
    atualiza(kFluxograma | kCondicoes | kResultados);
    mudou_ = 0;
    {
        // Left balanced even when the edit throws.
        struct Sai {
            int& n;
            ~Sai() { --n; }
        } sai{++emEdicao_};
        edicao();
    }

    // Every part that signalled goes into the step, as it was and as it is; the step is
    // pushed when one of them changed in content.
    EstadoEdicao antes, depois;
    bool mudouConteudo = false;
    const auto toma = [&](auto& atual, auto& antesParte, auto& depoisParte, auto estado) {
        if (estado == *atual) return;
        mudouConteudo = mudouConteudo || !mesmoConteudo(*atual, estado);
        antesParte = atual;
        atual = std::make_shared<const decltype(estado)>(std::move(estado));
        depoisParte = atual;
    };
    if (mudou_ & kFluxograma)
        toma(atual_.fluxograma, antes.fluxograma, depois.fluxograma,
             projeto_.fluxograma().estado());
    if (mudou_ & kCondicoes)
        toma(atual_.condicoes, antes.condicoes, depois.condicoes, projeto_.condicoes().estado());
    if (mudou_ & kResultados)
        toma(atual_.resultados, antes.resultados, depois.resultados,
             projeto_.resultados().estado());
    mudou_ = 0;
    if (!mudouConteudo) return;
    pilha_.push(new PassoEdicao(*this, texto, std::move(antes), std::move(depois), fusao));
}

void Historico::restaura(const EstadoEdicao& estado) {
    const Projeto::SemMarcar semMarcar(projeto_);
    restaurando_ = true;
    // The conditions before the results: the independent variable names heading 0.
    if (estado.fluxograma) projeto_.fluxograma().restaura(*estado.fluxograma);
    if (estado.condicoes) projeto_.condicoes().restaura(*estado.condicoes);
    if (estado.resultados) projeto_.resultados().restaura(*estado.resultados);
    restaurando_ = false;
    // The windows react to a restore (the flowchart's record set follows the current
    // block): the next edit takes each part as it then is.
    atual_ = {};
}

}  // namespace kiru
