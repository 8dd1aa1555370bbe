#include "ParentConsole.h"

#include <windows.h>

#include <cstdio>

void AttachParentConsole() {
    // Output already sent to a file or a pipe stays there.
    const bool outputGiven = GetStdHandle(STD_OUTPUT_HANDLE) != nullptr;
    const bool errorsGiven = GetStdHandle(STD_ERROR_HANDLE) != nullptr;
    if ((outputGiven && errorsGiven) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!outputGiven && std::freopen("CONOUT$", "w", stdout) == nullptr) return;
    if (!errorsGiven) std::freopen("CONOUT$", "w", stderr);
    SetConsoleOutputCP(CP_UTF8);
}
