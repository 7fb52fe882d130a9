// The real option dialogs, answered as a user does: a timer waits for the modal dialog,
// changes its fields and presses OK.
#include "results/ui/perguntas_resultados.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <functional>

namespace {

// Runs `responde` on the next modal dialog, then accepts it (or rejects it).
void aoAbrir(std::function<void(QDialog*)> responde, bool aceita = true) {
    // The timer lives on the heap because this function returns before the dialog exists; it fires
    // later, inside the event loop of the modal dialog. So call this before the call that opens
    // the dialog.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, responde, aceita] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // No modal dialog yet: the timer keeps running and looks again 10 ms later.
        if (!d) return;
        // Stopped before the answer runs, so one dialog is answered once; deleteLater because the
        // timer is still emitting its own signal here.
        timer->stop();
        timer->deleteLater();
        responde(d);
        // A failed ASSERT in `responde` returns only from that lambda, so the dialog is still
        // closed and the test does not hang.
        aceita ? d->accept() : d->reject();
    });
    timer->start();
}

TEST(PerguntasResultados, CsvOptionsASemicolonBringsTheDecimalComma) {
    PerguntasResultados& p = PerguntasResultados::atual();
    aoAbrir([](QDialog* d) {
        auto* sep = d->findChild<QComboBox*>(QStringLiteral("separador"));
        ASSERT_NE(sep, nullptr);
        EXPECT_EQ(sep->currentIndex(), 0);
        sep->setCurrentIndex(1);
        // The test never touches this box: its index must follow from the separator's change.
        EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("marcaDecimal"))->currentIndex(), 1);
    });
    const auto o = p.opcoesCsv(nullptr);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->separador, ';');
    EXPECT_TRUE(o->virgulaDecimal);

    aoAbrir([](QDialog*) {}, false);
    EXPECT_FALSE(p.opcoesCsv(nullptr).has_value());
}

TEST(PerguntasResultados, PngSizeKeepsTheProportionsAndFollowsTheResolution) {
    aoAbrir([](QDialog* d) {
        auto* largura = d->findChild<QSpinBox*>(QStringLiteral("largura"));
        auto* dpi = d->findChild<QSpinBox*>(QStringLiteral("dpi"));
        ASSERT_TRUE(largura && dpi);
        largura->setValue(1500);  // 3:2 kept: 1000 high
        dpi->setValue(150);       // the same size on paper: half the pixels
    });
    // 900x600 widened to 1500 gives 1500x1000, 5 inches wide at 300 dpi; at 150 dpi that is
    // 750x500. Setting the dpi first would end at another size.
    const auto o = PerguntasResultados::atual().opcoesPng(nullptr, {QSize(900, 600), 300});
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->tamanho, QSize(750, 500));
    EXPECT_EQ(o->dpi, 150);
}

TEST(PerguntasResultados, AxesShowTheCurrentOnesAndReadBackWhatWasTyped) {
    EixosGrafico e;
    e.x = {0, 10, 6, false};
    // The minimum is above zero because this axis is switched to logarithmic below.
    e.y = {1, 100, 5, false};
    aoAbrir([](QDialog* d) {
        auto* x = d->findChild<QGroupBox*>(QStringLiteral("eixoX"));
        auto* y = d->findChild<QGroupBox*>(QStringLiteral("eixoY"));
        ASSERT_TRUE(x && y);
        EXPECT_EQ(x->findChild<QLineEdit*>(QStringLiteral("maximo"))->text(), "10");
        x->findChild<QLineEdit*>(QStringLiteral("minimo"))->setText("2.5");
        x->findChild<QSpinBox*>(QStringLiteral("marcas"))->setValue(3);
        y->findChild<QCheckBox*>(QStringLiteral("logaritmico"))->setChecked(true);
        d->findChild<QCheckBox*>(QStringLiteral("grade"))->setChecked(false);
    });
    ASSERT_TRUE(PerguntasResultados::atual().eixos(nullptr, e));
    EXPECT_EQ(e.x.minimo, 2.5);
    // Left alone in the dialog, so it must survive the trip through its text field.
    EXPECT_EQ(e.x.maximo, 10);
    EXPECT_EQ(e.x.marcas, 3);
    EXPECT_TRUE(e.y.logaritmico);
    EXPECT_FALSE(e.grade);
}

}  // namespace
