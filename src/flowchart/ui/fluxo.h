#pragma once
// The flowchart window FLUXO: a view and controller over the project's Fluxograma. It shows
// every block slot by its panel and fields and every link by a red line, and carries the
// tool bar, the record navigation bar of blocdad, the scroll bars and the corner square.
//
// Live and fixed blocks follow the input focus: the live field equatexto(k) getting the focus
// makes k current and live; losing it runs the leaving routine, which fixes the current block
// with fresh copies once per leaving (saidaTratada). Message boxes do not count as leaving.
// Activation is the window becoming the active child window of its application (or, without
// a multiple-document area, the active window); the block editor hands its block over that way.
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "flowchart/ui/barra_fluxo.h"
#include "flowchart/ui/elementos_bloco.h"
#include "project/ui/alvo_edicao.h"
#include "project/ui/paginas_fluxograma.h"

class Bloco;

namespace kiru {
class Fluxograma;
class Projeto;
struct TrechoFluxograma;
}  // namespace kiru

class CampoVivo;
class ContornoArrasto;
class PainelBloco;
class QFrame;
class QLineEdit;
class QMdiSubWindow;
class QMimeData;
class QRubberBand;
class QScrollBar;
class TelaFluxo;

// The "&Editar" menu's clipboard commands act on the blocks (fluxo_selecao.cpp).
class Fluxo : public QWidget, public PaginasFluxograma, public AlvoEdicao {
    Q_OBJECT
public:
    // The mode a tool button leaves pending until the next press on a block.
    enum class ModoFerramenta { Liga, ApagaLigacao };

    explicit Fluxo(kiru::Projeto& projeto, QWidget* parent = nullptr);
    ~Fluxo() override;

    QSize sizeHint() const override;

    // The shown link whose line passes within a few pixels of `local` (view coordinates),
    // the nearest one; 0 for none.
    int ligacaoEm(QPointF local) const;
    int ligacaoSob() const { return ligacaoSob_; }

    kiru::Projeto& projeto() const { return projeto_; }

    // --- Window state. ---
    bool saidaTratada() const { return saidaTratada_; }
    int blocoDesativado() const { return blocoDesativado_; }
    int numAtivacoes() const { return numAtivacoes_; }
    bool modoPendente() const { return modoPendente_; }
    // The last mode a tool button set (pending while modoPendente).
    ModoFerramenta modoFerramenta() const { return modoFerramenta_; }
    int blocoOrigemApagar() const { return blocoOrigemApagar_; }
    int unidadeCanto() const { return u_; }  // u in pixels
    int alturaBarra() const { return h_; }
    // Whether the tool button `nome` ("ligblbloco", ...) is available.
    bool disponivel(const QString& nome) const;
    // The one rule for every tool button's availability, from the pending mode, the stage
    // since the last press and the counts that press saw.
    bool disponivel(Ferramenta botao) const;

    // The line of link slot j in window coordinates; j = numLigacoes + 1 is the line being
    // drawn while the link mode is pending.
    QLineF linhaNaTela(int j) const;
    bool linhaVisivel(int j) const;
    Qt::PenStyle estiloLinha(int j) const;

    // Frames the given block slots in red and scrolls the first into view, until the next
    // edit of the flowchart or the next call (an empty list clears). fluxo_destaque.cpp.
    void destacaBlocos(const std::vector<int>& blocos);
    const std::vector<int>& blocosDestacados() const { return destacados_; }

    // --- Selection of several blocks and the clipboard (fluxo_selecao.cpp). ---
    // The selection is apart from the current block: Ctrl+press toggles a block, a rubber
    // band on the background selects the blocks it touches, a plain press elsewhere clears
    // it. Dragging a selected block moves them all.
    const std::vector<int>& selecao() const { return selecao_; }
    void defineSelecao(std::vector<int> blocos);
    void alternaSelecao(int k);
    void selecionaTudo() override;
    // The blocks the editing commands act on: the selection, or with none the current block.
    // While a tool button's mode is pending no command is available.
    std::vector<int> blocosDaEdicao() const;
    bool podeCopiar() const override;
    bool podeDuplicar() const override { return podeCopiar(); }
    // Deleting leaves one shown block at least.
    bool podeExcluir() const override;
    bool podeRecortar() const override { return podeExcluir(); }
    // The clipboard holds blocks or text.
    bool podeColar() const override;
    bool podeSelecionarTudo() const override;
    void copia() override;
    void recorta() override;
    // Pastes the clipboard's blocks (or equations, one per line) as new slots; they become
    // the selection. A refusal (limits, a text that is no equations) is told in a message.
    void cola() override;
    void duplica() override;
    void exclui() override;
    void executa(ComandoEdicao comando);
    // The data the clipboard gets on copying, and a paste from given data (for the clipboard
    // of another program, which carries the same formats).
    QMimeData* dadosDaCopia() const;
    void colaDados(const QMimeData& dados);

    // The printout's pages (fluxo_impressao.cpp).
    void paginasImpressao(const std::function<void(const QPixmap&)>& pagina) override;

    // The block editor is opened through here only. Returns its window.
    QWidget* mostraEditor(bool focoNoNome = false);
    QWidget* editor() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // One edit of the project, as one step for the user.
    void umPasso(const QString& texto, const std::function<void()>& edicao);
    void aplicaSelecao();
    bool selecionado(int k) const;
    void pressionaFundo(QPoint local, Qt::KeyboardModifiers modificadores);
    void moveBanda(QPoint local);
    void soltaFundo(QPoint local);
    void colaTrecho(const kiru::TrechoFluxograma& trecho, const QString& texto);
    void trazParaVista(int i);
    std::vector<int> selecao_;
    QRubberBand* banda_ = nullptr;
    QPoint inicioBanda_;
    bool bandaAtiva_ = false;
    bool bandaSoma_ = false;  // Ctrl held: the band adds to the selection
    bool arrastandoGrupo_ = false;
    std::vector<ContornoArrasto*> contornosGrupo_;

    void aplicaDestaques();
    std::vector<int> destacados_;

    struct Elementos {
        PainelBloco* blocpan = nullptr;
        QLineEdit* nmfix = nullptr;
        QLineEdit* eqfix = nullptr;
        CampoVivo* equatexto = nullptr;
        bool eqfixVivo = false;  // a live slot's eqfix stays shown until its field gets the focus
    };

    kiru::Fluxograma& fluxo() const;
    void montaPartesFixas();
    void dispoePartesFixas();
    // The tool buttons and the record bar at their designed places when the bar has room
    // for them; in a narrower window the buttons close up and the record bar follows them,
    // as wide as the room left. False when not even its arrows fit beside the buttons: the
    // record bar is then left for the caller to place.
    bool dispoeBarra(int largura);
    bool minimizada() const;

    // Model -> view.
    void criaElementos(int i);
    void atualizaBloco(int i);
    void atualizaTodos();
    void reconstroi();
    void atualizaFaixas();
    void atualizaOrigem();
    void pinta(QPainter& p) const;

    // The record set blocdad and the live record.
    void sincronizaRegistro();
    void posicionaPorNome(const QString& nome, int slotProprio);
    bool releBlocdad();
    enum class Movimento { Primeiro, Anterior, Proximo, Ultimo };
    void moveRegistro(Movimento movimento);

    // Live and fixed.
    void focoEntrou(int k);
    void focoSaiu(int k, Qt::FocusReason motivo);
    // Leaving block k, as one undo step (saidaDoBloco does the work).
    void saida(int k);
    void saidaDoBloco(int k);
    void fixaOutros(int k);
    void tornaVivoComFoco(int k);

    // Presses, modes and the drag.
    // A press on block k, as one undo step (pressionaBlocoNoModelo does the work).
    void pressionaBloco(int k, QPoint global);
    void pressionaBlocoNoModelo(int k, QPoint global);
    // What every press on block k ends with: the mode ends, the tool bar starts afresh, k is
    // current and live with the focus.
    void concluiPressao(int k);
    void terminaModo();
    void defineCursorCruz(bool cruz);
    void habilitaNavegacao(bool sim);
    // A press on a block (or a rebuilt flowchart) starts the tool bar afresh from the counts.
    void recomecaDisponibilidade();
    // Shows on the six buttons what disponivel(Ferramenta) derives.
    void aplicaDisponibilidade();
    BotaoDuasFaces* botao(Ferramenta b) const;
    // The stage of the tool bar since the last press: just pressed, a link given up, a link
    // deletion given up, the current block deleted.
    enum class Etapa { AposPressao, LigacaoDesistida, ApagarLigacaoDesistido, BlocoApagado };
    // Enters a stage of the tool bar; the blocks made before it no longer count.
    void defineEtapa(Etapa etapa);
    void arrasta(QPoint global);
    void solta(QPoint global);
    void mouseNaTela(QPoint local);

    // Tool button commands.
    void comandoArquivo();
    void comandoCriaBloco();
    void comandoCriaApos();
    void comandoLiga();
    void comandoApagaBloco();
    void comandoApagaLigacao();
    void avisaLimite(bool blocos);

    // Keys on the live field.
    void caractereDigitado(int k);
    void deleteSolto(int k);

    // Activation.
    void pedeReavaliacao();
    void reavaliaAtivacao();
    // The window's activation, as one undo step (ativacaoDoBloco does the work).
    void ativacao();
    void ativacaoDoBloco();
    void focaBlocoVivo();
    void retomaFoco();
    void desativacao();
    void trazParaFrente();
    void rola(QScrollBar* barra, bool horizontal, int valor);

    kiru::Projeto& projeto_;
    int u_ = 17;
    int h_ = 33;
    QSize tamNmfix_, tamEqfix_, tamEquatexto_;

    TelaFluxo* tela_ = nullptr;
    ContornoArrasto* contorno_ = nullptr;
    QFrame* barrapan_ = nullptr;
    BotaoDuasFaces* arqblbotao_ = nullptr;
    BotaoDuasFaces* crblbotao_ = nullptr;
    BotaoDuasFaces* crblapbloco_ = nullptr;
    BotaoDuasFaces* ligblbloco_ = nullptr;
    BotaoDuasFaces* apagblbotao_ = nullptr;
    BotaoDuasFaces* apagligbotao_ = nullptr;
    BarraRegistros* blocdad_ = nullptr;
    QScrollBar* Hbarra_ = nullptr;
    QScrollBar* Vbarra_ = nullptr;
    QFrame* canto_ = nullptr;
    std::vector<Elementos> elementos_;  // slot i is element i - 1

    // Window state of the flowchart's editing and focus rules.
    bool saidaTratada_ = false;
    int blocoDesativado_ = 0;
    int numAtivacoes_ = 0;
    bool modoPendente_ = false;
    ModoFerramenta modoFerramenta_ = ModoFerramenta::Liga;
    int blocoOrigemApagar_ = 0;
    // The tool bar between two presses on a block: with no mode pending, the buttons follow
    // the last command since the press (the others keep what the press gave them), and the
    // blocks made since then; the press itself judged the counts as they stood.
    Etapa etapa_ = Etapa::AposPressao;
    bool criouBloco_ = false;
    bool criouApos_ = false;
    struct Contagens {
        bool ligar = false;          // fewer shown links than pairs of shown blocks
        bool apagarBloco = false;    // two shown blocks at least
        bool apagarLigacao = false;  // a shown link at least
    };
    Contagens naPressao_;
    // The line being drawn: its source, start and end in flowchart coordinates.
    int linhaOrigem_ = 0;
    QPointF linhaInicio_, linhaFim_;
    bool linhaMostrada_ = false;
    int ligacaoSob_ = 0;  // the link under the pointer, highlighted; 0 for none
    int arrastando_ = 0;  // the block being dragged
    int focoLogico_ = 0;  // the live field whose leaving is still to be handled
    bool ativa_ = false;
    bool reavaliacaoPedida_ = false;
    QPointer<QMdiSubWindow> sub_;
    std::vector<QMetaObject::Connection> conexoesJanela_;
    QPointer<Bloco> editor_;
};
