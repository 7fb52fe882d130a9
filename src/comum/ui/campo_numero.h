#pragma once
// Fields where the user types a number (the segment count, the variable count) and the
// independent variable's field: a typed comma is taken as a point while it is typed.
#include <QObject>

class QLineEdit;

class FiltroVirgula : public QObject {
    Q_OBJECT
public:
    // Installs itself on the field (and is owned by it).
    explicit FiltroVirgula(QLineEdit* campo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
