// The flowchart window's selection of several blocks (Ctrl+press, the rubber band), the
// group drag, and cut, copy, paste, duplicate and delete of blocks through the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QRubberBand>
#include <algorithm>

#include "comum/ui/dialogos.h"
#include "flowchart/fluxograma.h"
#include "flowchart/trecho_fluxograma.h"
#include "flowchart/ui/elementos_bloco.h"
#include "flowchart/ui/fluxo.h"
#include "project/historico.h"
#include "project/projeto.h"

// Hands an edit to the project's history under the label texto. The callers' lambdas capture
// locals by reference and colaTrecho reads its result straight afterwards, so the edit has to run
// before this returns.
void Fluxo::umPasso(const QString& texto, const std::function<void()>& edicao) {
    projeto_.historico().edita(texto, edicao);
}

// ----------------------------------------------------------------------------------------------
// The selection

bool Fluxo::selecionado(int k) const {
    // The binary search needs selecao_ in ascending order, which defineSelecao keeps.
    return std::binary_search(selecao_.begin(), selecao_.end(), k);
}

// Brings any list of block numbers into the form the other methods count on: existing, visible,
// ascending and without repeats. With blocks 2 and 5 visible and 3 hidden, {5, 3, 2, 5} becomes
// {2, 5}.
void Fluxo::defineSelecao(std::vector<int> blocos) {
    const kiru::Fluxograma& f = fluxo();
    // existeBloco comes first, so that bloco is asked only about numbers that exist.
    std::erase_if(blocos, [&f](int i) { return !f.existeBloco(i) || !f.bloco(i).visivel; });
    std::sort(blocos.begin(), blocos.end());
    blocos.erase(std::unique(blocos.begin(), blocos.end()), blocos.end());
    // Both lists are sorted and free of repeats, so equality means the same set of blocks and the
    // panels need no update.
    if (blocos == selecao_) return;
    selecao_ = std::move(blocos);
    aplicaSelecao();
}

// Changes a copy, because defineSelecao compares the new list with selecao_: edited in place, the
// two would be equal and the panels would keep their old marks.
void Fluxo::alternaSelecao(int k) {
    std::vector<int> s = selecao_;
    if (selecionado(k))
        std::erase(s, k);
    else
        s.push_back(k);
    defineSelecao(std::move(s));
}

void Fluxo::selecionaTudo() {
    if (!podeSelecionarTudo()) {
        Dialogos::atual().beep();
        return;
    }
    std::vector<int> todos;
    // Hidden blocks are offered too; defineSelecao drops them.
    for (int i = 1; i <= fluxo().numBlocos(); ++i) todos.push_back(i);
    defineSelecao(std::move(todos));
}

void Fluxo::aplicaSelecao() {
    // Block numbers start at 1 and elementos_ at 0, so element k belongs to block k + 1.
    for (size_t k = 0; k < elementos_.size(); ++k)
        elementos_[k].blocpan->defineSelecionado(selecionado(static_cast<int>(k) + 1));
}

// The selection wins over the current block, which stands in only when nothing is selected and it
// is visible. An empty result means there is nothing to work on.
std::vector<int> Fluxo::blocosDaEdicao() const {
    if (!selecao_.empty()) return selecao_;
    const int c = fluxo().blocoAtual();
    if (c != 0 && fluxo().bloco(c).visivel) return {c};
    return {};
}

bool Fluxo::podeCopiar() const {
    return !modoPendente_ && !blocosDaEdicao().empty();
}

// At least one visible block has to remain: with three visible, two may go but not all three. The
// comparison of counts holds because the chosen blocks are visible and not repeated.
bool Fluxo::podeExcluir() const {
    const std::vector<int> blocos = blocosDaEdicao();
    return !modoPendente_ && !blocos.empty() &&
           fluxo().blocosVisiveis() > static_cast<int>(blocos.size());
}

// Any text on the clipboard is enough here; whether it can be read as blocks is found out in
// colaDados, which shows the reason if not.
bool Fluxo::podeColar() const {
    const QMimeData* dados = QApplication::clipboard()->mimeData();
    return !modoPendente_ && dados && (dados->hasFormat(kiru::kMimeTrecho) || dados->hasText());
}

bool Fluxo::podeSelecionarTudo() const {
    return !modoPendente_ && fluxo().blocosVisiveis() > 0;
}

// ----------------------------------------------------------------------------------------------
// The rubber band

void Fluxo::pressionaFundo(QPoint local, Qt::KeyboardModifiers modificadores) {
    if (modoPendente_ || arrastando_ != 0) return;
    bandaAtiva_ = true;
    // Ctrl is read at the press only, so letting go of it during the drag does not change what
    // soltaFundo does.
    bandaSoma_ = modificadores & Qt::ControlModifier;
    inicioBanda_ = local;
    // Made once and then reused; as a child of tela_ it is deleted along with it.
    if (!banda_) banda_ = new QRubberBand(QRubberBand::Rectangle, tela_);
    banda_->hide();
}

void Fluxo::moveBanda(QPoint local) {
    if (!bandaAtiva_) return;
    // A press that shakes by a few pixels stays a click. soltaFundo applies the same threshold to
    // the point of release.
    if ((local - inicioBanda_).manhattanLength() < QApplication::startDragDistance()) return;
    banda_->setGeometry(QRect(inicioBanda_, local).normalized());
    banda_->show();
    banda_->raise();
}

// A release with no drag is a click on the background: without Ctrl it clears the selection, with
// Ctrl it leaves it as it was.
void Fluxo::soltaFundo(QPoint local) {
    if (!bandaAtiva_) return;
    bandaAtiva_ = false;
    banda_->hide();
    std::vector<int> s = bandaSoma_ ? selecao_ : std::vector<int>{};
    if ((local - inicioBanda_).manhattanLength() >= QApplication::startDragDistance()) {
        // The band in flowchart coordinates; a block it touches is taken.
        const kiru::Fluxograma& f = fluxo();
        // The mouse points count from the view, the blocks from the flowchart: with the view
        // origin at (300, 100), a corner at (10, 20) becomes (310, 120).
        const QRectF banda =
            QRectF(QRect(inicioBanda_, local).normalized()).translated(f.origemVista());
        const QSizeF t = f.tamanhoBloco();
        for (int i = 1; i <= f.numBlocos(); ++i) {
            const kiru::BlocoSlot& b = f.bloco(i);
            if (b.visivel && banda.intersects(QRectF(b.left, b.top, t.width(), t.height())))
                s.push_back(i);
        }
    }
    // With Ctrl, a block both selected before and touched now is listed twice; defineSelecao keeps
    // it once, so the band adds blocks and does not toggle them.
    defineSelecao(std::move(s));
}

// ----------------------------------------------------------------------------------------------
// The commands

void Fluxo::executa(ComandoEdicao comando) {
    switch (comando) {
        case ComandoEdicao::Recorta:
            recorta();
            break;
        case ComandoEdicao::Copia:
            copia();
            break;
        case ComandoEdicao::Cola:
            cola();
            break;
        case ComandoEdicao::Duplica:
            duplica();
            break;
        case ComandoEdicao::SelecionaTudo:
            selecionaTudo();
            break;
    }
}

// Delete acts only on a selection and does not fall back on the current block, as the cut, copy
// and duplicate commands do.
void Fluxo::keyPressEvent(QKeyEvent* e) {
    // Keys that reach the window itself: no live field holds the focus.
    if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier && !selecao_.empty()) {
        e->accept();
        exclui();
        return;
    }
    const struct {
        QKeySequence::StandardKey tecla;
        ComandoEdicao comando;
    } comandos[] = {{QKeySequence::Cut, ComandoEdicao::Recorta},
                    {QKeySequence::Copy, ComandoEdicao::Copia},
                    {QKeySequence::Paste, ComandoEdicao::Cola},
                    {QKeySequence::SelectAll, ComandoEdicao::SelecionaTudo}};
    for (const auto& c : comandos)
        if (e->matches(c.tecla)) {
            e->accept();
            executa(c.comando);
            return;
        }
    if (e->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_D)) {
        e->accept();
        executa(ComandoEdicao::Duplica);
        return;
    }
    // The base class ignores a key it has no use for, which lets the event go on to the parent
    // widget.
    QWidget::keyPressEvent(e);
}

// The caller owns the returned object; copia and recorta pass it to the clipboard, which takes it
// over.
QMimeData* Fluxo::dadosDaCopia() const {
    auto* dados = new QMimeData;
    kiru::preencheMime(*dados, kiru::copiaTrecho(fluxo(), blocosDaEdicao()));
    return dados;
}

void Fluxo::copia() {
    if (!podeCopiar()) {
        Dialogos::atual().beep();
        return;
    }
    QApplication::clipboard()->setMimeData(dadosDaCopia());
}

void Fluxo::exclui() {
    if (!podeExcluir()) {
        Dialogos::atual().beep();
        return;
    }
    // Taken before the edit, since hiding the blocks can leave no current block for blocosDaEdicao
    // to fall back on.
    const std::vector<int> blocos = blocosDaEdicao();
    umPasso(QStringLiteral("excluir blocos"), [&] { fluxo().ocultaBlocos(blocos); });
    defineSelecao({});
    // As after the delete-block button: with the current block gone only a new block can be
    // made until a block is pressed; otherwise the tool bar judges the counts afresh.
    if (fluxo().blocoAtual() == 0)
        defineEtapa(Etapa::BlocoApagado);
    else
        recomecaDisponibilidade();
}

// Asks podeExcluir rather than podeCopiar, so a cut that would take the last visible blocks is
// refused before the clipboard changes.
void Fluxo::recorta() {
    if (!podeExcluir()) {
        Dialogos::atual().beep();
        return;
    }
    // The copy has to come first: it reads the chosen blocks from the flowchart while they are
    // still shown.
    QApplication::clipboard()->setMimeData(dadosDaCopia());
    const std::vector<int> blocos = blocosDaEdicao();
    umPasso(QStringLiteral("recortar blocos"), [&] { fluxo().ocultaBlocos(blocos); });
    defineSelecao({});
    if (fluxo().blocoAtual() == 0)
        defineEtapa(Etapa::BlocoApagado);
    else
        recomecaDisponibilidade();
}

void Fluxo::cola() {
    const QMimeData* dados = QApplication::clipboard()->mimeData();
    if (!dados) {
        Dialogos::atual().beep();
        return;
    }
    colaDados(*dados);
}

// While modoPendente_ is set the paste only beeps; contents that cannot be read also bring up the
// reader's reason. Nothing is changed in either case.
void Fluxo::colaDados(const QMimeData& dados) {
    if (modoPendente_) {
        Dialogos::atual().beep();
        return;
    }
    const kiru::LeituraTexto leitura = kiru::leMime(dados);
    if (!leitura.trecho) {
        Dialogos::atual().beep();
        Dialogos::atual().mensagem(this, leitura.motivo, Dialogos::Icone::Exclamacao);
        return;
    }
    colaTrecho(*leitura.trecho, QStringLiteral("colar blocos"));
}

// Copies and pastes without the clipboard, so what the user had there stays.
void Fluxo::duplica() {
    if (!podeCopiar()) {
        Dialogos::atual().beep();
        return;
    }
    colaTrecho(kiru::copiaTrecho(fluxo(), blocosDaEdicao()), QStringLiteral("duplicar blocos"));
}

void Fluxo::colaTrecho(const kiru::TrechoFluxograma& trecho, const QString& texto) {
    kiru::Fluxograma& f = fluxo();
    using E = kiru::ResultadoColagem::Estado;
    kiru::ResultadoColagem r;
    // Both counts are read before the edit, because the refusal message tells how many blocks or
    // links the flowchart had then.
    const int blocosAntes = f.numBlocos();
    const int ligacoesAntes = f.numLigacoes();
    umPasso(texto, [&] { r = f.colaTrecho(trecho); });
    if (r.estado == E::LimiteBlocos || r.estado == E::LimiteLigacoes) {
        const bool blocos = r.estado == E::LimiteBlocos;
        Dialogos::atual().beep();
        Dialogos::atual().mensagem(
            this,
            (blocos
                 ? QStringLiteral(
                       "O fluxograma tem %1 blocos; não é possível colar mais %2 (no máximo %3).")
                 : QStringLiteral("O fluxograma tem %1 ligações; não é possível colar mais %2 "
                                  "(no máximo %3)."))
                .arg(blocos ? blocosAntes : ligacoesAntes)
                .arg(blocos ? trecho.blocos.size() : trecho.ligacoes.size())
                .arg(kiru::Fluxograma::kMaxSlots),
            Dialogos::Icone::Exclamacao);
        return;
    }
    // Any other state ends here without a message. The lines below take the front of r.blocos, so
    // a paste reported as Colada must name at least one block.
    if (r.estado != E::Colada) return;
    defineSelecao(r.blocos);
    trazParaVista(r.blocos.front());
    // A paste does not end the BlocoApagado stage that exclui and recorta set when the current
    // block is gone.
    if (f.blocoAtual() != 0 && etapa_ != Etapa::BlocoApagado) recomecaDisponibilidade();
}

// Block i into view, a corner square away from the edges of the drawing area (under the tool
// bar, left of and above the scroll bars), within the scroll ranges.
void Fluxo::trazParaVista(int i) {
    const kiru::Fluxograma& f = fluxo();
    const kiru::BlocoSlot& b = f.bloco(i);
    const QSizeF bloco = f.tamanhoBloco();
    QPointF o = f.origemVista();
    const double esquerda = o.x(), direita = o.x() + width() - u_;
    const double topo = o.y() + h_, base = o.y() + height() - u_;
    // A block out on either side is brought to the left: with u_ at 20 and the block at 500, the
    // origin becomes 480 and the block stands 20 from the window's left edge.
    if (b.left < esquerda || b.left + bloco.width() > direita) o.setX(b.left - u_);
    // With h_ at 40, u_ at 20 and the block's top at 300, the origin becomes 240, so the block
    // stands 60 below the window's upper edge.
    if (b.top < topo || b.top + bloco.height() > base) o.setY(b.top - h_ - u_);
    const kiru::FaixaRolagem fh = f.faixaHorizontal();
    const kiru::FaixaRolagem fv = f.faixaVertical();
    // The range may pull the origin back, leaving the block nearer an edge than asked. std::clamp
    // requires minimo not to exceed maximo.
    o.setX(std::clamp<double>(o.x(), fh.minimo, fh.maximo));
    o.setY(std::clamp<double>(o.y(), fv.minimo, fv.maximo));
    if (o != f.origemVista()) fluxo().defineOrigemVista(o);
}
