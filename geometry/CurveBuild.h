#pragma once

#include "PolyLine.h"
#include "SegmentRule.h"
#include "SubstitutionMode.h"

#include <atomic>
#include <memory>

namespace raster {
class Bitmap;
}

// The body of the build command: sets `curve` to the base segment of a width x height
// drawing area, from (width div 3, height div 2) to (2 * width div 3, height div 2), and
// runs `steps` substitution steps with the templates. After each step the two stores
// trade places, which leaves exactly the vertices that copying the step back would, so
// `curve` ends up holding the result. With a polygon for base, the steps start from it
// (see PutBase). The caller has checked the final count against
// MaxSegments; a step that would exceed it ends the loop early. The steps share their
// segments among the workers' threads, if given.
void BuildCurve(std::unique_ptr<PolyLine>& curve, std::unique_ptr<PolyLine>& next, SubstitutionMode mode,
                const PolyLine& template1, const PolyLine& template2, int steps, int width, int height,
                StepWorkers* workers = nullptr, CurveBase base = {});

// BuildCurve that looks at `stop` before every step and gives up, returning false with
// `curve` partly built, once it is set: a build that a newer one has made pointless ends
// at the next step. Returns true when every step ran (or ended early as BuildCurve's do).
bool BuildCurveUnlessStopped(std::unique_ptr<PolyLine>& curve, std::unique_ptr<PolyLine>& next, SubstitutionMode mode,
                             const PolyLine& template1, const PolyLine& template2, int steps, int width, int height,
                             StepWorkers* workers, const std::atomic<bool>& stop, CurveBase base = {});

// BuildCurve on the drawing's area, then the curve drawn on it as Redraw(canvas, false)
// with a black pen draws it, for a curve that is only drawn: the last two steps are drawn
// as they are made and never stored, so `curve` is left up to two steps short of the
// drawing. A curve built by segment rules is stored whole and then drawn.
void BuildAndDrawCurve(std::unique_ptr<PolyLine>& curve, std::unique_ptr<PolyLine>& next, SubstitutionMode mode,
                       const PolyLine& template1, const PolyLine& template2, int steps, raster::Bitmap& drawing,
                       StepWorkers* workers = nullptr, CurveBase base = {});
