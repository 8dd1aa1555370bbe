#pragma once

#include "Design.h"
#include "DesignProblem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The design file (".tarvelina"): UTF-8 JSON text naming its format and version, with the
// steps, the drawing size and both templates: whether each is on, its segments and its
// vertices as [x, y] pairs. Each coordinate is written as its exact decimal expansion and
// read back correctly rounded (see ExactDecimal.h), so a design comes back in every bit
// on every processor, and hand-written decimals read the same everywhere.
//
// Version 2 also adds what the original program had not, each field written only where the
// design uses it: "base" (a polygon of 3..12 sides, turning "outwards" or "inwards") and a
// template's "rules", one for each segment: "by" one of "mode", "template 1",
// "template 2", "kept", "hidden", and "mirror" and "reverse" true or false. A design
// that uses none is written as version 1, which older versions of the program read; in a
// version 1 file these fields are not read.
//
//   {
//     "format": "tarvelina-design",
//     "version": 1,
//     "steps": 5,
//     "drawing": {"width": 568, "height": 531},
//     "templates": [
//       {"on": true, "segments": 2, "vertices": [[50, 50], [100, 25.5], [150, 50]]},
//       {"on": false, "segments": 2, "vertices": [[50, 50], [100, 50], [150, 50]]}
//     ]
//   }
//
// A design drawn in a style of its own has one more field, and version 2, which older
// versions of the program refuse rather than draw it black; a design in the plain style
// is written as version 1, without it, as it always was:
//
//     "style": {"color": "#c00000", "background": "transparent", "width": 2.5, "smooth": true}
//
// with, in place of "color", "gradient": [[0, "#ff0000"], [0.5, "#00ff00"], [1, "#0000ff"]]
// (each stop's place along the curve, from 0 to 1, and its colour) or "templateColors":
// ["#ff0000", "#0000ff"]. Every field of the style may be left out: it is then the plain
// style's.

inline constexpr const char* DesignFormatName = "tarvelina-design";
// The newest version the program reads, and the one a design's file is written in: the
// first version that has every field the design uses.
inline constexpr std::int64_t DesignFormatVersion = 2;
std::int64_t DesignVersionOf(const Design& design);
// Far above any design (64 coordinates of at most some 16,500 digits each), far below
// what a mistaken choice of file could bring.
inline constexpr std::int64_t MaxDesignFileBytes = std::int64_t{4} * 1024 * 1024;
// The limits a design file's values are held to.
inline constexpr std::int32_t MinDrawingSide = 1;
inline constexpr std::int32_t MaxDrawingSide = 10'000;
inline constexpr std::int64_t MaxDesignCoordinate = 1'000'000'000;  // in magnitude

// The file's UTF-8 text for a design.
std::string DesignText(const Design& design);

// A design read from a file's text, or why it cannot be (DesignProblemText words it,
// without the file's name: callers add it).
struct DesignReading {
    std::optional<Design> design;
    DesignProblem problem;
};
DesignReading ReadDesignText(std::string_view text);

// Reads the file at `path` (bytes as the file system takes them): refuses at once a file
// over MaxDesignFileBytes, a folder, a FIFO or device (opened without blocking and
// examined before reading), and reports open errors with the system's reason.
DesignReading ReadDesignFile(const std::string& path);
