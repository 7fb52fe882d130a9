/*
 * Checks background work that runs one request at a time: which requests start, which are
 * delivered and what a cancellation drops. Fila queues requests that can be held until `solta` is
 * set, and notes the starts and the values handed back through the event loop.
 */
#include "explore/trabalho_fundo.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <vector>

namespace kiru {
namespace {

// One after the other: requests that wait for `solta` (or their cancellation) or return at
// once.
struct Fila {
    TrabalhoFundo trabalho{nullptr, TrabalhoFundo::Vez::UmPorVez};
    std::atomic<bool> solta{false};
    std::atomic<int> iniciados{0};
    std::vector<int> entregues;

    void pede(int valor, bool prende, TrabalhoFundo::Anterior anterior) {
        trabalho.inicia<int>(
            [this, valor, prende](const TrabalhoFundo::Contexto& ctx) {
                ++iniciados;
                while (prende && !solta.load() && !ctx.cancelado->load()) QThread::msleep(1);
                return valor;
            },
            [this](int v) { entregues.push_back(v); }, anterior);
    }
    void esperaIniciar(int n) {
        while (iniciados.load() < n) QThread::msleep(1);
    }
    void esperaTudo() {
        QElapsedTimer t;
        t.start();
        while (trabalho.ocupado() && t.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
        // Joins the work and processes events once more, so a delivery that should not come would
        // be noticed.
        trabalho.espera();
        QCoreApplication::processEvents();
    }
};

TEST(TrabalhoFundo, OneRequestIsLetFinishAtATimeAndCancellingDropsEveryOne) {
    using A = TrabalhoFundo::Anterior;
    {
        Fila f;
        f.pede(1, true, A::Cancela);
        f.esperaIniciar(1);
        f.pede(2, false, A::Termina);  // 1 is let finish
        f.pede(3, false, A::Termina);  // 1 still is: 2 is cancelled, and never starts
        f.solta = true;
        f.esperaTudo();
        EXPECT_EQ(f.entregues, (std::vector<int>{1, 3}));
        EXPECT_EQ(f.iniciados.load(), 2);
        EXPECT_FALSE(f.trabalho.ocupado());
    }
    {
        Fila f;
        f.pede(1, true, A::Cancela);
        // Request 1 must be running first, so that the next one finds it under way.
        f.esperaIniciar(1);
        f.pede(2, true, A::Termina);
        // `solta` stays false here, so the held request can end by its cancellation alone.
        f.trabalho.cancela();
        f.esperaTudo();
        EXPECT_TRUE(f.entregues.empty());
        EXPECT_FALSE(f.trabalho.ocupado());
    }
}

}  // namespace
}  // namespace kiru
