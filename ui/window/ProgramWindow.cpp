#include "ProgramWindow.h"

#include "ui/commands/CommandTable.h"
#include "ui/session/ProgramSettings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>
#include <QWindow>

namespace {

constexpr const char* kMenuBarKey = "menuBar";
constexpr const char* kStatusBarKey = "statusBar";
constexpr int kMessageFor = 5000;  // milliseconds

// A bar's height as the layout gave it, once it has been laid out (Windows lays a status
// bar out 2 pixels lower than its size hint), else as it asks.
int BarHeight(const QWidget& bar) {
    if (bar.isHidden()) return 0;
    return bar.testAttribute(Qt::WA_Resized) ? bar.height() : bar.sizeHint().height();
}

}  // namespace

bool ProgramWindow::MenuBarRemembered() { return ProgramSettings().value(QLatin1String(kMenuBarKey), true).toBool(); }

bool ProgramWindow::StatusBarRemembered() {
    return ProgramSettings().value(QLatin1String(kStatusBarKey), true).toBool();
}

// The area was placed on the screen as a window of its own: this one takes its place.
ProgramWindow::ProgramWindow(QWidget& area, CommandTable& commands) : area_(area), commands_(commands) {
    const QPoint place = area.pos();
    setWindowTitle(area.windowTitle());
    setWindowModified(area.isWindowModified());
    setWindowIcon(area.windowIcon());
    setFont(area.font());
    // The area was the window and took its name from the title: inside this one it has its own.
    area.setAccessibleName(QStringLiteral("Рабочая область"));
    setCentralWidget(&area);
    area.show();
    commands.Fill(*menuBar());
    statusBar()->setSizeGripEnabled(false);
    menuBar()->setAccessibleName(QStringLiteral("Строка меню"));
    statusBar()->setAccessibleName(QStringLiteral("Строка состояния"));
    QAction* menuShown = commands.Bind("menu-bar", this, &ProgramWindow::SetMenuBarShown);
    QAction* statusShown = commands.Bind("status-bar", this, &ProgramWindow::SetStatusBarShown);
    menuShown->setChecked(MenuBarRemembered());
    statusShown->setChecked(StatusBarRemembered());
    menuBar()->setVisible(menuShown->isChecked());
    statusBar()->setVisible(statusShown->isChecked());
    move(place);
    FitAroundArea();
}

ProgramWindow::~ProgramWindow() {
    if (centralWidget() == &area_) takeCentralWidget()->setParent(nullptr);
}

void ProgramWindow::FitAroundArea() {
    const QSize wanted = area_.size();
    QCoreApplication::sendPostedEvents();  // a bar just hidden or shown: its layout's request
    const int bars = BarHeight(*menuBar()) + BarHeight(*statusBar());
    resize(wanted.width(), wanted.height() + bars);
    // The layout's own heights of the bars decide: the area is given back its size.
    QCoreApplication::sendPostedEvents();
    if (QLayout* frame = layout()) frame->activate();
    const int off = wanted.height() - area_.height();
    if (off != 0) resize(wanted.width(), height() + off);
}

void ProgramWindow::SetMenuBarShown(bool shown) {
    commands_.Action("menu-bar")->setChecked(shown);
    if (menuBar()->isHidden() != shown) return;
    ProgramSettings().setValue(QLatin1String(kMenuBarKey), shown);
    const QSize area = area_.size();
    menuBar()->setVisible(shown);
    area_.resize(area);
    FitAroundArea();
}

void ProgramWindow::SetStatusBarShown(bool shown) {
    commands_.Action("status-bar")->setChecked(shown);
    if (statusBar()->isHidden() != shown) return;
    ProgramSettings().setValue(QLatin1String(kStatusBarKey), shown);
    const QSize area = area_.size();
    statusBar()->setVisible(shown);
    area_.resize(area);
    FitAroundArea();
}

void ProgramWindow::ShowField(const QString& name, const QString& text) {
    QLabel*& field = fields_[name];
    if (field == nullptr) {
        field = new QLabel(statusBar());
        field->setObjectName(name);
        statusBar()->addPermanentWidget(field);
    }
    field->setText(text);
    field->setVisible(!text.isEmpty());
}

QString ProgramWindow::Field(const QString& name) const {
    const auto field = fields_.find(name);
    return field == fields_.end() || field->second->isHidden() ? QString() : field->second->text();
}

void ProgramWindow::ShowMessage(const QString& text) { statusBar()->showMessage(text, kMessageFor); }

// The area watches the window system's window for its device size, as it did its own.
bool ProgramWindow::event(QEvent* event) {
    if (event->type() == QEvent::WinIdChange && windowHandle() != nullptr) windowHandle()->installEventFilter(&area_);
    return QMainWindow::event(event);
}

// The area asks about unsaved work as it did when it was the window.
void ProgramWindow::closeEvent(QCloseEvent* event) {
    if (area_.close()) {
        event->accept();
    } else {
        event->ignore();
    }
}
