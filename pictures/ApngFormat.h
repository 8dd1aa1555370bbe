#pragma once

#include "Animation.h"

class PictureSink;
class StepWorkers;

// An animated PNG (APNG) of the animation's frames, lossless: 1-bit grey where every
// frame is black and white, else 8-bit RGB. The first frame is the PNG's own picture,
// which a reader without animations shows; each later one stores only the rectangle in
// which it differs from the one before, drawn over it. Loops for ever. The frames are
// drawn first, one at a time, and their parts kept; then compressed, on the workers'
// threads where given, and passed to the sink. False where a frame could not be made or
// the sink takes no more; throws std::bad_alloc where memory runs out.
bool WriteApng(const Animation& animation, PictureSink& sink, StepWorkers* workers);
