#pragma once

namespace raster {
class Bitmap;
}

// Where an animation's frames come from: each is drawn when its writer asks for it, in
// order, so that only the frame being written and the one before it are kept.
class FrameSource {
public:
    // Draws frame `index` (0 to the animation's frames - 1) on `into`, a white picture of
    // the animation's size; false where it cannot be made, and the writer then stops.
    virtual bool Draw(int index, raster::Bitmap& into) = 0;

protected:
    ~FrameSource() = default;
};

// An animation as its writers take it: every frame of the same size, each shown for
// `delay` milliseconds, played over and over.
struct Animation {
    int width = 0;
    int height = 0;
    int frames = 0;
    int delay = 500;  // milliseconds, 10 to 65,535
    FrameSource* source = nullptr;
};
