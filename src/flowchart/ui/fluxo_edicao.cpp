// The flowchart window's presses on blocks, pending modes, the drag and the tool button
// commands.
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

}  // namespace

// ----------------------------------------------------------------------------------------------
// Presses, modes and the drag

void Fluxo::pressionaBloco(int k, QPoint global) {
    if (arrastando_ != 0) return;
    kiru::Fluxograma& f = fluxo();
    if (!f.bloco(k).visivel) return;
    const int c = f.blocoAtual();
    bool arrastar = false;
    const QString passo =
        k != c && modoPendente_ && modoFerramenta_ == ModoFerramenta::Liga
            ? QStringLiteral("ligar blocos")
        : k != c && modoPendente_ && modoFerramenta_ == ModoFerramenta::ApagaLigacao
            ? QStringLiteral("apagar ligação")
            : QStringLiteral("alterar bloco");
    projeto_.historico().edita(passo, [&] {
        if (k == c) {
            // A press on the current block: it is dragged.
            f.atualizaCopias(k);
            arrastar = true;
        } else if (modoPendente_ && modoFerramenta_ == ModoFerramenta::Liga) {
            // A press while a link is being drawn: the link is completed, unless the pair already
            // has a link slot either way.
            const kiru::ResultadoLigacao r = f.criaLigacao(linhaOrigem_, k);
            if (r.estado == kiru::ResultadoLigacao::Estado::Limite) avisaLimite(false);
            f.defineBlocoAtual(k);
        } else if (modoPendente_ && modoFerramenta_ == ModoFerramenta::ApagaLigacao) {
            // A press while a link is to be deleted: the link between the two blocks, if any, is
            // deleted.
            if (const int j = f.ligacaoEntre(blocoOrigemApagar_, k)) f.ocultaLigacao(j);
        } else {
            // A press on another block, no mode pending: the current block is left, k becomes
            // current.
            saidaTratada_ = false;
            saida(c);
            f.defineBlocoAtual(k);
            kiru::criterioBloco = qs(f.bloco(k).nome);
            posicionaPorNome(kiru::criterioBloco, k);
        }
        concluiPressao(k);
    });
    if (arrastar) {
        arrastando_ = k;
        arrasta(global);
    }
}

void Fluxo::concluiPressao(int k) {
    terminaModo();
    recomecaDisponibilidade();
    habilitaNavegacao(true);
    kiru::Fluxograma& f = fluxo();
    fixaOutros(k);
    kiru::criterioBloco = qs(f.bloco(k).nome);
    posicionaPorNome(kiru::criterioBloco, k);
    elementos_[static_cast<size_t>(k - 1)].eqfixVivo = false;
    tornaVivoComFoco(k);
    // The block is live from now on: its own leaving is still to be handled. (A press on
    // another block handled the previous block's leaving just before, which set the flag.)
    saidaTratada_ = false;
}

BotaoDuasFaces* Fluxo::botao(Ferramenta b) const {
    switch (b) {
        case Ferramenta::Arquivo:
            return arqblbotao_;
        case Ferramenta::CriaBloco:
            return crblbotao_;
        case Ferramenta::CriaApos:
            return crblapbloco_;
        case Ferramenta::Liga:
            return ligblbloco_;
        case Ferramenta::ApagaBloco:
            return apagblbotao_;
        case Ferramenta::ApagaLigacao:
            break;
    }
    return apagligbotao_;
}

bool Fluxo::disponivel(Ferramenta b) const {
    // A pending mode leaves only its own button, which ends it.
    if (modoPendente_)
        return b == (modoFerramenta_ == ModoFerramenta::Liga ? Ferramenta::Liga
                                                             : Ferramenta::ApagaLigacao);
    // A block made since the press can be linked, linked after and deleted; a block made
    // after the current one also brings a link to delete.
    if (criouBloco_ &&
        (b == Ferramenta::CriaApos || b == Ferramenta::Liga || b == Ferramenta::ApagaBloco))
        return true;
    if (criouApos_ && (b == Ferramenta::ApagaBloco || b == Ferramenta::ApagaLigacao)) return true;
    switch (etapa_) {
        case Etapa::AposPressao:
            switch (b) {
                case Ferramenta::Liga:
                    return naPressao_.ligar;
                case Ferramenta::ApagaBloco:
                    return naPressao_.apagarBloco;
                case Ferramenta::ApagaLigacao:
                    return naPressao_.apagarLigacao;
                default:
                    return true;
            }
        case Etapa::LigacaoDesistida:
            // Only the library and new-block buttons come back; the rest wait for a press.
            return b == Ferramenta::Arquivo || b == Ferramenta::CriaBloco;
        case Etapa::ApagarLigacaoDesistido:
            return true;
        case Etapa::BlocoApagado:
            // No current block: only a new block can be made until a block is pressed.
            return b == Ferramenta::CriaBloco;
    }
    return false;
}

void Fluxo::recomecaDisponibilidade() {
    const kiru::Fluxograma& f = fluxo();
    naPressao_ = {f.podeLigar(), f.podeApagarBloco(), f.podeApagarLigacao()};
    defineEtapa(Etapa::AposPressao);
}

void Fluxo::defineEtapa(Etapa etapa) {
    etapa_ = etapa;
    criouBloco_ = false;
    criouApos_ = false;
    aplicaDisponibilidade();
}

void Fluxo::aplicaDisponibilidade() {
    for (Ferramenta b : {Ferramenta::Arquivo, Ferramenta::CriaBloco, Ferramenta::CriaApos,
                         Ferramenta::Liga, Ferramenta::ApagaBloco, Ferramenta::ApagaLigacao})
        botao(b)->defineDisponivel(disponivel(b));
}

void Fluxo::terminaModo() {
    modoPendente_ = false;
    linhaMostrada_ = false;
    linhaOrigem_ = 0;
    defineCursorCruz(false);
    tela_->update();
}

void Fluxo::defineCursorCruz(bool cruz) {
    std::vector<QWidget*> alvos = {this, tela_};
    for (const Elementos& e : elementos_)
        alvos.insert(alvos.end(), {e.blocpan, e.nmfix, e.eqfix, e.equatexto});
    for (QWidget* w : alvos) {
        if (cruz)
            w->setCursor(Qt::CrossCursor);
        else
            w->unsetCursor();
    }
}

void Fluxo::habilitaNavegacao(bool sim) {
    blocdad_->setEnabled(sim);
    Hbarra_->setEnabled(sim);
    Vbarra_->setEnabled(sim);
}

void Fluxo::arrasta(QPoint global) {
    if (arrastando_ == 0) return;
    const QSizeF t = fluxo().tamanhoBloco();
    const QPoint p = mapFromGlobal(global);
    contorno_->setGeometry(qRound(p.x() - t.width() / 2), qRound(p.y() - t.height() / 7),
                           qRound(t.width()), qRound(t.height()));
    contorno_->show();
    contorno_->raise();
    barrapan_->raise();
    Hbarra_->raise();
    Vbarra_->raise();
    canto_->raise();
}

void Fluxo::solta(QPoint global) {
    if (arrastando_ == 0) return;
    const int k = arrastando_;
    arrastando_ = 0;
    contorno_->hide();
    const QPoint p = mapFromGlobal(global);
    // Only the background takes a drop (a line is drawn on it); a panel, a field, the tool bar
    // or a scroll bar ends the drag with no effect.
    if (!rect().contains(p) || childAt(p) != tela_) return;
    const QPointF o = fluxo().origemVista();
    projeto_.historico().edita(QStringLiteral("mover bloco"),
                               [&] { fluxo().soltaBloco(k, p.x() + o.x(), p.y() + o.y()); });
}

void Fluxo::mouseNaTela(QPoint local) {
    const int sob = ligacaoEm(local);
    if (sob != ligacaoSob_) {
        ligacaoSob_ = sob;
        QString dica;
        if (sob != 0) {
            const kiru::Fluxograma& f = fluxo();
            auto nome = [&f](int i) {
                const std::string& n = f.bloco(i).nome;
                return n.empty() ? QStringLiteral("bloco %1").arg(i) : qs(n);
            };
            dica = QStringLiteral("de %1 para %2").arg(nome(f.ligDe(sob)), nome(f.ligPara(sob)));
        }
        tela_->setToolTip(dica);
        tela_->update();
    }
    if (!modoPendente_ || modoFerramenta_ != ModoFerramenta::Liga) return;
    linhaFim_ = QPointF(local) + fluxo().origemVista();
    linhaMostrada_ = true;
    tela_->update();
}

// ----------------------------------------------------------------------------------------------
// Tool button commands

void Fluxo::avisaLimite(bool blocos) {
    Dialogos::atual().beep();
    Dialogos::atual().mensagem(
        this,
        blocos ? QStringLiteral("O fluxograma já tem %1 blocos; não é possível criar outro.")
                     .arg(kiru::Fluxograma::kMaxSlots)
               : QStringLiteral("O fluxograma já tem %1 ligações; não é possível criar outra.")
                     .arg(kiru::Fluxograma::kMaxSlots),
        Dialogos::Icone::Exclamacao);
}

void Fluxo::comandoArquivo() {
    if (!disponivel(Ferramenta::Arquivo)) return;
    kiru::criterioBloco = qs(fluxo().registroVivo().nome);
    blocdad().libera();
    mostraEditor();
    saidaTratada_ = false;
}

void Fluxo::comandoCriaBloco() {
    if (!disponivel(Ferramenta::CriaBloco)) return;
    kiru::Fluxograma& f = fluxo();
    if (!f.podeCriarBloco()) {
        avisaLimite(true);
        saidaTratada_ = false;
        return;
    }
    releBlocdad();
    int n = 0;
    projeto_.historico().edita(QStringLiteral("criar bloco"), [&] {
        n = f.criaBloco({blocdad().nome().toStdString(), blocdad().equacao().toStdString()});
    });
    criouBloco_ = true;
    aplicaDisponibilidade();
    saidaTratada_ = false;
    if (n != 0) elementos_[static_cast<size_t>(n - 1)].equatexto->setFocus(Qt::OtherFocusReason);
}

void Fluxo::comandoCriaApos() {
    if (!disponivel(Ferramenta::CriaApos)) return;
    kiru::Fluxograma& f = fluxo();
    const int c = f.blocoAtual();
    if (c != 0 && f.bloco(c).visivel) {
        if (!f.podeCriarBloco() || !f.podeCriarLigacao()) {
            avisaLimite(!f.podeCriarBloco());
        } else {
            releBlocdad();
            int n = 0;
            projeto_.historico().edita(QStringLiteral("criar bloco ligado"), [&] {
                n = f.criaBlocoApos(
                    c, {blocdad().nome().toStdString(), blocdad().equacao().toStdString()});
            });
            criouApos_ = true;
            aplicaDisponibilidade();
            saidaTratada_ = false;
            if (n != 0)
                elementos_[static_cast<size_t>(n - 1)].equatexto->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    saidaTratada_ = false;
}

void Fluxo::comandoLiga() {
    if (!disponivel(Ferramenta::Liga)) return;
    kiru::Fluxograma& f = fluxo();
    if (!modoPendente_) {
        const int c = f.blocoAtual();
        if (c == 0 || !f.bloco(c).visivel) {
            saidaTratada_ = false;
            return;
        }
        if (!f.podeCriarLigacao()) {
            avisaLimite(false);
            saidaTratada_ = false;
            return;
        }
        linhaOrigem_ = c;
        linhaInicio_ = f.ancoraSaida(c);
        linhaFim_ = linhaInicio_;
        linhaMostrada_ = false;  // hidden until the mouse first moves
        modoPendente_ = true;
        modoFerramenta_ = ModoFerramenta::Liga;
        defineCursorCruz(true);
        aplicaDisponibilidade();
        habilitaNavegacao(false);
    } else {
        terminaModo();
        defineEtapa(Etapa::LigacaoDesistida);
        habilitaNavegacao(true);
    }
    saidaTratada_ = false;
}

void Fluxo::comandoApagaLigacao() {
    if (!disponivel(Ferramenta::ApagaLigacao)) return;
    if (!modoPendente_) {
        modoPendente_ = true;
        modoFerramenta_ = ModoFerramenta::ApagaLigacao;
        blocoOrigemApagar_ = fluxo().blocoAtual();
        defineCursorCruz(true);
        aplicaDisponibilidade();
        habilitaNavegacao(false);
    } else {
        terminaModo();
        defineEtapa(Etapa::ApagarLigacaoDesistido);
        habilitaNavegacao(true);
    }
    saidaTratada_ = false;
}

void Fluxo::comandoApagaBloco() {
    if (!disponivel(Ferramenta::ApagaBloco)) return;
    kiru::Fluxograma& f = fluxo();
    if (const int c = f.blocoAtual())  // its links are hidden with it
        projeto_.historico().edita(QStringLiteral("apagar bloco"), [&] { f.ocultaBloco(c); });
    defineEtapa(Etapa::BlocoApagado);
    saidaTratada_ = false;
}
