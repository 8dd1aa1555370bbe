// The program's window as it starts: prints "shown <resident kB> <ms since launch>" once the window is on
// screen, then builds 1,000,000 segments (template 1 with 10 segments, 6 steps) and
// prints "built <resident kB>", and exits. With the argument "shown" it exits once the
// window is shown, for profiling the start alone.
#include "ResidentMemory.h"
#include "Unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QWindow>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    while (!form.windowHandle()->isExposed()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("shown %ld %.1f\n", ResidentKilobytes(), MillisecondsSinceLaunch());
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("shown")) return 0;
    form.SpinEdit1->setValue(10);
    form.SpinEdit2->setValue(6);
    form.Button1Click();
    std::printf("built %ld segments=%s\n", ResidentKilobytes(), qPrintable(form.Edit1->text()));
    return 0;
}
