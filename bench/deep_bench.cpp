// A frame built to the pixel ("deep/"), as the window draws one in its view: the Koch
// curve and the Heighway dragon on the 568 x 531 drawing area, zoomed 1, 2^10 and 2^30
// times about a vertex of the curve, to one pixel, on one thread ("/one") and on the
// machine's workers ("/all"). Each reports the segments drawn and the time per segment,
// to read beside build/s10x6 (a frame of 1,000,000 segments built and drawn on one thread).
#include "deep/DeepCurve.h"
#include "deep/DeepDrawing.h"
#include "geometry/CurveBuild.h"
#include "geometry/PolyLine.h"
#include "raster/Bitmap.h"
#include "workers/StepWorkers.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

constexpr int kWidth = 568;
constexpr int kHeight = 531;

struct Curve {
    std::unique_ptr<PolyLine> t1{new PolyLine};
    std::unique_ptr<PolyLine> t2{new PolyLine};
    SubstitutionMode mode;
};

Curve Koch() {
    Curve c{.mode = ModeTemplate1};
    c.t1->MakeStraight(4);
    c.t1->X[1] = 83;
    c.t1->X[2] = 100;
    c.t1->Y[2] = 21;
    c.t1->X[3] = 117;
    c.t2->MakeStraight(2);
    return c;
}

Curve Dragon() {
    Curve c{.mode = ModeAlternate};
    c.t1->MakeStraight(2);
    c.t1->Y[1] = 0;
    c.t2->MakeStraight(2);
    c.t2->Y[1] = 100;
    return c;
}

void Frame(benchmark::State& state, const Curve& c, int zoomPower, bool all) {
    // About a vertex a third along the curve of 16 steps, where there is curve to see.
    std::unique_ptr<PolyLine> curve(new PolyLine);
    std::unique_ptr<PolyLine> next(new PolyLine);
    BuildCurve(curve, next, c.mode, *c.t1, *c.t2, c.mode == ModeTemplate1 ? 8 : 16, kWidth, kHeight);
    const Extended x = curve->X[curve->SegmentCount / 3];
    const Extended y = curve->Y[curve->SegmentCount / 3];
    const Extended zoom = Extended(std::int64_t{1} << zoomPower);
    DeepOrder order{c.mode, *c.t1, *c.t2, 5, 1, 0, 0, 0, 0, {}, 0, 0, kWidth, kHeight, {}, {}};
    PlaceBase(order, kWidth, kHeight);
    order.view = {zoom, Extended(kWidth / 2) - x * zoom, Extended(kHeight / 2) - y * zoom};
    const DeepCurve deep(order);
    StepWorkers workers(all ? StepWorkers::HelpersForThisMachine() : 0);
    raster::Bitmap drawing(kWidth, kHeight);
    std::uint64_t segments = 0;
    for (auto _ : state) {
        segments = DrawDeep(deep, drawing, 0, &workers);
        benchmark::DoNotOptimize(drawing.Pixels());
    }
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["threads"] = workers.Threads();
    state.counters["ns_per_segment"] = benchmark::Counter(
        static_cast<double>(segments), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void KochFrame(benchmark::State& state) { Frame(state, Koch(), static_cast<int>(state.range(0)), state.range(1) != 0); }
void DragonFrame(benchmark::State& state) {
    Frame(state, Dragon(), static_cast<int>(state.range(0)), state.range(1) != 0);
}

}  // namespace

BENCHMARK(KochFrame)
    ->Name("deep/koch")
    ->ArgsProduct({{0, 10, 30}, {0, 1}})
    ->ArgNames({"zoom2^", "all"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(DragonFrame)
    ->Name("deep/dragon")
    ->ArgsProduct({{0, 10, 30}, {0, 1}})
    ->ArgNames({"zoom2^", "all"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
