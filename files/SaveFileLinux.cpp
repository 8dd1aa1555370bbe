// SaveFile on Linux: through the kernel's own rules (FileReplacer.h).
#include "SaveFile.h"

#include "FileReplacer.h"

#include <cstring>

namespace {

std::string ReasonOf(int error) { return error == 0 ? std::string() : std::string(std::strerror(error)); }

}  // namespace

std::string SaveFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    return ReasonOf(SaveFileContents(path, bytes));
}

std::string SaveFile(const std::string& path, const SaveContents& contents) {
    return ReasonOf(SaveFileContents(path, contents));
}
