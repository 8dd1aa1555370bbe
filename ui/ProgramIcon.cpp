#include "ProgramIcon.h"

#include "Canvas.h"
#include "PolyLine.h"

#include <QImage>
#include <QPixmap>

#include <utility>

namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The curve on a base from (0, 0) to (1, 0): a bent four-segment template applied three times.
std::unique_ptr<PolyLine> UnitCurve() {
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
    for (int step = 0; step < 3; ++step) {
        curve->Substitute(ModeTemplate1, *bump, *bump, *next);
        std::swap(curve, next);
    }
    return curve;
}

// The unit curve on a size x size picture: its base runs from side to side a little below
// the middle, since the curve rises above it.
void ScaleTo(const PolyLine& unit, int size, PolyLine& out) {
    out.SegmentCount = unit.SegmentCount;
    for (int i = 0; i <= unit.SegmentCount; ++i) {
        out.X[i] = unit.X[i] * (size - 2) + 1;
        out.Y[i] = unit.Y[i] * (size - 2) + Extended(size * 65) / 100;
    }
}

raster::Bitmap Picture(const PolyLine& curve, int size) {
    raster::Bitmap picture(size, size);
    raster::Canvas canvas(picture);
    curve.Draw(canvas, false);
    return picture;
}

}  // namespace

std::unique_ptr<PolyLine> ProgramIconCurve(int size) {
    std::unique_ptr<PolyLine> curve(new PolyLine);
    ScaleTo(*UnitCurve(), size, *curve);
    return curve;
}

raster::Bitmap ProgramIconPicture(int size) { return Picture(*ProgramIconCurve(size), size); }

QIcon ProgramIcon() {
    const std::unique_ptr<PolyLine> unit = UnitCurve();
    const std::unique_ptr<PolyLine> scaled(new PolyLine);
    QIcon icon;
    for (int size : kIconSizes) {
        ScaleTo(*unit, size, *scaled);
        const raster::Bitmap picture = Picture(*scaled, size);
        // The pixmap may keep sharing the image's pixels, so it gets a copy that it owns.
        const QImage shared(reinterpret_cast<const uchar*>(picture.Pixels()), size, size, qsizetype{size} * 4,
                            QImage::Format_RGB32);
        icon.addPixmap(QPixmap::fromImage(shared.copy()));
    }
    return icon;
}
