#pragma once
// The model's outline `estrutura` ("Estrutura do modelo"): the blocks in evaluation order as
// a table a keyboard (and a screen reader) can go through: order, level, slot, output, kind,
// equation, the names each block reads with who gives each, and who reads its output.
// Enter on a row edits that block's equation in its cell (Escape gives up); F2 or a
// double-click shows the block on the flowchart.
#include <QWidget>
#include <functional>
#include <vector>

#include "engine/verificacao.h"

class QTableWidget;

class Estrutura : public QWidget {
    Q_OBJECT
public:
    // `linhas` gives the outline of the project as it stands; it is asked again whenever the
    // window is activated, so the table follows the flowchart.
    explicit Estrutura(std::function<std::vector<kiru::LinhaEstrutura>()> linhas,
                       QWidget* pai = nullptr);

    void atualiza();
    QTableWidget* tabela() const { return tabela_; }

    // Enter: the current row's equation cell opens for typing.
    void editaAtual();

signals:
    void blocoEscolhido(int slot);
    // An equation typed into the outline and confirmed; the outline shows the project's
    // again when it is next refreshed.
    void equacaoEditada(int slot, const QString& equacao);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void escolheAtual();

    std::function<std::vector<kiru::LinhaEstrutura>()> fonte_;
    std::vector<kiru::LinhaEstrutura> linhas_;
    QTableWidget* tabela_;
    bool preenchendo_ = false;  // the table is being filled: no edit
};
