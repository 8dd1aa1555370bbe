// Runs the window tests under Qt's offscreen platform unless another one is asked for.
#include "QtTranslations.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <csignal>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::signal(SIGXFSZ, SIG_IGN);  // as the program does: a save beyond the size limit fails, it does not kill
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarvelina"));
    QApplication::setApplicationDisplayName(QStringLiteral("Тарвелина"));
    InstallQtTranslations(application, QLocale::system());  // as the program does
    return RUN_ALL_TESTS();
}
