#include "app/ui/simula.h"

#include <gtest/gtest.h>

#include "support/dialogos_teste.h"

TEST(Simula, OpensTitledKiru) {
    Simula janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("KIRU"));
    EXPECT_EQ(janela.objectName(), QStringLiteral("simula"));
}

TEST(DialogosTeste, AnswersInOrderThenTheDefault) {
    DialogosTeste d;
    d.respostas.push_back(Dialogos::Resposta::Nao);
    auto& atual = Dialogos::atual();
    EXPECT_EQ(&atual, &d);
    EXPECT_EQ(atual.mensagem(nullptr, "a", Dialogos::Icone::Pergunta, Dialogos::Botoes::SimNao,
                             Dialogos::Resposta::Sim),
              Dialogos::Resposta::Nao);
    EXPECT_EQ(atual.mensagem(nullptr, "b", Dialogos::Icone::Pergunta, Dialogos::Botoes::SimNao,
                             Dialogos::Resposta::Sim),
              Dialogos::Resposta::Sim);
    ASSERT_EQ(d.mensagens.size(), 2);
    EXPECT_EQ(d.mensagens[0].titulo, QStringLiteral("KIRU"));
}
