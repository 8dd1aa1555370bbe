/*
 * Paints the marks laid over a polyline editor's 200 by 100 picture, and words the chosen vertex
 * as text. PixelOf gives both the marks and the text their positions, so the two agree on where a
 * vertex is. The painting functions save the painter's state and restore it, leaving the caller's
 * pen and brush as they were.
 */
#include "EditorMarks.h"

#include "geometry/PixelRounding.h"
#include "numbers/NearestDouble.h"

#include <QPainter>
#include <QPolygonF>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The pixel a vertex is drawn at, if it has one.
std::optional<QPoint> PixelOf(const PolyLine& polyline, std::int32_t vertex) {
    const std::optional<std::int64_t> x = RoundToPixel(polyline.X[vertex]);
    const std::optional<std::int64_t> y = RoundToPixel(polyline.Y[vertex]);
    constexpr std::int64_t kReach = std::int64_t{1} << 30;  // far beyond any screen
    if (!x || !y) return std::nullopt;
    // The clamp keeps the cast to int in range and leaves headroom for subtracting a picture
    // coordinate in PaintEdgeArrow: 2^30 plus 200 still fits.
    return QPoint(static_cast<int>(std::clamp(*x, -kReach, kReach)), static_cast<int>(std::clamp(*y, -kReach, kReach)));
}

// A triangle inside the picture whose tip touches the edge nearest the outside pixel.
void PaintEdgeArrow(QPainter& painter, QRect picture, QPoint outside, const QColor& color) {
    // `outside` must lie off the picture, or the distance below is zero and the direction has no
    // value. For (250, 50) the edge pixel is (199, 50) and the direction (1, 0): the tip is at
    // (199.5, 50.5), the base 8 to its left, with corners 5 above and below.
    const QPoint edge(std::clamp(outside.x(), picture.left(), picture.right()),
                      std::clamp(outside.y(), picture.top(), picture.bottom()));
    const QPointF away = outside - edge;
    const QPointF direction = away / std::hypot(away.x(), away.y());
    const QPointF tip = QPointF(edge) + QPointF(0.5, 0.5);
    const QPointF base = tip - direction * 8;
    const QPointF side(-direction.y() * 5, direction.x() * 5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(QPolygonF({tip, base + side, base - side}));
}

}  // namespace

void PaintEditorMarks(QPainter& painter, const QWidget& editor, const PolyLine& polyline, std::int32_t chosen) {
    const QRect picture(0, 0, 200, 100);
    const bool focused = editor.hasFocus();
    const QColor highlight = editor.palette().color(QPalette::Highlight);
    painter.save();
    // Only the inner vertices are walked; the two ends, 0 and SegmentCount, get no arrow.
    for (std::int32_t b = 1; b < polyline.SegmentCount; ++b) {
        const std::optional<QPoint> pixel = PixelOf(polyline, b);
        if (!pixel || picture.contains(*pixel)) continue;
        PaintEdgeArrow(painter, picture, *pixel, focused && b == chosen ? highlight : QColor(200, 0, 0));
    }
    if (focused) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(highlight, 1, Qt::DashLine));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is
        // shrunk by one to stay on columns 0 to 199 and rows 0 to 99.
        painter.drawRect(picture.adjusted(0, 0, -1, -1));
        const std::optional<QPoint> pixel = PixelOf(polyline, chosen);
        // A chosen vertex off the picture gets no box; among the inner ones, its arrow in the
        // highlight colour marks it instead.
        if (pixel && picture.contains(*pixel)) {
            painter.setPen(QPen(highlight, 2));
            painter.drawRect(QRect(*pixel - QPoint(5, 5), QSize(11, 11)));
        }
    }
    painter.restore();
}

QString ChosenVertexText(const PolyLine& polyline, std::int32_t chosen) {
    const std::optional<QPoint> pixel = PixelOf(polyline, chosen);
    QString text = QStringLiteral("Вершина %1 из %2").arg(chosen).arg(polyline.SegmentCount - 1);
    // Without a pixel there are no coordinates to give, so the text stops at the vertex's number.
    if (!pixel) return text;
    text += QStringLiteral(": x %1, y %2").arg(pixel->x()).arg(pixel->y());
    if (!QRect(0, 0, 200, 100).contains(*pixel)) text += QStringLiteral(", за краем рисунка");
    return text;
}

void PaintLattice(QPainter& painter, LatticeKind kind) {
    if (kind == LatticeKind::None) return;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(190, 190, 190));
    // Rows 3 below the base to 3 above (the picture's 100 pixels and a little more), and
    // enough columns to cross the 200 pixels at any row.
    for (long long j = -4; j <= 4; ++j) {
        for (long long i = -8; i <= 10; ++i) {
            const LatticePoint point = LatticePointAt(kind, i, j);
            const double x = NearestDoubleOfBits(BitsOf(point.x));
            const double y = NearestDoubleOfBits(BitsOf(point.y));
            // Points exactly on 200 or 100 are kept, although the last pixels are 199 and 99: a
            // dot of radius 1 there still shows its inner half.
            if (x < 0 || x > 200 || y < 0 || y > 100) continue;
            painter.drawEllipse(QPointF(x, y), 1.0, 1.0);
        }
    }
    painter.restore();
}
