#pragma once
// The flowchart of the open project, outside any widget: numbered block slots and link
// slots, the scroll extent, the current block and the layout unit. The flowchart window
// shows it and edits it through the operations below; the project file and the simulation
// read it.
//
// Conventions of the model:
// - Slots are numbered from 1 and are never removed or renumbered: deleting hides a slot.
//   At most kMaxSlots block slots and kMaxSlots link slots; a further one is refused.
// - Texts are std::string in UTF-8. Positions are in pixels of the flowchart's own
//   coordinates (doubles: u/3 and H/7 are fractions); scroll limits are whole pixels.
// - Observers connect to the signals; every change made through an operation is signalled
//   after the model is consistent again. `reiniciado` means "read everything again".
#include <QLineF>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <string>
#include <vector>

#include "engine/simulacao.h"

namespace kiru {

struct TrechoFluxograma;

// A library record as the flowchart shows it on its live block.
struct RegistroBloco {
    std::string nome;
    std::string equacao;
};

enum class EstadoBloco {
    Fixo,  // the slot shows its own copies (nmfix, eqfix)
    Vivo,  // the slot shows the live library record (panel caption, equatexto)
};

struct BlocoSlot {
    bool visivel = true;  // false once deleted; a deleted slot is hidden with all its fields
    double left = 0;      // panel position (blocpan)
    double top = 0;
    QPointF posicaoNome;     // nmfix
    QPointF posicaoEquacao;  // eqfix and equatexto
    std::string nome;        // the slot's own name copy (nmfix)
    std::string equacao;     // the slot's own equation copy (eqfix)
    EstadoBloco estado = EstadoBloco::Fixo;
    bool operator==(const BlocoSlot&) const = default;
};

struct LigacaoSlot {
    bool visivel = true;  // false once deleted, or hidden with its source or target block
    int de = 0;           // ligDe: source block slot
    int para = 0;         // ligPara: target block slot
    bool operator==(const LigacaoSlot&) const = default;
};

struct FaixaRolagem {
    int minimo = 0;
    int maximo = 0;
    bool operator==(const FaixaRolagem&) const = default;
};

struct ResultadoLigacao {
    enum class Estado {
        Criada,    // `slot` is the new link slot
        Mostrada,  // the pair's deleted link slot `slot` is shown again, drawn the new way
        Repetida,  // the two blocks already have a shown link slot, either way
        Limite,    // the flowchart already holds kMaxSlots link slots
        Invalida,  // a block number that is not a shown slot, or a link from a block to itself
    };
    Estado estado = Estado::Invalida;
    int slot = 0;
    bool criada() const { return estado == Estado::Criada; }
};

struct ResultadoColagem {
    enum class Estado {
        Colada,          // `blocos` are the new block slots, in the piece's order
        LimiteBlocos,    // the new slots would pass kMaxSlots block slots: nothing made
        LimiteLigacoes,  // the same for link slots
        Vazia,           // no block to paste
    };
    Estado estado = Estado::Vazia;
    std::vector<int> blocos;
};

// What an edit of the flowchart can change, taken whole so that undo puts it back exactly:
// every slot with its number and live/fixed state, the current block, the scroll ranges,
// and the live record a live slot shows. The view's origin is no part of it.
struct EstadoFluxograma {
    std::vector<BlocoSlot> blocos;
    std::vector<LigacaoSlot> ligacoes;
    int blocoAtual = 0;
    FaixaRolagem faixaH, faixaV;
    std::string nomeVivo, equacaoVivo;
    bool operator==(const EstadoFluxograma&) const = default;
};

class Fluxograma : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxSlots = 100;
    static constexpr FaixaRolagem kFaixaHorizontalNova{0, 191};
    static constexpr FaixaRolagem kFaixaVerticalNova{0, 171};

    explicit Fluxograma(QObject* parent = nullptr);

    // --- Layout parameters (pixels). The window sets them from its real metrics. ---
    double unidadeCanto() const { return unidadeCanto_; }  // u, side of the corner square
    void defineUnidadeCanto(double u) { unidadeCanto_ = u; }
    double alturaBarra() const { return alturaBarra_; }  // h, height of the tool bar
    void defineAlturaBarra(double h) { alturaBarra_ = h; }
    QSizeF tamanhoBloco() const { return tamanhoBloco_; }  // W x H of a block panel
    void defineTamanhoBloco(QSizeF tamanho) { tamanhoBloco_ = tamanho; }
    // The part of the flowchart the window shows under its tool bar (an empty size while no
    // window shows it): new blocks are placed inside it.
    void defineTamanhoVista(QSizeF tamanho) { tamanhoVista_ = tamanho; }

    // --- Whole flowchart. ---
    // A freshly loaded flowchart: scroll ranges 0..191 and 0..171, view origin (0, 0),
    // then slot 1 made by criaBloco from `primeiro` (the library's first record).
    void novo(const RegistroBloco& primeiro);
    // No slots at all and no current block; the scroll ranges and the view stay. What the
    // project reader starts from.
    void esvazia();

    int numBlocos() const { return static_cast<int>(blocos_.size()); }
    int numLigacoes() const { return static_cast<int>(ligacoes_.size()); }
    // Slots 1..numBlocos / 1..numLigacoes; a number outside gives an empty hidden slot.
    const BlocoSlot& bloco(int i) const;
    const LigacaoSlot& ligacao(int j) const;
    int ligDe(int j) const { return ligacao(j).de; }
    int ligPara(int j) const { return ligacao(j).para; }
    bool existeBloco(int i) const { return i >= 1 && i <= numBlocos(); }
    bool existeLigacao(int j) const { return j >= 1 && j <= numLigacoes(); }
    int blocosVisiveis() const;
    int ligacoesVisiveis() const;
    // Tool availability after a press on a block, from the shown counts N and L: deleting a
    // block needs N >= 2, deleting a link L > 0, drawing one L < N(N-1)/2.
    bool podeApagarBloco() const { return blocosVisiveis() >= 2; }
    bool podeApagarLigacao() const { return ligacoesVisiveis() > 0; }
    bool podeLigar() const;

    // The current block slot, 0 for none.
    int blocoAtual() const { return blocoAtual_; }
    void defineBlocoAtual(int i);

    // The library record the live block shows (the record set's current record). A live
    // slot's name and equation on screen are these; its copies are refreshed from them
    // when it leaves the live state.
    const RegistroBloco& registroVivo() const { return registroVivo_; }
    void defineRegistroVivo(const RegistroBloco& registro);
    // What slot i shows: its copies when fixed, the live record when live.
    std::string nomeMostrado(int i) const;
    std::string equacaoMostrada(int i) const;

    // --- Scroll extent and view. ---
    FaixaRolagem faixaHorizontal() const { return faixaH_; }
    FaixaRolagem faixaVertical() const { return faixaV_; }
    void defineFaixas(FaixaRolagem horizontal, FaixaRolagem vertical);
    QPointF origemVista() const { return origem_; }  // scroll values: top-left of the view
    void defineOrigemVista(QPointF origem);

    // --- Geometry. ---
    QPointF ancoraSaida(int i) const;    // middle of the right edge of panel i
    QPointF ancoraEntrada(int i) const;  // middle of the left edge of panel i
    QLineF linhaLigacao(int j) const;    // out-anchor of ligDe(j) to in-anchor of ligPara(j)

    // --- Editing operations. ---
    // Makes slot numBlocos + 1 at the top-left of the view, just under the tool bar, live,
    // current, its equation copy taken from the live record and its name copy empty. A live
    // block that was current becomes fixed first. Returns the new slot, or 0 when the
    // flowchart already holds kMaxSlots block slots (nothing changes then).
    int criaBloco();
    // The same after the record set is re-read: the previous live block is fixed with the
    // record it showed, then `primeiro` becomes the live record.
    int criaBloco(const RegistroBloco& primeiro);
    // A new block linked after block c (shown): the link slot and the block slot are made
    // together, or neither when either limit is reached. Returns the new block slot or 0.
    int criaBlocoApos(int c, const RegistroBloco& primeiro);
    // Completes a link de -> para.
    ResultadoLigacao criaLigacao(int de, int para);
    // The first link slot joining a and b in either direction, shown or not; 0 for none.
    int ligacaoEntre(int a, int b) const;
    // Whether a line may be drawn: the slot numLigacoes + 1 is still inside the model.
    bool podeCriarLigacao() const { return numLigacoes() < kMaxSlots; }
    bool podeCriarBloco() const { return numBlocos() < kMaxSlots; }

    // Deletes block i: a live block is fixed first (its copies stay in the slot), then the
    // slot and every link from or to it are hidden; when it was current there is none now.
    void ocultaBloco(int i);
    void ocultaLigacao(int j);

    // Places panel i at (left, top); its fields follow, and so do its links' ends.
    void moveBloco(int i, double left, double top);
    // A drop of block i at (x, y): panel at (x - W/2, y - H/7), then the scroll ranges are
    // widened to reach the drop (x + W/2, y + H/7 past the maximum, else x - W/2,
    // y - H/7 below the minimum).
    void soltaBloco(int i, double x, double y);

    // A drop of block i, one of `blocos`, at (x, y): i lands as soltaBloco places it and the
    // others keep their places relative to it; the scroll ranges widen to reach each of them
    // as if it had been dropped where it lands.
    void soltaBlocos(const std::vector<int>& blocos, int i, double x, double y);
    // Deletes the given blocks as ocultaBloco does, each once.
    void ocultaBlocos(const std::vector<int>& blocos);
    // New fixed slots from a piece, with its links among them, appended after the last slots;
    // the current block stays. A piece with places keeps its layout, one without is laid out
    // in rows from the view's top-left corner under the tool bar; then the whole is moved
    // diagonally, a corner square at a time, until it covers no shown block. The scroll
    // ranges widen to reach the new blocks. All or nothing: beyond a limit nothing changes.
    ResultadoColagem colaTrecho(const TrechoFluxograma& trecho);

    // Makes i live and current; a different live block is fixed first with fresh copies.
    void tornaVivo(int i);
    // Live -> fixed: the name copy and the equation copy are refreshed from the live record.
    void fixaBloco(int i);
    // Live -> fixed keeping the copies the slot holds: the window's fallback when a field
    // loses the focus after its leaving was already handled.
    void mostraCopias(int i);
    // Refreshes a slot's copies from the live record without changing its state (the
    // window's activation does this before making the current block live again).
    void atualizaCopias(int i);
    // Writes slot i's equation copy (what the run reads), as a setting written into a
    // constant block: a live slot is fixed first, so leaving the live state cannot take the
    // written text back.
    void defineEquacaoCopia(int i, const std::string& equacao);

    // A block's equation edited outside the flowchart window (the model's outline), as the
    // flowchart takes a record changed in the block editor: the other live blocks are fixed
    // with the record they show, `registro` becomes the live record and slot i's copies
    // take it.
    void alteraBloco(int i, const RegistroBloco& registro);

    // --- For the project reader. ---
    // Appends a slot exactly as stored: fixed, with its copies, its flag and position.
    // Returns 0 beyond the limit.
    int restauraBloco(bool visivel, double top, double left, const std::string& nome,
                      const std::string& equacao);
    // Appends a link slot as stored; both ends must be existing block slots. 0 otherwise.
    int restauraLigacao(bool visivel, int de, int para);

    // --- For undo. ---
    EstadoFluxograma estado() const;
    // Puts a state back exactly as it was taken, then signals reiniciado, so every view
    // reads it all again.
    void restaura(const EstadoFluxograma& estado);

    // --- For the simulation: shown flags, equation copies, ends (slot i is element i-1). ---
    std::vector<BlocoSimulado> blocosSimulacao() const;
    std::vector<LigacaoSimulada> ligacoesSimulacao() const;

signals:
    void blocoCriado(int i);
    void blocoMudou(int i);  // flag, position, copies or display state of slot i
    void ligacaoCriada(int j);
    void ligacaoMudou(int j);  // flag of link slot j (its line follows its blocks by itself)
    void blocoAtualMudou(int i);
    void registroVivoMudou();
    void faixasMudaram();
    void origemVistaMudou();
    void reiniciado();

private:
    BlocoSlot& slotBloco(int i) { return blocos_[static_cast<size_t>(i - 1)]; }
    void posicionaCampos(BlocoSlot& b) const;
    void fixaVivos();
    // The top-left corner for a new block: `lugar` when no shown block covers it, otherwise
    // the first free place after it in reading order (rows of the view, left to right).
    // With no view known, always `lugar`.
    QPointF lugarLivre(QPointF lugar) const;
    int acrescentaBloco(const RegistroBloco& viva);
    // Widens the ranges by the drop rule for a block landing at (left, top).
    void alargaFaixas(FaixaRolagem& fh, FaixaRolagem& fv, double left, double top) const;

    double unidadeCanto_ = 17;
    double alturaBarra_ = 33;
    QSizeF tamanhoBloco_{113, 52};
    QSizeF tamanhoVista_;
    std::vector<BlocoSlot> blocos_;
    std::vector<LigacaoSlot> ligacoes_;
    int blocoAtual_ = 0;
    RegistroBloco registroVivo_;
    FaixaRolagem faixaH_ = kFaixaHorizontalNova;
    FaixaRolagem faixaV_ = kFaixaVerticalNova;
    QPointF origem_;
};

}  // namespace kiru
