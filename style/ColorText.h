#pragma once

#include "Style.h"

#include <optional>
#include <string>
#include <string_view>

// A colour as the design file and the command line write it: "#rrggbb" (either case), or
// the short "#rgb" that stands for "#rrggbb".
std::optional<Rgb> ParseColor(std::string_view text);
// "#rrggbb", in lower case.
std::string ColorText(Rgb color);
