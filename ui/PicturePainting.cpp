#include "PicturePainting.h"

#include "NearestDouble.h"
#include "PolyLine.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double kMargin = 4;  // how far beyond the picture lines are kept, as in its SVG
// Vertices closer than this to the point drawn to before, in the picture's pixels, are
// one for a printer: with the 568-pixel-wide drawing across an A4 page a 256th of a
// pixel is a 16th of a 1200 dpi printer's dot, and a drawing of a million segments,
// most of them far shorter, comes out many times smaller and faster.
constexpr double kMerge = 1.0 / 256;

bool ShowsLine(const SvgPicture& picture) {
    return picture.line != nullptr && picture.shownWidth > 0 && picture.shownHeight > 0;
}

// The vertex where the picture shows it, at its pixel's top-left corner.
QPointF ShownVertex(const SvgPicture& picture, std::int32_t i) {
    return {NearestDouble(picture.view.ShownX(picture.line->X[i])),
            NearestDouble(picture.view.ShownY(picture.line->Y[i]))};
}

bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// The part of the segment from p to q inside `reach`, false when none of it is
// (Liang-Barsky). Cut points are reckoned from the end nearer the picture, whose
// coordinates are the smaller, so that they keep their precision.
bool Clip(QPointF p, QPointF q, const QRectF& reach, QPointF& from, QPointF& to) {
    const bool fromQ = std::max(std::abs(q.x()), std::abs(q.y())) < std::max(std::abs(p.x()), std::abs(p.y()));
    const QPointF near = fromQ ? q : p;
    const QPointF far = fromQ ? p : q;
    const double dx = far.x() - near.x();
    const double dy = far.y() - near.y();
    if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
    double enter = 0, leave = 1;
    const double edges[4][2] = {{-dx, near.x() - reach.left()},
                                {dx, reach.right() - near.x()},
                                {-dy, near.y() - reach.top()},
                                {dy, reach.bottom() - near.y()}};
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
    const QPointF nearCut = enter == 0 ? near : QPointF(near.x() + enter * dx, near.y() + enter * dy);
    const QPointF farCut = leave == 1 ? far : QPointF(near.x() + leave * dx, near.y() + leave * dy);
    from = fromQ ? farCut : nearCut;
    to = fromQ ? nearCut : farCut;
    return true;
}

QRectF Reach(const SvgPicture& picture) {
    return {-kMargin, -kMargin, picture.width + 2 * kMargin, picture.height + 2 * kMargin};
}

}  // namespace

QPainterPath PathOf(const SvgPicture& picture) {
    QPainterPath path;
    if (!ShowsLine(picture)) return path;
    const std::int32_t n = std::clamp(picture.line->SegmentCount, 0, PolyLine::MaxSegments);
    const QRectF reach = Reach(picture);
    bool atPrevious = false;  // the path's current point is the previous vertex
    // A vertex within kMerge of the point last drawn to waits: the path goes on to the next
    // one farther away, or to this one where the subpath ends.
    std::optional<QPointF> waiting;
    const auto drawWaiting = [&] {
        if (waiting) path.lineTo(*waiting);
        waiting.reset();
    };
    QPointF p = ShownVertex(picture, 0);
    for (std::int32_t i = 1; i <= n; ++i) {
        const QPointF q = ShownVertex(picture, i);
        QPointF from, to;
        const bool some = Finite(p) && Finite(q) && Clip(p, q, reach, from, to);
        if (some) {
            if (!atPrevious || from != p) {
                drawWaiting();
                path.moveTo(from);
            }
            const QPointF step = to - path.currentPosition();
            if (std::abs(step.x()) < kMerge && std::abs(step.y()) < kMerge) {
                waiting = to;
            } else {
                path.lineTo(to);
                waiting.reset();
            }
        }
        atPrevious = some && to == q;
        if (!atPrevious) drawWaiting();
        p = q;
    }
    drawWaiting();
    path.translate(0.5, 0.5);  // pixel centres lie half a pixel in from the squares' corners
    return path;
}

QRectF FittedRect(const SvgPicture& picture, const QRectF& area) {
    if (picture.width <= 0 || picture.height <= 0) return {area.center(), QSizeF()};
    const double scale = std::min(area.width() / picture.width, area.height() / picture.height);
    QRectF fitted(0, 0, picture.width * scale, picture.height * scale);
    fitted.moveCenter(area.center());
    return fitted;
}

void PaintPicture(QPainter& painter, const SvgPicture& picture, const QRectF& area) {
    if (!ShowsLine(picture) || area.isEmpty()) return;
    const QRectF fitted = FittedRect(picture, area);
    painter.save();
    painter.translate(fitted.topLeft());
    painter.scale(fitted.width() / picture.width, fitted.height() / picture.height);
    painter.setClipRect(
        QRectF(0, 0, std::min(picture.shownWidth, picture.width), std::min(picture.shownHeight, picture.height)));
    QPen pen(Qt::black, 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(PathOf(picture));
    if (picture.showVertices) {
        // The marks as the raster draws them: white circles in the square of pixel edges
        // from 2 pixels before the vertex to 2 after.
        painter.setBrush(Qt::white);
        const QRectF reach = Reach(picture);
        const std::int32_t n = std::clamp(picture.line->SegmentCount, 0, PolyLine::MaxSegments);
        for (std::int32_t i = 0; i <= n; ++i) {
            const QPointF v = ShownVertex(picture, i);
            if (Finite(v) && reach.contains(v)) painter.drawEllipse(v, 1.5, 1.5);
        }
    }
    painter.restore();
}
