#include "RecoveryFolder.h"

#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>
#else
#include <sys/stat.h>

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

std::string RecoveryFolder() { return LookUpRecoveryFolder().folder; }

RecoveryFolderLookup LookUpRecoveryFolder() {
    std::error_code error;
#ifdef _WIN32
    const std::string base = LocalAppData();
    if (base.empty()) return {{}, {}, "не найдена папка LOCALAPPDATA"};
    const std::filesystem::path folder = FileSystemPath(base) / "Tarvelina";
    std::filesystem::create_directories(folder, error);
    const std::string made = error ? "папку не удаётся создать" : std::string();
#else
    std::string state;
    if (const char* set = std::getenv("XDG_STATE_HOME"); set != nullptr && set[0] == '/') {
        state = set;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        state = std::string(home) + "/.local/state";
    } else {
        return {{}, {}, "не задана ни XDG_STATE_HOME, ни HOME"};
    }
    const std::filesystem::path folder = std::filesystem::path(state) / "tarvelina";
    std::filesystem::create_directories(state, error);
    const std::string made = mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST ? std::strerror(errno) : "";
#endif
    if (!std::filesystem::is_directory(folder, error))
        return {{}, PathBytes(folder), made.empty() ? "на её месте не папка" : made};
    return {PathBytes(folder), PathBytes(folder), {}};
}
