#pragma once
// The main window: a multiple-document window that holds the project's child windows.
#include <QMainWindow>

class QMdiArea;

class Simula : public QMainWindow {
    Q_OBJECT
public:
    explicit Simula(QWidget* parent = nullptr);
    QMdiArea* area() const { return area_; }

private:
    QMdiArea* area_;
};
