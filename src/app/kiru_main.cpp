#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

#include "app/opcoes_kiru.h"
#include "app/ui/partida.h"
#include "app/ui/simula.h"
#include "comum/ui/aplicacao.h"
#include "comum/ui/icones.h"
#include "kiru_versao.h"

namespace {

QStringList argumentosDe(int argc, char** argv) {
    QStringList lista;
    for (int i = 1; i < argc; ++i) lista.append(QString::fromLocal8Bit(argv[i]));
    return lista;
}

}  // namespace

int main(int argc, char** argv) {
    // --help and --version answer before Qt starts, so they work without a display.
    const kiru::OpcoesKiru antes = kiru::leOpcoesKiru(argumentosDe(argc, argv));
    if (antes.acao == kiru::OpcoesKiru::Acao::Ajuda) {
        std::fputs(kiru::ajudaKiru().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (antes.acao == kiru::OpcoesKiru::Acao::Versao) {
        std::printf("kiru %s\n", KIRU_VERSAO);
        return 0;
    }

    AplicacaoKiru app(argc, argv);
    // What is left once Qt has taken its own options out of argv.
    const kiru::OpcoesKiru opcoes = kiru::leOpcoesKiru(argumentosDe(argc, argv));
    if (opcoes.acao == kiru::OpcoesKiru::Acao::Erro) {
        std::fprintf(stderr, "kiru: %s\n%s", opcoes.erro.toLocal8Bit().constData(),
                     kiru::ajudaKiru().toLocal8Bit().constData());
        return 2;
    }

    QApplication::setApplicationName(QStringLiteral("KIRU"));
    QApplication::setOrganizationName(QStringLiteral("KIRU"));
    QApplication::setApplicationVersion(QStringLiteral(KIRU_VERSAO));
    // The program speaks Portuguese: so do Qt's own dialogs (file dialogs, buttons).
    QTranslator traducaoQt;
    if (traducaoQt.load(QStringLiteral("qtbase_pt_BR"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducaoQt);
    QApplication::setWindowIcon(icones::simular());
    // The desktop finds the window's entry (and its icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("kiru"));
    Simula janela;
    // Without a window manager a maximised window keeps its default size: give it the
    // screen first.
    janela.setGeometry(janela.screen()->availableGeometry());
    janela.showMaximized();
    janela.activateWindow();
    // Before the project named on the command line: the offer comes first.
    QTimer::singleShot(0, &janela, [&janela] { janela.ofereceRecuperacao(); });
    if (!opcoes.arquivo.isEmpty()) abreNaPartida(janela, opcoes.arquivo);
    return app.exec();
}
