#pragma once

#include "Design.h"
#include "DesignHistory.h"
#include "DesignProblem.h"

#include <optional>
#include <string>

// The design the user is working on, as a document: the design as it stands, its undo
// history, the file it belongs to (or none), and the design as that file was last saved
// or opened, so that whether it has changed since is a comparison of two values, not a
// flag kept by hand. The drawing area's size goes with the design but is no change of it.
class Document {
public:
    // A new document: `start` with no file, unchanged.
    explicit Document(const Design& start = StartDesign());

    // The design as of the last change recorded or shown.
    const Design& Current() const { return current_; }
    const DesignHistory& History() const { return history_; }

    // The design as the user has left it: one step for undo, if anything in it but the
    // drawing area's size differs from the current design. Returns whether it did.
    bool Record(const Design& now);
    // Makes `shown` the current design without a step for undo (the window has just set
    // its controls to it).
    void Show(const Design& shown);
    // The design to go back to, or forward to, with the current one kept for the other
    // direction; the drawing area keeps the current size. Nothing when nothing is left.
    std::optional<Design> Undo();
    std::optional<Design> Redo();

    // The file the document belongs to (the file system's bytes), empty for none.
    const std::string& Path() const { return path_; }
    // The current design has just been written to, or read from, `path`.
    void Saved(const std::string& path);
    // Whether the current design differs, drawing size aside, from the one last saved or
    // opened (for a document without a file: from the one it started with).
    bool ChangedSinceSaved() const;

    // The design as last saved or opened, kept with unsaved work so that it comes back as the same changes.
    const Design& SavedDesign() const { return saved_; }

private:
    DesignHistory history_;
    Design current_;
    Design saved_;
    std::string path_;
};

// A document read from the design file at `path` (the file system's bytes): its design,
// unchanged since opened, belonging to that file; or why it cannot be (see ReadDesignFile).
struct DocumentOpening {
    std::optional<Document> document;
    DesignProblem problem;
};
DocumentOpening OpenDocument(const std::string& path);

// Equal in every bit, the drawing area's size aside: the same design to the user.
bool SameDesign(const Design& a, const Design& b);
