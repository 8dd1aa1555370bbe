// The yardstick for start-up: a bare Qt Widgets window of the program's size. Shows
// itself, prints "shown <resident kB> <ms since launch>" once it is on screen, and exits.
#include "ResidentMemory.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(805, 531);
    window.show();
    while (!window.windowHandle()->isExposed()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("shown %ld %.1f\n", ResidentKilobytes(), MillisecondsSinceLaunch());
    return 0;
}
