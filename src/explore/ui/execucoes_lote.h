#pragma once
// The "Execuções em lote" window: one or two names that can be set, swept (from, to, count,
// linear or log, or a list) or sampled (Monte Carlo or Latin hypercube, with a run count and
// a seed); "Executar" runs the batch on every core over copies of the project's data, with a
// progress bar and "Cancelar". Then the family of curves (one result column of every run,
// coloured along the first parameter, with a colour bar), the parameter plot (a measure of a
// column against the parameter, or a scatter of the two parameters coloured by it) and the
// summary table, which is exported as CSV or opened as a project with a run's settings.
#include <QByteArray>
#include <QWidget>
#include <functional>
#include <memory>

#include "engine/simulacao.h"
#include "engine/tabela_texto.h"
#include "explore/lote_janela.h"
#include "explore/trabalho_fundo.h"

class QCheckBox;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class ModeloTabela;
class BarraCores;

namespace kiru {
class Projeto;
}

class ExecucoesLote : public QWidget {
    Q_OBJECT
public:
    // Opens a project given as bytes as a copy, with a label for its windows' titles
    // (CicloProjeto::abreCopia); false when nothing was opened.
    using AbreCopia = std::function<bool(const QByteArray& bytes, const QString& rotulo)>;

    ExecucoesLote(kiru::Projeto& projeto, AbreCopia abreCopia, QWidget* pai = nullptr);
    ~ExecucoesLote() override;

    // The names that can be set, read again from the project (when the window is shown).
    void atualizaNomes();

    // The request as the fields stand.
    kiru::PedidoLote pedido() const;
    // "Executar": a message for a request that cannot be made; otherwise the batch starts on
    // a worker thread (a batch still going is cancelled first).
    void executa();
    void cancela();
    bool executando() const;
    // How many threads a batch uses (the cores unless set).
    void defineTarefas(int tarefas) { tarefas_ = tarefas; }

    // The last batch finished (or cancelled), null before.
    const kiru::ResultadoLote* resultado() const { return resultado_.get(); }
    // The summary as a table (heading row 0, then one row per run), and its view.
    const kiru::TabelaTexto& resumo() const { return tabelaResumo_; }
    QTableView* vistaResumo() const { return resumo_; }
    QChartView* graficoCurvas() const { return curvas_; }
    QChartView* graficoParametro() const { return parametro_; }
    QString estado() const;

    // "Exportar CSV...": the summary as kiru-sim writes it, to a file asked for.
    void exportaCsv();
    // "Abrir como projeto": the project with the settings of the summary's current row.
    void abreComoProjeto();

signals:
    // The batch ended (finished or cancelled): its results are shown.
    void loteTerminado();

private:
    struct LinhaNome {
        QComboBox* nome = nullptr;
        QSpinBox* trecho = nullptr;
        QLineEdit *de = nullptr, *ate = nullptr, *quantidade = nullptr, *lista = nullptr,
                  *distribuicao = nullptr;
        QCheckBox* log = nullptr;
    };
    void montaFormulario(QWidget* pagina);
    void formaMudou();
    void mostraResultado(kiru::ResultadoLote resultado);
    void desenhaCurvas();
    void desenhaParametro();
    void preencheResumo();
    void preencheColunas();
    // Run i's value of parameter p as a number (NaN when it is not one).
    double parametro(size_t i, size_t p) const;

    kiru::Projeto& projeto_;
    AbreCopia abreCopia_;
    kiru::TrabalhoFundo trabalho_;
    int tarefas_ = 0;

    QComboBox* forma_ = nullptr;
    LinhaNome linhas_[2];
    QLineEdit* execucoes_ = nullptr;
    QLineEdit* semente_ = nullptr;
    QPushButton* executar_ = nullptr;
    QPushButton* cancelar_ = nullptr;
    QProgressBar* progresso_ = nullptr;
    QLabel* estado_ = nullptr;
    QTabWidget* abas_ = nullptr;
    QComboBox* colunaCurvas_ = nullptr;
    QChartView* curvas_ = nullptr;
    BarraCores* barra_ = nullptr;
    QComboBox* medida_ = nullptr;
    QComboBox* colunaParametro_ = nullptr;
    QLineEdit* xMedida_ = nullptr;
    QChartView* parametro_ = nullptr;
    BarraCores* barraParametro_ = nullptr;
    kiru::TabelaTexto tabelaResumo_;
    ModeloTabela* modeloResumo_ = nullptr;
    QTableView* resumo_ = nullptr;
    QPushButton* exportar_ = nullptr;
    QPushButton* abrir_ = nullptr;

    // What the batch shown was made from: the project's bytes and method, and the plan's
    // targets, for "Abrir como projeto".
    struct Origem {
        QByteArray bytes;
        kiru::Metodo metodo = kiru::Metodo::Classico;
        std::vector<kiru::AlvoAjuste> alvos;
        bool geometrica = false;  // the first parameter was swept on a log scale
    };
    Origem pendente_, origem_;
    std::shared_ptr<const kiru::ResultadoLote> resultado_;
};
