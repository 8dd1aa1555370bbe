/*
 * Two bounded stacks of designs: stepping takes the newest from one and puts the current design on
 * the other, while recording a change empties redo.
 */
#include "DesignHistory.h"

#include <algorithm>

// A depth of 0 becomes 1, so Keep cannot drop the entry it has just added.
DesignHistory::DesignHistory(std::size_t depth) : depth_(std::max<std::size_t>(depth, 1)) {}

void DesignHistory::Keep(std::deque<Design>& list, const Design& design) const {
    list.push_back(design);
    if (list.size() > depth_) list.pop_front();
}

void DesignHistory::Record(const Design& before) {
    Keep(undo_, before);
    redo_.clear();
}

std::optional<Design> DesignHistory::Undo(const Design& current) {
    if (undo_.empty()) return std::nullopt;
    Design back = undo_.back();
    undo_.pop_back();
    Keep(redo_, current);
    return back;
}

std::optional<Design> DesignHistory::Redo(const Design& current) {
    if (redo_.empty()) return std::nullopt;
    Design forward = redo_.back();
    redo_.pop_back();
    Keep(undo_, current);
    return forward;
}
