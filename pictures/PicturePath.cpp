#include "PicturePath.h"

#include <algorithm>

// Liang-Barsky. The cut points are reckoned from the end nearer the picture, so that
// their error grows with the distance from that end rather than with the far end's
// magnitude.
bool ClipToReach(PathVertex p, PathVertex q, const Reach& reach, PathVertex& from, PathVertex& to) {
    const bool fromQ = std::max(std::abs(q.x), std::abs(q.y)) < std::max(std::abs(p.x), std::abs(p.y));
    const PathVertex near = fromQ ? q : p;
    const PathVertex far = fromQ ? p : q;
    const double dx = far.x - near.x;
    const double dy = far.y - near.y;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
    double enter = 0, leave = 1;
    const double edges[4][2] = {
        {-dx, near.x - reach.left}, {dx, reach.right - near.x}, {-dy, near.y - reach.top}, {dy, reach.bottom - near.y}};
    for (const auto& [towards, room] : edges) {
        if (towards == 0) {
            if (room < 0) return false;
        } else if (towards < 0) {
            enter = std::max(enter, room / towards);
        } else {
            leave = std::min(leave, room / towards);
        }
    }
    if (enter > leave) return false;
    const PathVertex nearCut = enter == 0 ? near : PathVertex{near.x + enter * dx, near.y + enter * dy};
    const PathVertex farCut = leave == 1 ? far : PathVertex{near.x + leave * dx, near.y + leave * dy};
    from = fromQ ? farCut : nearCut;
    to = fromQ ? nearCut : farCut;
    return true;
}
