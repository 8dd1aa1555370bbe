/*
 * Works out window rectangles by arithmetic alone, without touching a window: one function
 * staggers the windows by number, the other brings a rectangle inside the screen's area.
 */
#include "WindowPlacement.h"

#include <algorithm>

QRect Cascaded(const QRect& designed, const QRect& area, int number) {
    constexpr int kStep = 28;
    const int room = std::min(area.right() - designed.right(), area.bottom() - designed.bottom());
    // With 100 pixels of room, 100 / 28 gives 3 steps and so 4 places: window 5 takes place 1, 28
    // pixels off. Negative room still leaves one place, the designed one.
    const int places = std::max(room / kStep, 0) + 1;
    const int step = (number % places) * kStep;
    return designed.translated(step, step);
}

QRect FitInside(const QRect& designed, const QRect& area) {
    QRect fitted = designed;
    // Moved left and up until the far edges are inside, but never past the near edges.
    fitted.moveLeft(std::max(std::min(fitted.left(), area.right() + 1 - fitted.width()), area.left()));
    fitted.moveTop(std::max(std::min(fitted.top(), area.bottom() + 1 - fitted.height()), area.top()));
    // Shrunk after the moves: a rectangle wider than the area already stands at its left edge, so
    // cutting the width brings the right edge in.
    fitted.setWidth(std::min(fitted.width(), area.width()));
    fitted.setHeight(std::min(fitted.height(), area.height()));
    return fitted;
}
