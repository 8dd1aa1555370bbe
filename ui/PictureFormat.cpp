/*
 * Settles a picture's format from the file name first and the dialog entry second, with BMP where
 * neither decides.
 */
#include "PictureFormat.h"

#include <QFileInfo>

QString PngEntry() { return QStringLiteral("PNG (*.png)"); }
QString SvgEntry() { return QStringLiteral("SVG (*.svg)"); }

PictureFormat PictureFormatFor(const QString& path, const QString& entry) {
    // Only what follows the last dot counts, in lower case: "a.b.PNG" gives "png".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) return PictureFormat::Png;
    if (suffix == QLatin1String("svg")) return PictureFormat::Svg;
    // These names override the entry too: "a.wmf" under the PNG entry still gives Bmp.
    for (const char* bitmap : {"bmp", "ico", "emf", "wmf"})
        if (suffix == QLatin1String(bitmap)) return PictureFormat::Bmp;
    if (entry == PngEntry()) return PictureFormat::Png;
    if (entry == SvgEntry()) return PictureFormat::Svg;
    return PictureFormat::Bmp;
}

QString DefaultSuffixFor(const QString& entry) {
    if (entry == PngEntry()) return QStringLiteral("png");
    if (entry == SvgEntry()) return QStringLiteral("svg");
    return QStringLiteral("bmp");
}
