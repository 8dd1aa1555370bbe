// What the window's copy, save and print commands do with the 1,000,000-segment drawing (a
// straight 10-segment template, 6 steps, 568 x 531), against the build itself: the
// clipboard's forms of the drawing (its pixels as an image, PNG, BMP and SVG), and the
// printed page as vectors, painted on a PDF printer. Prints each case's ratio to the
// build, all from this one run.
#include "geometry/CurveBuild.h"
#include "numbers/ExtendedPrecision.h"
#include "pictures/BmpFormat.h"
#include "pictures/PngFormat.h"
#include "pictures/PolyLineSvg.h"
#include "raster/Canvas.h"
#include "ui/platform/BitmapFile.h"
#include "ui/view/PicturePainting.h"
#include "workers/StepWorkers.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 568;
constexpr int kHeight = 531;

struct Build {
    std::unique_ptr<PolyLine> t{new PolyLine};
    std::unique_ptr<PolyLine> curve{new (PolyLine::Pages::Large) PolyLine};
    std::unique_ptr<PolyLine> next{new (PolyLine::Pages::Large) PolyLine};
    StepWorkers workers{StepWorkers::HelpersForThisMachine()};
    raster::Bitmap drawing{kWidth, kHeight};
    Build() { t->MakeStraight(10); }
    void Run() {
        BuildCurve(curve, next, ModeTemplate1, *t, *t, 6, kWidth, kHeight, &workers);
        raster::Canvas canvas(drawing);
        curve->Redraw(canvas, false);
    }
    VectorPicture Picture() const {
        VectorPicture picture;
        picture.width = picture.shownWidth = kWidth;
        picture.height = picture.shownHeight = kHeight;
        picture.line = curve.get();
        return picture;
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

// Every form the copy command puts on the clipboard.
void CopyForms(benchmark::State& state) {
    Build build;
    build.Run();
    for (auto _ : state) {
        const QImage image(reinterpret_cast<const uchar*>(build.drawing.Pixels()), kWidth, kHeight,
                           kWidth * static_cast<qsizetype>(sizeof(raster::Color)), QImage::Format_RGB32);
        benchmark::DoNotOptimize(image.copy().constBits());
        benchmark::DoNotOptimize(EncodePng(build.drawing).data());
        benchmark::DoNotOptimize(EncodeBmp(build.drawing).data());
        benchmark::DoNotOptimize(EncodeSvg(build.Picture()).data());
    }
}

// The save command's PNG of the drawing, written to a file on the build's threads.
void SavePng(benchmark::State& state) {
    Build build;
    build.Run();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("drawing.png"));
    for (auto _ : state) {
        if (!SavePictureFile(path, RowOf(PictureFormat::Png), {&build.drawing, nullptr}, &build.workers).isEmpty())
            state.SkipWithError("not saved");
    }
}

// The printed curve's path alone.
void PrintPath(benchmark::State& state) {
    Build build;
    build.Run();
    for (auto _ : state) benchmark::DoNotOptimize(PathOf(build.Picture()).elementCount());
}

// The printed page: the path made and painted, the PDF written.
void PrintPage(benchmark::State& state) {
    Build build;
    build.Run();
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("page.pdf")));
    for (auto _ : state) {
        QPainter painter(&printer);
        PaintPicture(painter, build.Picture(), QRectF(0, 0, printer.width(), printer.height()));
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(printer.outputFileName()).size());
}

}  // namespace

BENCHMARK(BuildAlone)->Name("output/build")->Unit(benchmark::kMillisecond);
BENCHMARK(CopyForms)->Name("output/copy")->Unit(benchmark::kMillisecond);
BENCHMARK(SavePng)->Name("output/save-png")->Unit(benchmark::kMillisecond);
BENCHMARK(PrintPath)->Name("output/path")->Unit(benchmark::kMillisecond);
BENCHMARK(PrintPage)->Name("output/print")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);  // the PDF printer's fonts and painting
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("output/build");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
