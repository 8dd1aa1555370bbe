#pragma once

#include "design/Design.h"
#include "design/Document.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class RecoveryKeeper;

// What shows the session's design and lets the user edit it: the window, or a test's
// stand-in.
class DesignDisplay {
public:
    virtual ~DesignDisplay() = default;
    // The design as the controls hold it now, with the drawing area's size.
    virtual Design Shown() const = 0;
    // Sets the controls to `design`, as the user would have, without a step for undo.
    virtual void Show(const Design& design) = 0;
};

// The document a window edits, with everything that follows it: the undo history, the
// file it belongs to (held once, in the document), the recovery file that keeps its
// unsaved work and the recent designs. The display shows it; the session tells whoever
// listens when the design or its file has changed.
class DesignSession : public QObject {
    Q_OBJECT

public:
    // Takes the window's number among those running at once (RecoveryKeeper.h).
    explicit DesignSession(DesignDisplay& display, QObject* parent = nullptr);
    ~DesignSession() override;

    const Document& CurrentDocument() const { return document_; }
    const DesignHistory& History() const { return document_.History(); }
    // The file the document belongs to as the user named it, empty for none.
    QString File() const;
    RecoveryKeeper& Recovery() { return *recovery_; }

    // The design as the user has left it (`now`): one step for undo if it differs, and
    // kept against a crash. Returns whether it made a step.
    bool Record(const Design& now);
    // The display has just been set to `shown`: the current design, no step for undo.
    void Show(const Design& shown);
    // The display shows `design` as one change the user made at once, one step for undo.
    void Change(const Design& design);
    // The display goes back, or forward, one step; nothing when none is left.
    void Undo();
    void Redo();

    // A new document of `design`, with a history of its own, belonging to the file at
    // `path` (just opened) or to none; the display shows it. The step in hand ends with
    // the old document.
    void Start(const Design& design, const QString& path);
    // Starts a document of the design file at `path`. Returns why it cannot be read
    // (ReadDesignFile's reason), empty when it opened; the session is then as it was.
    QString Open(const QString& path);
    // Writes the design shown to `path` as the most trusted tools save; the document then
    // belongs to it. Returns why it could not be written, empty when it was.
    QString SaveTo(const QString& path);
    // The document now belongs to the file at `path`, just saved or opened: it goes into
    // the recent designs, and nothing unsaved is kept any more.
    void Saved(const QString& path);

    // The window's title: the document's file name, or the program's own caption, with
    // Qt's mark "[*]" where a changed design shows it.
    QString Title() const;

signals:
    // The design may have changed: recorded, shown, undone or redone.
    void Changed();
    // The document belongs to another file, or was saved or started anew.
    void FileChanged();

private:
    DesignDisplay& display_;
    Document document_;
    std::unique_ptr<RecoveryKeeper> recovery_;  // after the document it keeps, gone before it
};
