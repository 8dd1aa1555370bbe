// The build command as the window runs it (base segment of a 568 x 531 drawing area, the
// steps, Redraw), its phases, and the arithmetic floor of a step, all in one process so
// that every figure can be read as a ratio to the floor. The builds run on one thread,
// and the 1,000,000-segment one also with its steps shared by two ("/both").
// Built with the software extended type, the same cases measure that type. Building as
// you edit ("live/") is timed from the order to the picture ready to show, on the
// builder's thread and the machine's workers; a zoomed look ("view/") redraws the built
// curve through a view.
#include "building/CurveBuilder.h"
#include "building/OrderBuild.h"
#include "geometry/CurveBuild.h"
#include "geometry/CurveView.h"
#include "geometry/PolyLine.h"
#include "raster/Canvas.h"
#include "stroke/StyledDrawing.h"
#include "workers/StepWorkers.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace {

constexpr int kWidth = 568;
constexpr int kHeight = 531;

using Shape = std::function<void(PolyLine&)>;

std::unique_ptr<PolyLine> Template(int segments, const Shape& shape = {}) {
    auto t = std::unique_ptr<PolyLine>(new PolyLine);
    t->MakeStraight(segments);
    if (shape) shape(*t);
    return t;
}

struct Stores {
    std::unique_ptr<PolyLine> curve{new (PolyLine::Pages::Large) PolyLine};
    std::unique_ptr<PolyLine> next{new (PolyLine::Pages::Large) PolyLine};
    raster::Bitmap picture{kWidth, kHeight};
};

void RunBuild(benchmark::State& state, int segments, int steps, const Shape& shape, int threads = 1) {
    const auto t = Template(segments, shape);
    Stores stores;
    raster::Canvas canvas(stores.picture);
    StepWorkers workers(threads - 1);
    // Built once before timing, as the window's stores are after its first build: the
    // figures are the build's, not the first writing of the stores' pages (which
    // build/s10x6/cold times), whose cost on a loaded machine swamps a short run's.
    BuildOrder({ModeTemplate1, *t, *t, steps, kWidth, kHeight}, stores.curve, stores.next, BuildEnd::Stored(),
               &workers);
    for (auto _ : state) {
        BuildOrder({ModeTemplate1, *t, *t, steps, kWidth, kHeight}, stores.curve, stores.next, BuildEnd::Stored(),
                   &workers);
        stores.curve->RedrawInView(canvas, CurveView{}, &workers);
        benchmark::DoNotOptimize(stores.picture.Pixels());
    }
    state.counters["segments"] = stores.curve->SegmentCount;
    state.counters["ns_per_segment"] =
        benchmark::Counter(double(stores.curve->SegmentCount),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Zigzag(PolyLine& t) {
    for (int i = 1; i < t.SegmentCount; ++i) t.Y[i] = i % 2 ? 35 : 65;
}

void Koch(PolyLine& t) {
    t.X[1] = 83;
    t.X[2] = 100;
    t.Y[2] = 21;
    t.X[3] = 117;
}

void FarPeak(PolyLine& t) { t.Y[1] = -150; }

// The arrowhead and the flowsnake, with the segment rules they need ("/rules") and the
// same shapes without ("/plain"): the steps by rules against the original per segment.
void Arrowhead(PolyLine& t) {
    t.X[1] = 75;
    t.Y[1] = 7;
    t.X[2] = 125;
    t.Y[2] = 7;
}

void Flowsnake(PolyLine& t) {
    const int xs[] = {50, 86, 114, 79, 71, 107, 143, 150};
    const int ys[] = {50, 38, 62, 75, 112, 99, 87, 50};
    for (int i = 0; i <= 7; ++i) {
        t.X[i] = xs[i];
        t.Y[i] = ys[i];
    }
}

void WithRules(PolyLine& t, std::initializer_list<SegmentRule> rules) {
    t.Ruled = true;
    int i = 0;
    for (const SegmentRule r : rules) t.Rules[i++] = r;
}

void BuildArrowheadPlain(benchmark::State& state) { RunBuild(state, 3, 12, Arrowhead); }
void BuildArrowheadRules(benchmark::State& state) {
    RunBuild(state, 3, 12, [](PolyLine& t) {
        Arrowhead(t);
        WithRules(t, {rule::Mirror, rule::ByMode, rule::Mirror});
    });
}
void BuildFlowsnakePlain(benchmark::State& state) { RunBuild(state, 7, 7, Flowsnake); }
void BuildFlowsnakeRules(benchmark::State& state) {
    RunBuild(state, 7, 7, [](PolyLine& t) {
        Flowsnake(t);
        WithRules(
            t, {rule::ByMode, rule::Reverse, rule::Reverse, rule::ByMode, rule::ByMode, rule::ByMode, rule::Reverse});
    });
}

void BuildStraight10x6(benchmark::State& state) { RunBuild(state, 10, 6, {}); }
void BuildStraight10x6Both(benchmark::State& state) { RunBuild(state, 10, 6, {}, 2); }
void BuildZigzag15x5(benchmark::State& state) { RunBuild(state, 15, 5, Zigzag); }
void BuildStraight2x19(benchmark::State& state) { RunBuild(state, 2, 19, {}); }
void BuildKoch4x9(benchmark::State& state) { RunBuild(state, 4, 9, Koch); }
void BuildFar2x19(benchmark::State& state) { RunBuild(state, 2, 19, FarPeak); }

// The first build after start-up: every iteration gets fresh stores, so the page faults
// of filling 64 MB for the first time are part of the figure.
void BuildStraight10x6Cold(benchmark::State& state) {
    const auto t = Template(10);
    for (auto _ : state) {
        Stores stores;
        raster::Canvas canvas(stores.picture);
        BuildCurve(stores.curve, stores.next, ModeTemplate1, *t, *t, 6, kWidth, kHeight);
        stores.curve->Redraw(canvas, false);
        benchmark::DoNotOptimize(stores.picture.Pixels());
        state.PauseTiming();  // unmapping the stores is not part of the build
        stores = Stores();
        state.ResumeTiming();
    }
}

// The curve of 1,000,000 segments whose last step, drawing and copy are timed alone.
struct Million {
    std::unique_ptr<PolyLine> t = Template(10);
    Stores stores;
    Million() { BuildCurve(stores.curve, stores.next, ModeTemplate1, *t, *t, 5, kWidth, kHeight); }
};

void PhaseSubstitute(benchmark::State& state) {
    Million m;
    for (auto _ : state) m.stores.curve->Substitute(ModeTemplate1, *m.t, *m.t, *m.stores.next);
    state.counters["ns_per_vertex"] =
        benchmark::Counter(1'000'001, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void PhaseDraw(benchmark::State& state) {
    Million m;
    m.stores.curve->Substitute(ModeTemplate1, *m.t, *m.t, *m.stores.next);
    raster::Canvas canvas(m.stores.picture);
    for (auto _ : state) m.stores.next->Redraw(canvas, false);
    state.counters["ns_per_segment"] =
        benchmark::Counter(1'000'000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void PhaseCopy(benchmark::State& state) {
    Million m;
    m.stores.curve->Substitute(ModeTemplate1, *m.t, *m.t, *m.stores.next);
    for (auto _ : state) m.stores.next->CopyTo(*m.stores.curve);
    state.counters["ns_per_vertex"] =
        benchmark::Counter(1'000'001, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A vertex of a straight 10-segment template moved a little and back, each time built
// and drawn to 1,000,000 segments as building as you edit does.
void LiveStraight10x6(benchmark::State& state) {
    std::mutex mutex;
    std::condition_variable ready;
    bool done = false;
    CurveBuilder builder(StepWorkers::HelpersForThisMachine(), [&] {
        const std::lock_guard lock(mutex);
        done = true;
        ready.notify_one();
    });
    Design design = StartDesign();
    design.templates[0].segments = 10;
    for (int i = 0; i <= 10; ++i) {
        design.templates[0].x[i] = Extended(10) * i + 50;
        design.templates[0].y[i] = 50;
    }
    design.steps = 6;
    design.width = kWidth;
    design.height = kHeight;
    std::int32_t segments = 0;
    bool moved = false;
    for (auto _ : state) {
        moved = !moved;
        design.templates[0].y[3] = moved ? Extended(51) : Extended(50);
        builder.Order(design, CurveView{});
        std::optional<CurveBuilder::Result> result;
        while (!result) {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return done; });
            done = false;
            lock.unlock();
            result = builder.Take();
        }
        segments = result->curve->SegmentCount;
        benchmark::DoNotOptimize(result->picture.Pixels());
        builder.GiveBack(std::move(result->curve));
    }
    state.counters["segments"] = segments;
}

// The built 1,000,000-segment curve drawn again at 64 times about the picture's centre.
void ViewZoom64(benchmark::State& state) {
    const auto t = Template(10);
    Stores stores;
    BuildCurve(stores.curve, stores.next, ModeTemplate1, *t, *t, 6, kWidth, kHeight);
    raster::Canvas canvas(stores.picture);
    CurveView view;
    view.scale = 64;
    view.offsetX = Extended(kWidth) / 2 - Extended(kWidth) / 2 * 64;
    view.offsetY = Extended(kHeight) / 2 - Extended(kHeight) / 2 * 64;
    for (auto _ : state) {
        stores.curve->RedrawInView(canvas, view);
        benchmark::DoNotOptimize(stores.picture.Pixels());
    }
}

// The 1,000,000-segment zigzag (a template of 10, 6 steps) as the window makes its picture,
// on the machine's workers: built and drawn black, as ever, or in a style, a gradient of
// three colours (drawn numbered, then coloured), one colour on a ground (drawn black,
// then coloured), or lines 5 pixels wide or smoothed (in strokes, on one thread); with
// build, the build too, else the built curve drawn again.
void StyledPicture(benchmark::State& state, const Style& style, bool build) {
    const auto t = Template(10, Zigzag);
    Stores stores;
    StepWorkers workers(StepWorkers::HelpersForThisMachine());
    BuildCurve(stores.curve, stores.next, ModeTemplate1, *t, *t, 6, kWidth, kHeight, &workers);
    const CurveShape shape{stores.curve->SegmentCount, ModeTemplate1, 6, 10, 10};
    for (auto _ : state) {
        if (build) {
            BuildOrder({ModeTemplate1, *t, *t, 6, kWidth, kHeight}, stores.curve, stores.next, BuildEnd::Stored(),
                       &workers);
        }
        DrawInStyle(stores.picture, *stores.curve, CurveView{}, style, shape, &workers);
        benchmark::DoNotOptimize(stores.picture.Pixels());
    }
}

Style GradientStyle() {
    Style style;
    style.lines = Style::Lines::Gradient;
    style.stopCount = 3;
    style.stops[0] = {0, 0xFF0000};
    style.stops[1] = {Extended(1) / 2, 0x00FF00};
    style.stops[2] = {1, 0x0000FF};
    return style;
}

Style ColourStyle() {
    Style style;
    style.color = 0xC00000;
    style.background = 0x000020;
    return style;
}

Style StrokeStyle(int width, bool smooth) {
    Style style;
    style.width = width;
    style.smooth = smooth;
    return style;
}

// Four independent x87 divisions per element over 1,111,111 elements (the vertices of
// all six steps to 1,000,000 segments): the arithmetic a build cannot do without.
void FloorDivisions(benchmark::State& state) {
    constexpr int kElements = 1'111'111;
    std::vector<long double> in(kElements), out(4 * std::size_t{kElements});
    for (int i = 0; i < kElements; ++i) in[i] = 1.0L + i / 7.0L;
    const long double a = 3.25L, b = -1.5L, c = 0.75L, d = 2.125L;
    for (auto _ : state) {
        for (int i = 0; i < kElements; ++i) {
            const long double v = in[i];
            const std::size_t at = 4 * static_cast<std::size_t>(i);
            out[at] = (v * a) / 100;
            out[at + 1] = (v * b) / 100;
            out[at + 2] = (v * c) / 100;
            out[at + 3] = (v * d) / 100;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(FloorDivisions)->Name("floor/fdiv")->Unit(benchmark::kMillisecond);
BENCHMARK(BuildStraight10x6)->Name("build/s10x6")->Unit(benchmark::kMillisecond);
BENCHMARK(BuildStraight10x6Both)->Name("build/s10x6/both")->Unit(benchmark::kMillisecond);
BENCHMARK(BuildStraight10x6Cold)->Name("build/s10x6/cold")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BuildZigzag15x5)->Name("build/z15x5")->Unit(benchmark::kMillisecond);
BENCHMARK(BuildStraight2x19)->Name("build/s2x19")->Unit(benchmark::kMillisecond);
BENCHMARK(BuildKoch4x9)->Name("build/koch4x9")->Unit(benchmark::kMillisecond);
BENCHMARK(BuildFar2x19)->Name("build/far2x19")->Unit(benchmark::kMillisecond);
BENCHMARK(BuildArrowheadPlain)->Name("build/arrowhead3x12/plain")->Unit(benchmark::kMillisecond);
BENCHMARK(BuildArrowheadRules)->Name("build/arrowhead3x12/rules")->Unit(benchmark::kMillisecond);
BENCHMARK(BuildFlowsnakePlain)->Name("build/flowsnake7x7/plain")->Unit(benchmark::kMillisecond);
BENCHMARK(BuildFlowsnakeRules)->Name("build/flowsnake7x7/rules")->Unit(benchmark::kMillisecond);
BENCHMARK(LiveStraight10x6)->Name("live/s10x6")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ViewZoom64)->Name("view/s10x6/zoom64")->Unit(benchmark::kMillisecond);
BENCHMARK(PhaseSubstitute)->Name("phase/substitute")->Unit(benchmark::kMillisecond);
BENCHMARK(PhaseDraw)->Name("phase/draw")->Unit(benchmark::kMillisecond);
BENCHMARK(PhaseCopy)->Name("phase/copy")->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(StyledPicture, black, Style{}, true)->Name("style/picture/black")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StyledPicture, gradient, GradientStyle(), true)
    ->Name("style/picture/gradient")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StyledPicture, black, Style{}, false)->Name("style/draw/black")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StyledPicture, gradient, GradientStyle(), false)
    ->Name("style/draw/gradient")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StyledPicture, colour, ColourStyle(), false)
    ->Name("style/draw/colour")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StyledPicture, wide, StrokeStyle(5, false), true)
    ->Name("style/picture/wide5")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StyledPicture, smooth, StrokeStyle(1, true), true)
    ->Name("style/picture/smooth")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StyledPicture, wide_smooth, StrokeStyle(5, true), true)
    ->Name("style/picture/wide5smooth")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StyledPicture, wide, StrokeStyle(5, false), false)
    ->Name("style/draw/wide5")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StyledPicture, smooth, StrokeStyle(1, true), false)
    ->Name("style/draw/smooth")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StyledPicture, wide_smooth, StrokeStyle(5, true), false)
    ->Name("style/draw/wide5smooth")
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
