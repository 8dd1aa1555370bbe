#include "PictureSaveTypes.h"

#include <QFileInfo>

QStringList PictureEntries() { return {AllPicturesEntry(), BmpEntry(), PngEntry(), SvgEntry()}; }
QString AllPicturesEntry() { return QStringLiteral("Все рисунки (*.bmp *.png *.svg)"); }
QString BmpEntry() { return QStringLiteral("Точечные рисунки BMP (*.bmp)"); }
QString PngEntry() { return QStringLiteral("PNG (*.png)"); }
QString SvgEntry() { return QStringLiteral("SVG (*.svg)"); }

PictureFormat PictureFormatFor(const QString& path, const QString& entry) {
    if (const auto byName = PictureFormatOfExtension(QFileInfo(path).suffix().toStdString())) return *byName;
    if (entry == PngEntry()) return PictureFormat::Png;
    if (entry == SvgEntry()) return PictureFormat::Svg;
    return PictureFormat::Bmp;
}

QString DefaultSuffixFor(const QString& entry) {
    if (entry == PngEntry()) return QStringLiteral("png");
    if (entry == SvgEntry()) return QStringLiteral("svg");
    return QStringLiteral("bmp");
}
