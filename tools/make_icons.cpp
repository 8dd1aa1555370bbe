// Writes the program's icon for installation: tarvelina.svg and tarvelina-SIZE.png for
// each size a desktop asks for, into the folder given as the only argument.
#include "PolyLine.h"
#include "ProgramIcon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include <cstdio>

namespace {

bool WriteSvg(const QString& path) {
    constexpr int kSize = 256;
    const auto curve = ProgramIconCurve(kSize);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream out(&file);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSize << "\" height=\"" << kSize
        << "\" viewBox=\"0 0 " << kSize << ' ' << kSize << "\">\n"
        << "  <rect width=\"" << kSize << "\" height=\"" << kSize << "\" fill=\"#ffffff\"/>\n"
        << "  <polyline fill=\"none\" stroke=\"#000000\" stroke-width=\"4\" stroke-linejoin=\"round\" points=\"";
    // Hundredths of a pixel are more than an outline four pixels wide can show.
    const auto hundredths = [](Extended v) { return QString::number(RoundToInt64(v * 100) / 100.0, 'f', 2); };
    for (int i = 0; i <= curve->SegmentCount; ++i)
        out << (i ? " " : "") << hundredths(curve->X[i]) << ',' << hundredths(curve->Y[i]);
    out << "\"/>\n</svg>\n";
    return out.status() == QTextStream::Ok && file.flush();
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool written = folder.mkpath(QStringLiteral(".")) && WriteSvg(folder.filePath(QStringLiteral("tarvelina.svg")));
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const raster::Bitmap picture = ProgramIconPicture(size);
        const QImage image(reinterpret_cast<const uchar*>(picture.Pixels()), size, size, qsizetype{size} * 4,
                           QImage::Format_RGB32);
        written = written && image.save(folder.filePath(QStringLiteral("tarvelina-%1.png").arg(size)));
    }
    return written ? 0 : 1;
}
