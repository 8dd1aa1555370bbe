/*
 * Maps a file name to a picture format: the name is cut down to its extension, which is then
 * looked up, ignoring case, in a fixed table.
 */
#include "PictureFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

std::optional<PictureFormat> PictureFormatOfExtension(std::string_view extension) {
    std::string lower(extension);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::array<std::pair<std::string_view, PictureFormat>, 7> kKnown{{
        {"png", PictureFormat::Png},
        {"svg", PictureFormat::Svg},
        {"pdf", PictureFormat::Pdf},
        {"bmp", PictureFormat::Bmp},
        {"ico", PictureFormat::Bmp},
        {"emf", PictureFormat::Bmp},
        {"wmf", PictureFormat::Bmp},
    }};
    for (const auto& [name, format] : kKnown)
        if (lower == name) return format;
    return std::nullopt;
}

std::optional<PictureFormat> PictureFormatOfName(std::string_view path) {
#ifdef _WIN32
    const std::size_t part = path.find_last_of("/\\");
#else
    const std::size_t part = path.rfind('/');
#endif
    const std::string_view name = part == std::string_view::npos ? path : path.substr(part + 1);
    // Searching only the last part keeps a folder's dot out: "a.svg/plot" gives nothing, while
    // ".png" gives Png.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    return PictureFormatOfExtension(name.substr(dot + 1));
}
