// Reading a design file whose fields the format does not know are large: the time per
// key or element must stay the same as the file grows (compare the sizes' ns_per_item).
#include "design/DesignFile.h"
#include "wording/DesignProblemText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A good design with an unknown field of `count` pieces made by `piece`.
template <typename Piece>
std::string DesignWith(const char* open, const char* close, std::int64_t count, Piece piece) {
    std::string field = std::string("\"extra\": ") + open;
    for (std::int64_t i = 0; i < count; ++i) field += piece(i);
    field.pop_back();
    field += close;
    field += ", ";
    std::string text = DesignText(StartDesign());
    text.insert(text.find("\"steps\""), field);
    return text;
}

void Read(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        const DesignReading reading = ReadDesignText(text);
        if (!reading.design) state.SkipWithError(DesignProblemText(reading.problem).c_str());
        benchmark::DoNotOptimize(reading);
    }
    state.counters["file_bytes"] = double(text.size());
    state.counters["ns_per_item"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void DistinctKeys(benchmark::State& state) {
    Read(state,
         DesignWith("{", "}", state.range(0), [](std::int64_t i) { return "\"k" + std::to_string(i) + "\":0,"; }));
}

void Zeros(benchmark::State& state) {
    Read(state, DesignWith("[", "]", state.range(0), [](std::int64_t) { return std::string("0,"); }));
}

// Sizes four times apart, the largest near the file size limit.
BENCHMARK(DistinctKeys)->Arg(10'000)->Arg(40'000)->Arg(160'000)->Unit(benchmark::kMillisecond);
BENCHMARK(Zeros)->Arg(125'000)->Arg(500'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
