#pragma once
// The results window `dados`: the variable count `variTexto`, the results table
// `resultplan` (its headings name the variables shown, "<G>" marks them for the graph) and
// the two-face buttons of the save and graph commands, over the project's results model.
#include <QPointer>
#include <QWidget>

#include "project/ui/alvo_edicao.h"
#include "results/ui/como_calculado.h"

class GradeTexto;
class ModeloTabela;
class PaginaRolavel;
class QLabel;
class QLineEdit;
class QToolButton;

namespace kiru {
class Projeto;
struct FaixaTabela;
}  // namespace kiru

// The "&Editar" menu's clipboard commands work on the count field's text when it has the
// focus, else on the table: copying takes the selected cells; pasting, cutting and deleting
// change only the variable headings (the rows are a run's), each one undo step
// (dados_edicao.cpp).
class Dados : public QWidget, public AlvoEdicao {
    Q_OBJECT
public:
    explicit Dados(kiru::Projeto& projeto, QWidget* parent = nullptr);

    // The window's designed outer size, in pixels at this screen's resolution.
    QSize tamanhoProjetado() const;

    GradeTexto* resultplan() const { return resultplan_; }
    QLineEdit* variTexto() const { return variTexto_; }

public slots:
    // The save command (a click on salvdadbot(0)): asks for a .dat file and writes the
    // table into it. Does nothing while the save cover is shown.
    void salvaResultados();

    // Beside the save command, available with it: the table as CSV, with the separator and
    // decimal mark asked for.
    void exportaCsv();
    // The selected cells, or the whole table with its headings, to the clipboard as
    // tab-separated text and as HTML, so they paste into a spreadsheet as cells.
    void copiaSelecao();
    void copiaTudo();
    // "Como foi calculado?" for table row `linha`, column `coluna`.
    void explicaCelula(int linha, int coluna);
    ComoCalculado* janelaComoCalculado() const { return comoCalculado_; }
    // Widens a column (never below its designed 1000 twips) so its longest text shows whole.
    void ajustaColuna(int coluna);
    // The same, never narrower than the column is now.
    void alargaColuna(int coluna);
    void ajustaColunas();
    // "Ajustar após cada simulação": whenever a run fills the table the columns widen so their
    // numbers show whole, and a width the user gave that is larger stays (on at first).
    bool ajusteAutomatico() const { return ajusteAutomatico_; }
    void defineAjusteAutomatico(bool ligado);

signals:
    // The explanation's link to the block that computed a value.
    void blocoPedido(int slot);
    // The graph command: a click on grafbotao(0), or on its cover (`daCobertura`).
    void graficoPedido(bool daCobertura);

public:
    // The "&Editar" menu's commands.
    bool podeRecortar() const override { return true; }
    bool podeCopiar() const override { return true; }
    bool podeColar() const override;
    bool podeExcluir() const override { return true; }
    bool podeSelecionarTudo() const override { return true; }
    void recorta() override;
    void copia() override;
    void cola() override;
    void exclui() override;
    void selecionaTudo() override;

protected:
    void changeEvent(QEvent* evento) override;

private:
    // The first and last column selected (or the current column), for the headings.
    std::pair<int, int> colunasSelecionadas() const;
    QPointer<ComoCalculado> comoCalculado_;
    QToolButton* criaBotao(const QString& nome, const QIcon& icone, const QString& descricao,
                           int left);
    void mostraTabela();
    void mostraCoberturas();
    void duploClique(int coluna);
    QString nomeDoTitulo() const;
    void preparaExportacao();
    void menuTabela(const QPoint& onde);
    void ajustaLargura(int coluna, bool soAlarga);
    void copia(const kiru::FaixaTabela& faixa);

    kiru::Projeto& projeto_;
    PaginaRolavel* rolagem_;  // the controls below live on its page
    QLabel* variLabel_;
    QLineEdit* variTexto_;
    GradeTexto* resultplan_;
    ModeloTabela* modelo_;
    QToolButton* grafbotao_[2];
    QToolButton* salvdadbot_[2];
    QToolButton* csvbotao_ = nullptr;
    bool ajusteAutomatico_ = true;
};
