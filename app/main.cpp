#include "QtTranslations.h"
#include "Unit1.h"

#include <QApplication>

#include <csignal>

int main(int argc, char* argv[]) {
    // A save that meets the file-size limit is reported like any failed save instead of
    // ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarvelina"));
    QApplication::setApplicationDisplayName(QStringLiteral("Тарвелина"));
    InstallQtTranslations(application, QLocale::system());
    TForm1 form;
    form.show();
    return QApplication::exec();
}
