#pragma once

#include "design/Design.h"
#include "geometry/CurveView.h"
#include "geometry/PolyLine.h"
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
#include <vector>

// Builds curves on a thread of its own while the caller goes on: each order is a design
// (its drawing size included) and a view, and the builder makes the curve by the build
// command's own build (BuildOrder) and draws it through the view on a white picture of the design's size. A
// newer order supersedes the one in hand, which stops before its next step; only the
// latest order's result is ever handed out. The steps are shared among workers of the
// builder's own, so that a build here never waits for, nor holds up, one elsewhere.
class CurveBuilder {
public:
    struct Result {
        std::uint64_t order = 0;  // the number Order gave
        Design design;
        CurveView view;
        std::unique_ptr<PolyLine> curve;
        raster::Bitmap picture;
    };

    // `ready` is called on the builder's thread whenever a result is waiting to be taken.
    CurveBuilder(int helpers, std::function<void()> ready);
    ~CurveBuilder();
    CurveBuilder(const CurveBuilder&) = delete;
    CurveBuilder& operator=(const CurveBuilder&) = delete;

    // Asks for the curve of `design` through `view`; an order that CheckBuild refuses is
    // never built, so the caller checks first. Returns the order's number.
    std::uint64_t Order(const Design& design, const CurveView& view);
    // Drops whatever is ordered or built and not yet taken.
    void Cancel();
    // The latest order's result once it is built, and then nothing until the next.
    std::optional<Result> Take();
    // A curve's storage, no longer needed, for a later build to fill.
    void GiveBack(std::unique_ptr<PolyLine> spent);
    // Whether the latest order has not been taken yet (also while it is being built).
    bool Pending() const;

private:
    void Serve();
    std::unique_ptr<PolyLine> FreshStore();

    StepWorkers workers_;
    std::function<void()> ready_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::uint64_t ordered_ = 0;      // the latest order's number
    std::uint64_t taken_ = 0;        // the latest number handed out or cancelled
    std::optional<Result> waiting_;  // the order to build, before the thread takes it
    std::optional<Result> done_;     // built, not yet taken
    std::vector<std::unique_ptr<PolyLine>> spare_;
    std::atomic<bool> superseded_{false};
    bool stopping_ = false;
    std::unique_ptr<PolyLine> next_;  // the other store of the build in hand
    std::thread thread_;              // last: started once everything above is ready
};
