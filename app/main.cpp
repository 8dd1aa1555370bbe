// The program's entry: the command line is read and carried out here without any of Qt;
// only when the window is wanted is its library loaded (WindowLibrary.h).
#include "CommandLine.h"
#include "CommandRun.h"
#include "ParentConsole.h"
#include "WindowLibrary.h"
#include "wording/Words.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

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
    SpeakHelpLanguage();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> status = RunWithoutWindow(ParseCommandLine(args, true))) return *status;
    if (!DisplayGiven(args)) {
        // No toolkit to take options of its own: an unknown one is a misuse.
        if (const std::optional<int> status = RunWithoutWindow(ParseCommandLine(args, false))) return *status;
        std::fprintf(stderr, "%s\n",
                     Translated("CommandLine",
                                "tarvelina: нет дисплея (не заданы DISPLAY и WAYLAND_DISPLAY); без окна "
                                "работает только --render")
                         .c_str());
        return 1;
    }
    return RunWindow(argc, argv);
}
