#pragma once

#include <QRect>

// The window's outer rectangle (its frame included) at `designed`, moved and then shrunk
// just enough to lie inside `area`, the screen's available area: where the designed
// rectangle fits, it is kept as it is.
QRect FitInside(const QRect& designed, const QRect& area);
