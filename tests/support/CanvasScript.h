#pragma once

#include "raster/Bitmap.h"

#include <filesystem>
#include <optional>
#include <string>

// A drawing script of the reference pictures: "canvas W H", then "pen"/"brush" with
// "black" or "white", "moveto X Y", "lineto X Y", "ellipse L T R B", "rectangle L T R B"
// and "save NAME.bmp"; "#" starts a comment line.
struct CanvasScriptResult {
    raster::Bitmap picture;
    std::string savedAs;  // the NAME.bmp of the save command
};

// Runs the script on a fresh canvas; nothing when the file is not a canvas script.
std::optional<CanvasScriptResult> RunCanvasScript(const std::filesystem::path& script);
