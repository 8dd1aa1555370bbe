#pragma once

#include "ui/window/Unit1.h"

#include <QImage>
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QFileDialog;
class QSpinBox;

// The pixels of a picture Qt shows (a grabbed widget, an icon), for comparing with ours.
raster::Bitmap BitmapOf(const QImage& image);

// A message box as it was shown.
struct ShownBox {
    QString title;
    QString text;
    bool wholeText;     // the text fits the box when shown, none of it cut off (it may scroll)
    bool insideScreen;  // the box stands inside the screen's available area
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

// The window's title as the window system shows it: Qt's "[*]" taken out, or made "*"
// while the window's contents are changed.
QString ShownTitle(const QWidget& window);

// Moves the mouse over `widget` to `at` (the widget's coordinates) with no button held, as
// the window system reports a move, and returns once the widget has had it. QTest's own
// move for a widget warps the real pointer instead, and on X11 the server's motion comes
// whenever it comes, after the caller has looked at what it changed.
void Hover(QWidget* widget, QPoint at);

// A menu item as the menu shows it: its text, and after a tab the first of its keys.
QString ShownMenuText(const QAction& action);

// A widget's tip as the pointer resting on it asks for it.
QString RestingTip(QWidget* widget);

// Drives a shown window the way a person does, with real mouse and key events, and
// answers its modal boxes and save dialog through the window's seam.
class WindowDriver {
    std::unique_ptr<TForm1> owned_;  // first, so that it exists before `form` refers to it

public:
    WindowDriver();
    ~WindowDriver();

    TForm1& form;
    std::vector<ShownBox> boxes;  // every message box shown, in order
    // Answers for the save dialog, taken in order: a file name (and file type, if not
    // empty) to confirm, or nothing to cancel. A dialog with no answer left is cancelled.
    // Confirming an existing file's name makes the dialog ask whether to replace it:
    // `replace` is the answer.
    struct SaveAnswer {
        QString file;
        QString type;
        bool replace = true;
    };
    std::deque<std::optional<SaveAnswer>> saveAnswers;
    // Every question the save dialog asked before replacing a file, in order.
    std::vector<QString> replaceQuestions;
    // The name and file type the save dialog showed when it opened, each time.
    std::vector<std::pair<QString, QString>> dialogStarts;
    // Answers for the design dialogs, taken in order: the file to open or the name to
    // save under, or nothing to cancel. A dialog with no answer left is cancelled.
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> designSaveAnswers;
    // The open dialog shown for real instead, as a person uses it: its answer typed into
    // the name box key by key, once the completion list shows, then Return.
    bool typeOpenAnswers = false;
    // Answers for the boxes that ask a question (Yes or No), taken in order; with none
    // left, such a box is answered No.
    std::deque<QMessageBox::StandardButton> questionAnswers;
    // The questions asked before unsaved work would be dropped (Save, Don't Save, Cancel),
    // kept apart from `boxes`, and their answers, taken in order; with none left, such a
    // question is answered Don't Save.
    std::vector<ShownBox> unsavedQuestions;
    std::deque<QMessageBox::StandardButton> unsavedAnswers;
    // Answers for the print dialog, taken in order: a PDF file to print to, or nothing to
    // cancel. A dialog with no answer left is cancelled.
    std::deque<std::optional<QString>> printAnswers;
    // Answers for the window's other dialogs (the vertex's coordinates), taken in order:
    // each is shown the dialog, works it as a person would and returns its result. A
    // dialog with no answer left is cancelled.
    std::deque<std::function<int(QDialog&)>> dialogAnswers;

    void Click(QWidget* widget);
    void SetChecked(QCheckBox* box, bool checked);
    // Selects the box's text, types `text` over it and presses Enter.
    void Type(QSpinBox* box, const QString& text);
    // Presses `button` at `press` in the picture, moves through `moves`, releases at the last point.
    void Drag(QWidget* picture, QPoint press, const std::vector<QPoint>& moves,
              Qt::MouseButton button = Qt::LeftButton);
    // Presses and releases a key `times` times, each time where the keyboard focus is then.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1);
    // Presses and releases a key through the window system, which gives it to an open
    // popup before the focus (`text` is what the key types).
    static void PressOnScreen(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
    // Resizes the window so that the drawing area gets this size.
    void ResizeDrawingArea(int width, int height);
    void Build();
    // Opens the drawing area's menu with the right button and chooses the item of that
    // text with the left, as the mouse does; a failure if the menu has none.
    void ChooseFromDrawingMenu(const QString& text);
    // Drops the file on the window as a file manager does, and lets the window take it.
    void DropFile(const QString& path);
    // The same with the URL as given: a file manager's, %-encoding the name's own bytes.
    void DropUrl(const QUrl& url);

private:
    int ConfirmName(QFileDialog& dialog, bool replace);
    int TypeName(QFileDialog& dialog, const QString& name);
};
