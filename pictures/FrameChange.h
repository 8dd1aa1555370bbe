#pragma once

#include "raster/Bitmap.h"

// The part of a frame that an animation stores: the smallest rectangle that holds every
// pixel in which it differs from the frame before, in pixels from the top-left corner.
// A frame the same as the one before gives a rectangle of one pixel at the corner, since
// a frame of neither format can be empty.
struct FrameRectangle {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// `before` and `after` must be of the same size; without `before` (the first frame), the
// whole picture.
FrameRectangle ChangedRectangle(const raster::Bitmap* before, const raster::Bitmap& after);

// True where every pixel in the rectangle is black or white.
bool BlackAndWhiteIn(const raster::Bitmap& bitmap, const FrameRectangle& rectangle);
