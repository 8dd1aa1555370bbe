#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The program's icon: a few steps of a self-similar curve made by the program's own
// geometry (a bent four-segment template applied to a base across the square), drawn as
// a dark line inside a light edge on a transparent ground, so that it reads on light and
// dark panels alike. Small sizes take fewer steps and relatively thicker lines, so that
// the curve does not run together.
QImage ProgramIconImage(int size);
// The same drawing at 256 pixels as an SVG document, for any size a desktop scales it to.
QString ProgramIconSvg();
// The icon at the sizes a desktop asks for (16 to 256 pixels).
QIcon ProgramIcon();
