// The program's window as a user starts it: the window's library loaded and its entry run
// as the program does (WindowLibrary.h), with the program's identity, its translations and
// its offer of left work. A routine Qt runs when the application is made watches for the
// window's first expose; once that is handled (the window painted), it prints
// "shown <resident kB> <ms since launch>". Then it builds 1,000,000 segments (template 1
// with 10 segments, 6 steps) through the window's own controls, prints
// "built <resident kB>", and quits. With the argument "shown" it quits once the window is
// shown, for profiling the start alone.
#include "ResidentMemory.h"
#include "app/WindowLibrary.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>

namespace {

bool shownOnly = false;

// The window's control of this name, null before the window is made.
template <typename Control>
Control* Find(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* control = window->findChild<Control*>(QLatin1String(name))) return control;
    return nullptr;
}

void Build() {
    Find<QSpinBox>("SpinEdit1")->setValue(10);
    Find<QSpinBox>("SpinEdit2")->setValue(6);
    Find<QAbstractButton>("Button1")->click();
    std::printf("built %ld segments=%s\n", ResidentKilobytes(), qPrintable(Find<QLineEdit>("Edit1")->text()));
}

class ExposeWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window != nullptr && window->isExposed() &&
            Find<QSpinBox>("SpinEdit1")) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued: the expose is painted first.
            QTimer::singleShot(0, [] {
                std::printf("shown %ld %.1f\n", ResidentKilobytes(), MillisecondsSinceLaunch());
                std::fflush(stdout);
                if (!shownOnly) Build();
                QCoreApplication::exit(0);
            });
        }
        return false;
    }
};

void WatchForTheWindow() {
    QCoreApplication::instance()->installEventFilter(new ExposeWatch(QCoreApplication::instance()));
}

}  // namespace

int main(int argc, char* argv[]) {
    shownOnly = argc > 1 && std::strcmp(argv[1], "shown") == 0;
    qAddPreRoutine(&WatchForTheWindow);
    return RunWindow(1, argv);  // the program as started without a file
}
