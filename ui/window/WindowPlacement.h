#pragma once

#include <QRect>

// The window's outer rectangle (its frame included) at `designed`, moved and then shrunk
// just enough to lie inside `area`, the screen's available area: where the designed
// rectangle fits, it is kept as it is.
QRect FitInside(const QRect& designed, const QRect& area);

// The place of the window numbered `number` among those running (0 for the first): the
// designed rectangle moved right and down 28 pixels a number, so that each shows the
// title of the one before; starting again at the designed place where the next would
// leave `area`.
QRect Cascaded(const QRect& designed, const QRect& area, int number);
