#pragma once

#include "design/KeepingProblem.h"

#include <cstdint>
#include <optional>
#include <string>

// A running window's place among the windows the user has running: number 0 for the
// first, 1 for the next, and so on, each held by a lock on a file in the recovery
// folder for as long as the window lives. The system drops the lock when the process
// ends in any way, killed included, so a free number whose recovery file is still there
// is work a window left behind. On Linux the lock is flock() on "window-N.lock"; on
// Windows the same file held open with no sharing, deleted when it is closed.
//
// On Linux a lock's file can be removed under a running window (a clean-up of the
// folder): the window then holds a lock on a file without a name, and another window
// would take its number. So the window also holds a shared lock on the recovery file it
// keeps, and a number whose recovery file is held counts as taken; and it takes its
// lock's name back (Hold) before it keeps.
class WindowSlot {
public:
    // The lowest free number in `folder`, taken; nothing if none can be taken, and then
    // why in `problem` if given (the system's reason, or that every number is taken).
    static std::optional<WindowSlot> Take(const std::string& folder, KeepingProblem* problem = nullptr);
    // The number `number`, taken if no running window holds it.
    static std::optional<WindowSlot> TakeNumber(const std::string& folder, int number);

    WindowSlot(WindowSlot&& other) noexcept;
    WindowSlot& operator=(WindowSlot&& other) noexcept;
    WindowSlot(const WindowSlot&) = delete;
    WindowSlot& operator=(const WindowSlot&) = delete;
    ~WindowSlot();  // the lock is given up, its file removed

    int Number() const { return number_; }
    const std::string& Folder() const { return folder_; }
    // Where the window holding this number keeps its unsaved work.
    std::string RecoveryPath() const { return RecoveryPathOf(folder_, number_); }
    static std::string RecoveryPathOf(const std::string& folder, int number);

    // Whether the number is still this window's: its lock's name names the file locked,
    // or, when the name has gone, it could be made again and locked. False when another
    // window has taken the number meanwhile; the window must then take another.
    bool Hold();
    // The recovery file has just been written whole: it is held from now on, as a sign
    // that a running window keeps it.
    void HoldWork();
    // Removes the recovery file, unless the one this window holds has lost its name to
    // another window's; holds none after.
    void RemoveWork();

private:
    WindowSlot(std::string folder, int number, std::intptr_t lock);
    void Release();
    // Why no lock on `number` can be made at all; none when one can, or another window
    // holds it.
    static KeepingProblem LockProblem(const std::string& folder, int number);

    std::string folder_;
    int number_ = -1;
    std::intptr_t lock_ = -1;  // a descriptor on Linux, a handle on Windows; -1 for none
    std::intptr_t work_ = -1;  // on Linux, the recovery file held; -1 for none
};
