#include "app/ui/partida.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "app/ui/simula.h"

void abreNaPartida(Simula& janela, const QString& arquivo) {
    // The project's name is a full path, as the file dialog gives it; resolved now, against
    // the folder the program was started in.
    const QString caminho = QDir::cleanPath(QFileInfo(arquivo).absoluteFilePath());
    // The window is the timer's context: gone before the loop runs, nothing is opened.
    QTimer::singleShot(0, &janela, [&janela, caminho] { janela.abreArquivo(caminho); });
}
