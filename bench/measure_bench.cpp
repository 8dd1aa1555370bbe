// The curve's length and dimension shown in the segment count's tip ("measures/"), worked
// out whenever the tip is shown: one template of 10 segments at 6 steps, and two templates
// taking turns, of 2 and 2 segments (an even count together) at 19 steps and of 3 and 2
// (an odd one) at 14, each the most steps a build makes of them.
#include "building/BuildRefusal.h"
#include "building/CurveMeasures.h"
#include "design/Design.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// A template of `segments` segments zigzagging about the straight line, in the 200 x 100
// template picture: a fold of 5 pixels at every inner vertex.
TemplateDesign Zigzag(std::int32_t segments) {
    TemplateDesign t;
    t.on = true;
    t.segments = segments;
    for (std::int32_t i = 0; i <= segments; ++i) {
        const auto at = static_cast<std::size_t>(i);
        t.x[at] = Extended(50) + Extended(100 * i) / segments;
        t.y[at] = i == 0 || i == segments ? Extended(50) : Extended(i % 2 == 0 ? 45 : 55);
    }
    return t;
}

void Measure(benchmark::State& state, std::int32_t segments1, std::int32_t segments2, bool both, int steps) {
    Design design = StartDesign();
    design.templates = {Zigzag(segments1), Zigzag(segments2)};
    design.templates[1].on = both;
    design.steps = steps;
    for (auto _ : state) {
        const CurveMeasures measures = MeasureCurve(design);
        benchmark::DoNotOptimize(measures);
    }
    state.counters["segments"] = static_cast<double>(CheckBuild(design).segments);
}

}  // namespace

BENCHMARK_CAPTURE(Measure, one, 10, 2, false, 6)->Name("measures/t10x6")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Measure, even, 2, 2, true, 19)->Name("measures/turns2+2x19")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Measure, odd, 3, 2, true, 14)->Name("measures/turns3+2x14")->Unit(benchmark::kMicrosecond);
