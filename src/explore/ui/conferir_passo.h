#pragma once
// The "Conferir passo" window: the step check of the project (each segment's interval, its
// half and its quarter) as a table, one row per result column with both differences, the
// observed order and the verdict, computed on a worker thread over copies of the project's
// data. "Reduzir intervalos à metade" halves every interval of the conditions table and
// checks again.
#include <QWidget>

#include "explore/confere_passo.h"
#include "explore/trabalho_fundo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kiru {
class Projeto;
}

class ConferirPasso : public QWidget {
    Q_OBJECT
public:
    explicit ConferirPasso(kiru::Projeto& projeto, QWidget* pai = nullptr);

    // Starts the check of the project as it stands (a check still going is dropped).
    void confere();
    // "Reduzir intervalos à metade": the one edit this window makes (one undo step), then
    // the check again.
    void reduzIntervalos();

    bool conferindo() const { return trabalho_.ocupado(); }
    QTableWidget* tabela() const { return tabela_; }
    QString titulo() const;
    QString estado() const;

signals:
    void conferido();

private:
    void mostra(const kiru::VerificacaoPasso& v);

    kiru::Projeto& projeto_;
    kiru::TrabalhoFundo trabalho_;
    QLineEdit* tolerancia_ = nullptr;
    QPushButton* conferir_ = nullptr;
    QPushButton* reduzir_ = nullptr;
    QLabel* titulo_ = nullptr;
    QLabel* estado_ = nullptr;
    QTableWidget* tabela_ = nullptr;
};
