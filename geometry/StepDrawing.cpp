#include "StepDrawing.h"

#include "DrawingParts.h"
#include "SegmentStroke.h"
#include "StepWorkers.h"
#include "TemplateCopy.h"

#include "Bitmap.h"
#include "Canvas.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

namespace {

// A polyline drawn vertex by vertex, as PolyLine::Draw draws its stored vertices.
class Stroke {
public:
    explicit Stroke(raster::Canvas& canvas) : canvas_(canvas) {}

    void To(Extended x, Extended y) {
        const RoundedVertex next = Round(x, y);
        if (!started_) {
            started_ = true;
            if (next.Exact()) canvas_.MoveTo(*next.x, *next.y);
        } else if (exact_ && next.Exact()) {
            // A line to the current position paints nothing and moves nothing.
            if (*next.x != pixelX_ || *next.y != pixelY_) canvas_.LineTo(*next.x, *next.y);
        } else {
            DrawFarSegment(canvas_, x_, y_, x, y);
            if (next.Exact()) canvas_.MoveTo(*next.x, *next.y);
        }
        exact_ = next.Exact();
        if (exact_) {
            pixelX_ = *next.x;
            pixelY_ = *next.y;
        }
        x_ = x;
        y_ = y;
    }
    bool Started() const { return started_; }

private:
    raster::Canvas& canvas_;
    bool started_ = false;
    bool exact_ = false;  // the last vertex's pixel is (pixelX_, pixelY_)
    std::int64_t pixelX_ = 0;
    std::int64_t pixelY_ = 0;
    Extended x_ = 0;
    Extended y_ = 0;
};

struct Step {
    const PolyLine& from;
    SubstitutionMode mode;
    const TemplateOffsets& template1;
    const TemplateOffsets& template2;
    DrawingParts& parts;
    raster::Bitmap& drawing;  // the calling thread's picture
};

// Puts the copy of the template that replaces segment i of the step's polyline (counting
// from 1) through put(k, x, y).
template <typename Put>
void MapSegment(const Step& step, std::int32_t i, Put&& put) {
    MapOntoSegment(TemplateForSegment(step.mode, i, step.template1, step.template2), step.from, i, put);
}

// Draws the step's segments [begin, end) (counting from 1) on the thread's picture: the
// vertices they give, and the segment on to the first vertex after them.
void DrawPiece(const void* context, std::int32_t begin, std::int32_t end, int thread) {
    const Step& step = *static_cast<const Step*>(context);
    const std::int32_t n = step.from.SegmentCount;
    raster::Canvas canvas(thread == 0 ? step.drawing : step.parts.Own(thread));
    Stroke stroke(canvas);
    const auto draw = [&](std::int32_t /*k*/, Extended x, Extended y) { stroke.To(x, y); };
    for (std::int32_t i = begin; i < end; ++i) MapSegment(step, i, draw);
    if (!stroke.Started()) return;  // no vertex here: the piece before reaches past this one
    // The next vertex is the first one a later segment gives (templates of no segments
    // give none), or the last vertex of the polyline.
    for (std::int32_t i = end; i <= n; ++i) {
        std::optional<std::pair<Extended, Extended>> first;
        MapSegment(step, i, [&](std::int32_t k, Extended x, Extended y) {
            if (k == 0) first.emplace(x, y);
        });
        if (first) {
            stroke.To(first->first, first->second);
            return;
        }
    }
    stroke.To(step.from.X[n], step.from.Y[n]);
}

}  // namespace

bool RedrawStep(const PolyLine& from, SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2,
                raster::Bitmap& drawing, StepWorkers* workers) {
    if (!StepSegmentCount(from, mode, template1, template2)) return false;
    raster::Canvas canvas(drawing);
    ClearForCurve(canvas);
    DrawingParts parts(drawing.Width(), drawing.Height(), from.SegmentCount, workers);
    const TemplateOffsets offsets1(template1);
    const TemplateOffsets offsets2(template2);
    const Step step{from, mode, offsets1, offsets2, parts, drawing};
    if (parts.Count() > 1) {
        workers->Run(DrawPiece, &step, 1, from.SegmentCount + 1, {parts.Count()});
    } else {
        DrawPiece(&step, 1, from.SegmentCount + 1, 0);
    }
    parts.LayOver(canvas);
    return true;
}
