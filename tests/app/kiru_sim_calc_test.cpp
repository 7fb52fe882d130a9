// Runs the built kiru-sim as a user does and checks what it prints and how it exits.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include "app/kiru_sim_processo.h"

namespace {

// The printed texts as text.
struct Saida {
    int codigo = -1;
    QString saida;
    QString erros;
};

Saida executa(const QStringList& argumentos) {
    const kiru::teste::Execucao e = kiru::teste::rodaKiruSim(argumentos, 30000);
    return {e.codigo, e.textoSaida(), e.textoErros()};
}

TEST(KiruSimCalc, PrintsTheResultText) {
    const struct {
        QStringList argumentos;
        const char* saida;
    } casos[] = {
        {{"--calc", "2*EXP(1)"}, "5.4365636569181\n"},
        {{"--calc", "X*2+1", "X=3"}, "7\n"},
        {{"--calc", " 2 * X + EXP( -T ) ", "X=3", "T=0"}, "7\n"},
        {{"--calc", "-X", "X=-2"}, "2\n"},
        {{"--calc", "1/3"}, ".333333333333333\n"},
        {{"--calc", "10^20"}, "1E+20\n"},
        {{"--calc", "X+Y", "X=1E+20", "Y=-1E+20"}, "0\n"},
        // Substitution in the order given: X becomes Y, then Y becomes 4.
        {{"--calc", "X*2", "X=Y", "Y=4"}, "8\n"},
        {{"--calc", "X*2", "Y=4", "X=Y"}, "0\n"},
        // Failures of the expression are not faults: the prepared text comes back.
        {{"--calc", "1/X", "X=0"}, "(1/0)\n"},
        {{"--calc", "(1"}, "((1)\n"},
        // The functions; a text given back shows their names, never their markers.
        {{"--calc", "2*-SQRT(X)+LN(1)", "X=4"}, "-4\n"},
        {{"--calc", "sin (X)^2+COS(X)^2", "X=.7"}, ".999999999999999\n"},  // each step rounded
        {{"--calc", "SIN(X)/0", "X=1"}, "(SIN(1)/0)\n"},
        {{"--calc", "LN*2", "LN=3"}, "6\n"},
        {{"--calc", ""}, "\n"},
    };
    for (const auto& c : casos) {
        const Saida s = executa(c.argumentos);
        EXPECT_EQ(s.codigo, 0) << c.argumentos.join(' ').toStdString();
        EXPECT_EQ(s.saida.toStdString(), c.saida) << c.argumentos.join(' ').toStdString();
        EXPECT_TRUE(s.erros.isEmpty()) << s.erros.toStdString();
    }
}

TEST(KiruSimCalc, ArithmeticFaultExitsOneWithAMessage) {
    for (const QStringList& a :
         {QStringList{"--calc", "0^-1"}, QStringList{"--calc", "EXP(1000)"},
          QStringList{"--calc", "LN(-2)"}, QStringList{"--calc", "X*10", "X=1E308"}}) {
        const Saida s = executa(a);
        EXPECT_EQ(s.codigo, 1) << a.join(' ').toStdString();
        EXPECT_TRUE(s.saida.isEmpty());
        EXPECT_TRUE(s.erros.contains(QStringLiteral("falha aritmética"))) << s.erros.toStdString();
    }
    EXPECT_EQ(executa({"--calc", "2*ln(X)", "X=-2"}).erros.toStdString(),
              "kiru-sim: falha aritmética: LN de -2\n");
}

TEST(KiruSimCalc, HelpAndWrongUse) {
    Saida s = executa({"--help"});
    EXPECT_EQ(s.codigo, 0);
    EXPECT_TRUE(s.saida.contains(QStringLiteral("--calc EXPR [NOME=VALOR ...]")));

    for (const QStringList& a : {QStringList{}, QStringList{"--calc"},
                                 QStringList{"--calc", "X", "X3"}, QStringList{"--nada"}}) {
        s = executa(a);
        EXPECT_EQ(s.codigo, 2) << a.join(' ').toStdString();
        EXPECT_TRUE(s.saida.isEmpty());
        EXPECT_FALSE(s.erros.isEmpty());
    }
}

}  // namespace
