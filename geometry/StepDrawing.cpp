#include "StepDrawing.h"

#include "DrawingParts.h"
#include "RuledStep.h"
#include "SegmentStroke.h"
#include "StepVertices.h"
#include "TemplateCopy.h"
#include "VertexPen.h"
#include "workers/StepWorkers.h"

#include "raster/Bitmap.h"
#include "raster/Canvas.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

namespace {

struct SegmentEnds {
    Extended x0, y0, x1, y1;
};

// The vertices of a stored polyline, segment by segment.
class StoredVertices {
public:
    using Source = PolyLine;
    explicit StoredVertices(const PolyLine& line) : line_(line) {}
    std::int32_t SegmentCount() const { return line_.SegmentCount; }
    // Segment i's ends (counting from 1).
    SegmentEnds Ends(std::int32_t i) const { return {line_.X[i - 1], line_.Y[i - 1], line_.X[i], line_.Y[i]}; }

private:
    const PolyLine& line_;
};

// The vertices of a step from a stored polyline, made a run at a time into a window of
// their own as a walk in order asks for them: the step before the last is never stored
// either.
class MadeVertices {
public:
    using Source = StepVertices;
    explicit MadeVertices(const StepVertices& step) : step_(step) {}
    std::int32_t SegmentCount() const { return step_.SegmentCount(); }
    SegmentEnds Ends(std::int32_t i) {
        if (i - 1 < first_ || i > last_) Make(i - 1);
        return {x_[i - 1 - first_], y_[i - 1 - first_], x_[i - first_], y_[i - first_]};
    }

private:
    static constexpr std::int32_t kWindow = 512;
    void Make(std::int32_t first) {
        first_ = first;
        last_ = std::min(first + kWindow - 1, step_.SegmentCount());
        step_.Make(first_, last_, x_, y_);
    }

    const StepVertices& step_;
    std::int32_t first_ = 0;
    std::int32_t last_ = -1;  // the window holds vertices first_..last_
    Extended x_[kWindow];
    Extended y_[kWindow];
};

template <class Vertices>
struct Step {
    const typename Vertices::Source& from;
    SubstitutionMode mode;
    const TemplateOffsets& template1;
    const TemplateOffsets& template2;
    DrawingParts& parts;
    raster::Bitmap& drawing;  // the calling thread's picture
};

// Draws the step's segments [begin, end) (counting from 1) on the thread's picture: the
// vertices they give, and the segment on to the first vertex after them.
template <class Vertices>
void DrawPiece(const void* context, std::int32_t begin, std::int32_t end, int thread) {
    const Step<Vertices>& step = *static_cast<const Step<Vertices>*>(context);
    Vertices from(step.from);  // a window of its own where the vertices are made
    const std::int32_t n = from.SegmentCount();
    raster::Canvas canvas(thread == 0 ? step.drawing : step.parts.Own(thread));
    VertexPen pen(canvas);
    const auto draw = [&](std::int32_t /*k*/, Extended x, Extended y) { pen.To(x, y); };
    for (std::int32_t i = begin; i < end; ++i) {
        const SegmentEnds e = from.Ends(i);
        MapTemplate(TemplateForSegment(step.mode, i, step.template1, step.template2), e.x0, e.y0, e.x1 - e.x0,
                    e.y1 - e.y0, draw);
    }
    if (!pen.Started()) return;  // no vertex here: the piece before reaches past this one
    // The next vertex is the first one a later segment gives (templates of no segments
    // give none), or the last vertex of the polyline.
    for (std::int32_t i = end; i <= n; ++i) {
        const TemplateOffsets& t = TemplateForSegment(step.mode, i, step.template1, step.template2);
        if (t.Count() == 0) continue;
        const SegmentEnds e = from.Ends(i);
        MapVertex(t, 0, e.x0, e.y0, e.x1 - e.x0, e.y1 - e.y0, draw);
        return;
    }
    const SegmentEnds last = from.Ends(n);
    pen.To(last.x1, last.y1);
}

// Draws the step from `from`, whose segments are n, with the templates.
template <class Vertices>
void DrawStep(const typename Vertices::Source& from, std::int32_t n, SubstitutionMode mode, const PolyLine& template1,
              const PolyLine& template2, raster::Bitmap& drawing, StepWorkers* workers) {
    raster::Canvas canvas(drawing);
    ClearForCurve(canvas);
    DrawingParts parts(drawing.Width(), drawing.Height(), n, workers);
    const TemplateOffsets offsets1(template1);
    const TemplateOffsets offsets2(template2);
    const Step<Vertices> step{from, mode, offsets1, offsets2, parts, drawing};
    if (parts.Count() > 1) {
        workers->Run(DrawPiece<Vertices>, &step, 1, n + 1, {parts.Count()});
    } else {
        DrawPiece<Vertices>(&step, 1, n + 1, 0);
    }
    parts.LayOver(canvas);
}

}  // namespace

bool RedrawStep(const PolyLine& from, SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2,
                raster::Bitmap& drawing, StepWorkers* workers) {
    // A step by rules is stored and drawn: its gaps are the stored polyline's.
    if (RulesTakePart(from, mode, template1, template2)) return false;
    if (!StepSegmentCount(from, mode, template1, template2)) return false;
    DrawStep<StoredVertices>(from, from.SegmentCount, mode, template1, template2, drawing, workers);
    return true;
}

bool RedrawTwoSteps(const PolyLine& from, SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2,
                    raster::Bitmap& drawing, StepWorkers* workers) {
    if (RulesTakePart(from, mode, template1, template2)) return false;
    const std::optional<std::int32_t> next = StepSegmentCount(from, mode, template1, template2);
    if (!next || !StepSegmentCount(*next, mode, template1, template2)) return false;
    const StepVertices step(from, mode, template1, template2, *next);
    DrawStep<MadeVertices>(step, *next, mode, template1, template2, drawing, workers);
    return true;
}
