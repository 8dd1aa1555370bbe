#pragma once

#include "PicturePath.h"
#include "PolyLineSvg.h"
#include "geometry/StepVertices.h"

#include <algorithm>
#include <cstdint>
#include <memory>

// The polyline a vector picture shows: its stored line, or the step made from that line as
// the picture is written (VectorPicture::step), a run of vertices at a time.

// The segments the picture shows, or -1 where it shows no polyline.
inline std::int32_t ShownSegments(const VectorPicture& picture) {
    const bool shown = picture.line != nullptr && picture.shownWidth > 0 && picture.shownHeight > 0;
    if (!shown) return -1;
    const std::int32_t n = picture.step != nullptr ? picture.step->SegmentCount() : picture.line->SegmentCount;
    return std::clamp(n, 0, PolyLine::MaxSegments);
}

// The step's vertices are made this many segments at a time, into room that stays in the
// processor's cache.
inline constexpr std::int32_t kStepRun = 2048;

// TracePath over the segments [first, last) of the polyline shown. Made in runs: a
// segment's part of the path depends on it and the one before alone, so runs traced one
// after another give the whole's calls. With startAnew, as TracePath.
template <class Sink>
void TraceShownPath(const VectorPicture& picture, std::int32_t first, std::int32_t last, const Reach& reach, Sink& sink,
                    bool startAnew = false) {
    if (picture.step == nullptr) {
        TracePath(*picture.line, picture.view, first, last, reach, sink, startAnew);
        return;
    }
    const std::unique_ptr<Extended[]> x(new Extended[kStepRun + 2]);
    const std::unique_ptr<Extended[]> y(new Extended[kStepRun + 2]);
    for (std::int32_t a = first; a < last; a += kStepRun) {
        const std::int32_t b = std::min(last, a + kStepRun);
        const std::int32_t from = std::max(a - 2, 0);  // the vertices TracePath looks back to
        picture.step->Make(from, b - 1, x.get(), y.get());
        const VertexRun run{{x.get(), from}, {y.get(), from}};
        TracePath(run, picture.view, a, b, reach, sink, startAnew && a == first);
    }
}

// ForEachMark over the vertices [0, n] of the polyline shown.
template <class Visit>
void ForEachShownMark(const VectorPicture& picture, std::int32_t n, const Reach& reach, Visit visit) {
    if (picture.step == nullptr) {
        ForEachMark(*picture.line, picture.view, 0, n, reach, visit);
        return;
    }
    const std::unique_ptr<Extended[]> x(new Extended[kStepRun]);
    const std::unique_ptr<Extended[]> y(new Extended[kStepRun]);
    for (std::int32_t a = 0; a <= n; a += kStepRun) {
        const std::int32_t b = std::min(n, a + kStepRun - 1);
        picture.step->Make(a, b, x.get(), y.get());
        const VertexRun run{{x.get(), a}, {y.get(), a}};
        ForEachMark(run, picture.view, a, b, reach, visit);
    }
}
