#pragma once

#include <QObject>
#include <QString>

#include <functional>

class CommandTable;
class DesignSession;
class QMenu;
class QDialog;
class QFileDialog;
class QMimeData;
class QWidget;
struct Example;

// What the document's commands take from the window beside the session: the box that
// says why a file could not be read or written, the drawing told that the design on
// display has been replaced by another (opened, not built), and the word that it saved.
class DocumentWindow {
public:
    virtual void SayFailure(const QString& text) = 0;
    virtual void DesignReplaced() = 0;
    // The design has just been saved to `path`.
    virtual void SavedTo(const QString& path) = 0;

protected:
    ~DocumentWindow() = default;
};

// The window's design dialogs, made here when first needed and kept where the window's
// own are.
struct DesignDialogs {
    QFileDialog*& open;
    QFileDialog*& save;
};

// The commands of the document the window shows: new, open, open recent, the examples,
// save and save as, files dropped on the window, and the question before unsaved work is
// dropped. The dialogs are made when first needed and kept.
class DesignCommands : public QObject {
public:
    // Binds the commands "new", "open", "recent", "examples", "save" and "save-as" of
    // `commands`; dialogs and boxes stand over `parent` and run through `modal`.
    DesignCommands(DesignSession& session, DocumentWindow& window, QWidget& parent, CommandTable& commands,
                   const std::function<int(QDialog&)>& modal, DesignDialogs dialogs);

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
    // The one local file a drag carries, or an empty string.
    static QString DraggedFile(const QMimeData* data);

private:
    QFileDialog& OpenDialog();
    QFileDialog& SaveDialog();
    bool WriteTo(const QString& path);
    void FillRecentMenu();
    void OpenRecent(const QString& path);

    DesignSession& session_;
    DocumentWindow& window_;
    QWidget& parent_;
    const std::function<int(QDialog&)>& modal_;
    DesignDialogs dialogs_;
    QMenu* recent_ = nullptr;
};
