#include "RecoveryFolder.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
    CoTaskMemFree(known);
    return folder;
}
#else
RecoveryFolderLookup Unusable(const std::string& folder, std::string why) { return {{}, folder, std::move(why)}; }

// Whether the folder, already made, is the user's alone, and stays so: checked on the
// folder itself, opened without following a link, so that nothing swapped in between the
// check and the opening passes it. `made` is why making it failed, if it did.
RecoveryFolderLookup UsableFolder(const std::string& state, const std::string& folder, const std::string& made) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat link {};
        if (lstat(folder.c_str(), &link) != 0) return Unusable(folder, made.empty() ? std::strerror(error) : made);
        if (S_ISLNK(link.st_mode)) return Unusable(folder, "на её месте ссылка, а не папка");
        if (!S_ISDIR(link.st_mode)) return Unusable(folder, "на её месте не папка");
        return Unusable(folder, std::strerror(error));
    }
    struct stat info {};
    const bool known = fstat(fd, &info) == 0;
    close(fd);
    if (!known || info.st_uid != geteuid()) return Unusable(folder, "папка принадлежит другому пользователю");
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return Unusable(folder, "в папку могут писать другие пользователи");
    struct stat parent {};
    if (stat(state.c_str(), &parent) != 0 || ((parent.st_mode & S_IWOTH) != 0 && (parent.st_mode & S_ISVTX) == 0))
        return Unusable(folder, "папка лежит там, где другие пользователи могут её подменить");
    return {folder, folder, {}};
}
#endif

}  // namespace

std::filesystem::path FileSystemPath(const std::string& bytes) {
#ifdef _WIN32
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
    if (base.empty()) return {{}, {}, "не найдена папка LOCALAPPDATA"};
    const std::filesystem::path folder = FileSystemPath(base) / "Tarvelina";
    std::filesystem::create_directories(folder, error);
    const std::string made = error ? "папку не удаётся создать" : std::string();
    if (!std::filesystem::is_directory(folder, error))
        return {{}, PathBytes(folder), made.empty() ? "на её месте не папка" : made};
    return {PathBytes(folder), PathBytes(folder), {}};
#else
    std::string state;
    if (const char* set = std::getenv("XDG_STATE_HOME"); set != nullptr && set[0] == '/') {
        state = set;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        state = std::string(home) + "/.local/state";
    } else {
        return {{}, {}, "не задана ни XDG_STATE_HOME, ни HOME"};
    }
    const std::string folder = (std::filesystem::path(state) / "tarvelina").string();
    std::filesystem::create_directories(state, error);
    const std::string made = mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST ? std::strerror(errno) : "";
    return UsableFolder(state, folder, made);
#endif
}

std::string RecoveryFolder() { return LookUpRecoveryFolder().folder; }
