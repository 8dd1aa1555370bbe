// SaveFile on Linux: through the kernel's own rules (FileReplacer.h).
#include "SaveFile.h"

#include "FileReplacer.h"

#include <cstring>

std::string SaveFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const int error = SaveFileContents(path, bytes);
    return error == 0 ? std::string() : std::string(std::strerror(error));
}

std::string SaveFile(const std::string& path, const SaveContents& contents) {
    const int error = SaveFileContents(path, contents);
    return error == 0 ? std::string() : std::string(std::strerror(error));
}
