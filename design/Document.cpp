/*
 * Keeps the current and last saved designs around a DesignHistory, with the drawing size left out
 * of what counts as a change: WithSize evens out the sizes before designs are compared.
 */
#include "Document.h"

#include "DesignFile.h"

#include <utility>

namespace {

Design WithSize(Design design, const Design& sized) {
    design.width = sized.width;
    design.height = sized.height;
    return design;
}

}  // namespace

Document::Document(const Design& start) : current_(start), saved_(start) {}

bool Document::Record(const Design& now) {
    // The old design takes the new size, so a mere resize compares equal and makes no step.
    // current_ is replaced before that test, or the new size would be lost.
    const Design before = WithSize(current_, now);
    current_ = now;
    if (SameBits(before, now)) return false;
    history_.Record(before);
    return true;
}

void Document::Show(const Design& shown) { current_ = shown; }

std::optional<Design> Document::Undo() {
    std::optional<Design> back = history_.Undo(current_);
    // The history has already kept the old current_ for redo, so it can be overwritten.
    if (back) current_ = WithSize(*back, current_);
    return back;
}

std::optional<Design> Document::Redo() {
    std::optional<Design> forward = history_.Redo(current_);
    if (forward) current_ = WithSize(*forward, current_);
    return forward;
}

void Document::Saved(const std::string& path) {
    path_ = path;
    saved_ = current_;
}

bool Document::ChangedSinceSaved() const { return !SameDesign(current_, saved_); }

bool SameDesign(const Design& a, const Design& b) { return SameBits(a, WithSize(b, a)); }

DocumentOpening OpenDocument(const std::string& path) {
    DesignReading reading = ReadDesignFile(path);
    if (!reading.design) return {std::nullopt, std::move(reading.problem)};
    DocumentOpening opening{Document(*reading.design), {}};
    opening.document->Saved(path);
    return opening;
}
