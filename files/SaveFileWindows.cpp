// SaveFile on Windows: the same promise as on Linux, kept through Windows' own means of
// replacing a file (ReplaceFileW, MoveFileExW with write-through), on paths of any length.
#include "SaveFile.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kTemporaryNameTries = 100;
constexpr DWORD kMaxChunk = 1U << 30;  // WriteFile takes a 32-bit count

// Closes a handle when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }
    [[nodiscard]] bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    [[nodiscard]] HANDLE Get() const { return handle_; }
    DWORD Close() {
        DWORD error = 0;
        if (Valid() && !CloseHandle(handle_)) error = GetLastError();
        handle_ = INVALID_HANDLE_VALUE;
        return error;
    }

private:
    HANDLE handle_;
};

// UTF-8 to Windows' own UTF-16, with either slash read as Windows' separator.
std::wstring WidePath(const std::string& path) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(), length);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return wide;
}

std::string Utf8(const wchar_t* text, int length) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring LastPart(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

// The absolute form of a path as Windows reads it. Windows quietly drops a name's trailing
// dots and spaces and takes names such as con.bmp for devices; such a name would save
// under another name or nowhere, so it is refused as Windows' own dialogs refuse it.
// Returns 0 or the error.
DWORD FullPath(const std::wstring& path, std::wstring& full) {
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return GetLastError();
    full.assign(length, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) return written == 0 ? GetLastError() : ERROR_INVALID_NAME;
    full.resize(written);
    const std::wstring name = LastPart(path);
    if (full.starts_with(L"\\\\.\\") || LastPart(full) != name || name.ends_with(L'.') || name.ends_with(L' '))
        return ERROR_INVALID_NAME;
    return 0;
}

// A path that Windows passes on unchanged and without the 260-character limit.
std::wstring LongPath(const std::wstring& full) {
    if (full.starts_with(L"\\\\?\\")) return full;
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// Where a name leads: a symbolic link is followed to the file it names, which is the file
// to write, so that the link stays. A name that leads nowhere yet is itself the file.
std::wstring FollowLinks(const std::wstring& path) {
    const Handle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.Valid()) return path;
    std::wstring target(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(file.Get(), target.data(), MAX_PATH, FILE_NAME_NORMALIZED);
    if (length >= MAX_PATH) {
        target.assign(length, L'\0');
        length = GetFinalPathNameByHandleW(file.Get(), target.data(), length, FILE_NAME_NORMALIZED);
    }
    if (length == 0 || length >= target.size()) return path;
    target.resize(length);
    return target;
}

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

// Writes all the bytes at the handle's position; 0 or the error.
DWORD WriteAll(HANDLE file, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, kMaxChunk));
        DWORD count = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &count, nullptr)) return GetLastError();
        if (count == 0) return ERROR_WRITE_FAULT;
        done += count;
    }
    return 0;
}

// Writes the file in the place of an open one, cutting off what is left of the old
// contents. A failure midway leaves the new bytes written so far over the old file.
DWORD WriteInPlace(Handle& file, std::span<const std::uint8_t> bytes) {
    DWORD error = WriteAll(file.Get(), bytes);
    if (error == 0 && !SetEndOfFile(file.Get())) error = GetLastError();
    if (error == 0 && !FlushFileBuffers(file.Get())) error = GetLastError();
    const DWORD closed = file.Close();
    return error != 0 ? error : closed;
}

// A new empty file beside the target under a name of its own, opened for writing
// straight through to the disk.
Handle CreateTemporary(const std::wstring& folder, std::wstring& name) {
    const auto seed = static_cast<std::uint64_t>(GetTickCount64()) ^ (std::uint64_t{GetCurrentProcessId()} << 32U);
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        name = folder + L"\\tarvelina-" + std::to_wstring(seed + static_cast<std::uint64_t>(attempt)) + L".tmp";
        Handle file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
        if (file.Valid() || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return Handle(INVALID_HANDLE_VALUE);
}

DWORD Save(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::wstring full;
    if (const DWORD error = FullPath(WidePath(path), full)) return error;
    const std::wstring target = FollowLinks(LongPath(full));
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // A read-only file stays, as a file the user may not write does on Linux, and so does
    // one that another program holds open against writing.
    Handle existing(INVALID_HANDLE_VALUE);
    // A folder is no file to replace (Windows refuses to move a file over one; Wine need not).
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return ERROR_ACCESS_DENIED;
    if (exists) {
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return ERROR_ACCESS_DENIED;
        existing =
            Handle(CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!existing.Valid()) return GetLastError();
    }

    std::wstring temporary;
    Handle file = CreateTemporary(FolderOf(target), temporary);
    if (!file.Valid()) {
        // A folder may take no new files while its files can still be written: then the
        // only way to save is to overwrite the file where it stands.
        const DWORD error = GetLastError();
        if (!existing.Valid()) return error;
        return WriteInPlace(existing, bytes);
    }
    existing.Close();
    DWORD error = WriteAll(file.Get(), bytes);
    if (error == 0 && !FlushFileBuffers(file.Get())) error = GetLastError();
    const DWORD closed = file.Close();
    if (error == 0) error = closed;
    // ReplaceFileW keeps the replaced file's attributes, permissions and creation time;
    // where the file system cannot, or the file is new, the temporary file is moved over.
    if (error == 0 && !(exists && ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                               REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))) {
        if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            error = GetLastError();
    }
    if (error != 0) DeleteFileW(temporary.c_str());
    return error;
}

// The system's text for an error, in the user's language.
std::string SystemReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason;
    if (length == 0) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08lx", static_cast<unsigned long>(error));
        reason = code;
    } else {
        reason = Utf8(text, static_cast<int>(length));
    }
    LocalFree(text);
    const std::size_t end = reason.find_last_not_of(" \t\r\n");
    reason.erase(end == std::string::npos ? 0 : end + 1);
    return reason;
}

}  // namespace

std::string SaveFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const DWORD error = Save(path, bytes);
    return error == 0 ? std::string() : SystemReason(error);
}

// Windows replaces a file from a whole temporary copy, written at once.
std::string SaveFile(const std::string& path, const SaveContents& contents) {
    std::vector<std::uint8_t> bytes;
    if (!CollectContents(contents, bytes)) return SystemReason(ERROR_INVALID_DATA);
    return SaveFile(path, bytes);
}
