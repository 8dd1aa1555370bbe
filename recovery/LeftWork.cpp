/*
 * Stores a window's work in a numbered recovery file and finds the files that can be offered
 * again. KeepWork and ReadWork pass the text through RecoveryText and ReadRecoveryText, while
 * FindLeftWork goes by file names alone and opens none. Each slot it takes travels in its
 * LeftWork, so the caller must keep that entry while using the file.
 */
#include "LeftWork.h"

#include "DesignFile.h"
#include "RecoveryFolder.h"
#include "SaveFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace {

// "window-N.tarvelina" gives N; anything else, nothing.
std::optional<int> NumberOf(const std::string& name) {
    const std::string prefix = "window-", suffix = ".tarvelina";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return std::nullopt;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - suffix.size();
    int number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // The whole middle part must be a number: "window-7a.tarvelina" stops before `last`,
    // "window--3.tarvelina" parses as -3, and a number too big for int sets `error`.
    if (error != std::errc() || end != last || number < 0) return std::nullopt;
    return number;
}

}  // namespace

std::string KeepWork(const std::string& path, const RecoveredWork& work) {
    const std::string text = RecoveryText(work);
    return SaveFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

RecoveryReading ReadWork(const std::string& path) {
    std::ifstream file(FileSystemPath(path), std::ios::binary);
    if (!file) return {std::nullopt, "файл не открывается"};
    // A recovery file holds two designs; one byte past their limit shows a file too big.
    std::string text(static_cast<std::size_t>(2 * MaxDesignFileBytes + 1), '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Reaching the end before the buffer is full sets the fail and eof bits, which is the normal
    // case here, so only bad() tells of a read error.
    if (file.bad()) return {std::nullopt, "файл не читается"};
    text.resize(static_cast<std::size_t>(file.gcount()));
    return ReadRecoveryText(text);
}

void RemoveWork(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(FileSystemPath(path), error);
}

std::string SetAside(const std::string& path) {
    const std::string broken = path + ".broken";
    std::error_code error;
    std::filesystem::rename(FileSystemPath(path), FileSystemPath(broken), error);
    return error ? std::string() : broken;
}

std::vector<LeftWork> FindLeftWork(const WindowSlot& own) {
    std::vector<int> numbers;
    std::error_code error;
    // With `error` passed, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(FileSystemPath(own.Folder()), error)) {
        if (const std::optional<int> number = NumberOf(PathBytes(entry.path().filename()))) numbers.push_back(*number);
    }
    std::sort(numbers.begin(), numbers.end());
    std::vector<LeftWork> left;
    for (const int number : numbers) {
        const std::string path = WindowSlot::RecoveryPathOf(own.Folder(), number);
        if (number == own.Number()) {
            // The asking window already holds its own number, so it is listed without taking a
            // slot; another number that cannot be taken is passed over.
            left.push_back({path, std::nullopt});
        } else if (std::optional<WindowSlot> slot = WindowSlot::TakeNumber(own.Folder(), number)) {
            left.push_back({path, std::move(slot)});
        }
    }
    return left;
}
