/*
 * Runs one background thread that turns the latest order into a curve and its picture. Order puts
 * a job in waiting_, Serve takes it, builds and draws without holding mutex_, then leaves the
 * result in done_ for Take. Order numbers tell whether a result is still wanted, while superseded_
 * lets a build stop early.
 */
#include "CurveBuilder.h"

#include "CurveOrder.h"
#include "OrderBuild.h"
#include "StyledDrawing.h"
#include "numbers/ExtendedPrecision.h"
#include "raster/Canvas.h"

#include <utility>

CurveBuilder::CurveBuilder(int helpers, std::function<void()> ready)
    : workers_(helpers), ready_(std::move(ready)), thread_([this] { Serve(); }) {}

CurveBuilder::~CurveBuilder() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        // Stops a build in hand early, so the join does not wait for all its steps.
        superseded_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::uint64_t CurveBuilder::Order(const Design& design, const CurveView& view) {
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(mutex_);
        number = ++ordered_;
        waiting_ = Result{number, design, view, nullptr, {}};
        done_.reset();
        superseded_ = true;  // the build in hand, if any, is of an older order
    }
    wake_.notify_all();
    return number;
}

void CurveBuilder::Cancel() {
    const std::lock_guard lock(mutex_);
    // A new number makes the job in hand stale: if order 3 is being drawn, both counters become 4,
    // Serve drops 3 because 3 != 4, and Pending is false at once.
    taken_ = ++ordered_;
    waiting_.reset();
    done_.reset();
    superseded_ = true;
}

std::optional<CurveBuilder::Result> CurveBuilder::Take() {
    const std::lock_guard lock(mutex_);
    if (!done_ || done_->order != ordered_) return std::nullopt;
    taken_ = done_->order;
    std::optional<Result> result = std::move(done_);
    // A moved-from optional still holds a value, so without the reset a second Take would hand out
    // an emptied result.
    done_.reset();
    return result;
}

void CurveBuilder::GiveBack(std::unique_ptr<PolyLine> spent) {
    if (!spent) return;
    const std::lock_guard lock(mutex_);
    if (spare_.empty()) spare_.push_back(std::move(spent));  // with the two in hand, enough to never wait for pages
}

bool CurveBuilder::Pending() const {
    const std::lock_guard lock(mutex_);
    return taken_ != ordered_;
}

// Takes a store given back, or a new one: its pages cost only when first written.
std::unique_ptr<PolyLine> CurveBuilder::FreshStore() {
    {
        const std::lock_guard lock(mutex_);
        if (!spare_.empty()) {
            std::unique_ptr<PolyLine> store = std::move(spare_.back());
            spare_.pop_back();
            return store;
        }
    }
    return std::unique_ptr<PolyLine>(new (PolyLine::Pages::Large) PolyLine);
}

void CurveBuilder::Serve() {
    UseFullExtendedPrecision();  // a thread does not always start with the caller's precision
    const std::unique_ptr<PolyLine> template1(new PolyLine);
    const std::unique_ptr<PolyLine> template2(new PolyLine);
    std::unique_ptr<PolyLine> curve;
    for (;;) {
        Result job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || waiting_.has_value(); });
            if (stopping_) return;
            job = std::move(*waiting_);
            waiting_.reset();
            // Cleared under the lock that takes the job; later, it could wipe out the signal of an
            // order that came in between.
            superseded_ = false;
        }
        // Empty on the first job and after a curve was handed out; a dropped build leaves its
        // stores for the next.
        if (!curve) curve = FreshStore();
        if (!next_) next_ = FreshStore();
        PutTemplates(job.design, *template1, *template2);
        if (!BuildOrder(OrderOf(job.design, *template1, *template2), curve, next_, BuildEnd::Stored(), &workers_,
                        &superseded_)
                 .built) {
            continue;
        }
        job.picture = raster::Bitmap(job.design.width, job.design.height);
        raster::Canvas canvas(job.picture);
        RedrawInStyle(*curve, canvas, job.view, job.design, &workers_);
        {
            const std::lock_guard lock(mutex_);
            // Checked again because drawing does not watch superseded_, so an order or a cancel
            // may have come meanwhile.
            if (superseded_ || job.order != ordered_) continue;
            job.curve = std::move(curve);
            done_ = std::move(job);
        }
        // Called with mutex_ released, so that ready_ may itself call Take, which locks it.
        ready_();
    }
}
