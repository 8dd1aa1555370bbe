#pragma once

#include "DeepCurve.h"
#include "geometry/CurveView.h"
#include "geometry/PolyLine.h"
#include "geometry/SegmentRule.h"
#include "geometry/SubstitutionMode.h"
#include "raster/Bitmap.h"
#include "workers/StepWorkers.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Frames built to the pixel on a thread of its own while the caller goes on, the walk
// shared among workers of its own: each order is a curve (its templates, steps and the
// drawing area it was built on), a view and a threshold, drawn on a white picture of the
// view's size. A newer order gives up the frame in hand at once (within a few thousand
// segments), as does Cancel; only the latest order's frame is ever handed out.
class DeepFrames {
public:
    struct Order {
        SubstitutionMode mode = ModeNone;
        std::shared_ptr<const PolyLine> template1, template2;
        int steps = 0;
        int threshold = 1;
        int areaWidth = 0, areaHeight = 0;  // the drawing area the curve's base was placed on
        CurveView view;
        int width = 0, height = 0;  // the picture
        CurveBase base = {};        // the line the steps start from
    };
    struct Frame {
        std::uint64_t order = 0;  // the number Order gave
        raster::Bitmap picture;
        std::uint64_t segments = 0;
    };

    // `ready` is called on the frames' thread whenever a frame is waiting to be taken.
    DeepFrames(int helpers, std::function<void()> ready);
    ~DeepFrames();
    DeepFrames(const DeepFrames&) = delete;
    DeepFrames& operator=(const DeepFrames&) = delete;

    // Asks for a frame; returns the order's number.
    std::uint64_t Ask(Order order);
    // Drops whatever is asked for or drawn and not yet taken, and stops the frame in hand.
    void Cancel();
    // The latest order's frame once drawn, and then nothing until the next.
    std::optional<Frame> Take();
    // Whether the latest order has not been taken or cancelled yet.
    bool Pending() const;
    // The segments the frame in hand has drawn so far.
    std::uint64_t Progress() const { return progress_.load(std::memory_order_relaxed); }

private:
    void Serve();

    StepWorkers workers_;
    std::function<void()> ready_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::uint64_t asked_ = 0;  // the latest order's number
    std::uint64_t taken_ = 0;  // the latest number handed out or cancelled
    std::optional<Order> waiting_;
    std::optional<Frame> done_;
    std::atomic<bool> stop_{false};  // the frame in hand is given up
    std::atomic<std::uint64_t> progress_{0};
    bool stopping_ = false;
    std::thread thread_;  // last: started once everything above is ready
};
