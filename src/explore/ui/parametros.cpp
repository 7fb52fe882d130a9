/*
 * Lets the user vary chosen values of a project by slider or by typing, and runs the simulation
 * again after each change. A value edit takes one path: the row's target is resolved, escreve puts
 * the value into the project, executa notes the values and asks for a run, and terminou writes the
 * outcome back and brings up the graph. The project holds the values and the rows mirror them, so
 * changes made elsewhere or by undo come back through mostraLinha. The flags mostrando_, editando_
 * and recarregando_ keep such refreshes from being taken for new edits.
 */
#include "explore/ui/parametros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include "comum/ui/janela_filha.h"
#include "engine/numero.h"
#include "project/projeto.h"
#include "results/dados_grafico.h"
#include "results/ui/grafic.h"

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QString textoNumero(double v) {
    return qs(kiru::textoDeResultado(kiru::numeroParaTexto(v)));
}

// A typed number as the settings take it (a comma as a point); false when it is none.
bool leNumero(const QString& texto, double& valor) {
    // preparaValor rewrites t in place, so the number is read from the prepared text. Its reason
    // for a refusal is dropped here, as faixaEditada has a message of its own.
    std::string t = texto.toStdString(), erro;
    return kiru::RegraAjustes::preparaValor(t, erro) && kiru::leTextoNumerico(t, valor);
}

}  // namespace

Parametros::Parametros(kiru::Projeto& projeto, QMdiArea* area, QWidget* parent)
    : QWidget(parent), projeto_(projeto), area_(area) {
    setObjectName(QStringLiteral("parametros"));
    setWindowTitle(QStringLiteral("Parâmetros"));
    setAccessibleName(QStringLiteral("Parâmetros"));
    // The widgets come first: recarrega, at the end of the constructor, fills nomes_, lista_ and
    // status_.
    montaJanela();
    connect(&executor_, &kiru::ExecutorParametros::terminou, this, &Parametros::terminou);
    // Another project: its own rows, once it has been read (the name changes first, the
    // flowchart starts again on the way).
    auto outroProjeto = [this] {
        // Set at once, while the reload waits for the event loop: until then passoDesfeito does
        // nothing, so the old rows are not run against a project that is still being read.
        recarregando_ = true;
        // A run of the old rows is of no use any more, and terminou would write its outcome into
        // projeto_, whatever that holds by then.
        executor_.cancela();
        QTimer::singleShot(0, this, &Parametros::recarrega);
    };
    connect(&projeto_, &kiru::Projeto::nomeProjetoMudou, this, outroProjeto);
    // The flowchart starts again for a new project (its name may stay "Projeto1") and for an
    // undo: only the first leaves other rows in the settings.
    connect(&projeto_.fluxograma(), &kiru::Fluxograma::reiniciado, this, [this, outroProjeto] {
        // An undo leaves the settings as guarda stored them, so they equal json() and the rows
        // stay.
        if (projeto_.ajustes().valor(kiru::kChaveParametros) != json()) outroProjeto();
    });
    // A value typed elsewhere (the conditions table, another window): the rows show it.
    auto mostraDeNovo = [this] {
        // Only the first signal of a burst queues a refresh: fifty cells changed in one go give
        // one pass over the rows. The window's own writes are left out because their callers
        // update the fields themselves.
        if (revisaoPendente_ || editando_) return;
        revisaoPendente_ = true;
        QTimer::singleShot(0, this, [this] {
            revisaoPendente_ = false;
            for (int i = 0; i < linhas(); ++i) mostraLinha(i);
        });
    };
    connect(&projeto_.condicoes(), &kiru::Condicoes::celulaMudou, this, mostraDeNovo);
    connect(&projeto_.fluxograma(), &kiru::Fluxograma::blocoMudou, this, mostraDeNovo);
    // Put off to the event loop, so that an edit of this window has got as far as executa, and
    // executados_ is up to date, before passoDesfeito compares the values.
    connect(&projeto_.historico().pilha(), &QUndoStack::indexChanged, this,
            [this] { QTimer::singleShot(0, this, &Parametros::passoDesfeito); });
    recarrega();
}

Parametros::~Parametros() = default;

Parametros* Parametros::aberta(QMdiArea* area) {
    if (!area) return nullptr;
    const auto janelas = area->subWindowList();
    // The window is found by the type of the widget inside, so no pointer to it has to be kept or
    // cleared when it closes.
    for (QMdiSubWindow* j : janelas)
        if (auto* p = qobject_cast<Parametros*>(j->widget())) return p;
    return nullptr;
}

void Parametros::montaJanela() {
    auto* leiaute = new QVBoxLayout(this);

    auto* novo = new QHBoxLayout;
    auto* rotuloNome = new QLabel(QStringLiteral("&Nome:"), this);
    novo->addWidget(rotuloNome);
    nomes_ = new QComboBox(this);
    rotuloNome->setBuddy(nomes_);
    nomes_->setObjectName(QStringLiteral("nomeParametro"));
    nomes_->setAccessibleName(QStringLiteral("Nome a ajustar"));
    nomes_->setMinimumContentsLength(10);
    novo->addWidget(nomes_, 1);
    auto* rotuloTrecho = new QLabel(QStringLiteral("&Trecho:"), this);
    novo->addWidget(rotuloTrecho);
    trecho_ = new QSpinBox(this);
    trecho_->setObjectName(QStringLiteral("trechoParametro"));
    trecho_->setAccessibleName(QStringLiteral("Trecho"));
    // One segment until preencheNomes knows how many the project has.
    trecho_->setRange(1, 1);
    rotuloTrecho->setBuddy(trecho_);
    novo->addWidget(trecho_);
    auto* acrescentar = new QPushButton(QStringLiteral("&Acrescentar"), this);
    acrescentar->setObjectName(QStringLiteral("acrescentarParametro"));
    novo->addWidget(acrescentar);
    leiaute->addLayout(novo);
    // The item's data is true for a name that belongs to a block, which takes no segment, so the
    // field is turned off for it.
    connect(nomes_, &QComboBox::currentIndexChanged, this,
            [this] { trecho_->setEnabled(!nomes_->currentData().toBool()); });
    connect(acrescentar, &QPushButton::clicked, this, [this] {
        if (nomes_->currentIndex() >= 0)
            acrescenta(nomes_->currentText().toStdString(), trecho_->value());
    });

    auto* rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    auto* conteudo = new QWidget(rolagem);
    lista_ = new QVBoxLayout(conteudo);
    // This stretch stays the last item and pushes the rows to the top. criaPainel inserts before
    // it: with two rows in place count() is 3 and the next row goes in at index 2.
    lista_->addStretch(1);
    rolagem->setWidget(conteudo);
    leiaute->addWidget(rolagem, 1);

    auto* botoes = new QHBoxLayout;
    auto* restaurar = new QPushButton(QStringLiteral("&Restaurar"), this);
    restaurar->setObjectName(QStringLiteral("restaurar"));
    auto* manter = new QPushButton(QStringLiteral("&Manter execução"), this);
    manter->setObjectName(QStringLiteral("manterExecucao"));
    auto* limpar = new QPushButton(QStringLiteral("&Limpar execuções"), this);
    limpar->setObjectName(QStringLiteral("limparExecucoes"));
    botoes->addWidget(restaurar);
    botoes->addStretch(1);
    botoes->addWidget(manter);
    botoes->addWidget(limpar);
    leiaute->addLayout(botoes);
    connect(restaurar, &QPushButton::clicked, this, &Parametros::restaura);
    connect(manter, &QPushButton::clicked, this, &Parametros::mantemExecucao);
    connect(limpar, &QPushButton::clicked, this, &Parametros::limpaExecucoes);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("statusParametros"));
    status_->setAccessibleName(QStringLiteral("Situação"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    leiaute->addWidget(status_);
}

// Rebuilds the list and keeps the chosen name if the project still has it; otherwise the first
// name is selected, as a combo box does when filled from empty.
void Parametros::preencheNomes() {
    int trechos = 0;
    const auto ajustaveis = kiru::ajustaveisDoProjeto(projeto_, trechos);
    const QString atual = nomes_->currentText();
    nomes_->clear();
    for (const auto& a : ajustaveis) nomes_->addItem(qs(a.nome), a.bloco);
    const int i = nomes_->findText(atual);
    if (i >= 0) nomes_->setCurrentIndex(i);
    // At least 1, so that a project without segments does not turn the range upside down. A value
    // above the new limit is lowered to it by the spin box.
    trecho_->setRange(1, std::max(1, trechos));
    // Set again here, since the signal's handler may have run while the list was empty or half
    // filled.
    trecho_->setEnabled(!nomes_->currentData().toBool());
}

bool Parametros::resolve(const kiru::LinhaParametro& dados, kiru::AlvoAjuste& alvo,
                         std::string& erro) const {
    return kiru::resolveParametro(projeto_, dados, alvo, erro);
}

// The name is resolved before anything is built, so a refused name or a duplicate leaves the rows
// and the settings untouched. A new row neither writes a value into the project nor starts a run.
bool Parametros::acrescenta(const std::string& nome, int trecho) {
    kiru::LinhaParametro dados;
    dados.nome = nome;
    dados.trecho = trecho;
    kiru::AlvoAjuste alvo;
    std::string erro;
    if (!resolve(dados, alvo, erro)) {
        defineStatus(qs(erro));
        return false;
    }
    // A cell names its segment when the project has several.
    int trechos = 0;
    kiru::ajustaveisDoProjeto(projeto_, trechos);
    const bool trechoDado = alvo.tipo == kiru::AlvoAjuste::Tipo::Celula && trechos > 1;
    dados = kiru::linhaPadrao(nome, trecho, trechoDado, kiru::textoNoProjeto(projeto_, alvo));
    // The label identifies a row here and in the list of values given to a run (ajustes), so two
    // rows may not share one.
    for (const Linha& l : linhas_)
        if (l.dados.rotulo() == dados.rotulo()) {
            defineStatus(qs(dados.rotulo()) + QStringLiteral(" já está na lista"));
            return false;
        }
    Linha linha;
    linha.dados = std::move(dados);
    linha.alvo = alvo;
    linhas_.push_back(std::move(linha));
    // criaPainel fills the widget pointers of the stored row, and mostraLinha needs them, so the
    // order is store, build, show.
    criaPainel(linhas_.back());
    mostraLinha(linhas() - 1);
    guarda();
    defineStatus({});
    return true;
}

// Builds a row's widgets and connects them. The slots capture the panel and not an index or the
// Linha: removing a row shifts the indexes and growing linhas_ can move its elements, while the
// panel's address stays the same.
void Parametros::criaPainel(Linha& linha) {
    auto* painel = new QWidget;
    painel->setObjectName(QStringLiteral("linhaParametro"));
    auto* h = new QHBoxLayout(painel);
    h->setContentsMargins(0, 0, 0, 0);
    auto* nome = new QLabel(qs(linha.dados.rotulo()), painel);
    nome->setMinimumWidth(60);
    h->addWidget(nome);
    linha.deslizante = new QSlider(Qt::Horizontal, painel);
    linha.deslizante->setAccessibleName(qs(linha.dados.rotulo()));
    linha.deslizante->setMinimumWidth(160);
    h->addWidget(linha.deslizante, 1);
    linha.valor = new QLineEdit(painel);
    linha.valor->setAccessibleName(QStringLiteral("Valor de ") + qs(linha.dados.rotulo()));
    linha.valor->setMaximumWidth(110);
    h->addWidget(linha.valor);
    auto campo = [&](const QString& rotulo, QWidget* w) {
        auto* r = new QLabel(rotulo, painel);
        r->setBuddy(w);
        h->addWidget(r);
        h->addWidget(w);
        w->setAccessibleName(QString(rotulo).remove(QLatin1Char('&')).remove(QLatin1Char(':')) +
                             QStringLiteral(" de ") + qs(linha.dados.rotulo()));
    };
    linha.minimo = new QLineEdit(painel);
    linha.minimo->setMaximumWidth(80);
    campo(QStringLiteral("Mín:"), linha.minimo);
    linha.maximo = new QLineEdit(painel);
    linha.maximo->setMaximumWidth(80);
    campo(QStringLiteral("Máx:"), linha.maximo);
    linha.passos = new QSpinBox(painel);
    linha.passos->setRange(1, kiru::kMaxPassosParametro);
    campo(QStringLiteral("Passos:"), linha.passos);
    linha.log = new QCheckBox(QStringLiteral("log"), painel);
    linha.log->setAccessibleName(QStringLiteral("Escala logarítmica de ") +
                                 qs(linha.dados.rotulo()));
    h->addWidget(linha.log);
    auto* remover = new QToolButton(painel);
    remover->setText(QStringLiteral("×"));
    remover->setAccessibleName(QStringLiteral("Remover ") + qs(linha.dados.rotulo()));
    remover->setToolTip(QStringLiteral("Remover da lista"));
    h->addWidget(remover);
    lista_->insertWidget(lista_->count() - 1, painel);
    linha.painel = painel;

    // Counted on the press, so all moves of one drag share a merge key and the next drag gets
    // another.
    connect(linha.deslizante, &QSlider::sliderPressed, this, [this] { ++arrasto_; });
    // mostraLinha and move also set the slider; mostrando_ keeps those changes from being written
    // as moves.
    connect(linha.deslizante, &QSlider::valueChanged, this, [this, painel](int k) {
        if (!mostrando_) move(indiceDe(painel), k);
    });
    connect(linha.valor, &QLineEdit::editingFinished, this,
            [this, painel] { valorDigitado(painel); });
    for (QLineEdit* e : {linha.minimo, linha.maximo})
        connect(e, &QLineEdit::editingFinished, this, [this, painel] { faixaEditada(painel); });
    connect(linha.passos, &QSpinBox::editingFinished, this,
            [this, painel] { faixaEditada(painel); });
    connect(linha.log, &QCheckBox::toggled, this, [this, painel] { faixaEditada(painel); });
    connect(remover, &QToolButton::clicked, this, [this, painel] { remove(indiceDe(painel)); });
}

// Gives -1 for a panel that is not in the list; move and remove turn it away by their range check,
// valorDigitado and faixaEditada by a test of their own.
int Parametros::indiceDe(QWidget* painel) const {
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].painel == painel) return static_cast<int>(i);
    return -1;
}

// Fills a row's fields from the project and writes nothing to it. A row whose name no longer
// resolves stays in the list and shows its original text.
void Parametros::mostraLinha(int i) {
    if (i < 0 || i >= linhas()) return;
    Linha& l = linhas_[size_t(i)];
    mostrando_ = true;
    std::string erro;
    const bool resolvido = resolve(l.dados, l.alvo, erro);
    const std::string valor = resolvido ? kiru::valorNoProjeto(projeto_, l.alvo) : l.dados.original;
    double v = 0;
    // The range goes first, because a slider clamps its value: with an old range of 0 to 20 and
    // 100 steps now, position 60 would end up at 20.
    l.deslizante->setRange(0, l.dados.passos);
    // Text that does not read as a number leaves the slider where it is; the value field still
    // shows it.
    if (kiru::leTextoNumerico(valor, v)) l.deslizante->setValue(kiru::posicaoDoValor(l.dados, v));
    // A field with the focus may hold text half typed, which a refresh must not replace.
    if (!l.valor->hasFocus()) l.valor->setText(qs(valor).trimmed());
    l.minimo->setText(textoNumero(l.dados.minimo));
    l.maximo->setText(textoNumero(l.dados.maximo));
    l.passos->setValue(l.dados.passos);
    l.log->setChecked(l.dados.logaritmica);
    mostrando_ = false;
}

// Only the row goes: the project keeps the value last written, and no run is started.
void Parametros::remove(int i) {
    if (i < 0 || i >= linhas()) return;
    delete linhas_[size_t(i)].painel;
    linhas_.erase(linhas_.begin() + i);
    guarda();
}

// The new range is tried on a copy and stored only when faixaValida accepts it; after a refusal
// mostraLinha puts the old numbers back into the fields. The project's value is left alone, so
// just the slider's position changes and no run is needed.
bool Parametros::defineFaixa(int i, double minimo, double maximo, int passos, bool logaritmica) {
    if (i < 0 || i >= linhas()) return false;
    kiru::LinhaParametro d = linhas_[size_t(i)].dados;
    d.minimo = minimo;
    d.maximo = maximo;
    d.passos = passos;
    d.logaritmica = logaritmica;
    std::string erro;
    if (!kiru::faixaValida(d, erro)) {
        defineStatus(qs(erro));
        mostraLinha(i);
        return false;
    }
    linhas_[size_t(i)].dados = d;
    mostraLinha(i);
    guarda();
    defineStatus({});
    return true;
}

void Parametros::faixaEditada(QWidget* painel) {
    const int i = indiceDe(painel);
    if (mostrando_ || i < 0) return;
    const Linha& l = linhas_[size_t(i)];
    double minimo = 0, maximo = 0;
    if (!leNumero(l.minimo->text(), minimo) || !leNumero(l.maximo->text(), maximo)) {
        defineStatus(QStringLiteral("o mínimo e o máximo de ") + qs(l.dados.rotulo()) +
                     QStringLiteral(" devem ser números"));
        mostraLinha(i);
        return;
    }
    // editingFinished also comes when a field merely loses the focus. Without this test each visit
    // would store the settings and mark the project as modified.
    if (minimo == l.dados.minimo && maximo == l.dados.maximo &&
        l.passos->value() == l.dados.passos && l.log->isChecked() == l.dados.logaritmica)
        return;
    defineFaixa(i, minimo, maximo, l.passos->value(), l.log->isChecked());
}

void Parametros::move(int i, int k) {
    if (i < 0 || i >= linhas()) return;
    Linha& l = linhas_[size_t(i)];
    std::string erro;
    // Resolved again for each move, since the flowchart or the conditions may have changed after
    // the row was made.
    if (!resolve(l.dados, l.alvo, erro)) {
        defineStatus(qs(erro));
        return;
    }
    const std::string valor = kiru::valorNaPosicao(l.dados, k);
    // A drag, press to release, is one undo step.
    const int fusao = l.deslizante->isSliderDown() ? kFusaoArrasto | (arrasto_ & 0xffffff) : 0;
    // A move without the handle held, as from the arrow keys, has the key 0 and stays a step of
    // its own. The third drag has the key 0x40000003: the count fills the low 24 bits and leaves
    // the 0x40 above them intact.
    escreve(QStringLiteral("ajustar ") + qs(l.dados.rotulo()), {{l.alvo, valor}}, fusao);
    // A caller other than the slider leaves it at its old position, so it is set here; the
    // valueChanged this causes must not start a second move.
    mostrando_ = true;
    if (l.deslizante->value() != k) l.deslizante->setValue(k);
    l.valor->setText(qs(valor));
    mostrando_ = false;
    executa();
}

void Parametros::valorDigitado(QWidget* painel) {
    const int i = indiceDe(painel);
    if (mostrando_ || i < 0) return;
    Linha& l = linhas_[size_t(i)];
    std::string valor = l.valor->text().toStdString(), erro;
    // preparaValor rewrites the text in place, and the comparison and the write below use that
    // form. After a refusal the field keeps what was typed, so it can be corrected.
    if (!kiru::RegraAjustes::preparaValor(valor, erro) || !resolve(l.dados, l.alvo, erro)) {
        defineStatus(qs(erro));
        return;
    }
    // Enter followed by leaving the field gives the signal twice. The second time the value is
    // already in the project, and neither an undo step nor a run is added.
    if (valor == kiru::valorNoProjeto(projeto_, l.alvo)) return;
    escreve(QStringLiteral("ajustar ") + qs(l.dados.rotulo()), {{l.alvo, valor}});
    mostraLinha(i);
    executa();
}

void Parametros::restaura() {
    std::vector<kiru::EscritaParametro> escritas;
    // Every target is resolved before the first write, so a single name that is gone stops the
    // restore with all values still as they were.
    for (Linha& l : linhas_) {
        std::string erro;
        if (!resolve(l.dados, l.alvo, erro)) {
            defineStatus(qs(erro));
            return;
        }
        escritas.push_back({l.alvo, l.dados.original});
    }
    if (escritas.empty()) return;
    escreve(QStringLiteral("restaurar os parâmetros"), escritas);
    for (int i = 0; i < linhas(); ++i) mostraLinha(i);
    executa();
}

void Parametros::escreve(const QString& passo, const std::vector<kiru::EscritaParametro>& escritas,
                         int fusao) {
    // The model signals its changes while the edit runs; with this flag set, mostraDeNovo ignores
    // them.
    editando_ = true;
    projeto_.historico().edita(
        passo, [&] { kiru::escreveParametros(projeto_, escritas); }, fusao);
    editando_ = false;
}

// Also called after this window's own edits, where executa has already stored the same values and
// the comparison ends the matter. After a slider went from 2 to 3 and the step is undone,
// ajustes() gives 2 against a stored 3, and a new run starts.
void Parametros::passoDesfeito() {
    if (editando_ || recarregando_) return;
    // An undo or redo put other values in: the rows show them and the project runs.
    if (ajustes() == executados_) return;
    for (int i = 0; i < linhas(); ++i) mostraLinha(i);
    executa();
}

// The values are read from the project, not from the fields. A row that does not resolve is left
// out, so its loss or return also counts as a difference in passoDesfeito.
std::vector<kiru::AjusteExecucao> Parametros::ajustes() const {
    std::vector<kiru::AjusteExecucao> r;
    for (const Linha& l : linhas_) {
        kiru::LinhaParametro d = l.dados;
        kiru::AlvoAjuste alvo;
        std::string erro;
        if (kiru::resolveParametro(projeto_, d, alvo, erro))
            r.emplace_back(d.rotulo(), kiru::valorNoProjeto(projeto_, alvo));
    }
    return r;
}

void Parametros::executa() {
    // Stored with the request and not with the result, so passoDesfeito compares with the newest
    // request even while its run is still going.
    executados_ = ajustes();
    executor_.pede(kiru::pedidoDoProjeto(projeto_, executados_));
}

void Parametros::terminou(const std::shared_ptr<const kiru::FimExecucao>& fim) {
    // Done for a failed run too, and the signal at the end is likewise sent in both cases.
    kiru::aplicaExecucao(projeto_, *fim);
    if (fim->resultado.ok()) {
        defineStatus({});
        mostraGraficoFixado();
    } else {
        // The specific reason is preferred, then the general message, then a fixed text, so a
        // failure is not shown without words.
        const std::string& motivo =
            fim->resultado.motivo.empty() ? fim->resultado.mensagem : fim->resultado.motivo;
        defineStatus(QStringLiteral("A simulação falhou: ") +
                     qs(motivo.empty() ? kiru::kMensagemFalhaSimulacao : motivo));
    }
    emit execucaoMostrada(fim->numero);
}

void Parametros::mostraGraficoFixado() {
    if (!area_) return;
    if (Grafic* g = Grafic::aberta(area_)) {
        g->defineFixado(true);
        return;
    }
    // Only a table the graph can draw (rows and a marked column): no message per move.
    kiru::DadosGrafico dados;
    if (kiru::comandoGrafico(projeto_.resultados(), 0) != kiru::ComandoGrafico::Desenha ||
        !kiru::montaDadosGrafico(projeto_.resultados(), dados))
        return;
    // Opening the graph may take the activation. It is given back only if this window had it, so a
    // user working in another window is not pulled here.
    QMdiSubWindow* propria = area_->activeSubWindow();
    if (Grafic* g = mostraGrafico(projeto_, area_)) g->defineFixado(true);
    if (propria && propria->widget() == this) area_->setActiveSubWindow(propria);
}

void Parametros::mantemExecucao() {
    // The X column of the open graph goes along with the kept run, or 0 when no graph is open.
    const Grafic* g = area_ ? Grafic::aberta(area_) : nullptr;
    if (!projeto_.execucoesMantidas().mantem(projeto_.resultados(), g ? g->colunaX() : 0))
        defineStatus(QStringLiteral("Não há execução para manter: o projeto não foi simulado."));
    else
        mostraGraficoFixado();
}

void Parametros::limpaExecucoes() {
    projeto_.execucoesMantidas().limpa();
}

// Serves both for storing the rows and for the constructor's test whether the settings hold other
// rows, so the two forms cannot drift apart.
QJsonValue Parametros::json() const {
    if (linhas_.empty()) return QJsonValue(QJsonValue::Undefined);
    std::vector<kiru::LinhaParametro> r;
    for (const Linha& l : linhas_) r.push_back(l.dados);
    return kiru::parametrosParaJson(r);
}

// The rows go straight into the settings and not through the undo history: undo brings back
// values, not a removed row or an old range.
void Parametros::guarda() {
    projeto_.ajustes().defineValor(kiru::kChaveParametros, json());
    projeto_.defineModificado(true);
}

void Parametros::recarrega() {
    recarregando_ = false;
    // The panels belong to the scroll area's content, so clear() alone would leave them on screen;
    // deleting a widget also takes it out of its layout.
    for (Linha& l : linhas_) delete l.painel;
    linhas_.clear();
    preencheNomes();
    std::vector<kiru::LinhaParametro> lidas;
    std::string erro;
    if (!kiru::leParametrosJson(projeto_.ajustes().valor(kiru::kChaveParametros), lidas, erro)) {
        // Settings that cannot be read leave an empty list with the reason shown. The names are
        // filled in by now, so rows can still be added.
        defineStatus(qs(erro));
        executados_.clear();
        return;
    }
    for (kiru::LinhaParametro& d : lidas) {
        Linha l;
        l.dados = std::move(d);
        linhas_.push_back(std::move(l));
        criaPainel(linhas_.back());
        mostraLinha(linhas() - 1);
    }
    defineStatus({});
    executados_ = ajustes();  // what the project holds is what it was run with
}

QString Parametros::status() const {
    return status_->text();
}

void Parametros::defineStatus(const QString& texto) {
    status_->setText(texto);
}

Parametros* mostraParametros(kiru::Projeto& projeto, QMdiArea* area) {
    Parametros* p = Parametros::aberta(area);
    if (!p) {
        p = new Parametros(projeto, area);
        auto* janela = new JanelaFilha(p, QSize(760, 360));
        janela->defineFechavel(true);
        // Closing destroys the window; the next call makes a new one, whose constructor reads the
        // rows from the settings again.
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->setWindowIcon(area->window()->windowIcon());
        area->addSubWindow(janela);
        janela->resize(janela->sizeHint());
        // Names and segments may have changed while another window was in front, so they are read
        // again on each activation.
        QObject::connect(janela, &JanelaFilha::ativada, p, &Parametros::preencheNomes);
    }
    auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget());
    if (sub) {
        sub->show();
        area->setActiveSubWindow(sub);
    }
    return p;
}
