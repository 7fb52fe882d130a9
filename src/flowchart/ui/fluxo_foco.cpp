// The flowchart window's live and fixed blocks, the keys on the live field, the block
// editor and the window's activation.
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTimer>

#include "comum/ui/dialogos.h"
#include "flowchart/fluxograma.h"
#include "flowchart/ui/elementos_bloco.h"
#include "flowchart/ui/fluxo.h"
#include "library/conjunto_blocos.h"
#include "library/estado_biblioteca.h"
#include "library/ui/bloco.h"
#include "project/historico.h"
#include "project/projeto.h"

using kiru::blocdad;
using kiru::EstadoBloco;

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// The name slot k is looked up by in the library: its name copy; for a slot made but never
// left, whose copy is still empty, the record it shows. Looking up the empty copy would put a
// library record with an empty name on every such block.
QString nomeDaBusca(const kiru::Fluxograma& f, int k) {
    const kiru::BlocoSlot& b = f.bloco(k);
    return qs(b.estado == EstadoBloco::Vivo && b.nome.empty() ? f.nomeMostrado(k) : b.nome);
}

}  // namespace

// ----------------------------------------------------------------------------------------------
// Live and fixed

void Fluxo::fixaOutros(int k) {
    kiru::Fluxograma& f = fluxo();
    for (int i = 1; i <= f.numBlocos(); ++i)
        if (i != k && f.bloco(i).estado == EstadoBloco::Vivo) f.fixaBloco(i);
}

void Fluxo::focoEntrou(int k) {
    if (focoLogico_ == k) return;  // back from a message box: the block never left
    kiru::Fluxograma& f = fluxo();
    if (!f.bloco(k).visivel) return;
    focoLogico_ = k;
    fixaOutros(k);
    f.defineBlocoAtual(k);
    posicionaPorNome(nomeDaBusca(f, k), k);
    f.tornaVivo(k);
    elementos_[static_cast<size_t>(k - 1)].eqfixVivo = false;
    atualizaBloco(k);
    // A press on the background, the tool bar, an unavailable face, the navigation bar or the
    // child window's frame takes no focus: without this the child window would take it and
    // the live block would leave.
    CampoVivo* campo = elementos_[static_cast<size_t>(k - 1)].equatexto;
    setFocusProxy(campo);
    if (sub_) sub_->setFocusProxy(campo);
}

void Fluxo::focoSaiu(int k, Qt::FocusReason motivo) {
    if (focoLogico_ != k) return;
    if (motivo == Qt::PopupFocusReason) return;
    // Maximising or restoring hides the child window for a moment; it gives the focus back to
    // the field when it shows again.
    if (sub_ && !sub_->isVisible()) return;
    // A message box, or another application, taking the focus is no leaving.
    if (motivo == Qt::ActiveWindowFocusReason &&
        (QApplication::activeModalWidget() != nullptr || QApplication::activeWindow() == nullptr))
        return;
    saida(k);
}

void Fluxo::saida(int k) {
    // Leaving a live block fixes it with the record it shows: a changed record is an edit.
    projeto_.historico().edita(QStringLiteral("alterar bloco"), [&] { saidaDoBloco(k); });
}

void Fluxo::saidaDoBloco(int k) {
    if (focoLogico_ == k) focoLogico_ = 0;
    kiru::Fluxograma& f = fluxo();
    const int c = f.blocoAtual();
    if (!saidaTratada_ && c != 0) {
        if (f.bloco(k).visivel) {
            f.fixaBloco(c);
            saidaTratada_ = true;
        }
    } else if (f.bloco(k).visivel) {
        if (blocoDesativado_ != 0) f.mostraCopias(blocoDesativado_);
        Dialogos::atual().beep();
    }
}

void Fluxo::tornaVivoComFoco(int k) {
    kiru::Fluxograma& f = fluxo();
    f.tornaVivo(k);
    atualizaBloco(k);
    elementos_[static_cast<size_t>(k - 1)].equatexto->setFocus(Qt::OtherFocusReason);
}

// ----------------------------------------------------------------------------------------------
// Keys on the live field

void Fluxo::caractereDigitado(int) {
    Dialogos::atual().beep();
    const auto r = Dialogos::atual().mensagem(this, QStringLiteral("Você quer alterar o bloco ?"),
                                              Dialogos::Icone::Parada, Dialogos::Botoes::SimNao,
                                              Dialogos::Resposta::Sim, QStringLiteral("Bloco"));
    if (r != Dialogos::Resposta::Sim) return;
    kiru::criterioBloco = qs(fluxo().registroVivo().nome);
    blocdad().libera();
    mostraEditor();
}

void Fluxo::deleteSolto(int k) {
    // With blocks selected the key deletes them; the live field's own rule is for no selection.
    if (!selecao_.empty()) {
        exclui();
        return;
    }
    Dialogos::atual().beep();
    // Nothing was deleted: the field shows the live record again.
    atualizaBloco(k);
    const auto r = Dialogos::atual().mensagem(this, QStringLiteral("Você quer alterar o bloco ?"),
                                              Dialogos::Icone::Parada, Dialogos::Botoes::SimNao,
                                              Dialogos::Resposta::Sim, QStringLiteral("Bloco"));
    if (r == Dialogos::Resposta::Sim) mostraEditor();
}

// ----------------------------------------------------------------------------------------------
// The block editor and activation

QWidget* Fluxo::mostraEditor(bool focoNoNome) {
    Bloco* e = Bloco::abre(window());
    if (e != editor_) {
        // Closing it, or its refusal to close on an empty library, brings this window
        // forward: its activation then takes the block over or shows the notice again.
        connect(e, &Bloco::fechado, this, &Fluxo::trazParaFrente);
        connect(e, &Bloco::fechamentoRecusado, this, &Fluxo::trazParaFrente);
        editor_ = e;
    }
    if (focoNoNome) e->focaNome();
    return e;
}

QWidget* Fluxo::editor() const {
    return editor_.data();
}

void Fluxo::trazParaFrente() {
    // Once the editor's window is gone, so that nothing it does on closing comes after.
    QTimer::singleShot(0, this, [this] {
        if (sub_ && sub_->mdiArea()) sub_->mdiArea()->setActiveSubWindow(sub_);
        window()->raise();
        window()->activateWindow();
        pedeReavaliacao();
    });
}

void Fluxo::pedeReavaliacao() {
    if (reavaliacaoPedida_) return;
    reavaliacaoPedida_ = true;
    QTimer::singleShot(0, this, &Fluxo::reavaliaAtivacao);
}

void Fluxo::reavaliaAtivacao() {
    reavaliacaoPedida_ = false;
    // A message box in front, or another application, changes nothing.
    if (QApplication::activeModalWidget() != nullptr) return;
    QWidget* ativa = QApplication::activeWindow();
    if (ativa == nullptr) return;
    bool agora = ativa == window() && isVisible();
    if (agora && sub_ && sub_->mdiArea()) agora = sub_->mdiArea()->currentSubWindow() == sub_;
    if (agora == ativa_) return;
    ativa_ = agora;
    if (agora)
        ativacao();
    else
        desativacao();
}

void Fluxo::ativacao() {
    // The current block takes over the record the block editor was left on: an edit.
    projeto_.historico().edita(QStringLiteral("alterar bloco"), [this] { ativacaoDoBloco(); });
}

void Fluxo::ativacaoDoBloco() {
    kiru::Fluxograma& f = fluxo();
    if (numAtivacoes_++ > 0) {
        releBlocdad();
        const int c = f.blocoAtual();
        if (!kiru::blocoEscolhido)
            kiru::criterioBloco = nomeDaBusca(f, c);
        else
            kiru::blocoEscolhido = false;
        if (blocdad().vazio()) {
            sincronizaRegistro();
            Dialogos::atual().mensagem(this,
                                       QStringLiteral("Arquivo de blocos vazio; insira blocos"));
            mostraEditor(true);
            kiru::criterioBloco = kiru::criterioNeutro();
        } else {
            fixaOutros(c);
            posicionaPorNome(kiru::criterioBloco, c);
            if (c != 0 && f.bloco(c).visivel) {
                // The current block takes the record the lookup named: after the block editor
                // this is the block the user last had there.
                f.atualizaCopias(c);
                elementos_[static_cast<size_t>(c - 1)].eqfixVivo = true;
                tornaVivoComFoco(c);
            }
        }
    } else {
        focaBlocoVivo();
    }
    if (blocoDesativado_ == f.blocoAtual()) saidaTratada_ = false;
}

void Fluxo::retomaFoco() {
    // Restoring a maximised window does not give the focus back to the live field it hid.
    if (focoLogico_ == 0 || !sub_ || !sub_->isVisible() || sub_->isMinimized()) return;
    if (sub_->mdiArea() && sub_->mdiArea()->currentSubWindow() != sub_) return;
    CampoVivo* campo = elementos_[static_cast<size_t>(focoLogico_ - 1)].equatexto;
    if (campo->isVisible() && !campo->hasFocus()) campo->setFocus(Qt::OtherFocusReason);
}

void Fluxo::focaBlocoVivo() {
    // The main window hands the focus to this window before it is active itself, and then it
    // lands on the first tool button or nowhere: the live block holds it, or it would never be
    // left and its copies would miss the record it shows.
    const kiru::Fluxograma& f = fluxo();
    const int c = f.blocoAtual();
    if (c == 0 || !f.bloco(c).visivel || f.bloco(c).estado != EstadoBloco::Vivo) return;
    CampoVivo* campo = elementos_[static_cast<size_t>(c - 1)].equatexto;
    if (!campo->hasFocus()) campo->setFocus(Qt::ActiveWindowFocusReason);
}

void Fluxo::desativacao() {
    // The live field lost the focus with the window, also when a message box had it last
    // (that loss was not a leaving).
    if (focoLogico_ != 0) {
        saida(focoLogico_);
    } else {
        // A live block that never had the focus is left all the same, so that its copies hold
        // the record it shows.
        const kiru::Fluxograma& f = fluxo();
        const int c = f.blocoAtual();
        if (!saidaTratada_ && c != 0 && f.bloco(c).visivel &&
            f.bloco(c).estado == EstadoBloco::Vivo)
            saida(c);
    }
    blocoDesativado_ = fluxo().blocoAtual();
}
