/*
 * Keeps one table of the picture formats and answers from it which format a file name means, how
 * the formats are listed in messages, and which function writes each. The table's first part holds
 * the still pictures and the rest the animations, and the lookups by name search just one of the
 * parts. A name is cut to its extension, put in lower case and compared with the rows. The writers
 * in the rows are thin adapters that pick the one form of the picture their format needs.
 */
#include "PictureFormat.h"

#include "Animation.h"
#include "ApngFormat.h"
#include "BmpFormat.h"
#include "GifFormat.h"
#include "PngFormat.h"
#include "PolyLinePdf.h"
#include "PolyLineSvg.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <vector>

namespace {

// Like the other adapters, returns false without touching the sink when the form of picture it
// needs is missing.
bool WriteBmpOf(const PictureToWrite& picture, PictureSink& sink, StepWorkers*) {
    return picture.pixels != nullptr && WriteBmp(*picture.pixels, sink);
}
// zlib's trials are made whole, at once on the workers' threads, and the smaller passed on.
bool WritePngOf(const PictureToWrite& picture, PictureSink& sink, StepWorkers* workers) {
    if (picture.pixels == nullptr) return false;
    const std::vector<std::uint8_t> png = EncodePng(*picture.pixels, workers);
    return sink.Append(png);
}
bool WriteSvgOf(const PictureToWrite& picture, PictureSink& sink, StepWorkers* workers) {
    return picture.lines != nullptr && WriteSvg(*picture.lines, sink, workers);
}
bool WritePdfOf(const PictureToWrite& picture, PictureSink& sink, StepWorkers* workers) {
    return picture.lines != nullptr && WritePdf(*picture.lines, sink, workers);
}

bool WriteGifOf(const PictureToWrite& picture, PictureSink& sink, StepWorkers*) {
    return picture.frames != nullptr && WriteGif(*picture.frames, sink);
}
bool WriteApngOf(const PictureToWrite& picture, PictureSink& sink, StepWorkers* workers) {
    return picture.frames != nullptr && WriteApng(*picture.frames, sink, workers);
}

// The rows hold only spans of these arrays, so the arrays must last as long as the table. "png"
// stands in both a still and an animated row, which is why the two kinds are searched separately.
constexpr std::string_view kBmp[] = {"bmp"};
constexpr std::string_view kBmpAlso[] = {"ico", "emf", "wmf"};
constexpr std::string_view kPng[] = {"png"};
constexpr std::string_view kSvg[] = {"svg"};
constexpr std::string_view kPdf[] = {"pdf"};
constexpr std::string_view kGif[] = {"gif"};
constexpr std::string_view kApng[] = {"png", "apng"};

constexpr std::size_t kStill = 4;
constexpr std::size_t kAnimated = 2;

// The still formats must come first and number exactly `kStill`, as the two spans below cut the
// table by count, not by kind. A new format needs its count raised and its row placed in the right
// part.
constexpr std::array<PictureFormatRow, kStill + kAnimated> kAllFormats{{
    {PictureFormat::Bmp, "BMP", kBmp, kBmpAlso, PictureKind::Pixels, false, WriteBmpOf},
    {PictureFormat::Png, "PNG", kPng, {}, PictureKind::Pixels, true, WritePngOf},
    {PictureFormat::Svg, "SVG", kSvg, {}, PictureKind::Lines, true, WriteSvgOf},
    {PictureFormat::Pdf, "PDF", kPdf, {}, PictureKind::Lines, true, WritePdfOf},
    {PictureFormat::Gif, "GIF", kGif, {}, PictureKind::Frames, true, WriteGifOf},
    {PictureFormat::Apng, "APNG", kApng, {}, PictureKind::Frames, true, WriteApngOf},
}};
constexpr std::span<const PictureFormatRow> kFormats(kAllFormats.data(), kStill);
constexpr std::span<const PictureFormatRow> kAnimations(kAllFormats.data() + kStill, kAnimated);

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Taken as unsigned char because `std::tolower` is undefined for negative values, which bytes
    // beyond ASCII can be in a plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The extension of the path's last part, after its last dot, if it has one.
std::optional<std::string_view> ExtensionOf(std::string_view path) {
#ifdef _WIN32
    const std::size_t part = path.find_last_of("/\\");
#else
    const std::size_t part = path.rfind('/');
#endif
    // Folders are cut off first, so a dot in a folder's name does not count: "a.b/c" has no
    // extension, while "a.b/c.d.PNG" gives "PNG". The result is a view into `path` and is valid
    // only as long as its text.
    const std::string_view name = part == std::string_view::npos ? path : path.substr(part + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    return name.substr(dot + 1);
}

// With `alsoUnder`, "ico" gives Bmp; without it, nothing. Animated rows are not searched, so "png"
// gives Png here.
std::optional<PictureFormat> FormatOf(std::string_view extension, bool alsoUnder) {
    const std::string lower = Lower(extension);
    for (const PictureFormatRow& row : kFormats) {
        if (std::find(row.extensions.begin(), row.extensions.end(), lower) != row.extensions.end()) return row.format;
        if (alsoUnder && std::find(row.alsoUnder.begin(), row.alsoUnder.end(), lower) != row.alsoUnder.end())
            return row.format;
    }
    return std::nullopt;
}

template <class Text>
std::string Listed(std::string_view lastJoin, Text text, std::span<const PictureFormatRow> formats = kFormats) {
    std::string list;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        // `lastJoin` stands only before the final item; a list of one has no join, and a list of
        // two has only `lastJoin`.
        if (i > 0) list += i + 1 == formats.size() ? lastJoin : std::string_view(", ");
        list += text(formats[i]);
    }
    return list;
}

}  // namespace

std::span<const PictureFormatRow> PictureFormats() { return kFormats; }

std::span<const PictureFormatRow> AnimationFormats() { return kAnimations; }

const PictureFormatRow& RowOf(PictureFormat format) {
    for (const PictureFormatRow& row : kAllFormats)
        if (row.format == format) return row;
    // Each value of the enumeration has a row, so only a value outside it falls through to BMP.
    return kFormats.front();
}

std::optional<PictureFormat> PictureFormatOfExtension(std::string_view extension) { return FormatOf(extension, true); }

std::optional<PictureFormat> PictureFormatOfName(std::string_view path) {
    const std::optional<std::string_view> extension = ExtensionOf(path);
    return extension ? FormatOf(*extension, true) : std::nullopt;
}

std::optional<PictureFormat> PictureFormatNamedBy(std::string_view path) {
    const std::optional<std::string_view> extension = ExtensionOf(path);
    return extension ? FormatOf(*extension, false) : std::nullopt;
}

std::string PictureFormatNames(std::string_view lastJoin) {
    return Listed(lastJoin, [](const PictureFormatRow& row) { return std::string(row.name); });
}

std::string PictureExtensionList(std::string_view before, std::string_view lastJoin) {
    // Takes the first extension unchecked, so every still row must have at least one.
    return Listed(lastJoin, [before](const PictureFormatRow& row) {
        return std::string(before) + std::string(row.extensions[0]);
    });
}

// Searches the animated rows alone, so "a.png" gives Apng here but Png from
// `PictureFormatNamedBy`.
std::optional<PictureFormat> AnimationFormatNamedBy(std::string_view path) {
    const std::optional<std::string_view> extension = ExtensionOf(path);
    if (!extension) return std::nullopt;
    const std::string lower = Lower(*extension);
    for (const PictureFormatRow& row : kAnimations)
        if (std::find(row.extensions.begin(), row.extensions.end(), lower) != row.extensions.end()) return row.format;
    return std::nullopt;
}

// Lists every extension of a row, not just the first, so they are gathered before joining: the
// last join depends on the total across rows. Two rows give three items, "*.gif, *.png or *.apng"
// with "*." and " or ".
std::string AnimationExtensionList(std::string_view before, std::string_view lastJoin) {
    std::vector<std::string> extensions;
    for (const PictureFormatRow& row : kAnimations)
        for (std::string_view extension : row.extensions)
            extensions.push_back(std::string(before) + std::string(extension));
    std::string list;
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        if (i > 0) list += i + 1 == extensions.size() ? lastJoin : std::string_view(", ");
        list += extensions[i];
    }
    return list;
}
