// Runs the window tests under Qt's offscreen platform unless another one is asked for, on
// an ordinary screen of 1280 x 1024 unless the platform's screens are given.
#include "ui/platform/QtTranslations.h"
#include "ui/session/ProgramIdentity.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

int main(int argc, char** argv) {
    // The windows of a run hold their numbers and keep their work in a state folder of the
    // run's own, never the user's: in one made for it, or in the one a test that started
    // this run gave it.
    std::optional<QTemporaryDir> ownState;
    QString state = qEnvironmentVariable("TARVELINA_TEST_STATE");
    if (state.isEmpty()) state = ownState.emplace().path();
    qputenv("XDG_STATE_HOME", state.toLocal8Bit());
    qputenv("LOCALAPPDATA", QDir::toNativeSeparators(state).toLocal8Bit());
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TARVELINA_TEST_DATA "/ordinary-screen.json");
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);  // as the program does: a save beyond the size limit fails, it does not kill
#endif
    // The program's settings (recent designs, building as you edit) go to files of this
    // run, not the user's: on Windows not to the registry, which runs at once would share.
    const QTemporaryDir home;
#ifdef _WIN32
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
#else
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        qputenv(variable, home.path().toLocal8Bit() + '/' + variable);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    SetProgramIdentity();
    InstallQtTranslations(application, QLocale::system());  // as the program does
    return RUN_ALL_TESTS();
}
