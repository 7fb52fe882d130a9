// Entry point of the core test programs: a QCoreApplication for the Sql drivers and
// QStandardPaths in test mode, so no test ever touches the user's own block library.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    // Test mode keeps the libraries under $HOME/.qttest; a home of its own per test program
    // keeps programs that ctest runs in parallel from sharing one library file.
    QTemporaryDir casa;
    if (casa.isValid()) qputenv("HOME", casa.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
