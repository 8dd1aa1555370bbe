#pragma once

#include "StatusReport.h"

#include <QMainWindow>

#include <map>

class CommandTable;
class QLabel;

// The program's window around the original one: a menu bar above it with every command
// of the table and its keys, and a status bar below it with the fields the window fills
// (StatusReport). The original window, `area`, keeps its size, layout and pixels: this
// window takes its place on the screen and grows by the bars' heights. Either bar can be
// hidden ("Строка меню", Ctrl+M; "Строка состояния" in "Вид"), remembered across runs;
// with both hidden the window is the original one, in size and place.
class ProgramWindow : public QMainWindow, public StatusReport {
public:
    // Binds the commands "menu-bar" and "status-bar" of `commands`.
    ProgramWindow(QWidget& area, CommandTable& commands);
    // Gives the area back, a window of its own again, to whoever owns it.
    ~ProgramWindow() override;

    void ShowField(const QString& name, const QString& text) override;
    void ShowMessage(const QString& text) override;
    // The field's text, empty for none shown.
    QString Field(const QString& name) const;

    void SetMenuBarShown(bool shown);
    void SetStatusBarShown(bool shown);

    // Whether the bars are shown at start, as remembered.
    static bool MenuBarRemembered();
    static bool StatusBarRemembered();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The window's height for the area's, with the bars shown now.
    void FitAroundArea();

    QWidget& area_;
    CommandTable& commands_;
    std::map<QString, QLabel*> fields_;
};
