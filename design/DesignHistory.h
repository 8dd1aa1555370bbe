#pragma once

#include "Design.h"

#include <cstddef>
#include <deque>
#include <optional>

// The designs the user has left behind, for undo, and those undone since the last change,
// for redo. Each entry is a whole design, so that undo gives back every bit as it was.
// The oldest entries are dropped once more than `depth` are kept.
class DesignHistory {
public:
    static constexpr std::size_t DefaultDepth = 1000;

    explicit DesignHistory(std::size_t depth = DefaultDepth);

    // The design before a change the user made; whatever was undone can no longer be redone.
    void Record(const Design& before);
    // The design to go back to, with `current` kept for redo; nothing when nothing is left.
    std::optional<Design> Undo(const Design& current);
    // The design undone last, with `current` kept for undo; nothing when nothing is left.
    std::optional<Design> Redo(const Design& current);

    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }

private:
    void Keep(std::deque<Design>& list, const Design& design) const;

    std::size_t depth_;
    std::deque<Design> undo_;  // oldest first
    std::deque<Design> redo_;  // most recently undone last
};
