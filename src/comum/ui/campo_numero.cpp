#include "comum/ui/campo_numero.h"

#include <QKeyEvent>
#include <QLineEdit>

FiltroVirgula::FiltroVirgula(QLineEdit* campo) : QObject(campo) {
    campo->installEventFilter(this);
}

bool FiltroVirgula::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->text() == QStringLiteral(",")) {
            // The field's own editing goes on: a selection is replaced, the cursor moves.
            static_cast<QLineEdit*>(objeto)->insert(QStringLiteral("."));
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}
