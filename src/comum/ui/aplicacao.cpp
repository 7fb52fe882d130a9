#include "comum/ui/aplicacao.h"

#include <new>

#include "comum/falta_memoria.h"
#include "comum/ui/dialogos.h"

AplicacaoKiru::AplicacaoKiru(int& argc, char** argv) : QApplication(argc, argv) {
    kiru::instalaFimSemMemoria("kiru");
}

QString AplicacaoKiru::mensagemSemMemoria() {
    return QStringLiteral("Memória insuficiente: a operação foi interrompida antes do fim.");
}

bool AplicacaoKiru::notify(QObject* destino, QEvent* evento) {
    try {
        return QApplication::notify(destino, evento);
    } catch (const std::bad_alloc&) {
        // What the handler was building is gone with its stack; the models change only
        // through whole operations, so they are as the last one left them.
        Dialogos::atual().mensagem(nullptr, mensagemSemMemoria(), Dialogos::Icone::Exclamacao);
        return false;
    }
}
