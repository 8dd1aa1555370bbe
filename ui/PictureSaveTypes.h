#pragma once

#include "PictureFormat.h"

#include <QString>
#include <QStringList>

// The picture save dialog's entries, in its order: all pictures, BMP, PNG, SVG, PDF. Each
// entry lists only the extensions of the format it writes.
QStringList PictureEntries();
QString AllPicturesEntry();
QString BmpEntry();
QString PngEntry();
QString SvgEntry();
QString PdfEntry();

// The format a picture saved under `path` with the dialog's entry `entry` takes: the
// name's extension where it is one the program knows (see PictureFormatOfExtension), else
// the entry's, which is BMP for all but the PNG, SVG and PDF entries.
PictureFormat PictureFormatFor(const QString& path, const QString& entry);

// The extension the dialog adds to a name typed without one, with `entry` chosen.
QString DefaultSuffixFor(const QString& entry);
