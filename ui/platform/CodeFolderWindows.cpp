/*
 * Finds the module that holds this very function by the function's own address, and returns the
 * folder of that module's file, or the program's folder if either system call fails.
 */
#include "CodeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <vector>

QString CodeFolder() {
    HMODULE module = nullptr;
    // UNCHANGED_REFCOUNT takes no reference on the module, so there is none to release.
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&CodeFolder), &module) != 0) {
        std::vector<wchar_t> path(MAX_PATH);
        for (;;) {
            const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
            if (length == 0) break;
            // A length equal to the buffer's size means the path was cut short, so the buffer
            // doubles (260, 520, ...) and the call is repeated.
            if (length < path.size()) {
                return QFileInfo(QDir::fromNativeSeparators(QString::fromWCharArray(path.data(), length)))
                    .absolutePath();
            }
            path.resize(path.size() * 2);
        }
    }
    return QCoreApplication::applicationDirPath();
}
