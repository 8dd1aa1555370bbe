/*
 * Tells whether two paths name one file by comparing the identity the system gives it, not the
 * spelling of the paths, with one implementation for Windows and one for POSIX.
 */
#include "SameFile.h"

#ifdef _WIN32
#include <windows.h>

namespace {

bool Identify(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    // Names are UTF-8, the program's code page; no access is asked, only the file's identity.
    const HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    return known;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
    BY_HANDLE_FILE_INFORMATION first{}, second{};
    // A file index is unique only within its volume, so the volume's serial number is compared
    // too.
    return Identify(a, first) && Identify(b, second) && first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}
#else
#include <sys/stat.h>

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    // A path that cannot be examined, such as an output not yet created, makes the answer false.
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}
#endif
