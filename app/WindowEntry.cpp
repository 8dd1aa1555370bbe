// The window's library: its one entry point, which the program calls when the window is
// wanted (WindowLibrary.h).
#include "CommandLine.h"
#include "CommandRun.h"
#include "WindowLibrary.h"
#include "ui/platform/QtTranslations.h"
#include "ui/platform/SystemPath.h"
#include "ui/session/ProgramIdentity.h"
#include "ui/window/ProgramWindow.h"
#include "ui/window/Unit1.h"
#include "wording/Words.h"

#include <QApplication>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#ifdef _WIN32
#define TARVELINA_EXPORTED __declspec(dllexport)
#else
#define TARVELINA_EXPORTED __attribute__((visibility("default")))
#endif

extern "C" TARVELINA_EXPORTED int TarvelinaWindowMain(int argc, char* argv[]) {
    QApplication application(argc, argv);
    SetProgramIdentity();
    // Qt has taken its own options; anything else left unknown is a misuse. On Linux what
    // is left are argv's own bytes, as Qt leaves them there: a file's name need not be
    // UTF-8, and through Qt's text it would no longer be the file's. Windows gives its
    // command line as UTF-16 text, which Qt's arguments hold whole.
#ifdef _WIN32
    std::vector<std::string> left;
    for (const QString& arg : QApplication::arguments().mid(1)) left.push_back(arg.toStdString());
#else
    const std::vector<std::string> left(argv + 1, argv + argc);
#endif
    SpeakHelpLanguage();
    const CommandLine command = ParseCommandLine(left, false);
    if (const std::optional<int> status = RunWithoutWindow(command)) return *status;
    InstallQtTranslations(application, QLocale::system());
    // The window's own texts are Russian, and so the problems' sentences it shows.
    SetWordsLanguage("ru");
    TForm1 form;
    ProgramWindow window(form, *form.Commands);  // goes first, giving the form back
    form.ReportTo(&window);
    window.show();
    form.OfferLeftWork();  // before a file given here replaces what comes back
    // A design file given on the command line (a file manager's double-click gives one)
    // opens as Ctrl+O opens it; a bad one is named in a box over the window.
    if (!command.files.empty()) form.OpenDesign(SystemPathText(command.files.front()));
    return QApplication::exec();
}

// The entry point's type is the one the program calls.
static_assert(std::is_same_v<decltype(&TarvelinaWindowMain), WindowEntry>);
