#pragma once

#include "geometry/CurveView.h"
#include "style/SegmentColors.h"

class PolyLine;
class StepVertices;

// What a picture of lines shows (the SVG, the PDF, the printed page): a white ground of
// width x height pixels and, if given, a polyline drawn on it in black strokes one pixel
// wide at its own coordinates (not rounded to pixels), with a white mark of radius 2 on
// every vertex if showVertices. Only the shownWidth x shownHeight part at the top-left
// shows the polyline: a drawing area made larger since its build keeps white where it grew.
struct VectorPicture {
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
    // If given, the style the curve is drawn in, in place of black one-pixel strokes on
    // white, and what its segments' colours come from.
    const Style* style = nullptr;
    CurveShape shape;
};
