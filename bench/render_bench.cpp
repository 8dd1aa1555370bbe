// The command line's --render of the 1,000,000-segment design (a straight 10-segment
// template, 6 steps, 568 x 531) to each picture format, as a whole run of the program,
// against the build alone (the build command's work on the same threads, in this
// process); and the encoders alone on that drawing, SVG also on one thread. Prints every
// case's ratio to the build, all from this one run, and the sizes of the files.
#include "design/Design.h"
#include "design/DesignFile.h"
#include "geometry/CurveBuild.h"
#include "numbers/ExtendedPrecision.h"
#include "pictures/BmpFormat.h"
#include "pictures/PngFormat.h"
#include "pictures/PolyLinePdf.h"
#include "pictures/PolyLineSvg.h"
#include "raster/Canvas.h"
#include "workers/StepWorkers.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX declares it nowhere

namespace {

constexpr int kWidth = 568;
constexpr int kHeight = 531;

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvelina-render-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        return std::filesystem::path(pattern);
    }();
    return folder;
}

std::unique_ptr<PolyLine> Straight10() {
    std::unique_ptr<PolyLine> line(new PolyLine);
    line->MakeStraight(10);
    return line;
}

// The design file of the 1,000,000-segment case, written once.
std::string DesignFile() {
    const std::filesystem::path file = Folder() / "s10x6.tarvelina";
    if (!std::filesystem::exists(file)) {
        Design design = StartDesign();
        TakeShape(design.templates[0], *Straight10());
        design.steps = 6;
        design.width = kWidth;
        design.height = kHeight;
        std::ofstream(file) << DesignText(design);
    }
    return file.string();
}

// The whole work of --render short of reading the design and writing the file.
struct Build {
    std::unique_ptr<PolyLine> t = Straight10();
    std::unique_ptr<PolyLine> curve{new (PolyLine::Pages::Large) PolyLine};
    std::unique_ptr<PolyLine> next{new (PolyLine::Pages::Large) PolyLine};
    StepWorkers workers{StepWorkers::HelpersForThisMachine()};
    raster::Bitmap drawing{kWidth, kHeight};
    void Run() {
        BuildCurve(curve, next, ModeTemplate1, *t, *t, 6, kWidth, kHeight, &workers);
        raster::Canvas canvas(drawing);
        curve->Redraw(canvas, false);
    }
};

void BuildAlone(benchmark::State& state) {
    UseFullExtendedPrecision();
    Build build;
    for (auto _ : state) {
        build.Run();
        benchmark::DoNotOptimize(build.drawing.Pixels());
    }
}

// The same drawing as --render to a bitmap makes it, its last two steps drawn as made
// and never stored, in this warm process: what a render adds beyond it is the process's
// start, the file and its end.
void BuildAndDraw(benchmark::State& state) {
    UseFullExtendedPrecision();
    Build build;
    for (auto _ : state) {
        BuildAndDrawCurve(build.curve, build.next, ModeTemplate1, *build.t, *build.t, 6, build.drawing, &build.workers);
        benchmark::DoNotOptimize(build.drawing.Pixels());
    }
}

void RenderTo(benchmark::State& state, const char* suffix) {
    const std::string design = DesignFile();
    const std::string out = (Folder() / (std::string("s10x6.") + suffix)).string();
    std::string program = TARVELINA_PROGRAM;
    std::string render = "--render", dashO = "-o";
    char* argv[] = {
        program.data(), render.data(), const_cast<char*>(design.c_str()), dashO.data(), const_cast<char*>(out.c_str()),
        nullptr};
    for (auto _ : state) {
        // A new file each time, as a first render makes it: replacing the last one would
        // add the file system's freeing of its blocks, which on a disk mounted with
        // "discard" is a trim as long as a megabyte's write and no work of the program's.
        state.PauseTiming();
        std::filesystem::remove(out);
        state.ResumeTiming();
        pid_t child = 0;
        if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("the program does not start");
            return;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out));
}

void RenderBmp(benchmark::State& state) { RenderTo(state, "bmp"); }
void RenderPng(benchmark::State& state) { RenderTo(state, "png"); }
void RenderSvg(benchmark::State& state) { RenderTo(state, "svg"); }
void RenderPdf(benchmark::State& state) { RenderTo(state, "pdf"); }

void EncodePng(benchmark::State& state) {
    Build build;
    build.Run();
    for (auto _ : state) benchmark::DoNotOptimize(::EncodePng(build.drawing, &build.workers).data());
}

// The path's text on the build's threads, as --render writes it.
void EncodeSvg(benchmark::State& state) {
    Build build;
    build.Run();
    const VectorPicture picture{kWidth, kHeight, build.curve.get(), false, kWidth, kHeight, {}};
    for (auto _ : state) benchmark::DoNotOptimize(EncodeSvg(picture, &build.workers).data());
}

// The same on the calling thread alone.
void EncodeSvgOneThread(benchmark::State& state) {
    Build build;
    build.Run();
    const VectorPicture picture{kWidth, kHeight, build.curve.get(), false, kWidth, kHeight, {}};
    for (auto _ : state) benchmark::DoNotOptimize(EncodeSvg(picture).data());
}

void EncodePdf(benchmark::State& state) {
    Build build;
    build.Run();
    const VectorPicture picture{kWidth, kHeight, build.curve.get(), false, kWidth, kHeight, {}};
    for (auto _ : state) benchmark::DoNotOptimize(EncodePdf(picture, &build.workers).data());
}

}  // namespace

BENCHMARK(BuildAlone)->Name("render/build")->Unit(benchmark::kMillisecond);
BENCHMARK(BuildAndDraw)->Name("render/build-and-draw")->Unit(benchmark::kMillisecond);
BENCHMARK(RenderBmp)->Name("render/bmp")->Unit(benchmark::kMillisecond);
BENCHMARK(RenderPng)->Name("render/png")->Unit(benchmark::kMillisecond);
BENCHMARK(RenderSvg)->Name("render/svg")->Unit(benchmark::kMillisecond);
BENCHMARK(RenderPdf)->Name("render/pdf")->Unit(benchmark::kMillisecond);
BENCHMARK(EncodePng)->Name("encode/png")->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeSvg)->Name("encode/svg")->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeSvgOneThread)->Name("encode/svg-1-thread")->Unit(benchmark::kMillisecond);
BENCHMARK(EncodePdf)->Name("encode/pdf")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("render/build");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(Folder());
}
