#pragma once

#include "geometry/PolyLine.h"
#include "geometry/SegmentRule.h"
#include "geometry/SubstitutionMode.h"

struct Design;

// A curve for the build command to build: which templates take part and their shapes, the
// steps, the line they start from, and the drawing area (pixels) it is placed on. The templates
// are the caller's, and outlive the build and whatever it leaves to be made later.
struct CurveOrder {
    SubstitutionMode mode = ModeNone;
    const PolyLine& template1;
    const PolyLine& template2;
    int steps = 0;
    int width = 0;
    int height = 0;
    CurveBase base = {};
};

// The design's two templates put into polylines as the build takes them (see PutShape).
void PutTemplates(const Design& design, PolyLine& template1, PolyLine& template2);

// The design's curve on its own drawing area, with its templates already put into the two.
CurveOrder OrderOf(const Design& design, const PolyLine& template1, const PolyLine& template2);
