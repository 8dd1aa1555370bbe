#include "ProgramIcon.h"

#include "geometry/PolyLine.h"
#include "numbers/NearestDouble.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int kSvgSize = 256;
constexpr QRgb kLine = 0xFF1B3A7A;  // a deep blue
constexpr QRgb kEdge = 0xFFFFFFFF;

// The curve on a base from (0, 0) to (1, 0): a bent four-segment template applied `steps` times.
std::unique_ptr<PolyLine> UnitCurve(int steps) {
    std::unique_ptr<PolyLine> bump(new PolyLine);
    bump->MakeStraight(4);
    bump->X[1] = 83;
    bump->X[2] = 100;
    bump->Y[2] = 21;
    bump->X[3] = 117;
    std::unique_ptr<PolyLine> curve(new PolyLine);
    curve->SegmentCount = 1;
    curve->X[1] = 1;
    std::unique_ptr<PolyLine> next(new PolyLine);
    for (int step = 0; step < steps; ++step) {
        curve->Substitute(ModeTemplate1, *bump, *bump, *next);
        std::swap(curve, next);
    }
    return curve;
}

// More steps where there are the pixels for them, so that the curve never runs together.
int StepsFor(int size) {
    if (size < 24) return 1;
    return size < 64 ? 2 : 3;
}

// The dark line's width and the width of the light edge drawn under it, in pixels.
struct Stroke {
    qreal line;
    qreal edge;
};

Stroke StrokeFor(int size) {
    const qreal line = std::max(1.5, size / 40.0);
    return {line, line + 2 * std::max(1.0, size / 64.0)};
}

// The curve on each side of a triangle, bent outwards (a snowflake, which fills a square
// as one curve cannot), fitted into a size x size square with room for the edge's width
// and centred.
QPolygonF IconPoints(int size) {
    const std::unique_ptr<PolyLine> unit = UnitCurve(StepsFor(size));
    const qreal height = std::sqrt(3.0) / 2;
    const QPointF corners[] = {{0, 0}, {1, 0}, {0.5, height}, {0, 0}};  // the inside on each side's right
    QPolygonF points;
    for (int side = 0; side < 3; ++side) {
        const QPointF from = corners[side];
        const QPointF along = corners[side + 1] - from;
        const QPointF across(-along.y(), along.x());
        for (int i = side == 0 ? 0 : 1; i <= unit->SegmentCount; ++i)
            points << from + along * NearestDouble(unit->X[i]) + across * NearestDouble(unit->Y[i]);
    }
    const QRectF bounds = points.boundingRect();
    const qreal room = size - StrokeFor(size).edge;
    const qreal scale = room / std::max(bounds.width(), bounds.height());
    const QPointF centre(size / 2.0, size / 2.0);
    for (QPointF& point : points) point = centre + (point - bounds.center()) * scale;
    return points;
}

}  // namespace

QImage ProgramIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygonF points = IconPoints(size);
    const Stroke stroke = StrokeFor(size);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgba(kEdge), stroke.edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(points);
    painter.setPen(QPen(QColor::fromRgba(kLine), stroke.line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(points);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QString ProgramIconSvg() {
    const QPolygonF points = IconPoints(kSvgSize);
    const Stroke stroke = StrokeFor(kSvgSize);
    QString coordinates;
    QTextStream list(&coordinates);
    for (const QPointF& point : points)
        list << (coordinates.isEmpty() ? "" : " ") << QString::number(point.x(), 'f', 2) << ','
             << QString::number(point.y(), 'f', 2);
    list.flush();
    const auto line = [&](QRgb colour, qreal width) {
        return QStringLiteral(
                   "  <polygon fill=\"none\" stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"round\" "
                   "stroke-linejoin=\"round\" points=\"%3\"/>\n")
            .arg(QColor::fromRgba(colour).name(), QString::number(width, 'f', 2), coordinates);
    };
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
               .arg(kSvgSize) +
           line(kEdge, stroke.edge) + line(kLine, stroke.line) + QStringLiteral("</svg>\n");
}

namespace {

// The icon drawn at every size the first time any of it is wanted, not when the window
// takes it: a window shown on a platform that never asks for its icon pays nothing, and
// one that does pays when it asks. Everything is the icon of the drawn pixmaps'.
class DrawnWhenWanted : public QIconEngine {
public:
    DrawnWhenWanted() : drawn_(std::make_shared<std::optional<QIcon>>()) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Drawn().pixmap(size, 1.0, mode, state);
    }
    // The drawn icon's pixmap has the size its engine gives, whatever the screen.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return pixmap(size, mode, state).size();
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (int size : kIconSizes) sizes.append(QSize(size, size));
        return sizes;
    }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new DrawnWhenWanted(*this); }

private:
    const QIcon& Drawn() {
        if (!*drawn_) {
            QIcon icon;
            for (int size : kIconSizes) icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
            drawn_->emplace(std::move(icon));
        }
        return **drawn_;
    }

    std::shared_ptr<std::optional<QIcon>> drawn_;  // shared with the engine's copies
};

}  // namespace

QIcon ProgramIcon() { return QIcon(new DrawnWhenWanted); }
