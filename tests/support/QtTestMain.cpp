// Runs the window tests under Qt's offscreen platform unless another one is asked for, on
// an ordinary screen of 1280 x 1024 unless the platform's screens are given.
#include "ProgramIdentity.h"
#include "QtTranslations.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

int main(int argc, char** argv) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TARVELINA_TEST_DATA "/ordinary-screen.json");
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);  // as the program does: a save beyond the size limit fails, it does not kill
#endif
#ifndef _WIN32
    // The program's settings and recovery files go to folders of this run, not the user's.
    const QTemporaryDir home;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
        qputenv(variable, home.path().toLocal8Bit() + '/' + variable);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    SetProgramIdentity();
    InstallQtTranslations(application, QLocale::system());  // as the program does
    return RUN_ALL_TESTS();
}
