#include "DeepDrawing.h"

#include "geometry/DrawingParts.h"
#include "geometry/SegmentStroke.h"
#include "geometry/VertexPen.h"
#include "workers/StepWorkers.h"

#include "raster/Bitmap.h"
#include "raster/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Shared {
    const DeepCurve& curve;
    const std::vector<DeepSegment>& pieces;
    raster::Bitmap& drawing;  // the calling thread's
    DrawingParts& parts;
    int firstRow;
    const std::atomic<bool>* stop;
    std::atomic<std::uint64_t>* progress;
    mutable std::atomic<std::uint64_t> segments{0};
};

void DrawPieces(const void* context, std::int32_t begin, std::int32_t end, int thread) {
    const Shared& shared = *static_cast<const Shared*>(context);
    raster::Canvas canvas(thread == 0 ? shared.drawing : shared.parts.Own(thread));
    for (std::int32_t p = begin; p < end; ++p) {
        if (shared.stop != nullptr && shared.stop->load(std::memory_order_relaxed)) return;
        // Through the view, rounded to its pixels, as PolyLine::DrawInView draws a stored curve.
        VertexPen pen(canvas, shared.firstRow);
        const CurveView& view = shared.curve.Order().view;
        const std::uint64_t drawn = shared.curve.Walk(
            shared.pieces[static_cast<std::size_t>(p)],
            [&](Extended x, Extended y, bool shown) {
                if (shown) {
                    pen.To(view.ShownX(x), view.ShownY(y));
                } else {
                    pen.SkipTo(view.ShownX(x), view.ShownY(y));
                }
            },
            shared.stop);
        shared.segments += drawn;
        if (shared.progress != nullptr) *shared.progress += drawn;
    }
}

// Pieces for each thread, so that one whose pieces hold more of the curve is helped out.
constexpr std::size_t kPiecesPerThread = 32;
// Fewer segments than this are drawn on the calling thread: the helpers would take
// longer to wake than to help.
constexpr double kShareFrom = 131072;

// Roughly the segments the walk will draw of the pieces in the view: a piece L pixels long
// ends in some (L / threshold)^D segments, D the dimension the templates' counts and their
// longest ratio give (at least 1: a polyline is no shorter than the chord it replaces).
double SegmentsToDraw(const DeepCurve& curve, const std::vector<DeepSegment>& pieces) {
    const DeepOrder& order = curve.Order();
    const int threshold = std::max(order.threshold, 1);
    double dimension = 1;
    const double longest = curve.Reach().LongestRatio();
    const std::int32_t n1 = (order.mode & ModeTemplate1) != 0 ? order.template1.SegmentCount : 0;
    const std::int32_t n2 = (order.mode & ModeTemplate2) != 0 ? order.template2.SegmentCount : 0;
    const std::int32_t count = n1 > 0 && n2 > 0 ? std::min(n1, n2) : std::max(n1, n2);
    if (curve.Reach().Shrinks() && longest > 0 && longest < 1 && count > 1)
        dimension = std::clamp(std::log(double(count)) / std::log(1 / longest), 1.0, 2.0);
    double segments = 0;
    for (const DeepSegment& s : pieces)
        if (curve.Refines(s)) segments += std::pow(std::max(curve.ShownLength(s) / threshold, 1.0), dimension);
    return segments;
}

}  // namespace

std::uint64_t DrawDeep(const DeepCurve& curve, raster::Bitmap& drawing, int firstRow, StepWorkers* workers,
                       const std::atomic<bool>* stop, std::atomic<std::uint64_t>* progress) {
    raster::Canvas canvas(drawing);
    ClearForCurve(canvas);
    const int threads = workers != nullptr ? workers->Threads() : 1;
    const std::vector<DeepSegment> pieces = curve.Pieces(kPiecesPerThread * static_cast<std::size_t>(threads));
    const bool share = threads > 1 && SegmentsToDraw(curve, pieces) >= kShareFrom;
    DrawingParts parts(drawing.Width(), drawing.Height(), share ? PolyLine::MaxSegments : 0, share ? workers : nullptr);
    const Shared shared{curve, pieces, drawing, parts, firstRow, stop, progress, {}};
    const auto count = static_cast<std::int32_t>(pieces.size());
    if (parts.Count() > 1 && count > 1) {
        workers->Run(DrawPieces, &shared, 0, count, {parts.Count()});
    } else {
        DrawPieces(&shared, 0, count, 0);
    }
    parts.LayOver(canvas);
    return shared.segments.load();
}
