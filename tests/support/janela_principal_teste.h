#pragma once
// The main window open and active for a window test, with what such tests share: finding its
// controls by name, typing into fields and cells as the user does, and a small model typed in
// through the windows. The dialogs' stand-in is made before the window and goes after it.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>
#include <memory>

#include "app/ui/simula.h"
#include "comum/ui/grade_texto.h"
#include "project/projeto.h"
#include "support/dialogos_teste.h"
#include "support/grade_teste.h"

template <typename D = DialogosTeste>
class JanelaPrincipalTeste : public ::testing::Test {
protected:
    void SetUp() override {
        janela = std::make_unique<Simula>();
        janela->resize(1200, 800);
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }

    template <typename T>
    T* acha(const char* nome) const {
        auto* w = janela->findChild<T*>(QString::fromUtf8(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }
    QAction* acao(const char* nome) const { return acha<QAction>(nome); }
    GradeTexto* trechoplan() const { return acha<GradeTexto>("trechoplan"); }
    GradeTexto* resultplan() const { return acha<GradeTexto>("resultplan"); }
    kiru::Projeto& projeto() { return janela->projeto(); }

    static void digitaCampo(QLineEdit* campo, const QString& texto) {
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }
    static void digitaCelula(GradeTexto* g, int linha, int coluna, const QString& texto) {
        grade_teste::clica(g, linha, coluna);
        QTest::keyClicks(g, texto);
    }
    // One block Y = 2*X; everything else typed into the windows: X from 0 to `fim` in steps
    // of `intervalo`, result columns X and Y.
    void preparaDobro(const QString& fim, const QString& intervalo) {
        kiru::Fluxograma& fluxo = projeto().fluxograma();
        fluxo.esvazia();
        fluxo.restauraBloco(true, 0, 0, "dobro", "Y = 2*X");
        janela->area()->setActiveSubWindow(janela->janelaCondex());
        digitaCampo(acha<QLineEdit>("vitexto"), "X");
        digitaCelula(trechoplan(), 1, 2, fim);
        digitaCelula(trechoplan(), 1, 3, intervalo);
        janela->area()->setActiveSubWindow(janela->janelaDados());
        digitaCampo(acha<QLineEdit>("variTexto"), "2");
        digitaCelula(resultplan(), 1, 1, "X");
        digitaCelula(resultplan(), 1, 2, "Y");
    }

    D dialogos;
    std::unique_ptr<Simula> janela;
};
