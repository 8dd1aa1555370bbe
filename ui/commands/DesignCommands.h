#pragma once

#include <QObject>
#include <QString>

class QFileDialog;
class QMenu;
class QMimeData;
class QPoint;
class TForm1;
struct Example;

// The commands of the document the window shows: new, open, open recent, the examples,
// save, save as, the picture command and undo in the drawing area's menu and on their
// keys, files dropped on the window, and the question before unsaved work is dropped. The dialogs
// are made when first needed and kept. The commands are the window's actions too, so
// that their keys work wherever the focus is.
class DesignCommands : public QObject {
public:
    // Makes the actions, the drawing area's menu (TForm1::Image1Menu) and the window's
    // keys for them.
    explicit DesignCommands(TForm1& form);

    // Opens the design file at `path` as a new document, building nothing, and shows its
    // name in the title. A file that cannot be read is named in a box with the reason,
    // and the window stays as it was. Returns whether the design opened.
    bool Open(const QString& path);
    void NewClick();   // Ctrl+N: the start design, no file
    void OpenClick();  // Ctrl+O: asks for a design file and opens it
    // One of the classic curves of "Образцы" (Examples.h), as a new untitled document,
    // after asking about unsaved work.
    void OpenExample(const Example& example);
    // Ctrl+S: saves to the document's file without a dialog, or asks as SaveAsClick does.
    bool SaveClick();
    bool SaveAsClick();  // Ctrl+Shift+S: asks for a name, from the document's own
    // Before the document is closed or replaced: true when nothing unsaved would be lost,
    // or the user chose to save it (and it saved) or not to keep it; false to cancel.
    bool MayDropChanges();
    // Shows the drawing area's menu at `at`, in the drawing area's pixels.
    void Popup(const QPoint& at);
    // The one local file a drag carries, or an empty string.
    static QString DraggedFile(const QMimeData* data);

private:
    QFileDialog& OpenDialog();
    QFileDialog& SaveDialog();
    bool WriteTo(const QString& path);
    void FillRecentMenu();
    void OpenRecent(const QString& path);

    TForm1& form_;
    QMenu* recent_ = nullptr;
};
