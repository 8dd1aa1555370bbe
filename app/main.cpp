#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarvelina"));
    QApplication::setApplicationDisplayName(QStringLiteral("Тарвелина"));
    TForm1 form;
    form.show();
    return QApplication::exec();
}
