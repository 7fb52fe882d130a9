#include <QApplication>

#include "app/ui/simula.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KIRU"));
    QApplication::setOrganizationName(QStringLiteral("KIRU"));
    Simula janela;
    janela.showMaximized();
    return app.exec();
}
