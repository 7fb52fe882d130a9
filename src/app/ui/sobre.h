#pragma once
// "Sobre o KIRU": the version, a line on what the program is, and the licences of what it
// is built with.
#include <QDialog>

class QLabel;

class Sobre : public QDialog {
    Q_OBJECT
public:
    explicit Sobre(QWidget* pai = nullptr);

    // The one "Sobre o KIRU" window (made on the first call), shown without waiting for it.
    static Sobre* mostra(QWidget* principal);

    static QString versao();
    // The window's text (rich text).
    static QString texto();

private:
    QLabel* rotulo_;
};
