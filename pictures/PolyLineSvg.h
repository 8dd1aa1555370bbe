#pragma once

#include "CurveView.h"

#include <cstdint>
#include <vector>

class PictureSink;
class PolyLine;
class StepVertices;
class StepWorkers;

// What an SVG picture shows: a white ground of width x height pixels and, if given, a
// polyline drawn on it in black strokes one pixel wide at its own coordinates (not
// rounded to pixels), with a white mark of radius 2 on every vertex if showVertices.
// Only the shownWidth x shownHeight part at the top-left shows the polyline: a drawing
// area made larger since its build keeps white where it grew.
struct SvgPicture {
    int width = 0;
    int height = 0;
    const PolyLine* line = nullptr;
    bool showVertices = false;
    int shownWidth = 0;
    int shownHeight = 0;
    CurveView view;  // where the polyline's points are shown: scaled and moved, in extended precision
    // If given, the polyline shown is this step's, made from `line` as the picture is
    // written rather than stored: a picture of the build's last step spares storing it.
    const StepVertices* step = nullptr;
};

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
std::vector<std::uint8_t> EncodeSvg(const SvgPicture& picture, StepWorkers* workers = nullptr);
// The same bytes given to the sink as they are made; false if it took no more.
bool WriteSvg(const SvgPicture& picture, PictureSink& sink, StepWorkers* workers = nullptr);
