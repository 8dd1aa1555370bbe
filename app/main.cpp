#include "ProgramIdentity.h"
#include "QtTranslations.h"
#include "Unit1.h"

#include <QApplication>

#include <csignal>

namespace {

// The design file given on the command line (a file manager's double-click gives one),
// opened as Ctrl+O opens it; a bad one is named in a box over the window.
void OpenDesignAtStart(TForm1& form, const QString& file) {
    if (!file.isEmpty()) form.OpenDesign(file);
}

}  // namespace

int main(int argc, char* argv[]) {
    // A save that meets the file-size limit is reported like any failed save instead of
    // ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    SetProgramIdentity();
    InstallQtTranslations(application, QLocale::system());
    TForm1 form;
    form.show();
    OpenDesignAtStart(form, QApplication::arguments().value(1));
    return QApplication::exec();
}
