#pragma once

#include <QObject>
#include <QString>

class QFileDialog;
class QMimeData;
class QPoint;
class TForm1;

// The commands of the document the window shows: opening and saving design files
// (Ctrl+O, Ctrl+S, the drawing area's menu, files dropped on the window), with their
// dialogs, which are made when first needed and kept so that they remember the last
// folder. They sit in the drawing area's menu and are the window's actions too, so that
// their keys work wherever the focus is.
class DesignCommands : public QObject {
public:
    // Makes the actions, the drawing area's menu (TForm1::Image1Menu) and the window's
    // keys for them.
    explicit DesignCommands(TForm1& form);

    // Opens the design file at `path` as one change the user made, building nothing, and
    // shows its name in the title. A file that cannot be read is named in a box with the
    // reason, and the window stays as it was. Returns whether the design opened.
    bool Open(const QString& path);
    void OpenClick();  // asks for a design file and opens it
    void SaveClick();  // asks for a name and saves the current design
    // Shows the drawing area's menu at `at`, in the drawing area's pixels.
    void Popup(const QPoint& at);
    // The one local file a drag carries, or an empty string.
    static QString DraggedFile(const QMimeData* data);

private:
    QFileDialog& OpenDialog();
    QFileDialog& SaveDialog();

    TForm1& form_;
};
