#pragma once

#include <optional>
#include <string_view>

// The file formats a picture is saved in.
enum class PictureFormat { Bmp, Png, Svg, Pdf };

// The format an extension (without its dot, any case) names: "png", "svg", "pdf", or
// "bmp" and the bitmap types "ico", "emf" and "wmf", which have always received BMP
// data; nothing for any other.
std::optional<PictureFormat> PictureFormatOfExtension(std::string_view extension);

// The format a file's name asks for by its extension (after the last dot of its last
// part); nothing where it has none of those above.
std::optional<PictureFormat> PictureFormatOfName(std::string_view path);
