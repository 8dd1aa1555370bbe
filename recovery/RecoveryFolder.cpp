/*
 * Finds the folder for recovery files, makes it if needed, and returns either its path or the
 * reason it cannot be used. The base comes from the environment, on Windows with the system's
 * known folder as a fallback. On Linux the folder is made first and judged afterwards, so one that
 * was already there passes the same checks as a new one. Paths travel as byte strings and become
 * library paths only at the file system calls.
 */
#include "RecoveryFolder.h"

#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

#ifdef _WIN32
std::string LocalAppData() {
    if (const wchar_t* set = _wgetenv(L"LOCALAPPDATA"); set != nullptr && *set != L'\0')
        return PathBytes(std::filesystem::path(set));
    PWSTR known = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known)))
        folder = PathBytes(std::filesystem::path(known));
    // The buffer is the caller's to free even when the lookup failed; a null pointer is allowed
    // here.
    CoTaskMemFree(known);
    return folder;
}
#else
RecoveryFolderLookup Unusable(const std::string& folder, KeepingProblem::Kind kind, int error = 0) {
    return {{}, folder, {kind, error, {}, 0}};
}

// Whether the folder, already made, is the user's alone, and stays so: checked on the
// folder itself, opened without following a link, so that nothing swapped in between the
// check and the opening passes it. `made` is the errno of making it, 0 if it was made or there.
RecoveryFolderLookup UsableFolder(const std::string& state, const std::string& folder, int made) {
    using Kind = KeepingProblem::Kind;
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, since the lstat below may overwrite errno.
        const int error = errno;
        struct stat link {};
        // With nothing at the path, open can only say that it is missing; the errno of making the
        // folder, if there is one, tells why.
        if (lstat(folder.c_str(), &link) != 0) return Unusable(folder, Kind::SystemRefused, made == 0 ? error : made);
        if (S_ISLNK(link.st_mode)) return Unusable(folder, Kind::FolderIsLink);
        if (!S_ISDIR(link.st_mode)) return Unusable(folder, Kind::NotFolder);
        return Unusable(folder, Kind::SystemRefused, error);
    }
    struct stat info {};
    const bool known = fstat(fd, &info) == 0;
    close(fd);
    if (!known || info.st_uid != geteuid()) return Unusable(folder, Kind::OtherUsersFolder);
    // Mode 0700 or 0755 passes, 0770 or 0777 does not.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return Unusable(folder, Kind::OthersMayWrite);
    struct stat parent {};
    // A parent of mode 1777 passes, as its sticky bit keeps others from renaming the folder; 0777
    // does not. A parent that cannot be examined counts as unfit too.
    if (stat(state.c_str(), &parent) != 0 || ((parent.st_mode & S_IWOTH) != 0 && (parent.st_mode & S_ISVTX) == 0))
        return Unusable(folder, Kind::OthersMayReplace);
    return {folder, folder, {}};
}
#endif

}  // namespace

std::filesystem::path FileSystemPath(const std::string& bytes) {
#ifdef _WIN32
    // The char8_t string is what makes the library read the bytes as UTF-8; a plain string would
    // go through the code page.
    return {std::u8string(bytes.begin(), bytes.end())};
#else
    return {bytes};
#endif
}

std::string PathBytes(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
#else
    return path.string();
#endif
}

RecoveryFolderLookup LookUpRecoveryFolder() {
    std::error_code error;
#ifdef _WIN32
    const std::string base = LocalAppData();
    if (base.empty()) return {{}, {}, {KeepingProblem::Kind::NoLocalAppData, 0, {}, 0}};
    const std::filesystem::path folder = FileSystemPath(base) / "Tarvelina";
    std::filesystem::create_directories(folder, error);
    // Kept now, because is_directory reuses `error`.
    const bool made = !error;
    if (!std::filesystem::is_directory(folder, error))
        return {{},
                PathBytes(folder),
                {made ? KeepingProblem::Kind::NotFolder : KeepingProblem::Kind::CannotMakeFolder, 0, {}, 0}};
    return {PathBytes(folder), PathBytes(folder), {}};
#else
    std::string state;
    // A relative path is passed over as if unset, so the folder never depends on the working
    // directory.
    if (const char* set = std::getenv("XDG_STATE_HOME"); set != nullptr && set[0] == '/') {
        state = set;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        state = std::string(home) + "/.local/state";
    } else {
        return {{}, {}, {KeepingProblem::Kind::NoStateHome, 0, {}, 0}};
    }
    const std::string folder = (std::filesystem::path(state) / "tarvelina").string();
    std::filesystem::create_directories(state, error);
    // A failure to make the parents is not looked at above: it shows here, as mkdir then fails
    // too. EEXIST counts as success, leaving UsableFolder to judge what is there.
    const int made = mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST ? errno : 0;
    return UsableFolder(state, folder, made);
#endif
}

std::string RecoveryFolder() { return LookUpRecoveryFolder().folder; }
