#pragma once

#include "VectorPicture.h"

#include <cstdint>
#include <vector>

class PictureSink;
class StepWorkers;

// The picture as an SVG 1.1 document, UTF-8. The picture's pixel (i, j) is the square
// from (i, j) to (i + 1, j + 1); a vertex with whole coordinates (x, y) lies at the
// centre of pixel (x, y), as the raster draws it, and the marks fill the squares its
// ellipses do. Coordinates are written as the shortest decimal that reads back as the
// double nearest to the extended value (NearestDouble), the same text on every
// processor; a vertex that is no finite number breaks the path. Lines are cut where they
// leave a margin of 4 pixels around the picture, at the exact point where the line
// between the extended vertices meets it, rounded to the nearest double; marks beyond it
// are left out. Past 8,192 segments the path is split into path elements of 8,192
// segments each. A vertex (x, y) is drawn where the view shows it. Given workers, the
// path's text is written on all their threads, the same bytes as without.
std::vector<std::uint8_t> EncodeSvg(const VectorPicture& picture, StepWorkers* workers = nullptr);
// The same bytes given to the sink as they are made; false if it took no more.
bool WriteSvg(const VectorPicture& picture, PictureSink& sink, StepWorkers* workers = nullptr);
