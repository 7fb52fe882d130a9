#include "app/ui/simula.h"

#include <QMdiArea>

Simula::Simula(QWidget* parent) : QMainWindow(parent), area_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("simula"));
    setWindowTitle(QStringLiteral("KIRU"));
    setAccessibleName(QStringLiteral("KIRU"));
    setCentralWidget(area_);
}
