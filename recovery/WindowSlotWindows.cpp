// The lock of a window's number: its file held open with no sharing, so that no other
// process can open it, and deleted by the system when the handle closes, at the
// process's end whatever the end. No one can remove it while it is held, so the number
// stays the window's and its recovery file needs no holding of its own.
#include "RecoveryFolder.h"
#include "WindowSlot.h"

#include <windows.h>

#include <system_error>

namespace {

std::filesystem::path LockPath(const std::string& folder, int number) {
    return FileSystemPath(folder) / ("window-" + std::to_string(number) + ".lock");
}

HANDLE OpenLock(const std::filesystem::path& path) {
    return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

// The system's text for `error`, in the user's language, as UTF-8.
std::string SystemReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide = length == 0 ? L"Windows error " + std::to_wstring(error) : std::wstring(text, length);
    LocalFree(text);
    const std::size_t end = wide.find_last_not_of(L" \t\r\n");
    wide.erase(end == std::wstring::npos ? 0 : end + 1);
    return PathBytes(std::filesystem::path(wide));
}

}  // namespace

std::optional<WindowSlot> WindowSlot::TakeNumber(const std::string& folder, int number) {
    HANDLE file = OpenLock(LockPath(folder, number));
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    return WindowSlot(folder, number, reinterpret_cast<std::intptr_t>(file));
}

KeepingProblem WindowSlot::LockProblem(const std::string& folder, int number) {
    const std::filesystem::path path = LockPath(folder, number);
    HANDLE file = OpenLock(path);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return {};
    }
    const DWORD error = GetLastError();
    // Held by another window, or being deleted as one closes; a folder the user may not
    // write to denies access too, but has no such file.
    if (error == ERROR_SHARING_VIOLATION) return {};
    if (error == ERROR_ACCESS_DENIED && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return {};
    return {KeepingProblem::Kind::SystemRefused, 0, SystemReason(error), 0};
}

bool WindowSlot::Hold() { return lock_ != -1; }

void WindowSlot::HoldWork() {}

void WindowSlot::RemoveWork() {
    std::error_code error;
    std::filesystem::remove(FileSystemPath(RecoveryPath()), error);
}

void WindowSlot::Release() {
    if (lock_ == -1) return;
    CloseHandle(reinterpret_cast<HANDLE>(lock_));
    lock_ = -1;
}
