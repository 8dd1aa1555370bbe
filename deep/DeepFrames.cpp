/*
 * A background loop with one slot for the waiting order and one for the finished frame, both
 * guarded by one mutex. Ask overwrites the waiting order, Serve draws it with the lock released,
 * and Take hands out the result unless a later order or a cancel came first. The atomic stop flag
 * reaches the drawing without the mutex.
 */
#include "DeepFrames.h"

#include "DeepDrawing.h"

#include <utility>

DeepFrames::DeepFrames(int helpers, std::function<void()> ready)
    : workers_(helpers), ready_(std::move(ready)), thread_([this] { Serve(); }) {}

DeepFrames::~DeepFrames() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::uint64_t DeepFrames::Ask(Order order) {
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(mutex_);
        number = ++asked_;
        waiting_ = std::move(order);
        done_.reset();
        stop_ = true;  // the frame in hand, if any, is of an older order
    }
    wake_.notify_one();
    return number;
}

void DeepFrames::Cancel() {
    const std::lock_guard lock(mutex_);
    // Counts as taken, so Serve drops even a frame that finished before seeing the stop:
    // cancelling order 5 leaves both numbers at 5.
    taken_ = asked_;
    waiting_.reset();
    done_.reset();
    stop_ = true;
}

std::optional<DeepFrames::Frame> DeepFrames::Take() {
    const std::lock_guard lock(mutex_);
    if (!done_ || done_->order != asked_ || taken_ == asked_) return std::nullopt;
    taken_ = asked_;
    std::optional<Frame> frame = std::move(done_);
    done_.reset();
    return frame;
}

bool DeepFrames::Pending() const {
    const std::lock_guard lock(mutex_);
    return taken_ != asked_;
}

void DeepFrames::Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || waiting_; });
        if (stopping_) return;
        const Order order = std::move(*waiting_);
        waiting_.reset();
        const std::uint64_t number = asked_;
        // Ask sets this even when nothing is being drawn. Clearing it after the unlock could erase
        // a newer order's stop.
        stop_ = false;
        progress_ = 0;
        lock.unlock();

        // Holds references into the templates, which `order` keeps alive while drawing; both must
        // be non-null whatever the mode.
        DeepOrder deep{order.mode,
                       *order.template1,
                       *order.template2,
                       order.steps,
                       order.threshold,
                       0,
                       0,
                       0,
                       0,
                       {},
                       0,
                       0,
                       order.width,
                       order.height,
                       {},
                       {}};
        PlaceBase(deep, order.areaWidth, order.areaHeight, order.base);
        deep.view = order.view;
        Frame frame{number, raster::Bitmap(order.width, order.height), 0};
        frame.segments = DrawDeep(DeepCurve(deep), frame.picture, 0, &workers_, &stop_, &progress_);

        lock.lock();
        // Continues with the lock held, as the wait needs.
        if (stop_ || number != asked_ || taken_ == asked_) continue;  // given up, or superseded
        done_ = std::move(frame);
        // Released so that ready_ may call Take or Ask, which lock the same mutex.
        lock.unlock();
        ready_();
        lock.lock();
    }
}
