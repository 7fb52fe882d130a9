#pragma once
// The main window `simula`: a multiple-document window holding the project's windows
// (flowchart, results, conditions, and the graph when drawn), with the menu bar and the
// tool bar `Panel3D1`. It owns the open project and hands every command to the part that
// does the work.
#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "app/ui/estrutura.h"
#include "app/ui/recupera.h"
#include "app/ui/verifica.h"
#include "comum/ui/janela_filha.h"
#include "conditions/ui/condex.h"
#include "explore/ui/conferir_passo.h"
#include "explore/ui/execucoes_lote.h"
#include "project/destino_biblioteca_blocos.h"
#include "project/projeto.h"
#include "project/ui/ciclo_projeto.h"
#include "results/ui/dados.h"

class AlvoEdicao;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QToolButton;

class Simula : public QMainWindow {
    Q_OBJECT
public:
    explicit Simula(QWidget* parent = nullptr);
    ~Simula() override;

    QMdiArea* area() const { return area_; }
    kiru::Projeto& projeto() { return projeto_; }

    JanelaFilha* janelaFluxo() const { return janelaFluxo_; }
    JanelaFilha* janelaDados() const { return janelaDados_; }
    JanelaFilha* janelaCondex() const { return janelaCondex_; }
    Dados* dados() const { return dados_; }
    Condex* condex() const { return condex_; }

    // How long a run goes before its progress dialog appears (milliseconds).
    void defineEsperaProgresso(int ms) { esperaProgresso_ = ms; }

    // Unsaved work kept for after a crash.
    GuardaRecuperacao& recuperacao() { return *recuperacao_; }

    Verifica* janelaVerifica() const { return verifica_; }
    // The "&Explorar" menu's windows, null until first shown.
    ExecucoesLote* janelaLote() const { return lote_; }
    ConferirPasso* janelaPasso() const { return passo_; }
    Estrutura* janelaEstrutura() const { return estrutura_; }

public slots:
    // Project commands; the project lifecycle gives them their work.
    void novoProjeto();
    void abreProjeto();
    void abreArquivo(const QString& caminho);
    void salvaProjeto();
    void salvaProjetoComo();
    // Shows the print window, without waiting for it.
    void imprime();
    // "Sair": the program ends, after asking about unsaved changes.
    void sai();
    // "Simular": the run over the whole project, under the hourglass.
    void simula();
    void cascata();
    // Vertical tiling: every project window gets a full-height strip, side by side.
    void ladoALado();
    // At start, once the window is up: offers the unsaved work a program that ended without
    // exiting left behind.
    void ofereceRecuperacao();

signals:
    void impressaoPedida();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void criaMenus();
    void criaBarra();
    QToolButton* criaBotao(const QString& nome, const QIcon& icone, const QString& dica, int left);
    // Shows the flowchart, results and conditions windows in this order (at start-up), or
    // the results window first (a new project), then gives the flowchart the focus and
    // cascades them.
    void mostraJanelas(bool resultadosPrimeiro = false);
    // The flowchart window over the project.
    QWidget* criaFluxo();
    // Activates the flowchart window and gives it the focus.
    void focaFluxo();
    JanelaFilha* acrescenta(QWidget* conteudo, QSize tamanho);
    void preencheMenuJanela();
    // "&Editar": undo, redo and the clipboard commands (simula_edicao.cpp).
    void criaMenuEditar(QMenuBar* barra);
    // The active project window's clipboard commands, if it has any.
    AlvoEdicao* alvoEdicao() const;
    // The model check: its menu entries, its window, and the question before a run
    // (verifica_simula.cpp).
    void acrescentaVerificacao(QMenu* menu);
    void verificaModelo();
    void mostraAchado(int indice);
    // False when the user chose not to run after the check found errors or warnings.
    bool verificaAntesDeSimular();
    // "&Estrutura do modelo": the outline window over the project (verifica_simula.cpp).
    void mostraEstrutura();
    // "Execuções em &lote..." and "Conferir &passo...".
    void mostraExecucoesLote();
    void mostraConferirPasso();
    void mostraJanelaExplorar(QWidget* conteudo, QSize tamanho);
    void mostraBloco(int slot);
    // An equation edited in the outline.
    void alteraEquacaoBloco(int slot, const QString& equacao);
    // After a failed run: the block it names framed on the flowchart, or the cell it names
    // made current in its table.
    void mostraLocalFalha(const kiru::LocalFalha& local);

    kiru::Projeto projeto_;
    QMdiArea* area_;
    kiru::DestinoBibliotecaBlocos destinoBlocos_;
    std::unique_ptr<CicloProjeto> ciclo_;
    std::unique_ptr<GuardaRecuperacao> recuperacao_;
    QMenu* janelaMenu_ = nullptr;
    QPointer<JanelaFilha> janelaFluxo_;
    QPointer<JanelaFilha> janelaDados_;
    QPointer<JanelaFilha> janelaCondex_;
    QPointer<Dados> dados_;
    QPointer<Condex> condex_;
    QPointer<Verifica> verifica_;
    QPointer<Estrutura> estrutura_;
    QPointer<ExecucoesLote> lote_;
    QPointer<ConferirPasso> passo_;
    QAction* verificarAntes_ = nullptr;
    int esperaProgresso_ = 500;
    bool simulando_ = false;
    bool arranjada_ = false;
};
