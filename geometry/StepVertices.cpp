#include "StepVertices.h"

namespace {

// Where a vertex of the step comes from: the copy replacing `segment` (counting from 1),
// its vertex `k`.
struct Origin {
    std::int32_t segment;
    std::int32_t k;
};

}  // namespace

void StepVertices::Make(std::int32_t first, std::int32_t last, Extended* x, Extended* y) const {
    const std::int32_t t1 = offsets1_.Count();
    const std::int32_t t2 = offsets2_.Count();
    // The copies lie one after another, as the step places them.
    const auto origin = [&](std::int32_t vertex) -> Origin {
        switch (mode_) {
        case ModeTemplate1:
            return {vertex / t1 + 1, vertex % t1};
        case ModeTemplate2:
            return {vertex / t2 + 1, vertex % t2};
        default: {  // alternating: a pair of copies, template 1's first
            const std::int32_t pair = vertex / (t1 + t2);
            const std::int32_t k = vertex % (t1 + t2);
            return k < t1 ? Origin{2 * pair + 1, k} : Origin{2 * pair + 2, k - t1};
        }
        }
    };
    std::int32_t at = first;
    while (at <= last && at < count_) {
        const Origin o = origin(at);
        const TemplateOffsets& t = TemplateForSegment(mode_, o.segment, offsets1_, offsets2_);
        MapOntoSegment(t, from_, o.segment, [&](std::int32_t k, Extended vx, Extended vy) {
            if (k < o.k || at > last) return;
            x[at - first] = vx;
            y[at - first] = vy;
            ++at;
        });
    }
    // The step's last vertex is the polyline's own.
    if (at == count_ && at <= last) {
        x[at - first] = from_.X[from_.SegmentCount];
        y[at - first] = from_.Y[from_.SegmentCount];
    }
}
