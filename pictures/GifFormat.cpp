/*
 * Encodes an animation as a looping GIF through giflib, handing the bytes to the sink as the
 * library writes them. The header and the loop extension go first, then one image a frame, and
 * closing ends the file. For each frame the changed rectangle is found, its pixels become indices,
 * and a colour table goes with them only where black and white are not enough. The first failure
 * stops the frames.
 */
#include "GifFormat.h"

#include "FrameChange.h"
#include "PictureSink.h"
#include "raster/Bitmap.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

using raster::Bitmap;
using raster::Color;

namespace {

// What giflib carries as its user data; `failed`, once set, stays set until the file is closed.
struct Output {
    PictureSink& sink;
    bool failed = false;
};

// giflib calls this for its writes. Returning 0 instead of `length` reports a failure, and after
// the first one the sink is not called again, so its contents never continue past a gap.
int Put(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<Output*>(gif->UserData);
    if (out->failed || !out->sink.Append(std::span(data, static_cast<std::size_t>(length)))) {
        out->failed = true;
        return 0;
    }
    return length;
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColorMap = std::unique_ptr<ColorMapObject, MapDeleter>;

GifColorType RgbOf(Color color) {
    const auto rgb = static_cast<std::uint32_t>(color);
    return {static_cast<GifByteType>(rgb >> 16), static_cast<GifByteType>(rgb >> 8), static_cast<GifByteType>(rgb)};
}

// A frame's pixels in the rectangle as indices into its colour table: black 0 and white
// 1 in the file's own (their lowest bits), or into `colors`, a table of the frame's own,
// where it has other colours. False where there are more than 256.
bool Indices(const Bitmap& frame, const FrameRectangle& r, std::vector<GifByteType>& indices,
             std::vector<Color>& colors) {
    indices.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
    colors.clear();
    // In this case `colors` stays empty, which is how `PutFrame` knows to use the file's own
    // table.
    const bool twoColours = BlackAndWhiteIn(frame, r);
    GifByteType* index = indices.data();
    for (int y = r.top; y < r.top + r.height; ++y) {
        const Color* row = frame.Pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.Width());
        for (int x = r.left; x < r.left + r.width; ++x, ++index) {
            if (twoColours) {
                *index = static_cast<GifByteType>(static_cast<std::uint32_t>(row[x]) & 1u);
                continue;
            }
            auto found = std::find(colors.begin(), colors.end(), row[x]);
            if (found == colors.end()) {
                // The 256th colour gets index 255, the last that fits a byte; one more distinct
                // colour gives up the frame.
                if (colors.size() == 256) return false;
                found = colors.insert(colors.end(), row[x]);
            }
            *index = static_cast<GifByteType>(found - colors.begin());
        }
    }
    return true;
}

// The frame's own colour table, at a power of two entries as GIF stores them.
ColorMap MapOf(const std::vector<Color>& colors) {
    // Three colours give a table of 4, its last entry black and used by no index; 256 colours give
    // exactly 256.
    int size = 2;
    while (size < static_cast<int>(colors.size())) size *= 2;
    std::vector<GifColorType> entries(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    std::transform(colors.begin(), colors.end(), entries.begin(), RgbOf);
    return ColorMap(GifMakeMapObject(size, entries.data()));
}

bool PutLoop(GifFileType* gif) {
    static const GifByteType kNetscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kForEver[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kNetscape, kNetscape) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kForEver, kForEver) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool PutFrame(GifFileType* gif, const FrameRectangle& r, int delay, std::vector<GifByteType>& indices,
              const std::vector<Color>& colors) {
    // This block applies to the image that follows it, so it is written first. The frame is left
    // on the screen, which a later frame's smaller rectangle relies on.
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) != GIF_OK) return false;
    const ColorMap own = colors.empty() ? nullptr : MapOf(colors);
    if (!colors.empty() && own == nullptr) return false;
    if (EGifPutImageDesc(gif, r.left, r.top, r.width, r.height, false, own.get()) != GIF_OK) return false;
    for (int y = 0; y < r.height; ++y)
        if (EGifPutLine(gif, indices.data() + static_cast<std::size_t>(y) * r.width, r.width) != GIF_OK) return false;
    return true;
}

bool WriteFrames(GifFileType* gif, const Animation& animation) {
    static const GifColorType kBlackAndWhite[] = {{0, 0, 0}, {255, 255, 255}};
    const ColorMap screen(GifMakeMapObject(2, kBlackAndWhite));
    if (screen == nullptr) return false;
    // Extensions belong to GIF89a, and the version goes out together with the screen descriptor,
    // so it has to be set before that.
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, animation.width, animation.height, 1, 1, screen.get()) != GIF_OK) return false;
    if (!PutLoop(gif)) return false;
    // GIF counts in hundredths of a second.
    const int delay = (animation.delay + 5) / 10;
    Bitmap before, frame;
    std::vector<GifByteType> indices;
    std::vector<Color> colors;
    for (int i = 0; i < animation.frames; ++i) {
        frame = Bitmap(animation.width, animation.height);
        if (!animation.source->Draw(i, frame)) return false;
        const FrameRectangle r = ChangedRectangle(i == 0 ? nullptr : &before, frame);
        if (!Indices(frame, r, indices, colors) || !PutFrame(gif, r, delay, indices, colors)) return false;
        // The frame just written becomes the one to compare with; the older bitmap is replaced at
        // the top of the loop.
        std::swap(before, frame);
    }
    return true;
}

}  // namespace

bool WriteGif(const Animation& animation, PictureSink& sink) {
    if (animation.frames < 1 || animation.source == nullptr) return false;
    // Has to outlive the encoder, since closing the file still writes through it.
    Output out{sink};
    int error = 0;
    GifFileType* gif = EGifOpen(&out, Put, &error);
    if (gif == nullptr) return false;
    const bool written = WriteFrames(gif, animation);
    // Closing writes the trailer, and frees the file's structure either way.
    const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
    // All three count: a frame can fail while the sink is well, and the sink can refuse the
    // trailer after every frame succeeded.
    return written && closed && !out.failed;
}
