#pragma once
// The model check's window `verifica` ("Verificação do modelo"): one row per finding, its
// severity, kind, place and sentence. Activating a row (double-click, Enter) asks the main
// window to show what it concerns: the blocks on the flowchart, or the cell in its table.
#include <QWidget>
#include <vector>

#include "engine/verificacao.h"

class QLabel;
class QTreeWidget;

class Verifica : public QWidget {
    Q_OBJECT
public:
    explicit Verifica(QWidget* pai = nullptr);

    void mostra(std::vector<kiru::Achado> achados);
    const std::vector<kiru::Achado>& achados() const { return achados_; }
    QTreeWidget* lista() const { return lista_; }

signals:
    void achadoEscolhido(int indice);
    void verificarDeNovo();

private:
    std::vector<kiru::Achado> achados_;
    QTreeWidget* lista_;
    QLabel* resumo_;
};
