// Windows has no modes for others to read by, no FIFOs, and no links a user's folder takes
// from others: %LOCALAPPDATA% is its user's by its permissions, so the file is saved and
// read as any other.
#include "KeptFile.h"

#include "RecoveryFolder.h"
#include "files/SaveFile.h"

#include <cstdint>
#include <fstream>

std::string WriteKeptFile(const std::string& path, std::string_view text) {
    return SaveFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

KeptFileReading ReadKeptFile(const std::string& path, std::size_t limit) {
    std::ifstream file(FileSystemPath(path), std::ios::binary);
    if (!file) return {{}, {RecoveryProblem::Kind::FileCannotOpen, {}, {}, 0}};
    std::string text(limit + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad()) return {{}, {RecoveryProblem::Kind::FileCannotRead, {}, {}, 0}};
    text.resize(static_cast<std::size_t>(file.gcount()));
    return {std::move(text), {}};
}
