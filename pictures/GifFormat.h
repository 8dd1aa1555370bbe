#pragma once

#include "Animation.h"

class PictureSink;

// An animated GIF of the animation's frames, passed to the sink as it is made. Its colour
// table is black and white, 1 bit a pixel; a frame with other colours brings its own
// table, of at most 256 colours. The first frame is stored whole, each later one only as
// the rectangle in which it differs from the one before, left in place when the next is
// drawn over it. Loops for ever. False where a frame could not be made, has more than 256
// colours, or the sink takes no more.
bool WriteGif(const Animation& animation, PictureSink& sink);
