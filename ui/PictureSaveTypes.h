#pragma once

#include "PictureFormat.h"

#include <QString>

// The picture save dialog's entries for PNG and SVG, listed after the BMP ones.
QString PngEntry();
QString SvgEntry();

// The format a picture saved under `path` with the dialog's entry `entry` takes: the
// name's extension where it is one the dialog lists (see PictureFormatOfExtension), else
// the entry's, which is BMP for all but the PNG and SVG entries.
PictureFormat PictureFormatFor(const QString& path, const QString& entry);

// The extension the dialog adds to a name typed without one, with `entry` chosen.
QString DefaultSuffixFor(const QString& entry);
