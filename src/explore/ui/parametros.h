#pragma once
// The "Parâmetros" window: rows of names the settings rule lets a run set, each with a
// slider, the value's text and its range (minimum, maximum, steps, logarithmic scale).
// Moving a slider writes the value into the project as typing it would and runs the project
// again on a worker thread; the results table and a pinned graph follow the newest run that
// ended, and a failed run tells its reason in the window's status line. "Restaurar" writes
// every row's original value back. The rows are kept in the project's settings file.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "explore/execucao_parametros.h"
#include "explore/parametros.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QPushButton;
class QSlider;
class QSpinBox;
class QVBoxLayout;

namespace kiru {
class Projeto;
}

class Parametros : public QWidget {
    Q_OBJECT
public:
    Parametros(kiru::Projeto& projeto, QMdiArea* area, QWidget* parent = nullptr);
    ~Parametros() override;

    // The window of `area`, or null.
    static Parametros* aberta(QMdiArea* area);

    int linhas() const { return static_cast<int>(linhas_.size()); }
    const kiru::LinhaParametro& linha(int i) const { return linhas_[size_t(i)].dados; }
    QSlider* deslizante(int i) const { return linhas_[size_t(i)].deslizante; }
    QLineEdit* campoValor(int i) const { return linhas_[size_t(i)].valor; }

    // Adds a row for a name (and a segment, for a cell); false with the reason in the status
    // line when the settings rule refuses it.
    bool acrescenta(const std::string& nome, int trecho = 1);
    void remove(int i);
    // A new range for row i (refused with the reason in the status line).
    bool defineFaixa(int i, double minimo, double maximo, int passos, bool logaritmica);
    // Writes row i's value at slider position k and runs again.
    void move(int i, int k);
    // Every row's original value written back, then one run.
    void restaura();
    // Keeps the current run's marked curves on the graph; clears the kept runs.
    void mantemExecucao();
    void limpaExecucoes();

    // Reads the rows from the project's settings again (a project opened).
    void recarrega();
    // The names that can be set in the project as it now stands (the window activated).
    void preencheNomes();

    QString status() const;
    kiru::ExecutorParametros& executor() { return executor_; }

signals:
    // A run's outcome written into the project (or its failure told).
    void execucaoMostrada(long long numero);

private:
    struct Linha {
        kiru::LinhaParametro dados;
        kiru::AlvoAjuste alvo;
        QWidget* painel = nullptr;
        QSlider* deslizante = nullptr;
        QLineEdit* valor = nullptr;
        QLineEdit* minimo = nullptr;
        QLineEdit* maximo = nullptr;
        QSpinBox* passos = nullptr;
        QCheckBox* log = nullptr;
    };
    void montaJanela();
    bool resolve(const kiru::LinhaParametro& dados, kiru::AlvoAjuste& alvo,
                 std::string& erro) const;
    void criaPainel(Linha& linha);
    void mostraLinha(int i);
    void faixaEditada(QWidget* painel);
    void valorDigitado(QWidget* painel);
    int indiceDe(QWidget* painel) const;
    // The rows as the settings file keeps them (undefined for none).
    QJsonValue json() const;
    void guarda();
    // Every model edit of the window: one undo step named `passo`; moves with the same
    // nonzero `fusao` key merge into one.
    void escreve(const QString& passo, const std::vector<kiru::EscritaParametro>& escritas,
                 int fusao = 0);
    void passoDesfeito();
    void executa();
    void terminou(const std::shared_ptr<const kiru::FimExecucao>& fim);
    void mostraGraficoFixado();
    void defineStatus(const QString& texto);
    std::vector<kiru::AjusteExecucao> ajustes() const;

    kiru::Projeto& projeto_;
    QPointer<QMdiArea> area_;
    kiru::ExecutorParametros executor_;
    std::vector<Linha> linhas_;
    QComboBox* nomes_ = nullptr;
    QSpinBox* trecho_ = nullptr;
    QVBoxLayout* lista_ = nullptr;
    QLabel* status_ = nullptr;
    bool mostrando_ = false;        // the fields are being filled, not edited
    bool editando_ = false;         // an edit of this window is going into the history
    bool revisaoPendente_ = false;  // the rows are to show the project's values again
    bool recarregando_ = false;     // another project: its rows come once it is read
    int arrasto_ = 0;               // drags begun, for their merge keys
    std::vector<kiru::AjusteExecucao> executados_;  // the values of the last run asked for
    // The merge keys of drags, apart from the typing keys (places 1 to 5 in the top bits).
    static constexpr int kFusaoArrasto = 0x40 << 24;
};

// "&Parâmetros...": shows the window of the area (made when absent) as a child window.
Parametros* mostraParametros(kiru::Projeto& projeto, QMdiArea* area);
