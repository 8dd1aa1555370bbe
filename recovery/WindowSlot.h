#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A running window's place among the windows the user has running: number 0 for the
// first, 1 for the next, and so on, each held by a lock on a file in the recovery
// folder for as long as the window lives. The system drops the lock when the process
// ends in any way, killed included, so a free number whose recovery file is still there
// is work a window left behind. On Linux the lock is flock() on "window-N.lock"; on
// Windows the same file held open with no sharing, deleted when it is closed.
class WindowSlot {
public:
    // The lowest free number in `folder`, taken; nothing if none can be taken.
    static std::optional<WindowSlot> Take(const std::string& folder);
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

private:
    WindowSlot(std::string folder, int number, std::intptr_t lock);
    void Release();

    std::string folder_;
    int number_ = -1;
    std::intptr_t lock_ = -1;  // a descriptor on Linux, a handle on Windows; -1 for none
};
