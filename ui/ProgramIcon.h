#pragma once

#include "Bitmap.h"

#include <QIcon>

#include <memory>

class PolyLine;

// The program's icon: a few steps of a self-similar curve, black on white, made by the
// program's own geometry: a bent four-segment template applied three times to a base
// across a square, in pixels of a size x size picture.
std::unique_ptr<PolyLine> ProgramIconCurve(int size);
raster::Bitmap ProgramIconPicture(int size);
// The icon at the sizes a desktop asks for (16 to 256 pixels).
QIcon ProgramIcon();
