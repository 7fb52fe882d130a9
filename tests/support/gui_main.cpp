// Entry point of the window test programs: offscreen QApplication, QStandardPaths in
// test mode so the block library used is a throw-away one of this program alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "comum/ui/aplicacao.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Test mode keeps the libraries under $HOME/.qttest; a home of its own per test program
    // keeps programs that ctest runs in parallel from sharing one library file.
    QTemporaryDir casa;
    if (casa.isValid()) qputenv("HOME", casa.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    // The program's own application object, so its handling of memory exhaustion is tested.
    AplicacaoKiru app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
