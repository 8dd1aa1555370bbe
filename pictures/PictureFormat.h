#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

class PictureSink;
class StepWorkers;
struct Animation;
struct VectorPicture;
namespace raster {
class Bitmap;
}

// The file formats a picture is saved in: the still pictures', then the animations'.
enum class PictureFormat { Bmp, Png, Svg, Pdf, Gif, Apng };

// What a format holds: the drawing's pixels, its lines at their own coordinates, or the
// pixels of frames one after another.
enum class PictureKind { Pixels, Lines, Frames };

// A picture as the writers take it: its pixels for a format of pixels, its lines for one
// of lines, its frames for an animation. The others may be missing.
struct PictureToWrite {
    const raster::Bitmap* pixels = nullptr;
    const VectorPicture* lines = nullptr;
    const Animation* frames = nullptr;
};

// Passes the picture's file to the sink as it is made, on the workers' threads where it
// shares its work (workers may be null); false once the sink takes no more.
using PictureWriter = bool (*)(const PictureToWrite& picture, PictureSink& sink, StepWorkers* workers);

// One format: everything the program says of it and does with it.
struct PictureFormatRow {
    PictureFormat format;
    std::string_view name;                         // in the tooltips and the messages: "PNG"
    std::span<const std::string_view> extensions;  // lower case, no dot; the first is given to a bare name
    // Extensions the window still writes this format under, though neither its dialog
    // nor --render offers them: the icon and metafile types have always received BMP data.
    std::span<const std::string_view> alsoUnder;
    PictureKind kind;
    bool sharesWork;  // the writer runs on the workers' threads; BMP's only copies pixels
                      // (an animation's frames are built on them)
    PictureWriter write;
};

// Every format of still pictures, in the order the dialog and the messages list them:
// BMP, PNG, SVG, PDF. The lookups and lists below are of these.
std::span<const PictureFormatRow> PictureFormats();
// Every format of animations: GIF (where the program is built with giflib), then APNG,
// under .png as well as .apng, as the players find it.
std::span<const PictureFormatRow> AnimationFormats();
const PictureFormatRow& RowOf(PictureFormat format);

// The format an extension (without its dot, any case) names: one of a row's extensions
// or of those it is also written under; nothing for any other.
std::optional<PictureFormat> PictureFormatOfExtension(std::string_view extension);

// The format a file's name asks for by its extension (after the last dot of its last
// part); nothing where it has none of those above.
std::optional<PictureFormat> PictureFormatOfName(std::string_view path);

// The same, but of the formats' own extensions only, as --render takes them.
std::optional<PictureFormat> PictureFormatNamedBy(std::string_view path);

// The formats' names as a sentence lists them: "BMP, PNG, SVG or PDF" with lastJoin
// " or ".
std::string PictureFormatNames(std::string_view lastJoin);
// The formats' first extensions, each after `before`, listed the same way:
// "*.bmp, *.png, *.svg or *.pdf" with before "*." and lastJoin " or ".
std::string PictureExtensionList(std::string_view before, std::string_view lastJoin);

// The animation format a file's name asks for by its extension, any case; nothing where
// it names none.
std::optional<PictureFormat> AnimationFormatNamedBy(std::string_view path);
// The animation formats' extensions listed as PictureExtensionList lists the pictures'.
std::string AnimationExtensionList(std::string_view before, std::string_view lastJoin);
