// The lock of a window's number: its file held open with no sharing, so that no other
// process can open it, and deleted by the system when the handle closes, at the
// process's end whatever the end.
#include "RecoveryFolder.h"
#include "WindowSlot.h"

#include <windows.h>

std::optional<WindowSlot> WindowSlot::TakeNumber(const std::string& folder, int number) {
    const std::filesystem::path path = FileSystemPath(folder) / ("window-" + std::to_string(number) + ".lock");
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    return WindowSlot(folder, number, reinterpret_cast<std::intptr_t>(file));
}

void WindowSlot::Release() {
    if (lock_ == -1) return;
    CloseHandle(reinterpret_cast<HANDLE>(lock_));
    lock_ = -1;
}
