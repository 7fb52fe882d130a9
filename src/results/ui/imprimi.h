#pragma once
// The print window Imprimi: four options (conditions, flowchart, results, graph), OK and
// "Cancelar". It is a separate window that closes itself as soon as another window of the
// program is activated, after printing, and on "Cancelar".
//
// The main window's print command calls Imprimi::mostra(projeto, area, principal, fluxograma),
// `fluxograma` giving the flowchart window's pages when that window is loaded.
// Printing goes through the print dialog; tests replace escolheImpressora to print to a PDF
// file without it.
#include <QElapsedTimer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QMdiArea;
class QPainter;
class QPrinter;
class QPushButton;
class PaginasFluxograma;

namespace kiru {
class Projeto;
}

class Imprimi : public QWidget {
    Q_OBJECT
public:
    enum Opcao { Condicoes = 0, Fluxograma = 1, Resultados = 2, Grafico = 3 };

    Imprimi(kiru::Projeto& projeto, QMdiArea* area, QWidget* principal,
            std::function<PaginasFluxograma*()> fluxograma);

    // Opens the print window (the one already open, if any) and activates it; not modal.
    // `fluxograma` returns the loaded flowchart window's pages, or null.
    static Imprimi* mostra(kiru::Projeto& projeto, QMdiArea* area, QWidget* principal,
                           std::function<PaginasFluxograma*()> fluxograma);

    // For this long after opening, an activation of the main window is taken as one left
    // behind by the click that opened the print window: it gets the focus back instead of
    // closing. Milliseconds.
    static constexpr int kEsperaAbertura = 400;
    // The wait in use; tests set it so that no test depends on how fast the machine is.
    static inline int esperaAberturaMs = kEsperaAbertura;

    // Shows the print dialog for `impressora`; false when the user cancelled. Tests set their
    // own (a PDF file as the printer, or a cancel).
    static std::function<bool(QPrinter& impressora, QWidget* pai)> escolheImpressora;

    QCheckBox* opcao(int i) const { return opcoes_[i]; }
    QPushButton* okbotao() const { return ok_; }
    QPushButton* cancelbotao() const { return cancelar_; }

public slots:
    void imprime();  // "OK"

protected:
    void changeEvent(QEvent* evento) override;

private:
    void ativada();
    void atualizaOk();
    void imprimeTexto(QPainter& p, QPrinter& impressora, const QStringList& linhas, double& y,
                      bool& paginaUsada);
    void imprimeImagem(QPainter& p, QPrinter& impressora, const QPixmap& imagem, bool& paginaUsada);
    void imprimeFluxograma(QPainter& p, QPrinter& impressora, bool& paginaUsada);
    void imprimeGrafico(QPainter& p, QPrinter& impressora, bool& paginaUsada);

    kiru::Projeto& projeto_;
    QMdiArea* area_;
    std::function<PaginasFluxograma*()> fluxograma_;
    QCheckBox* opcoes_[4];
    QPushButton* ok_;
    QPushButton* cancelar_;
    bool imprimindo_ = false;  // the print dialog is up: its activation closes nothing
    QElapsedTimer desdeAbertura_;
};
