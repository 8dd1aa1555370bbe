#include "ProgramIcon.h"

#include "Canvas.h"
#include "PolyLine.h"

#include <QImage>
#include <QPixmap>

#include <utility>

std::unique_ptr<PolyLine> ProgramIconCurve(int size) {
    std::unique_ptr<PolyLine> bump(new PolyLine);
    bump->MakeStraight(4);
    bump->X[1] = 83;
    bump->X[2] = 100;
    bump->Y[2] = 21;
    bump->X[3] = 117;
    // The base runs from side to side a little below the middle, since the curve rises above it.
    std::unique_ptr<PolyLine> curve(new PolyLine);
    curve->SegmentCount = 1;
    curve->X[0] = 1;
    curve->X[1] = size - 1;
    curve->Y[0] = curve->Y[1] = size * 0.65L;
    std::unique_ptr<PolyLine> next(new PolyLine);
    for (int step = 0; step < 3; ++step) {
        curve->Substitute(ModeTemplate1, *bump, *bump, *next);
        std::swap(curve, next);
    }
    return curve;
}

raster::Bitmap ProgramIconPicture(int size) {
    raster::Bitmap picture(size, size);
    raster::Canvas canvas(picture);
    ProgramIconCurve(size)->Draw(canvas, false);
    return picture;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const raster::Bitmap picture = ProgramIconPicture(size);
        icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(picture.Pixels()), size, size,
                                                 qsizetype{size} * 4, QImage::Format_RGB32)));
    }
    return icon;
}
