#pragma once

#include "WindowSlot.h"
#include "design/RecoveryText.h"

#include <optional>
#include <string>
#include <vector>

// Writes `work` as the recovery file at `path`, through the saving library. Returns an
// empty string, or the system's reason.
std::string KeepWork(const std::string& path, const RecoveredWork& work);
// The work in the recovery file at `path`, or why it cannot be read.
RecoveryReading ReadWork(const std::string& path);
// Removes the recovery file at `path`, if there is one.
void RemoveWork(const std::string& path);
// Moves a recovery file that cannot be read out of the way, to the same name with
// ".broken" added (replacing an earlier one), so that it is offered no more but can still
// be looked at. Returns the new name, or an empty string if it could not be moved.
std::string SetAside(const std::string& path);

// A recovery file that no running window holds.
struct LeftWork {
    std::string path;
    // The number it was kept under, held while the work is offered, so that no window
    // starting at the same time offers it too; none for the asking window's own number.
    std::optional<WindowSlot> slot;
};
// The recovery files in `own`'s folder left by windows no longer running, lowest number
// first. `own` is the asking window's number, whose file can only be left from before.
std::vector<LeftWork> FindLeftWork(const WindowSlot& own);
