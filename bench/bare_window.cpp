// The yardstick for start-up: a bare Qt Widgets window of the program's size. Shows
// itself, prints "shown <resident kB> <ms since launch>" once it is on screen, and exits.
// With the argument "text" it holds one label, so that it pays for the font system too.
#include "ResidentMemory.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <QWindow>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(805, 531);
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("text"))
        (new QLabel(QStringLiteral("Число шагов"), &window))->move(16, 16);
    window.show();
    while (!window.windowHandle()->isExposed()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("shown %ld %.1f\n", ResidentKilobytes(), MillisecondsSinceLaunch());
    return 0;
}
