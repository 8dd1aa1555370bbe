#pragma once

#include "PictureSink.h"
#include "raster/Bitmap.h"

#include <functional>

class StepWorkers;

// A black-and-white picture too large to hold, written as a PNG (1-bit greyscale, as
// EncodePng stores such a picture) a band of rows at a time: draw(firstRow, band) paints
// rows firstRow.. of the picture on a white band of the picture's width and up to
// bandRows rows. On the workers' threads each thread draws and compresses the next band
// as it comes free, every band a deflate block of its own ending on a byte (as pigz
// does), and the bands go to the sink in order while the others are made: memory holds a
// band for each thread and the compressed bands not yet passed on. The bytes are the same
// however the bands are shared. False once the sink takes no more.
bool WritePngInBands(PictureSink& sink, int width, int height, int bandRows, StepWorkers* workers,
                     const std::function<void(int firstRow, raster::Bitmap& band)>& draw);
