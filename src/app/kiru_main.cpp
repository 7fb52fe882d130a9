#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

#include "app/ui/simula.h"
#include "comum/ui/aplicacao.h"
#include "comum/ui/icones.h"

int main(int argc, char** argv) {
    AplicacaoKiru app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KIRU"));
    QApplication::setOrganizationName(QStringLiteral("KIRU"));
    // The program speaks Portuguese: so do Qt's own dialogs (file dialogs, buttons).
    QTranslator traducaoQt;
    if (traducaoQt.load(QStringLiteral("qtbase_pt_BR"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducaoQt);
    QApplication::setWindowIcon(icones::simular());
    Simula janela;
    // Without a window manager a maximised window keeps its default size: give it the
    // screen first.
    janela.setGeometry(janela.screen()->availableGeometry());
    janela.showMaximized();
    janela.activateWindow();
    return app.exec();
}
