// The main window's side of the model check and the outline: the menu entries, the windows
// of findings and of the outline, what activating a row shows, the check before a run, and
// where a failed run points.
#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QSettings>
#include <algorithm>

#include "app/ui/estrutura.h"
#include "app/ui/simula.h"
#include "app/ui/verifica.h"
#include "comum/ui/dialogos.h"
#include "flowchart/ui/fluxo.h"
#include "library/conjunto_blocos.h"
#include "library/regra_equacao.h"
#include "project/historico.h"
#include "project/simulacao_projeto.h"

namespace {

const QString kChaveVerificarAntes = QStringLiteral("simular/verificarAntes");

}  // namespace

void Simula::acrescentaVerificacao(QMenu* menu) {
    QAction* verificar = menu->addAction(QStringLiteral("&Verificar modelo"));
    verificar->setObjectName(QStringLiteral("verificamenu"));
    connect(verificar, &QAction::triggered, this, &Simula::verificaModelo);

    verificarAntes_ = menu->addAction(QStringLiteral("Verificar &antes de simular"));
    verificarAntes_->setObjectName(QStringLiteral("verificaantes"));
    verificarAntes_->setCheckable(true);
    // Set before the connection below, so restoring the stored choice does not write it back. With
    // nothing stored, the option starts off.
    verificarAntes_->setChecked(QSettings().value(kChaveVerificarAntes, false).toBool());
    connect(verificarAntes_, &QAction::toggled, this,
            [](bool sim) { QSettings().setValue(kChaveVerificarAntes, sim); });
}

// Also serves the window's own button to check again: an open window is refilled where the user
// left it, while a closed one, whose QPointer is null, is built and placed anew.
void Simula::verificaModelo() {
    if (!verifica_) {
        verifica_ = new Verifica(this);
        verifica_->setAttribute(Qt::WA_DeleteOnClose);
        connect(verifica_, &Verifica::achadoEscolhido, this, &Simula::mostraAchado);
        connect(verifica_, &Verifica::verificarDeNovo, this, &Simula::verificaModelo);
        // Beside the project's windows: in the main window's lower right corner.
        const QRect g = geometry();
        // The maximum keeps the window's top left corner inside the main window when that is the
        // smaller one. With a main window from x = 100 to 699 and a check window 720 wide, 699 -
        // 720 is -21, so 100 is used.
        verifica_->move(std::max(g.left(), g.right() - verifica_->width()),
                        std::max(g.top(), g.bottom() - verifica_->height()));
    }
    verifica_->mostra(kiru::verificaProjeto(projeto_));
    verifica_->show();
    verifica_->raise();
    verifica_->activateWindow();
}

// Blocks come before cells: a finding that has both shows only its blocks, unless the flowchart
// window is gone, when its first cell is tried. A finding with neither just brings the main window
// forward.
void Simula::mostraAchado(int indice) {
    if (!verifica_ || indice < 0 || indice >= static_cast<int>(verifica_->achados().size())) return;
    // A copy, so the steps below do not depend on the window's list, which another check replaces.
    const kiru::Achado a = verifica_->achados()[static_cast<size_t>(indice)];
    raise();
    activateWindow();
    if (!a.blocos.empty() && janelaFluxo_) {
        area_->setActiveSubWindow(janelaFluxo_);
        if (auto* fluxo = qobject_cast<Fluxo*>(janelaFluxo_->widget()))
            fluxo->destacaBlocos(a.blocos);
        return;
    }
    if (a.celulas.empty()) return;
    const kiru::Achado::Celula& c = a.celulas.front();
    if (c.tabela == kiru::Achado::Celula::Tabela::Condicoes) {
        if (!janelaCondex_) return;
        area_->setActiveSubWindow(janelaCondex_);
        projeto_.condicoes().defineCelulaAtual(c.linha, c.coluna);
    } else {
        if (!janelaDados_) return;
        area_->setActiveSubWindow(janelaDados_);
        projeto_.resultados().defineCelulaAtual(c.linha, c.coluna);
    }
}

void Simula::mostraEstrutura() {
    if (!estrutura_) {
        // The outline gets a function instead of finished data, so each call to it describes the
        // project as it stands then.
        estrutura_ = new Estrutura([this] { return kiru::estruturaProjeto(projeto_); }, this);
        estrutura_->setAttribute(Qt::WA_DeleteOnClose);
        connect(estrutura_, &Estrutura::blocoEscolhido, this, &Simula::mostraBloco);
        // Queued: the outline is filled again afterwards, once its editor has closed.
        connect(estrutura_, &Estrutura::equacaoEditada, this, &Simula::alteraEquacaoBloco,
                Qt::QueuedConnection);
    }
    estrutura_->atualiza();
    estrutura_->show();
    estrutura_->raise();
    estrutura_->activateWindow();
}

// Runs from a queued signal, so the block may have gone since the edit; a missing or invisible
// slot changes nothing. The outline, if still open, is refreshed at the end in every case, after a
// refused equation too.
void Simula::alteraEquacaoBloco(int slot, const QString& equacao) {
    kiru::Fluxograma& f = projeto_.fluxograma();
    if (f.existeBloco(slot) && f.bloco(slot).visivel) {
        // Tested before anything is touched, so a refused equation reaches neither the library nor
        // the project.
        if (!kiru::equacaoPodeSerTestada(equacao)) {
            Dialogos::atual().beep();
            Dialogos::atual().mensagem(estrutura_ ? static_cast<QWidget*>(estrutura_) : this,
                                       QString::fromUtf8(kiru::kMensagemFuncaoVazia));
        } else {
            // As the block editor would: the library's record of the block's name takes the
            // equation, then the block takes the record (one undo step). A block whose record
            // is gone changes alone.
            const std::string nome = f.nomeMostrado(slot);
            kiru::ConjuntoBlocos& c = kiru::blocdad();
            if (!c.aberto()) c.releia();
            // alteraEquacao() takes no name, so it must come after a procura() that found the
            // record.
            if (!nome.empty() && c.aberto() && c.procura(QString::fromStdString(nome))) {
                c.alteraEquacao(equacao);
                // A failed save is reported but does not stop the edit: the block below still
                // takes the equation.
                if (!c.grava())
                    Dialogos::atual().mensagem(this, c.ultimoErro(), Dialogos::Icone::Exclamacao);
            }
            // Only the block's change is inside this history step; the library was altered outside
            // it.
            projeto_.historico().edita(QStringLiteral("alterar bloco"), [&] {
                f.alteraBloco(slot, {nome, equacao.toStdString()});
            });
        }
    }
    if (estrutura_) estrutura_->atualiza();
}

void Simula::mostraBloco(int slot) {
    if (!janelaFluxo_) return;
    raise();
    activateWindow();
    area_->setActiveSubWindow(janelaFluxo_);
    if (auto* fluxo = qobject_cast<Fluxo*>(janelaFluxo_->widget())) fluxo->destacaBlocos({slot});
}

// A slot above 0 names a block and comes first. Without one, or with the flowchart window closed,
// the table decides; if it is neither of the two, nothing is shown.
void Simula::mostraLocalFalha(const kiru::LocalFalha& local) {
    using T = kiru::LocalFalha::Tabela;
    if (local.bloco > 0 && janelaFluxo_) {
        if (auto* fluxo = qobject_cast<Fluxo*>(janelaFluxo_->widget()))
            fluxo->destacaBlocos({local.bloco});
    } else if (local.tabela == T::Condicoes) {
        projeto_.condicoes().defineCelulaAtual(local.linha, local.coluna);
    } else if (local.tabela == T::Resultados) {
        projeto_.resultados().defineCelulaAtual(local.linha, local.coluna);
    }
}

// Highlights from an earlier finding or failed run are cleared first, even when the check is
// switched off.
bool Simula::verificaAntesDeSimular() {
    if (janelaFluxo_)
        if (auto* fluxo = qobject_cast<Fluxo*>(janelaFluxo_->widget())) fluxo->destacaBlocos({});
    if (!verificarAntes_ || !verificarAntes_->isChecked()) return true;
    const std::vector<kiru::Achado> achados = kiru::verificaProjeto(projeto_);
    // Notes alone do not hold up the run.
    if (!kiru::exigeAtencao(achados)) return true;
    const Dialogos::Resposta r = Dialogos::atual().mensagem(
        this,
        QStringLiteral("A verificação do modelo encontrou erros ou avisos. Simular assim mesmo?"),
        Dialogos::Icone::Pergunta, Dialogos::Botoes::SimNao, Dialogos::Resposta::Nao);
    if (r == Dialogos::Resposta::Sim) return true;
    // Any answer but yes cancels the run and opens the findings window, which runs the check again
    // to fill itself.
    verificaModelo();
    return false;
}
