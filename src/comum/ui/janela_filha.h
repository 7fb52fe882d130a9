#pragma once
// A project window inside the main window: the frame around one of the project's
// windows. It keeps the window's designed outer size (cascading gives each window that
// size), mirrors the window's title into its own title and accessible name, and reports
// its activation among the main window's child windows.
#include <QMdiSubWindow>

class JanelaFilha : public QMdiSubWindow {
    Q_OBJECT
public:
    // `tamanho`: the designed outer size in pixels; an invalid size takes the contents'.
    JanelaFilha(QWidget* conteudo, QSize tamanho, QWidget* parent = nullptr);
    ~JanelaFilha() override;

    QSize sizeHint() const override;

    // The project's windows stay while the project is open: the user cannot close them
    // one by one (the project lifecycle replaces them all at once).
    void defineFechavel(bool fechavel) { fechavel_ = fechavel; }

signals:
    void ativada();
    void desativada();

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QSize tamanho_;
    bool fechavel_ = false;
};
