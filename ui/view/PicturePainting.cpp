#include "PicturePainting.h"

#include "geometry/PolyLine.h"
#include "numbers/NearestDouble.h"
#include "pictures/PicturePath.h"
#include "style/SegmentColors.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Vertices closer than this to the point drawn to before, in the picture's pixels, are
// one for a printer: with the 568-pixel-wide drawing across an A4 page a 256th of a
// pixel is a 16th of a 1200 dpi printer's dot, and a drawing of a million segments,
// most of them far shorter, comes out many times smaller and faster.
constexpr double kMerge = 1.0 / 256;

// The printed line's weight on paper, in millimetres, where a pixel of the picture is at
// least that wide on the page: a printer's hairline, one of its dots, is far fainter
// than the screen's line of a pixel.
constexpr double kLineMillimetres = 0.25;

bool ShowsLine(const VectorPicture& picture) {
    return picture.line != nullptr && picture.shownWidth > 0 && picture.shownHeight > 0;
}

std::int32_t LastVertex(const VectorPicture& picture) {
    return std::clamp(picture.line->SegmentCount, 0, PolyLine::MaxSegments);
}

// The lines the SVG's path holds, as vertices the SVG shows them and cut as it cuts them.
Reach ReachOf(const VectorPicture& picture) { return PictureReach(picture.width, picture.height); }

// Takes the SVG's path and passes over what no printer shows: a vertex within kMerge of the
// point last drawn to waits, and the path goes on to the next one farther away, or to this
// one where the subpath ends.
class MergingPath {
public:
    void MoveTo(double x, double y) {
        DrawWaiting();
        path_.moveTo(x, y);
    }
    void LineTo(double x, double y) {
        const QPointF step = QPointF(x, y) - path_.currentPosition();
        if (std::abs(step.x()) < kMerge && std::abs(step.y()) < kMerge) {
            waiting_ = QPointF(x, y);
        } else {
            path_.lineTo(x, y);
            waiting_.reset();
        }
    }
    QPainterPath Finish() {
        DrawWaiting();
        return path_;
    }

private:
    void DrawWaiting() {
        if (waiting_) path_.lineTo(*waiting_);
        waiting_.reset();
    }

    QPainterPath path_;
    std::optional<QPointF> waiting_;
};

}  // namespace

QPainterPath PathOf(const VectorPicture& picture) {
    if (!ShowsLine(picture)) return {};
    const std::int32_t n = LastVertex(picture);
    const Reach reach = ReachOf(picture);
    MergingPath merging;
    TracePath(*picture.line, picture.view, 1, n + 1, reach, merging);
    QPainterPath path = merging.Finish();
    path.translate(0.5, 0.5);  // pixel centres lie half a pixel in from the squares' corners
    return path;
}

namespace {

// The style the picture is painted in, nothing where it is plain.
const Style* StyleOf(const VectorPicture& picture) {
    return picture.style != nullptr && !picture.style->IsPlain() ? picture.style : nullptr;
}

QColor ColorOf(Rgb color) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | color)); }

// The curve in the style's colours: each run of segments of one colour a path of its own,
// stroked in it with `pen`'s width and joins.
void PaintStyledPath(QPainter& painter, const VectorPicture& picture, const Style& style, QPen pen) {
    const std::int32_t n = LastVertex(picture);
    const Reach reach = ReachOf(picture);
    const SegmentColors colors(style, picture.shape);
    for (std::int32_t a = 1; a <= n;) {
        const Rgb color = colors.Of(a - 1);
        std::int32_t b = a + 1;
        while (b <= n && colors.Of(b - 1) == color) ++b;
        MergingPath merging;
        TracePath(*picture.line, picture.view, a, b, reach, merging, true);
        QPainterPath path = merging.Finish();
        path.translate(0.5, 0.5);
        pen.setColor(ColorOf(color));
        painter.setPen(pen);
        painter.drawPath(path);
        a = b;
    }
}

}  // namespace

QRectF FittedRect(const VectorPicture& picture, const QRectF& area) {
    if (picture.width <= 0 || picture.height <= 0) return {area.center(), QSizeF()};
    const double scale = std::min(area.width() / picture.width, area.height() / picture.height);
    QRectF fitted(0, 0, picture.width * scale, picture.height * scale);
    fitted.moveCenter(area.center());
    return fitted;
}

void PaintPicture(QPainter& painter, const VectorPicture& picture, const QRectF& area) {
    if (!ShowsLine(picture) || area.isEmpty()) return;
    const QRectF fitted = FittedRect(picture, area);
    painter.save();
    painter.translate(fitted.topLeft());
    painter.scale(fitted.width() / picture.width, fitted.height() / picture.height);
    painter.setClipRect(
        QRectF(0, 0, std::min(picture.shownWidth, picture.width), std::min(picture.shownHeight, picture.height)));
    // One pixel of the picture wide, as the screen shows it, but never wider than the
    // line weight: a picture of many pixels to the millimetre keeps its lines apart.
    const double pixel = fitted.width() / picture.width;  // in the device's dots
    const int dotsPerInch = painter.device() != nullptr ? painter.device()->logicalDpiX() : 0;
    const Style* style = StyleOf(picture);
    // A style's width is in the picture's pixels, as the SVG's.
    const double widthInPixels = style != nullptr ? NearestDouble(style->width) : 1;
    const double weight = std::min(pixel, kLineMillimetres * dotsPerInch / 25.4) * widthInPixels;
    QPen pen(Qt::black, weight >= 1 ? weight : 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(true);
    painter.setBrush(Qt::NoBrush);
    if (style == nullptr) {
        painter.setPen(pen);
        painter.drawPath(PathOf(picture));
    } else {
        if (!style->transparent)
            painter.fillRect(QRectF(0, 0, picture.width, picture.height), ColorOf(style->background));
        PaintStyledPath(painter, picture, *style, pen);
        painter.setPen(pen);
    }
    if (picture.showVertices) {
        // The marks as the raster draws them: white circles in the square of pixel edges
        // from 2 pixels before the vertex to 2 after.
        painter.setBrush(Qt::white);
        const auto mark = [&](double x, double y) { painter.drawEllipse(QPointF(x, y), 1.5, 1.5); };
        ForEachMark(*picture.line, picture.view, LastVertex(picture), ReachOf(picture), mark);
    }
    painter.restore();
}
