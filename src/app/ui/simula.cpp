/*
 * Assembles the main window: menus, tool bar and the area holding the project's windows. Commands
 * from menu and tool bar meet in the same slots; those on the project as a whole go on to ciclo_,
 * which calls mostraJanelas back when the windows must be built again. The windows share projeto_,
 * so it has to outlive them. A run goes through simula, which saves a recovery copy, checks the
 * model, reports progress and then shows the result or the place of failure.
 */
#include "app/ui/simula.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLayout>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "app/ui/exemplos.h"
#include "app/ui/manual.h"
#include "comum/ui/ampulheta.h"
#include "comum/ui/arranjo.h"
#include "comum/ui/dialogos.h"
#include "comum/ui/grade_texto.h"
#include "comum/ui/icones.h"
#include "comum/ui/janela_filha.h"
#include "comum/ui/unidades.h"
#include "conditions/ui/condex.h"
#include "explore/ui/parametros.h"
#include "flowchart/ui/fluxo.h"
#include "library/estado_biblioteca.h"
#include "library/ui/bloco.h"
#include "project/simulacao_projeto.h"
#include "results/ui/dados.h"
#include "results/ui/grafic.h"
#include "results/ui/imprimi.h"

namespace {

QAction* comando(QMenu* menu, const QString& texto, const QString& nome) {
    QAction* a = menu->addAction(texto);
    a->setObjectName(nome);
    return a;
}

// The desktop's usual key for a command; it works whichever project window has the focus.
QAction* comTecla(QAction* a, const QKeySequence& tecla) {
    a->setShortcut(tecla);
    a->setShortcutContext(Qt::ApplicationShortcut);
    return a;
}

}  // namespace

Simula::Simula(QWidget* parent) : QMainWindow(parent), area_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("simula"));
    setWindowTitle(QStringLiteral("KIRU"));
    setAccessibleName(QStringLiteral("KIRU"));
    setWindowIcon(icones::simular());
    setContextMenuPolicy(Qt::NoContextMenu);  // the tool bar cannot be hidden
    area_->setObjectName(QStringLiteral("areaJanelas"));
    area_->setAccessibleName(QStringLiteral("Janelas do projeto"));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(area_);
    // The menus and the tool bar are built before ciclo_ exists. Their handlers read it only when
    // triggered, so nothing here may trigger a command before it is created below.
    criaMenus();
    criaBarra();
    setWindowState(windowState() | Qt::WindowMaximized);

    // The callback asks for the results window first, unlike the call made at program start.
    ciclo_ = std::make_unique<CicloProjeto>(
        projeto_, area_, [this] { mostraJanelas(true); }, &destinoBlocos_);
    // Asked for at each use and not kept, since the block editor can come and go.
    ciclo_->defineEditorBiblioteca([]() -> QWidget* { return Bloco::atual(); });
    // Program start.
    projeto_.defineNomeProjeto(kiru::Projeto::kNomeNovo);
    kiru::iniciaEstadoBiblioteca();
    {
        // Loading the windows sets up the fresh project: no edit.
        const kiru::Projeto::SemMarcar semMarcar(projeto_);
        mostraJanelas();
    }
    // Comes before the recovery guard is made: the guard finds a project without changes and
    // leaves its timer stopped.
    projeto_.defineSemAlteracoes();
    recuperacao_ = std::make_unique<GuardaRecuperacao>(projeto_);
}

Simula::~Simula() {
    // The project windows go before the project they show.
    const auto janelas = area_->subWindowList();
    // Qt deletes child widgets only in the base destructor, after this class's members are gone,
    // so waiting for it would leave windows holding a destroyed project. The list is a copy and
    // can be walked while windows disappear from the area.
    for (QMdiSubWindow* j : janelas) delete j;
}

void Simula::criaMenus() {
    QMenuBar* barra = menuBar();
    barra->setObjectName(QStringLiteral("barraMenus"));
    barra->setAccessibleName(QStringLiteral("Menus"));

    QMenu* projeto = barra->addMenu(QStringLiteral("&Projeto"));
    projeto->setObjectName(QStringLiteral("Projeto"));
    projeto->menuAction()->setObjectName(QStringLiteral("Projeto"));
    connect(comTecla(comando(projeto, QStringLiteral("&Novo Projeto"), QStringLiteral("NovMenu")),
                     QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, &Simula::novoProjeto);
    connect(
        comTecla(comando(projeto, QStringLiteral("&Abrir Projeto..."), QStringLiteral("AbriMenu")),
                 QKeySequence(Qt::CTRL | Qt::Key_O)),
        &QAction::triggered, this, &Simula::abreProjeto);
    // ciclo_ is dereferenced when an example is chosen, not while the menu is being built.
    exemplos::acrescentaMenu(projeto,
                             [this](const exemplos::Exemplo& e) { exemplos::abre(e, *ciclo_); });
    connect(
        comTecla(comando(projeto, QStringLiteral("&Salvar Projeto"), QStringLiteral("SalvMenu")),
                 QKeySequence(Qt::CTRL | Qt::Key_S)),
        &QAction::triggered, this, &Simula::salvaProjeto);
    connect(comTecla(comando(projeto, QStringLiteral("Salvar Projeto &Como..."),
                             QStringLiteral("SalvASMenu")),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
            &QAction::triggered, this, &Simula::salvaProjetoComo);
    projeto->addSeparator()->setObjectName(QStringLiteral("sep"));
    connect(comTecla(comando(projeto, QStringLiteral("&Imprimir..."), QStringLiteral("ImpriMenu")),
                     QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, &Simula::imprime);
    QAction* sepa = projeto->addSeparator();
    sepa->setObjectName(QStringLiteral("sepa"));
    // The last projects opened, before "Sai&r", read again each time the menu opens.
    connect(projeto, &QMenu::aboutToShow, this, [this, projeto, sepa] {
        const auto acoes = projeto->actions();
        // The property marks what an earlier opening added, its separator included, so the fixed
        // entries survive. Deletion waits for the event loop because the menu is just opening.
        for (QAction* a : acoes)
            if (a->property("listaRecentes").toBool()) {
                projeto->removeAction(a);
                a->deleteLater();
            }
        const QStringList lista = CicloProjeto::recentes();
        for (int i = 0; i < lista.size(); ++i) {
            // Added only when there is something to list. With two recent projects the menu gets a
            // separator, "&1 ..." and "&2 ...", all before `sepa`.
            if (i == 0) projeto->insertSeparator(sepa)->setProperty("listaRecentes", true);
            // The number is filled in first and the path last, so a percent sign followed by a
            // digit inside a path is not taken for a place to fill.
            auto* a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(lista[i]), projeto);
            a->setProperty("listaRecentes", true);
            projeto->insertAction(sepa, a);
            // The path is captured by value because the list is gone when the entry is chosen.
            connect(a, &QAction::triggered, this,
                    [this, caminho = lista[i]] { ciclo_->abreRecente(caminho); });
        }
    });
    connect(comTecla(comando(projeto, QStringLiteral("Sai&r"), QStringLiteral("SairMenu")),
                     QKeySequence(Qt::CTRL | Qt::Key_Q)),
            &QAction::triggered, this, &Simula::sai);
    // The graph has no menu entry: its key does what the results window's graph button does.
    auto* grafico = new QAction(QStringLiteral("Gráfico"), this);
    grafico->setObjectName(QStringLiteral("graficoTecla"));
    comTecla(grafico, QKeySequence(Qt::CTRL | Qt::Key_G));
    // An action in no menu must be added to a widget, or its shortcut would not respond.
    addAction(grafico);
    connect(grafico, &QAction::triggered, this, [this] {
        // 1 asks for the coverage graph and 0 for the other, as in the handler of graficoPedido;
        // the choice comes from the results themselves.
        mostraGrafico(projeto_, area_, projeto_.resultados().coberturaGrafico() ? 1 : 0);
    });

    criaMenuEditar(barra);

    // "&Simular" holds the run and the model check (verifica.cpp).
    QMenu* simular = barra->addMenu(QStringLiteral("&Simular"));
    simular->setObjectName(QStringLiteral("Simularmenu"));
    simular->menuAction()->setObjectName(QStringLiteral("Simularmenu"));
    QAction* executa = comando(simular, QStringLiteral("&Simular"), QStringLiteral("menusimula"));
    executa->setShortcut(QKeySequence(Qt::Key_F5));
    executa->setShortcutContext(Qt::ApplicationShortcut);
    connect(executa, &QAction::triggered, this, &Simula::simula);
    acrescentaVerificacao(simular);

    // "&Explorar", after "&Simular": the model turned by its knobs, run in batches, its step
    // checked; each a child window over the project.
    QMenu* explorar = barra->findChild<QMenu*>(QStringLiteral("Explorarmenu"));
    // Reused when an earlier step already made a menu under this object name, so the bar does not
    // get two.
    if (!explorar) {
        explorar = barra->addMenu(QStringLiteral("&Explorar"));
        explorar->setObjectName(QStringLiteral("Explorarmenu"));
        explorar->menuAction()->setObjectName(QStringLiteral("Explorarmenu"));
    }
    QAction* parametros =
        comando(explorar, QStringLiteral("&Parâmetros..."), QStringLiteral("parametrosmenu"));
    parametros->setShortcut(QKeySequence(Qt::Key_F6));
    parametros->setShortcutContext(Qt::ApplicationShortcut);
    connect(parametros, &QAction::triggered, this, [this] { mostraParametros(projeto_, area_); });
    connect(comando(explorar, QStringLiteral("Execuções em &lote..."), QStringLiteral("lotemenu")),
            &QAction::triggered, this, &Simula::mostraExecucoesLote);
    connect(comando(explorar, QStringLiteral("Conferir &passo..."), QStringLiteral("passomenu")),
            &QAction::triggered, this, &Simula::mostraConferirPasso);

    janelaMenu_ = barra->addMenu(QStringLiteral("&Janela"));
    janelaMenu_->setObjectName(QStringLiteral("Janelamenu"));
    janelaMenu_->menuAction()->setObjectName(QStringLiteral("Janelamenu"));
    connect(comando(janelaMenu_, QStringLiteral("&Cascata"), QStringLiteral("cascatamenu")),
            &QAction::triggered, this, &Simula::cascata);
    connect(comando(janelaMenu_, QStringLiteral("&Lado a Lado"), QStringLiteral("ladomenu")),
            &QAction::triggered, this, &Simula::ladoALado);
    connect(comando(janelaMenu_, QStringLiteral("&Estrutura do modelo"),
                    QStringLiteral("estruturamenu")),
            &QAction::triggered, this, &Simula::mostraEstrutura);
    connect(janelaMenu_, &QMenu::aboutToShow, this, &Simula::preencheMenuJanela);

    manual::criaMenuAjuda(this);
}

void Simula::mostraExecucoesLote() {
    // The frame is deleted when the user closes it, and the window with it; lote_ must then read
    // null for a new one to be made here.
    if (!lote_) {
        // The callback lets the batch window open a model, given as bytes and a label, through
        // ciclo_ as a copy.
        lote_ = new ExecucoesLote(projeto_, [this](const QByteArray& bytes, const QString& rotulo) {
            return ciclo_->abreCopia(bytes, rotulo);
        });
        mostraJanelaExplorar(lote_, QSize(980, 720));
    } else {
        // A window kept open may show names from before the project changed, so they are
        // refreshed. The empty size is not used, as the frame already exists.
        lote_->atualizaNomes();
        mostraJanelaExplorar(lote_, {});
    }
}

void Simula::mostraConferirPasso() {
    if (!passo_) {
        passo_ = new ConferirPasso(projeto_);
        mostraJanelaExplorar(passo_, QSize(720, 360));
    } else {
        mostraJanelaExplorar(passo_, {});
    }
    // Runs at every request, so a window already open also shows a check of the present model.
    passo_->confere();
}

void Simula::mostraJanelaExplorar(QWidget* conteudo, QSize tamanho) {
    // A child window the user may close; the project's replacement leaves it open.
    auto* sub = qobject_cast<QMdiSubWindow*>(conteudo->parentWidget());
    // Content just made has no frame around it. Once framed, its parent is the sub-window, and
    // later calls only bring that one forward.
    if (!sub) {
        auto* janela = new JanelaFilha(conteudo, tamanho);
        janela->defineFechavel(true);
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->setWindowIcon(windowIcon());
        area_->addSubWindow(janela);
        janela->resize(janela->sizeHint());
        sub = janela;
    }
    sub->show();
    area_->setActiveSubWindow(sub);
}

void Simula::preencheMenuJanela() {
    // The window list under the two commands: one entry per project window, the active
    // one checked; choosing an entry activates that window.
    const auto acoes = janelaMenu_->actions();
    for (QAction* a : acoes)
        if (a->property("listaJanelas").toBool()) {
            janelaMenu_->removeAction(a);
            a->deleteLater();
        }
    // Creation order keeps each window's number steady; the order of activation would change it at
    // every switch.
    const auto janelas = area_->subWindowList(QMdiArea::CreationOrder);
    int n = 0;
    for (QMdiSubWindow* j : janelas) {
        // Hidden windows are left out, but minimised ones stay so that they can be reached from
        // here.
        if (!j->isVisible() && !j->isMinimized()) continue;
        if (n == 0) janelaMenu_->addSeparator()->setProperty("listaJanelas", true);
        ++n;
        // "[*]" is Qt's place for the modified mark and would show up literally in a menu: a third
        // window titled "Dados[*]" is listed as "&3 Dados".
        QAction* a = janelaMenu_->addAction(QStringLiteral("&%1 %2").arg(n).arg(
            QString(j->windowTitle()).remove(QStringLiteral("[*]"))));
        a->setProperty("listaJanelas", true);
        a->setCheckable(true);
        a->setChecked(j == area_->activeSubWindow());
        // The window may be destroyed between filling the menu and the choice; the guarded pointer
        // then reads null and nothing happens.
        connect(a, &QAction::triggered, this, [this, j = QPointer<QMdiSubWindow>(j)] {
            if (j) area_->setActiveSubWindow(j);
        });
    }
}

QToolButton* Simula::criaBotao(const QString& nome, const QIcon& icone, const QString& dica,
                               int left) {
    // The panel is found by its object name, so criaBarra has to make and name it before the first
    // button.
    auto* painel = findChild<QWidget*>(QStringLiteral("painelBotoes"));
    auto* b = new QToolButton(painel);
    b->setObjectName(nome);
    b->setAccessibleName(nome);
    b->setAccessibleDescription(dica);
    b->setToolTip(dica);
    b->setIcon(icone);
    b->setFocusPolicy(Qt::NoFocus);  // a tool button leaves the focus in the project window
    // Positions are in twips, 1440 to the inch: at 96 pixels per inch a side of 372 is about 25
    // pixels. Only the left edge differs between buttons.
    b->setGeometry(twipsParaPixels(left, 48, 372, 372, this));
    b->setIconSize(b->size() - QSize(6, 6));
    return b;
}

void Simula::criaBarra() {
    auto* barra = new QToolBar(QStringLiteral("Panel3D1"), this);
    barra->setObjectName(QStringLiteral("Panel3D1"));
    barra->setAccessibleName(QStringLiteral("Panel3D1"));
    barra->setMovable(false);
    barra->setFloatable(false);
    barra->setContentsMargins(0, 0, 0, 0);
    barra->layout()->setContentsMargins(0, 0, 0, 0);
    addToolBar(Qt::TopToolBarArea, barra);
    // The buttons sit at their designed places on a panel as high as the bar.
    auto* painel = new QWidget(barra);
    painel->setObjectName(QStringLiteral("painelBotoes"));
    painel->setAccessibleName(QStringLiteral("Panel3D1"));
    // The last button starts at 1800 and ends at 2172, so a width of 2292 leaves 120 at the right,
    // as much as before the first. Neighbours 360 apart overlap by 12, while a step of 480 leaves
    // a gap of 108 between groups.
    painel->setFixedSize(twipsParaPixelsX(2292, this), twipsParaPixelsY(492, this));
    barra->addWidget(painel);

    connect(
        criaBotao(QStringLiteral("novbot"), icones::novo(), QStringLiteral("Novo projeto"), 120),
        &QToolButton::clicked, this, &Simula::novoProjeto);
    connect(
        criaBotao(QStringLiteral("abribot"), icones::abrir(), QStringLiteral("Abrir projeto"), 480),
        &QToolButton::clicked, this, &Simula::abreProjeto);
    connect(criaBotao(QStringLiteral("salvbot"), icones::disquete(),
                      QStringLiteral("Salvar projeto"), 840),
            &QToolButton::clicked, this, &Simula::salvaProjeto);
    connect(
        criaBotao(QStringLiteral("impribot"), icones::imprimir(), QStringLiteral("Imprimir"), 1320),
        &QToolButton::clicked, this, &Simula::imprime);
    connect(criaBotao(QStringLiteral("simbot"), icones::simular(), QStringLiteral("Simular"), 1800),
            &QToolButton::clicked, this, &Simula::simula);
}

// Frames one of the project's own windows. Unlike mostraJanelaExplorar it does not set the frame
// to be closable or deleted on closing.
JanelaFilha* Simula::acrescenta(QWidget* conteudo, QSize tamanho) {
    auto* janela = new JanelaFilha(conteudo, tamanho);
    area_->addSubWindow(janela);
    janela->resize(janela->sizeHint());
    janela->show();
    return janela;
}

QWidget* Simula::criaFluxo() {
    return new Fluxo(projeto_);
}

// Does nothing while there is no flowchart window. The sub-window is activated first, so that the
// focus set afterwards lands in the active one.
void Simula::focaFluxo() {
    if (!janelaFluxo_) return;
    area_->setActiveSubWindow(janelaFluxo_);
    // The field the flowchart window chose for itself, or the window.
    QWidget* fluxo = janelaFluxo_->widget();
    QWidget* alvo = fluxo->focusWidget() ? fluxo->focusWidget() : fluxo;
    alvo->setFocus();
}

// Builds the three project windows and points the members at them. Earlier windows are not deleted
// here, so a caller that rebuilds must have removed them. The order of creation is also the order
// in the window menu: flowchart, results, conditions at start, and results first after a
// replacement.
void Simula::mostraJanelas(bool resultadosPrimeiro) {
    auto mostraDados = [this] {
        dados_ = new Dados(projeto_);
        janelaDados_ = acrescenta(dados_, dados_->tamanhoProjetado());
        // The connections belong to this Dados and vanish with it, so they are made anew for every
        // results window.
        connect(dados_, &Dados::graficoPedido, this,
                [this](bool daCobertura) { mostraGrafico(projeto_, area_, daCobertura ? 1 : 0); });
        connect(dados_, &Dados::blocoPedido, this, &Simula::mostraBloco);
    };
    if (resultadosPrimeiro) mostraDados();
    janelaFluxo_ = acrescenta(criaFluxo(), {});
    if (!resultadosPrimeiro) mostraDados();
    condex_ = new Condex(projeto_);
    // Its designed size is its inner area: the frame takes it from the window's size hint.
    janelaCondex_ = acrescenta(condex_, {});
    connect(janelaCondex_, &JanelaFilha::ativada, condex_, &Condex::ativada);
    connect(janelaCondex_, &JanelaFilha::desativada, condex_, &Condex::desativada);
    focaFluxo();
    arranjo::inicial(area_);
}

void Simula::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    // A window can be shown again after being hidden; without this flag each time would undo the
    // user's own arrangement.
    if (arranjada_) return;
    arranjada_ = true;
    // The area has its real size only now: lay the windows out over it.
    arranjo::inicial(area_);
    focaFluxo();
}

void Simula::closeEvent(QCloseEvent* evento) {
    // A refusal keeps the program open with every window untouched, which is why it comes before
    // any other window is closed.
    if (!ciclo_->podeSair()) {
        evento->ignore();
        return;
    }
    // Windows outside the main window (the block editor) close with it.
    const auto janelas = QApplication::topLevelWidgets();
    // Menus are top-level widgets too and are passed over, as are hidden windows and this one,
    // whose own closing is under way.
    for (QWidget* w : janelas)
        if (w != this && w->isVisible() && !w->inherits("QMenu")) w->close();
    QMainWindow::closeEvent(evento);
}

// This slot and the project commands after it only pass the request to ciclo_, so menu and tool
// bar behave alike.
void Simula::novoProjeto() {
    ciclo_->novoProjeto();
}

void Simula::abreProjeto() {
    ciclo_->abreProjeto();
}

void Simula::abreArquivo(const QString& caminho) {
    ciclo_->abreArquivo(caminho);
}

void Simula::salvaProjeto() {
    ciclo_->salvaProjeto();
}

void Simula::salvaProjetoComo() {
    ciclo_->salvaProjetoComo();
}

void Simula::imprime() {
    // Looked up at each call, so printing follows a flowchart window that was rebuilt. The result
    // is null when there is none.
    Imprimi::mostra(projeto_, area_, this, [this]() -> PaginasFluxograma* {
        return janelaFluxo_ ? qobject_cast<Fluxo*>(janelaFluxo_->widget()) : nullptr;
    });
    emit impressaoPedida();
}

void Simula::sai() {
    if (!ciclo_->podeSair()) return;
    // exit() ends the event loop without sending close events, so closeEvent does not ask again
    // and the question has to be asked here.
    QCoreApplication::exit(0);
}

void Simula::cascata() {
    arranjo::cascata(area_);
}

void Simula::ladoALado() {
    arranjo::ladoALado(area_);
}

// The constructor does not call this; whoever starts the program chooses the moment, and the
// questions use this window as their parent.
void Simula::ofereceRecuperacao() {
    recuperacao_->ofereceNaoSalvos(*ciclo_, this);
}

void Simula::simula() {
    // Progress reports process events while a run is going on, so a second request can arrive in
    // the middle; it is dropped.
    if (simulando_) return;
    // The work is kept first: a run is where the program is likeliest to be killed.
    recuperacao_->gravaAgora();
    // Leaves before the flag is set, so a refused check needs no cleaning up and the next request
    // is accepted.
    if (!verificaAntesDeSimular()) return;
    simulando_ = true;
    struct EmCurso {  // cleared however the run ends
        bool& simulando;
        ~EmCurso() { simulando = false; }
    } emCurso{simulando_};
    Ampulheta ampulheta;
    QElapsedTimer relogio;
    relogio.start();
    qint64 ultimoAviso = 0;
    std::unique_ptr<QProgressDialog> progresso;
    // Called by the simulation with the steps done and their total; returning false asks it to
    // stop. The dialog is made only once esperaProgresso_ milliseconds have passed, so a short run
    // shows none.
    auto avisa = [&](long long feitos, long long total) -> bool {
        const qint64 agora = relogio.elapsed();
        if (!progresso) {
            if (agora < esperaProgresso_) return true;
            progresso = std::make_unique<QProgressDialog>(this);
            progresso->setObjectName(QStringLiteral("progressoSimulacao"));
            progresso->setWindowTitle(QStringLiteral("KIRU"));
            progresso->setAccessibleName(QStringLiteral("Simulando"));
            progresso->setCancelButtonText(QStringLiteral("Cancelar"));
            progresso->setWindowModality(Qt::ApplicationModal);
            // Otherwise the dialog would reset and hide itself on reaching 1000, while the run may
            // still have work to do.
            progresso->setAutoClose(false);
            progresso->setAutoReset(false);
            // The waiting was already done above, so the dialog adds no delay of its own.
            progresso->setMinimumDuration(0);
            progresso->setRange(0, 1000);
            progresso->show();
        } else if (agora - ultimoAviso < 40) {
            // Updates are at least 40 milliseconds apart, at most 25 a second, so drawing does not
            // slow the run. A cancellation already noted is still reported in between.
            return !progresso->wasCanceled();
        }
        ultimoAviso = agora;
        progresso->setLabelText(
            QStringLiteral("Simulando: %1 de %2 passos").arg(feitos).arg(total));
        // The share is in thousandths, multiplied before dividing to keep the fraction: 2500 of
        // 10000 steps gives 250. A total of zero gives 0 and avoids the division.
        progresso->setValue(total > 0 ? static_cast<int>(feitos * 1000 / total) : 0);
        // Only the dialog takes input meanwhile: it is modal over the whole application.
        QCoreApplication::processEvents();
        return !progresso->wasCanceled();
    };
    const kiru::ResultadoSimulacao r = kiru::simulaProjeto(projeto_, avisa);
    // The dialog and the busy cursor go before any message appears; a dialog modal over the whole
    // application would stand in its way.
    progresso.reset();
    ampulheta.devolve();
    switch (r.estado) {
        case kiru::ResultadoSimulacao::Estado::Concluida:
            // The results come forward with the focus in their table, each only if it exists, and
            // a beep tells that a long run is over.
            if (janelaDados_) area_->setActiveSubWindow(janelaDados_);
            if (dados_) dados_->resultplan()->setFocus();
            Dialogos::atual().beep();
            break;
        case kiru::ResultadoSimulacao::Estado::Falhou:
            // An empty message is replaced by the general failure text, while the reason goes
            // along as the last argument in either case.
            Dialogos::atual().mensagem(
                this,
                QString::fromStdString(r.mensagem.empty() ? kiru::kMensagemFalhaSimulacao
                                                          : r.mensagem),
                Dialogos::Icone::Exclamacao, Dialogos::Botoes::Ok, Dialogos::Resposta::Ok,
                QStringLiteral("KIRU"), QString::fromStdString(r.motivo));
            // Follows the message, so the user has answered it before the place of the failure is
            // shown.
            mostraLocalFalha(r.local);
            break;
        // The user asked for the stop, so no message or sound follows.
        case kiru::ResultadoSimulacao::Estado::Cancelada:
            break;
    }
}
