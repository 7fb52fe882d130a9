/*
 * Holds a flowchart's blocks and links together with its scroll ranges and the view's origin, and
 * reports changes by signals. Blocks and links sit in slots numbered from 1; hiding one only
 * clears its visible flag, so the block numbers stored in links stay right. A live block shows the
 * shared live record instead of its own copies, and fixaBloco must copy the record into the block
 * before the record is replaced or another block becomes live. The slots, hidden ones included,
 * are handed to a simulation at the end.
 */
#include "flowchart/fluxograma.h"

#include <QRectF>
#include <algorithm>
#include <climits>
#include <cmath>

#include "comum/texto_campo.h"
#include "flowchart/trecho_fluxograma.h"

namespace kiru {

namespace {
// Returned for a number that has no slot, so callers of bloco() and ligacao() can read the fields
// without a test of their own: not visible, not live.
const BlocoSlot kBlocoAusente{false, 0, 0, {}, {}, {}, {}, EstadoBloco::Fixo};
const LigacaoSlot kLigacaoAusente{false, 0, 0};

// Rounds and then holds the result in the 16-bit range: 40000 becomes 32767.
int limite16(double valor) {
    return static_cast<int>(std::clamp<long long>(arredondaParSaturado(valor), SHRT_MIN, SHRT_MAX));
}
}  // namespace

Fluxograma::Fluxograma(QObject* parent) : QObject(parent) {}

// The live record is set before the block is made, because a live block shows it from its first
// signal on. reiniciado comes last, when the whole flowchart is in place.
void Fluxograma::novo(const RegistroBloco& primeiro) {
    blocos_.clear();
    ligacoes_.clear();
    faixaH_ = kFaixaHorizontalNova;
    faixaV_ = kFaixaVerticalNova;
    origem_ = {};
    registroVivo_ = primeiro;
    blocoAtual_ = 0;
    acrescentaBloco(primeiro);
    emit reiniciado();
}

// Leaves no block, not even a first one; the ranges, the origin and the live record stay as they
// were.
void Fluxograma::esvazia() {
    blocos_.clear();
    ligacoes_.clear();
    blocoAtual_ = 0;
    emit reiniciado();
}

// The view's origin is not part of the state, so restaura does not scroll the view back.
EstadoFluxograma Fluxograma::estado() const {
    return {blocos_, ligacoes_,          blocoAtual_,          faixaH_,
            faixaV_, registroVivo_.nome, registroVivo_.equacao};
}

void Fluxograma::restaura(const EstadoFluxograma& estado) {
    blocos_ = estado.blocos;
    ligacoes_ = estado.ligacoes;
    blocoAtual_ = estado.blocoAtual;
    // The differences are noted before the assignments that would hide them.
    const bool faixas = faixaH_ != estado.faixaH || faixaV_ != estado.faixaV;
    faixaH_ = estado.faixaH;
    faixaV_ = estado.faixaV;
    const bool vivo =
        registroVivo_.nome != estado.nomeVivo || registroVivo_.equacao != estado.equacaoVivo;
    registroVivo_ = {estado.nomeVivo, estado.equacaoVivo};
    // All fields are in place before the first signal, so a slot that reads the flowchart sees one
    // consistent state. reiniciado and blocoAtualMudou are sent even when nothing differs.
    if (vivo) emit registroVivoMudou();
    emit reiniciado();
    if (faixas) emit faixasMudaram();
    emit blocoAtualMudou(blocoAtual_);
}

// The reference can point into the vector, so it must not be kept across a call that adds a block.
const BlocoSlot& Fluxograma::bloco(int i) const {
    return existeBloco(i) ? blocos_[static_cast<size_t>(i - 1)] : kBlocoAusente;
}

const LigacaoSlot& Fluxograma::ligacao(int j) const {
    return existeLigacao(j) ? ligacoes_[static_cast<size_t>(j - 1)] : kLigacaoAusente;
}

int Fluxograma::blocosVisiveis() const {
    return static_cast<int>(std::count_if(blocos_.begin(), blocos_.end(),
                                          [](const BlocoSlot& b) { return b.visivel; }));
}

int Fluxograma::ligacoesVisiveis() const {
    return static_cast<int>(std::count_if(ligacoes_.begin(), ligacoes_.end(),
                                          [](const LigacaoSlot& l) { return l.visivel; }));
}

// One link per pair, whatever its direction: 4 visible blocks have room for 4 * 3 / 2 = 6 links.
// With no block or one the answer is false.
bool Fluxograma::podeLigar() const {
    const long long n = blocosVisiveis();
    return ligacoesVisiveis() < n * (n - 1) / 2;
}

void Fluxograma::defineBlocoAtual(int i) {
    if (!existeBloco(i)) i = 0;
    if (i == blocoAtual_) return;
    blocoAtual_ = i;
    emit blocoAtualMudou(i);
}

// Changes what live blocks show without touching the copies in their slots.
void Fluxograma::defineRegistroVivo(const RegistroBloco& registro) {
    registroVivo_ = registro;
    emit registroVivoMudou();
}

// A live block's own copy may be out of date, so text for display is to be read here and not from
// the slot.
std::string Fluxograma::nomeMostrado(int i) const {
    const BlocoSlot& b = bloco(i);
    return b.estado == EstadoBloco::Vivo ? registroVivo_.nome : b.nome;
}

std::string Fluxograma::equacaoMostrada(int i) const {
    const BlocoSlot& b = bloco(i);
    return b.estado == EstadoBloco::Vivo ? registroVivo_.equacao : b.equacao;
}

void Fluxograma::defineFaixas(FaixaRolagem horizontal, FaixaRolagem vertical) {
    if (horizontal == faixaH_ && vertical == faixaV_) return;
    faixaH_ = horizontal;
    faixaV_ = vertical;
    emit faixasMudaram();
}

void Fluxograma::defineOrigemVista(QPointF origem) {
    if (origem == origem_) return;
    origem_ = origem;
    emit origemVistaMudou();
}

// Links leave from the middle of the right edge and arrive at the middle of the left one: a block
// of 120 by 60 at (10, 20) has its anchors at (130, 50) and (10, 50).
QPointF Fluxograma::ancoraSaida(int i) const {
    const BlocoSlot& b = bloco(i);
    return {b.left + tamanhoBloco_.width(), b.top + tamanhoBloco_.height() / 2};
}

QPointF Fluxograma::ancoraEntrada(int i) const {
    const BlocoSlot& b = bloco(i);
    return {b.left, b.top + tamanhoBloco_.height() / 2};
}

QLineF Fluxograma::linhaLigacao(int j) const {
    const LigacaoSlot& l = ligacao(j);
    return {ancoraSaida(l.de), ancoraEntrada(l.para)};
}

// Both places derive from the block's corner, so this has to follow each change of left or top.
void Fluxograma::posicionaCampos(BlocoSlot& b) const {
    const double u = unidadeCanto_;
    b.posicaoNome = {b.left + u / 3, b.top + u / 3};
    b.posicaoEquacao = {b.left + u / 3, b.top + 1.7 * u};
}

void Fluxograma::fixaVivos() {
    for (int i = 1; i <= numBlocos(); ++i)
        if (slotBloco(i).estado == EstadoBloco::Vivo) fixaBloco(i);
}

// Tries the wanted place, then the cells of a grid that starts there, row by row. With no cell
// free it returns the wanted place, and the new block covers another.
QPointF Fluxograma::lugarLivre(QPointF lugar) const {
    const QSizeF t = tamanhoBloco_;
    // Without a window showing the flowchart there is no view to keep the block in sight.
    if (t.isEmpty() || tamanhoVista_.isEmpty()) return lugar;
    // Hidden blocks do not count, and blocks that share just an edge do not intersect.
    const auto livre = [this, t](QPointF p) {
        const QRectF novo(p, t);
        return std::none_of(blocos_.begin(), blocos_.end(), [&](const BlocoSlot& b) {
            return b.visivel && novo.intersects(QRectF(b.left, b.top, t.width(), t.height()));
        });
    };
    if (livre(lugar)) return lugar;
    // A gap wide enough for a link and its head; whole pixels, so the panels and their
    // link anchors stay on the pixel grid.
    const double folga = std::ceil(std::max(4.0, unidadeCanto_));
    // With a block 120 wide, a gap of 15 and a view 600 wide the step is 135; 480 / 135 leaves 3
    // columns after the first, so there are 4 and the last ends at 525.
    const double passoX = t.width() + folga;
    const double passoY = t.height() + folga;
    // As many columns as the view holds (one at least); rows go on below the view.
    const int colunas =
        1 + static_cast<int>(std::max(0.0, tamanhoVista_.width() - t.width()) / passoX);
    // Enough rows for kMaxSlots cells, rounded up, and one more. A block dragged off the grid can
    // still cover several cells, hence the fallback below.
    const int linhas = (kMaxSlots + colunas - 1) / colunas + 1;
    for (int l = 0; l < linhas; ++l)
        for (int c = 0; c < colunas; ++c) {
            const QPointF p(lugar.x() + c * passoX, lugar.y() + l * passoY);
            if (livre(p)) return p;
        }
    return lugar;
}

// Adds a live block and makes it the current one, or returns 0 when no slot is free. It does not
// fix other live blocks; criaBloco does that first. A block ending below the view moves the origin
// until the two bottom edges meet: top 450, height 60, bar 25 and view height 400 give an origin
// of 85.
int Fluxograma::acrescentaBloco(const RegistroBloco& viva) {
    if (!podeCriarBloco()) return 0;
    const double u = unidadeCanto_;
    const double x0 = origem_.x();
    const double y0 = origem_.y();
    const QPointF lugar = lugarLivre({x0, y0 + alturaBarra_});
    const double dx = lugar.x() - x0;
    const double dy = lugar.y() - (y0 + alturaBarra_);
    BlocoSlot b;
    b.visivel = true;
    b.left = x0 + dx;
    b.top = y0 + alturaBarra_ + dy;
    b.posicaoNome = {x0 + u / 3 + dx, y0 + u / 3 + alturaBarra_ + dy};
    // Counted from the view's origin and not from the block's top; after a move, posicionaCampos
    // puts the field 1.7 units below the top.
    b.posicaoEquacao = {x0 + u / 3 + dx, y0 + (3.0 + 2.0 / 3.0) * u + dy};
    // A place found below the view is brought into sight.
    if (tamanhoVista_.height() > 0 &&
        b.top + tamanhoBloco_.height() > y0 + alturaBarra_ + tamanhoVista_.height())
        defineOrigemVista(
            {x0, b.top + tamanhoBloco_.height() - alturaBarra_ - tamanhoVista_.height()});
    // The name is not copied: a live block shows the record's name, and fixaBloco stores it later.
    b.equacao = viva.equacao;
    b.estado = EstadoBloco::Vivo;
    blocos_.push_back(std::move(b));
    const int n = numBlocos();
    // The signal for the current block follows blocoCriado, so listeners know the block before it
    // is named as current.
    blocoAtual_ = n;
    emit blocoCriado(n);
    emit blocoAtualMudou(n);
    return n;
}

int Fluxograma::criaBloco() {
    if (!podeCriarBloco()) return 0;
    fixaVivos();
    return acrescentaBloco(registroVivo_);
}

int Fluxograma::criaBloco(const RegistroBloco& primeiro) {
    if (!podeCriarBloco()) return 0;
    // The order matters: with the new record in first, the old live block would copy the new
    // block's text and lose its own.
    fixaVivos();
    defineRegistroVivo(primeiro);
    return acrescentaBloco(primeiro);
}

int Fluxograma::criaBlocoApos(int c, const RegistroBloco& primeiro) {
    if (!existeBloco(c) || !bloco(c).visivel) return 0;
    // Both limits are tested beforehand, so that no block is left behind without its link.
    if (!podeCriarBloco() || !podeCriarLigacao()) return 0;
    const int n = criaBloco(primeiro);
    ligacoes_.push_back({true, c, n});
    emit ligacaoCriada(numLigacoes());
    return n;
}

ResultadoLigacao Fluxograma::criaLigacao(int de, int para) {
    using E = ResultadoLigacao::Estado;
    if (!existeBloco(de) || !existeBloco(para) || de == para || !bloco(de).visivel ||
        !bloco(para).visivel)
        return {E::Invalida, 0};
    // A deleted slot of the pair is drawn again in place of a new one: the file keeps its
    // slots as they were.
    int apagada = 0;
    for (int j = 1; j <= numLigacoes(); ++j) {
        const LigacaoSlot& l = ligacao(j);
        // Direction is ignored: with 2 to 5 drawn, 5 to 2 is a repeat.
        if (!((l.de == de && l.para == para) || (l.de == para && l.para == de))) continue;
        if (l.visivel) return {E::Repetida, 0};
        // The search goes on after a hidden slot, as a later slot of the same pair may be visible.
        if (apagada == 0) apagada = j;
    }
    if (apagada != 0) {
        LigacaoSlot& l = ligacoes_[static_cast<size_t>(apagada - 1)];
        // The slot takes the direction asked for now, which may be the reverse of its old one. No
        // slot is added, so the limit below does not apply.
        l = {true, de, para};
        emit ligacaoMudou(apagada);
        return {E::Mostrada, apagada};
    }
    if (!podeCriarLigacao()) return {E::Limite, 0};
    ligacoes_.push_back({true, de, para});
    const int j = numLigacoes();
    emit ligacaoCriada(j);
    return {E::Criada, j};
}

// Finds hidden links too, so a caller that wants a drawn one must look at visivel.
int Fluxograma::ligacaoEntre(int a, int b) const {
    for (int j = 1; j <= numLigacoes(); ++j) {
        const LigacaoSlot& l = ligacao(j);
        if ((l.de == a && l.para == b) || (l.de == b && l.para == a)) return j;
    }
    return 0;
}

void Fluxograma::ocultaBloco(int i) {
    if (!existeBloco(i)) return;
    // The live text is stored first, so the hidden slot keeps what it last showed.
    if (slotBloco(i).estado == EstadoBloco::Vivo) fixaBloco(i);
    BlocoSlot& b = slotBloco(i);
    if (b.visivel) {
        b.visivel = false;
        emit blocoMudou(i);
    }
    for (int j = 1; j <= numLigacoes(); ++j) {
        LigacaoSlot& l = ligacoes_[static_cast<size_t>(j - 1)];
        if ((l.de == i || l.para == i) && l.visivel) {
            l.visivel = false;
            emit ligacaoMudou(j);
        }
    }
    if (blocoAtual_ == i) defineBlocoAtual(0);
}

void Fluxograma::ocultaLigacao(int j) {
    if (!existeLigacao(j)) return;
    LigacaoSlot& l = ligacoes_[static_cast<size_t>(j - 1)];
    if (!l.visivel) return;
    l.visivel = false;
    emit ligacaoMudou(j);
}

void Fluxograma::moveBloco(int i, double left, double top) {
    if (!existeBloco(i)) return;
    BlocoSlot& b = slotBloco(i);
    b.left = left;
    b.top = top;
    posicionaCampos(b);
    emit blocoMudou(i);
}

// The drop point lies at the middle of the block's width and a seventh of its height below its
// top: a block of 140 by 70 dropped at (300, 200) gets left 230 and top 190.
void Fluxograma::soltaBloco(int i, double x, double y) {
    if (!existeBloco(i)) return;
    const double w = tamanhoBloco_.width();
    const double h = tamanhoBloco_.height();
    moveBloco(i, x - w / 2, y - h / 7);
    FaixaRolagem fh = faixaH_;
    FaixaRolagem fv = faixaV_;
    alargaFaixas(fh, fv, x - w / 2, y - h / 7);
    defineFaixas(fh, fv);
}

// Across, the whole block counts; down, only the strip from its top to 2/7 of its height, so top
// 190 and height 70 ask for a range up to 210. At most one end per axis is widened. Only the
// arguments change, so a caller can gather several blocks and set the ranges once.
void Fluxograma::alargaFaixas(FaixaRolagem& fh, FaixaRolagem& fv, double left, double top) const {
    const double w = tamanhoBloco_.width();
    const double h = tamanhoBloco_.height();
    const double x = left + w / 2;
    const double y = top + h / 7;
    if (x + w / 2 > fh.maximo)
        fh.maximo = limite16(x + w / 2);
    else if (x - w / 2 < fh.minimo)
        fh.minimo = limite16(x - w / 2);
    if (y + h / 7 > fv.maximo)
        fv.maximo = limite16(y + h / 7);
    else if (y - h / 7 < fv.minimo)
        fv.minimo = limite16(y - h / 7);
}

void Fluxograma::soltaBlocos(const std::vector<int>& blocos, int i, double x, double y) {
    if (!existeBloco(i)) return;
    const double w = tamanhoBloco_.width();
    const double h = tamanhoBloco_.height();
    // Taken from block i before it moves; the whole group is shifted by this amount and keeps its
    // arrangement.
    const double dx = x - w / 2 - bloco(i).left;
    const double dy = y - h / 7 - bloco(i).top;
    std::vector<int> todos = blocos;
    if (std::find(todos.begin(), todos.end(), i) == todos.end()) todos.push_back(i);
    // Sorted because unique only drops equal neighbours; a number given twice would otherwise be
    // shifted twice.
    std::sort(todos.begin(), todos.end());
    todos.erase(std::unique(todos.begin(), todos.end()), todos.end());
    FaixaRolagem fh = faixaH_;
    FaixaRolagem fv = faixaV_;
    for (int k : todos) {
        if (!existeBloco(k)) continue;
        const BlocoSlot& b = bloco(k);
        const double left = b.left + dx;
        const double top = b.top + dy;
        moveBloco(k, left, top);
        alargaFaixas(fh, fv, left, top);
    }
    defineFaixas(fh, fv);
}

void Fluxograma::ocultaBlocos(const std::vector<int>& blocos) {
    for (int i : blocos) ocultaBloco(i);
}

// Both slot limits are tested before the first change, so a piece that is too large leaves the
// flowchart untouched. The live record and the current block stay as they are.
ResultadoColagem Fluxograma::colaTrecho(const TrechoFluxograma& trecho) {
    using E = ResultadoColagem::Estado;
    const int n = static_cast<int>(trecho.blocos.size());
    if (n == 0) return {E::Vazia, {}};
    if (numBlocos() + n > kMaxSlots) return {E::LimiteBlocos, {}};
    if (numLigacoes() + static_cast<int>(trecho.ligacoes.size()) > kMaxSlots)
        return {E::LimiteLigacoes, {}};

    const QSizeF t = tamanhoBloco_;
    const double folga = std::ceil(std::max(4.0, unidadeCanto_));
    std::vector<QPointF> lugares;
    if (trecho.comPosicoes) {
        for (const TrechoFluxograma::Bloco& b : trecho.blocos) lugares.emplace_back(b.left, b.top);
    } else {
        // Rows as wide as the view, like new blocks looking for a free place.
        const double passoX = t.width() + folga;
        const double passoY = t.height() + folga;
        const int colunas =
            1 + static_cast<int>(std::max(0.0, tamanhoVista_.width() - t.width()) / passoX);
        const QPointF canto(origem_.x(), origem_.y() + alturaBarra_);
        // With 4 columns the sixth block (k = 5) goes to column 1 of row 1, both counted from 0.
        for (int k = 0; k < n; ++k)
            lugares.push_back(canto + QPointF((k % colunas) * passoX, (k / colunas) * passoY));
    }

    // The diagonal step after which nothing is covered any more: past every shown block.
    double menorX = lugares.front().x(), menorY = lugares.front().y();
    for (const QPointF& p : lugares) {
        menorX = std::min(menorX, p.x());
        menorY = std::min(menorY, p.y());
    }
    double maiorX = menorX, maiorY = menorY;
    for (const BlocoSlot& b : blocos_)
        if (b.visivel) {
            maiorX = std::max(maiorX, b.left + t.width());
            maiorY = std::max(maiorY, b.top + t.height());
        }
    // Being past the blocks on one axis is enough, hence the smaller distance. With 400 across,
    // 130 down and a gap of 15, 130 / 15 rounds up to 9 and the limit is 10; the ninth step, 135,
    // is already beyond the lowest block.
    const int ultimoPasso =
        1 + static_cast<int>(std::ceil(std::min(maiorX - menorX, maiorY - menorY) / folga));
    const auto cobre = [&](QPointF d) {
        for (const QPointF& p : lugares) {
            const QRectF novo(p + d, t);
            for (const BlocoSlot& b : blocos_)
                if (b.visivel && novo.intersects(QRectF(b.left, b.top, t.width(), t.height())))
                    return true;
        }
        return false;
    };
    // Starts with no shift, so a piece that covers nothing stays at its places. One shift for all
    // blocks keeps their arrangement.
    QPointF d;
    for (int k = 1; k <= ultimoPasso && cobre(d); ++k) d = QPointF(k * folga, k * folga);

    // Taken before blocks are added. The piece counts its blocks from 0, so with 5 slots in use
    // its link 0 to 2 becomes 6 to 8.
    const int primeiro = numBlocos() + 1;
    FaixaRolagem fh = faixaH_;
    FaixaRolagem fv = faixaV_;
    ResultadoColagem r{E::Colada, {}};
    for (int k = 0; k < n; ++k) {
        const TrechoFluxograma::Bloco& origem = trecho.blocos[static_cast<size_t>(k)];
        BlocoSlot b;
        b.left = lugares[static_cast<size_t>(k)].x() + d.x();
        b.top = lugares[static_cast<size_t>(k)].y() + d.y();
        posicionaCampos(b);
        b.nome = origem.nome;
        b.equacao = origem.equacao;
        b.estado = EstadoBloco::Fixo;
        alargaFaixas(fh, fv, b.left, b.top);
        blocos_.push_back(std::move(b));
        r.blocos.push_back(numBlocos());
        emit blocoCriado(numBlocos());
    }
    for (const TrechoFluxograma::Ligacao& l : trecho.ligacoes) {
        // A link that leads out of the piece or back to its own block is passed over, and the rest
        // is still pasted.
        if (l.de < 0 || l.para < 0 || l.de >= n || l.para >= n || l.de == l.para) continue;
        ligacoes_.push_back({true, primeiro + l.de, primeiro + l.para});
        emit ligacaoCriada(numLigacoes());
    }
    defineFaixas(fh, fv);
    return r;
}

// Leaves block i as the one live block. It shows the live record from then on, while its own
// copies stay in the slot until fixaBloco overwrites them or mostraCopias brings them back.
void Fluxograma::tornaVivo(int i) {
    if (!existeBloco(i) || !bloco(i).visivel) return;
    for (int k = 1; k <= numBlocos(); ++k)
        if (k != i && slotBloco(k).estado == EstadoBloco::Vivo) fixaBloco(k);
    BlocoSlot& b = slotBloco(i);
    if (b.estado != EstadoBloco::Vivo) {
        b.estado = EstadoBloco::Vivo;
        emit blocoMudou(i);
    }
    defineBlocoAtual(i);
}

void Fluxograma::fixaBloco(int i) {
    if (!existeBloco(i)) return;
    BlocoSlot& b = slotBloco(i);
    // A fixed block must keep its copies: the record holds another block's text by now.
    if (b.estado != EstadoBloco::Vivo) return;
    b.nome = registroVivo_.nome;
    b.equacao = registroVivo_.equacao;
    b.estado = EstadoBloco::Fixo;
    emit blocoMudou(i);
}

// Ends the live state like fixaBloco but without copying the record, so the block goes back to its
// stored text.
void Fluxograma::mostraCopias(int i) {
    if (!existeBloco(i)) return;
    BlocoSlot& b = slotBloco(i);
    if (b.estado != EstadoBloco::Vivo) return;
    b.estado = EstadoBloco::Fixo;
    emit blocoMudou(i);
}

// Copies the record whatever the block's state and leaves that state alone; a live block stays
// live, with copies that blocosSimulacao can use.
void Fluxograma::atualizaCopias(int i) {
    if (!existeBloco(i)) return;
    BlocoSlot& b = slotBloco(i);
    b.nome = registroVivo_.nome;
    b.equacao = registroVivo_.equacao;
    emit blocoMudou(i);
}

void Fluxograma::defineEquacaoCopia(int i, const std::string& equacao) {
    if (!existeBloco(i)) return;
    // Fixing comes first and brings the live name into the slot; done after the assignment, it
    // would put the record's equation over the new one.
    fixaBloco(i);
    BlocoSlot& b = slotBloco(i);
    if (b.equacao == equacao) return;
    b.equacao = equacao;
    emit blocoMudou(i);
}

void Fluxograma::alteraBloco(int i, const RegistroBloco& registro) {
    if (!existeBloco(i) || !bloco(i).visivel) return;
    // The other live blocks store the old record before it is replaced; otherwise they would show
    // the text meant for block i.
    for (int k = 1; k <= numBlocos(); ++k)
        if (k != i && slotBloco(k).estado == EstadoBloco::Vivo) fixaBloco(k);
    defineRegistroVivo(registro);
    atualizaCopias(i);
}

// Takes top before left. Hidden blocks need their slot as well, because links refer to blocks by
// number.
int Fluxograma::restauraBloco(bool visivel, double top, double left, const std::string& nome,
                              const std::string& equacao) {
    if (!podeCriarBloco()) return 0;
    BlocoSlot b;
    b.visivel = visivel;
    b.left = left;
    b.top = top;
    posicionaCampos(b);
    b.nome = nome;
    b.equacao = equacao;
    b.estado = EstadoBloco::Fixo;
    blocos_.push_back(std::move(b));
    emit blocoCriado(numBlocos());
    return numBlocos();
}

// Blocks have to be restored before their links: a link to a slot that does not exist yet is
// refused with 0. Unlike criaLigacao, this does not look for a repeated pair.
int Fluxograma::restauraLigacao(bool visivel, int de, int para) {
    if (!podeCriarLigacao() || !existeBloco(de) || !existeBloco(para)) return 0;
    ligacoes_.push_back({visivel, de, para});
    emit ligacaoCriada(numLigacoes());
    return numLigacoes();
}

// Hidden slots go along with their flag, so that block k is still found at index k - 1. The
// equation is the slot's copy; text held only by the live record is not in it.
std::vector<BlocoSimulado> Fluxograma::blocosSimulacao() const {
    std::vector<BlocoSimulado> r;
    r.reserve(blocos_.size());
    for (const BlocoSlot& b : blocos_) r.push_back({b.visivel, b.equacao});
    return r;
}

// The ends stay slot numbers counted from 1, while the vector of blocks counts from 0.
std::vector<LigacaoSimulada> Fluxograma::ligacoesSimulacao() const {
    std::vector<LigacaoSimulada> r;
    r.reserve(ligacoes_.size());
    for (const LigacaoSlot& l : ligacoes_) r.push_back({l.visivel, l.de, l.para});
    return r;
}

}  // namespace kiru
