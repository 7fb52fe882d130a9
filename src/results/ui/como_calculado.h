#pragma once
// The window "Como foi calculado?": the explanation of one result cell as selectable text,
// with a link to the block that computed it.
#include <QWidget>
#include <vector>

class QTextBrowser;

namespace kiru {
struct Explicacao;
}

class ComoCalculado : public QWidget {
    Q_OBJECT
public:
    explicit ComoCalculado(QWidget* pai = nullptr);
    void mostra(const kiru::Explicacao& explicacao);
    QTextBrowser* texto() const { return texto_; }

signals:
    // A link to a block was followed.
    void blocoPedido(int slot);

private:
    QTextBrowser* texto_;
};
