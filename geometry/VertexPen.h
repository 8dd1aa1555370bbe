#pragma once

#include "SegmentStroke.h"
#include "numbers/Extended.h"

#include "raster/Canvas.h"

#include <cstdint>

// A polyline drawn vertex by vertex as PolyLine's drawing draws its stored vertices: each
// vertex rounded to its pixel, a line from the last one's, and a segment with an end
// beyond the canvas's exact range drawn by DrawFarSegment. The canvas may hold a band of a
// larger picture, its rows from firstRow on: a vertex is rounded where the whole picture
// has it, then moved up by firstRow, so that every pixel lands where the whole has it.
class VertexPen {
public:
    explicit VertexPen(raster::Canvas& canvas, int firstRow = 0) : canvas_(canvas), firstRow_(firstRow) {}

    void To(Extended x, Extended y) {
        const RoundedVertex next = Round(x, y);
        if (!started_) {
            started_ = true;
            if (next.Exact()) canvas_.MoveTo(*next.x, *next.y - firstRow_);
        } else if (exact_ && next.Exact()) {
            // A line to the current position paints nothing and moves nothing.
            if (*next.x != pixelX_ || *next.y != pixelY_) canvas_.LineTo(*next.x, *next.y - firstRow_);
        } else {
            // Beyond the canvas's exact range; the band's shift is made in extended precision there.
            DrawFarSegment(canvas_, x_, y_ - firstRow_, x, y - firstRow_);
            if (next.Exact()) canvas_.MoveTo(*next.x, *next.y - firstRow_);
        }
        exact_ = next.Exact();
        if (exact_) {
            pixelX_ = *next.x;
            pixelY_ = *next.y;
        }
        x_ = x;
        y_ = y;
    }
    // The next vertex across a gap, a hidden segment: a move, as a curve's drawing makes it.
    void SkipTo(Extended x, Extended y) {
        const RoundedVertex next = Round(x, y);
        started_ = true;
        if (next.Exact()) canvas_.MoveTo(*next.x, *next.y - firstRow_);
        exact_ = next.Exact();
        if (exact_) {
            pixelX_ = *next.x;
            pixelY_ = *next.y;
        }
        x_ = x;
        y_ = y;
    }
    // Whether a vertex has been drawn to.
    bool Started() const { return started_; }

private:
    raster::Canvas& canvas_;
    int firstRow_;
    bool started_ = false;
    bool exact_ = false;  // the last vertex's pixel is (pixelX_, pixelY_)
    std::int64_t pixelX_ = 0;
    std::int64_t pixelY_ = 0;
    Extended x_ = 0;
    Extended y_ = 0;
};
