#pragma once

#include "PolyLine.h"
#include "SubstitutionMode.h"

namespace raster {
class Bitmap;
}
class StepWorkers;

// Draws on `drawing` what Redraw(canvas, false) with a black pen would draw of the
// polyline from.Substitute(mode, template1, template2, ...) gives, without storing that
// polyline: the last step of a build whose curve is only drawn is spared writing and
// reading back a million vertices, and the fresh memory they would fill. Returns false,
// drawing nothing, where Substitute would return false, and for a step by segment rules,
// which is stored and drawn instead. With workers, the segments are
// shared among their threads as the step shares them; the picture is the same.
bool RedrawStep(const PolyLine& from, SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2,
                raster::Bitmap& drawing, StepWorkers* workers = nullptr);

// RedrawStep of the step after the one from.Substitute gives, neither of them stored: a
// drawing of a million segments is spared the hundred thousand of the step before as
// well. Returns false, drawing nothing, where either step could not be made.
bool RedrawTwoSteps(const PolyLine& from, SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2,
                    raster::Bitmap& drawing, StepWorkers* workers = nullptr);
