#include "LeftWork.h"

#include "KeptFile.h"
#include "RecoveryFolder.h"
#include "design/DesignFile.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

namespace {

// "window-N.tarvelina" gives N, for N written as a window's file is named (no sign, no
// leading zeros); anything else, nothing: such a file is no window's, and is left alone.
std::optional<int> NumberOf(const std::string& name) {
    const std::string prefix = "window-", suffix = ".tarvelina";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return std::nullopt;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - suffix.size();
    int number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last || number < 0 || std::string_view(first, last) != std::to_string(number))
        return std::nullopt;
    return number;
}

// Work comes back as changes to its document, which the next Ctrl+S writes over: only a
// design file the user could have saved may be named. One there now must read as a
// design; one gone since must have the name a design's save gives.
RecoveryProblem DocumentProblem(const std::string& document) {
    if (document.empty()) return {};
    std::error_code error;
    const std::filesystem::path path = FileSystemPath(document);
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        if (path.extension() == ".tarvelina") return {};
        return {RecoveryProblem::Kind::DocumentGone, {}, document, 0};
    }
    const DesignReading reading = ReadDesignFile(document);
    if (!reading.design) return {RecoveryProblem::Kind::DocumentNotDesign, reading.problem, document, 0};
    return {};
}

}  // namespace

std::string KeepWork(const std::string& path, const RecoveredWork& work) {
    return WriteKeptFile(path, RecoveryText(work));
}

RecoveryReading ReadWork(const std::string& path) {
    // A recovery file holds two designs; one byte past their limit shows a file too big.
    KeptFileReading file = ReadKeptFile(path, static_cast<std::size_t>(2 * MaxDesignFileBytes));
    if (file.problem.kind != RecoveryProblem::Kind::None) return {std::nullopt, std::move(file.problem)};
    RecoveryReading reading = ReadRecoveryText(file.text);
    if (reading.work) {
        if (RecoveryProblem problem = DocumentProblem(reading.work->documentPath);
            problem.kind != RecoveryProblem::Kind::None)
            return {std::nullopt, std::move(problem)};
    }
    return reading;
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
