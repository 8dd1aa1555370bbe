#include "CommandLine.h"
#include "ParentConsole.h"
#include "ProgramIdentity.h"
#include "QtTranslations.h"
#include "Render.h"
#include "Unit1.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The commands that need no window, and misused arguments; nothing when the window is wanted.
std::optional<int> RunWithoutWindow(const CommandLine& command) {
    switch (command.action) {
    case CommandLine::Action::Window:
        return std::nullopt;
    case CommandLine::Action::Render:
        return RenderDesign(command);
    case CommandLine::Action::Help:
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    case CommandLine::Action::Misuse:
        std::fprintf(stderr, "tarvelina: %s (справка: tarvelina --help)\n", command.problem.c_str());
        return 2;
    }
    return 2;
}

// Whether a window system is named at all: without one Qt would abort the program.
// Windows always has its own.
#ifdef _WIN32
bool DisplayGiven(const std::vector<std::string>& /*args*/) { return true; }
#else
bool DisplayGiven(const std::vector<std::string>& args) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    for (const std::string& arg : args)
        if (arg == "-platform" || arg == "--platform") return true;
    return false;
}
#endif

// The design file given on the command line (a file manager's double-click gives one),
// opened as Ctrl+O opens it; a bad one is named in a box over the window.
void OpenDesignAtStart(TForm1& form, const QString& file) {
    if (!file.isEmpty()) form.OpenDesign(file);
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef SIGXFSZ
    // A save that meets the file-size limit is reported like any failed save instead of
    // ending the program. Windows has no such limit.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
#ifdef _WIN32
    AttachParentConsole();
#endif
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> status = RunWithoutWindow(ParseCommandLine(args, true))) return *status;
    if (!DisplayGiven(args)) {
        // No toolkit to take options of its own: an unknown one is a misuse.
        if (const std::optional<int> status = RunWithoutWindow(ParseCommandLine(args, false))) return *status;
        std::fputs("tarvelina: нет дисплея (не заданы DISPLAY и WAYLAND_DISPLAY); без окна работает только --render\n",
                   stderr);
        return 1;
    }

    QApplication application(argc, argv);
    SetProgramIdentity();
    // Qt has taken its own options; anything else left unknown is a misuse.
    std::vector<std::string> left;
    for (const QString& arg : QApplication::arguments().mid(1)) left.push_back(arg.toStdString());
    const CommandLine command = ParseCommandLine(left, false);
    if (const std::optional<int> status = RunWithoutWindow(command)) return *status;
    InstallQtTranslations(application, QLocale::system());
    TForm1 form;
    form.show();
    OpenDesignAtStart(form, command.files.empty() ? QString() : QString::fromStdString(command.files.front()));
    return QApplication::exec();
}
