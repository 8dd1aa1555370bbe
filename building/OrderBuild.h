#pragma once

#include "BuildRefusal.h"
#include "CurveOrder.h"
#include "geometry/PolyLine.h"
#include "geometry/StepVertices.h"

#include <atomic>
#include <memory>
#include <optional>

class StepWorkers;
namespace raster {
class Bitmap;
}

// Where a build's last steps go. The window stores them all, to draw the curve through any
// view; a bitmap render draws the last two on its picture as they are made, and a vector
// render leaves the last one to be made as its picture is written, neither storing them.
struct BuildEnd {
    static BuildEnd Stored() { return {}; }
    // On a white picture of the order's size, drawn as Redraw(canvas, false) draws.
    static BuildEnd DrawnOn(raster::Bitmap& drawing) { return {&drawing, nullptr}; }
    // Set to the last step, made from the curve's vertices; left empty where the order has
    // no steps or its last step cannot be made, and for a curve by segment rules, whose
    // every step is stored.
    static BuildEnd LeftOpen(std::optional<StepVertices>& lastStep) { return {nullptr, &lastStep}; }

    raster::Bitmap* drawing = nullptr;
    std::optional<StepVertices>* lastStep = nullptr;
};

struct BuildOutcome {
    BuildCheck check;
    bool built = false;  // false where refused or stopped
};

// The build command's build, which the button, building as you edit and --render all run:
// refuses what CheckBuild refuses, touching nothing; otherwise builds `order` in the two
// stores, `curve` ending up with the steps stored (see BuildCurve), and ends as `end` says.
// The steps share their segments among `workers`, if given. With `stop`, a stored build
// gives up before the next step once it is set, and leaves `curve` partly built.
BuildOutcome BuildOrder(const CurveOrder& order, std::unique_ptr<PolyLine>& curve, std::unique_ptr<PolyLine>& next,
                        const BuildEnd& end, StepWorkers* workers, const std::atomic<bool>* stop = nullptr);
