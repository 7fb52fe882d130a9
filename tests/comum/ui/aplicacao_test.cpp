#include "comum/ui/aplicacao.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <new>

#include "support/dialogos_teste.h"

namespace {

// An object whose event handler runs out of memory, as a command on a huge input would.
class SemMemoria : public QObject {
public:
    int eventos = 0;
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        ++eventos;
        throw std::bad_alloc();
    }
};

TEST(AplicacaoKiru, MemoryExhaustionInAHandlerIsAMessageAndTheProgramGoesOn) {
    ASSERT_NE(dynamic_cast<AplicacaoKiru*>(QCoreApplication::instance()), nullptr);
    DialogosTeste dialogos;
    SemMemoria alvo;
    QEvent evento(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&alvo, &evento));
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_EQ(dialogos.mensagens[0].texto, AplicacaoKiru::mensagemSemMemoria());
    EXPECT_EQ(dialogos.mensagens[0].icone, Dialogos::Icone::Exclamacao);

    // Posted events go through the same door, and the loop keeps running after it.
    QCoreApplication::postEvent(&alvo, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&alvo);
    EXPECT_EQ(alvo.eventos, 2);
    EXPECT_EQ(dialogos.mensagens.size(), 2);
}

}  // namespace
