/*
 * Finds the window's library from the running program's own path, loads it, looks up its entry
 * point by name and hands the process's arguments over. Each platform has its own ProgramFolder
 * and LoadEntry; LoadEntry returns null on failure and leaves the reason in problem, which
 * RunWindow prints. The library is not unloaded, so the entry's code stays valid while it runs.
 */
#include "WindowLibrary.h"

#include "wording/Words.h"

#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return L".";
        // A length equal to the buffer's size means the path was cut, so the buffer doubles, 260
        // to 520 and on, until the path fits.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/"));
}

WindowEntry LoadEntry(std::string& problem) {
    const std::wstring library = ProgramFolder() + L"\\tarvelina-window.dll";
    // The flag starts the search for the library's own dependencies in the library's folder.
    HMODULE module = LoadLibraryExW(library.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) {
        problem = "Windows error " + std::to_string(GetLastError());
        return nullptr;
    }
    auto entry = reinterpret_cast<WindowEntry>(reinterpret_cast<void*>(GetProcAddress(module, TARVELINA_WINDOW_ENTRY)));
    if (entry == nullptr) problem = "no " TARVELINA_WINDOW_ENTRY;
    return entry;
}

#else

std::string ProgramFolder() {
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path silently and adds no terminator, so a full buffer counts as
    // failure and the length is passed on explicitly.
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return ".";
    const std::string program(path.data(), static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/'));
}

WindowEntry LoadEntry(std::string& problem) {
    const std::string folder = ProgramFolder();
    // Beside the program in the build; in the private folder (relative to the program's)
    // once installed. Its functions are bound as they are first called, as a program's
    // own are: binding all of them at once, most never called, is paid at every start.
    void* module = nullptr;
    for (const std::string& library :
         {folder + "/tarvelina-window.so", folder + "/" TARVELINA_WINDOW_FOLDER "/tarvelina-window.so"}) {
        module = dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (module != nullptr) break;
        // A library that exists but fails to load outranks a missing one: if the first is absent
        // and the second broken, the second's error is kept; if both are absent, the first's.
        if (access(library.c_str(), F_OK) == 0 || problem.empty()) problem = dlerror();
    }
    if (module == nullptr) return nullptr;
    auto entry = reinterpret_cast<WindowEntry>(dlsym(module, TARVELINA_WINDOW_ENTRY));
    if (entry == nullptr) problem = dlerror();
    return entry;
}

#endif

}  // namespace

int RunWindow(int argc, char* argv[]) {
    std::string problem;
    const WindowEntry entry = LoadEntry(problem);
    if (entry == nullptr) {
        std::fprintf(stderr, "%s\n",
                     Filled(Translated("CommandLine", "tarvelina: окно не загружается: %1"), {problem}).c_str());
        return 1;
    }
    return entry(argc, argv);
}
