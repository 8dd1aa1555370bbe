/*
 * Handles the segments that PartInReach cannot keep whole: CutPart turns away ends that are not
 * finite, then ClipToReach rejects or cuts the rest.
 */
#include "PicturePath.h"

#include "ExactCut.h"

bool ClipToReach(PathVertex p, PathVertex q, const ExtendedPoint& exactP, const ExtendedPoint& exactQ,
                 const Reach& reach, PathVertex& from, PathVertex& to) {
    // A double beyond an edge, which is a double too, is the rounding of a number beyond it.
    if ((p.x < reach.left && q.x < reach.left) || (p.x > reach.right && q.x > reach.right) ||
        (p.y < reach.top && q.y < reach.top) || (p.y > reach.bottom && q.y > reach.bottom))
        return false;
    ExactPoint a{}, b{};
    // A segment may still miss the box here, as when p lies beyond the left edge and q beyond the
    // top one and the line passes outside the corner.
    if (!ExactCutToBox(exactP, exactQ, {reach.left, reach.top, reach.right, reach.bottom}, a, b)) return false;
    from = {a.x, a.y};
    to = {b.x, b.y};
    return true;
}

SegmentPart CutPart(PathVertex p, PathVertex q, const Reach& reach, const ExtendedPoint& exactP,
                    const ExtendedPoint& exactQ) {
    SegmentPart part;
    // The exact ends are tested, since a finite extended value too large for a double makes p or q
    // infinite though the segment may cross the reach.
    const bool finite = FiniteBits(exactP.x) && FiniteBits(exactP.y) && FiniteBits(exactQ.x) && FiniteBits(exactQ.y);
    part.drawn = finite && ClipToReach(p, q, exactP, exactQ, reach, part.from, part.to);
    // An undrawn segment leaves both flags false, so TracePathAs starts the next drawn one with a
    // MoveTo.
    part.fromP = part.drawn && reach.Holds(p);
    part.toQ = part.drawn && reach.Holds(q);
    return part;
}
