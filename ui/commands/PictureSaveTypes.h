#pragma once

#include "pictures/PictureFormat.h"

#include <QString>
#include <QStringList>

// The picture save dialog's entries, in its order: all pictures, then each format's
// (PictureFormats()), its text followed by the patterns of the extensions it writes.
QStringList PictureEntries();
QString AllPicturesEntry();
QString EntryOf(const PictureFormatRow& format);

// The format a picture saved under `path` with the dialog's entry `entry` takes: the
// name's extension where it is one the program knows (see PictureFormatOfExtension), else
// the entry's, which is BMP for all but the PNG, SVG and PDF entries.
PictureFormat PictureFormatFor(const QString& path, const QString& entry);

// The extension the dialog adds to a name typed without one, with `entry` chosen.
QString DefaultSuffixFor(const QString& entry);

// The formats' names as a tooltip lists them: "BMP, PNG, SVG или PDF".
QString PictureFormatNamesText();
