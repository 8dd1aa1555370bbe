/*
 * Builds the save dialog's entries and turns a chosen one back into a format or suffix by
 * comparing whole strings, so a caller must pass the entry text unchanged.
 */
#include "PictureSaveTypes.h"

#include <QFileInfo>

QStringList PictureEntries() { return {AllPicturesEntry(), BmpEntry(), PngEntry(), SvgEntry(), PdfEntry()}; }
QString AllPicturesEntry() { return QStringLiteral("Все рисунки (*.bmp *.png *.svg *.pdf)"); }
QString BmpEntry() { return QStringLiteral("Точечные рисунки BMP (*.bmp)"); }
QString PngEntry() { return QStringLiteral("PNG (*.png)"); }
QString SvgEntry() { return QStringLiteral("SVG (*.svg)"); }
QString PdfEntry() { return QStringLiteral("PDF (*.pdf)"); }

PictureFormat PictureFormatFor(const QString& path, const QString& entry) {
    // The suffix is passed in the case typed; "a.b.png" gives "png", and a name without a dot
    // gives an empty string.
    if (const auto byName = PictureFormatOfExtension(QFileInfo(path).suffix().toStdString())) return *byName;
    if (entry == PngEntry()) return PictureFormat::Png;
    if (entry == SvgEntry()) return PictureFormat::Svg;
    if (entry == PdfEntry()) return PictureFormat::Pdf;
    return PictureFormat::Bmp;
}

QString DefaultSuffixFor(const QString& entry) {
    if (entry == PngEntry()) return QStringLiteral("png");
    if (entry == SvgEntry()) return QStringLiteral("svg");
    if (entry == PdfEntry()) return QStringLiteral("pdf");
    // Must agree with the fallback in PictureFormatFor, since the added extension is looked at
    // before the entry.
    return QStringLiteral("bmp");
}
