#include "Render.h"

#include "RenderText.h"
#include "SameFile.h"
#include "building/CurveOrder.h"
#include "building/GrowthFrames.h"
#include "building/OrderBuild.h"
#include "building/OutputCheck.h"
#include "deep/DeepCurve.h"
#include "deep/DeepDrawing.h"
#include "design/Design.h"
#include "design/Document.h"
#include "files/SaveFile.h"
#include "geometry/CurveView.h"
#include "geometry/StepVertices.h"
#include "numbers/ExtendedPrecision.h"
#include "pictures/Animation.h"
#include "pictures/PictureContents.h"
#include "pictures/PictureFormat.h"
#include "pictures/PngBands.h"
#include "pictures/PolyLineSvg.h"
#include "raster/Bitmap.h"
#include "raster/Canvas.h"
#include "stroke/StyledDrawing.h"
#include "style/StylePaint.h"
#include "wording/DesignProblemText.h"
#include "wording/Words.h"
#include "workers/StepWorkers.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

int Fail(const std::string& subject, const std::string& reason) {
    std::fprintf(stderr, "tarvelina: %s: %s\n", subject.c_str(), reason.c_str());
    return 1;
}

// The still pictures of the steps from 0 to the order's, one a frame: each built as the
// build command builds it at that many steps, on the workers' threads, and drawn as made.
class StepFrames final : public FrameSource {
public:
    StepFrames(const CurveOrder& order, StepWorkers& workers) : order_(order), workers_(workers) {}
    bool Draw(int index, raster::Bitmap& into) override {
        CurveOrder order = order_;
        order.steps = index;
        return BuildOrder(order, curve_, next_, BuildEnd::DrawnOn(into), &workers_).built;
    }

private:
    const CurveOrder& order_;
    StepWorkers& workers_;
    std::unique_ptr<PolyLine> curve_{new (PolyLine::Pages::Large) PolyLine};
    std::unique_ptr<PolyLine> next_{new (PolyLine::Pages::Large) PolyLine};
};

// The steps with `between` frames from each to the next (GrowthFrames), each drawn black
// on white as the build draws: a step's frame is its still picture.
class MorphFrames final : public FrameSource {
public:
    MorphFrames(const CurveOrder& order, int between, StepWorkers& workers)
        : frames_(order, between), workers_(workers) {}
    int Count() const { return frames_.Count(); }
    bool Draw(int index, raster::Bitmap& into) override {
        const PolyLine* curve = frames_.Curve(index, &workers_);
        if (curve == nullptr) return false;
        raster::Canvas canvas(into);
        curve->RedrawInView(canvas, CurveView{}, &workers_);
        return true;
    }

private:
    GrowthFrames frames_;
    StepWorkers& workers_;
};

int RenderAnimation(const CommandLine& command, const CurveOrder& order, StepWorkers& workers) {
    StepFrames steps(order, workers);
    std::optional<MorphFrames> morph;
    if (command.morph > 0) morph.emplace(order, command.morph, workers);
    FrameSource& frames = morph ? static_cast<FrameSource&>(*morph) : steps;
    const Animation animation{order.width, order.height, morph ? morph->Count() : order.steps + 1, command.pace,
                              &frames};
    const PictureFormatRow& format = RowOf(AnimationFormatNamedBy(command.output).value_or(PictureFormat::Apng));
    const std::string reason = SaveFile(command.output, [&](SaveWriter& writer) {
        return WritePictureInto(writer, format, {nullptr, nullptr, &animation}, &workers);
    });
    if (!reason.empty()) return Fail(command.output, reason);
    return 0;
}

// The rows of a band of a picture built to the pixel: some 2 MB of pixels, so that a band
// for each thread stays small beside the picture.
int BandRows(int width) {
    return std::clamp(static_cast<int>((std::size_t{2} << 20) / (4 * static_cast<std::size_t>(width))), 1, 4096);
}

// The picture built to its pixel, a PNG written a band at a time: each band refines only
// the segments whose copies can reach it.
std::string RenderToPixel(const std::string& output, const CurveOrder& order, int threshold, StepWorkers& workers) {
    DeepOrder deep{order.mode, order.template1, order.template2, order.steps, threshold, 0, 0, 0, 0, {}, 0, 0, 0, 0, {},
                   {}};
    PlaceBase(deep, order.width, order.height, order.base);
    deep.right = order.width;
    const auto draw = [&deep](int firstRow, raster::Bitmap& band) {
        DeepOrder part = deep;
        part.top = firstRow;
        part.bottom = firstRow + band.Height();
        DrawDeep(DeepCurve(part), band, firstRow, nullptr);
    };
    return SaveFile(output, [&](SaveWriter& writer) {
        PictureIntoSave<SaveWriter> sink(writer);
        if (WritePngInBands(sink, order.width, order.height, BandRows(order.width), &workers, draw)) return 0;
        return sink.Error() != 0 ? sink.Error() : EIO;
    });
}

}  // namespace

int RenderDesign(const CommandLine& command) {
    if (!UseFullExtendedPrecision())
        return Fail("--render", Translated("CommandLine", "процессор не переходит на 64-битную точность"));
    // Saving replaces the output whole: over the design, the design would be gone.
    if (SameFile(command.design, command.output))
        return Fail(command.output, Translated("CommandLine", "это сам файл узора, рисунок записался бы на его место"));
    // The helpers come while the design is read and its first steps built.
    StepWorkers workers(StepWorkers::HelpersForThisMachine());
    workers.StartHelpersNow();
    const DocumentOpening opening = OpenDocument(command.design);
    if (!opening.document) return Fail(command.design, DesignProblemText(opening.problem));
    const Design& design = opening.document->Current();
    const Style style = StyleWith(design.style, command.style);

    // What the mode asked for cannot draw, before anything is made for the curve: a curve
    // built to the pixel is never stored, and may pass the build's limit; a style or rules
    // that a mode does not draw would be lost without a word.
    const PictureFormatRow& format = RowOf(PictureFormatNamedBy(command.output).value_or(PictureFormat::Bmp));
    const bool bitmap = format.kind == PictureKind::Pixels;
    const OutputMode mode = command.animate   ? OutputMode::Animation
                            : command.toPixel ? OutputMode::ToPixel
                            : bitmap          ? OutputMode::Pixels
                                              : OutputMode::Lines;
    if (const OutputProblem problem = CheckOutput(mode, design, style))
        return Fail(AboutDesign(problem) ? command.design : command.output, OutputProblemText(problem));

    const int width = command.size ? command.size->width : design.width;
    const int height = command.size ? command.size->height : design.height;
    const std::unique_ptr<PolyLine> template1(new PolyLine);
    const std::unique_ptr<PolyLine> template2(new PolyLine);
    PutTemplates(design, *template1, *template2);
    CurveOrder order = OrderOf(design, *template1, *template2);
    order.width = width;
    order.height = height;
    if (command.animate) return RenderAnimation(command, order, workers);
    if (command.toPixel) {
        const std::string reason = RenderToPixel(command.output, order, *command.toPixel, workers);
        if (!reason.empty()) return Fail(command.output, reason);
        return 0;
    }
    std::unique_ptr<PolyLine> curve(new (PolyLine::Pages::Large) PolyLine);
    std::unique_ptr<PolyLine> next(new (PolyLine::Pages::Large) PolyLine);
    // The last steps are never stored: a bitmap wants only its pixels, drawn as made; a
    // vector picture wants only its vertices, written as they are made, and is never drawn.
    raster::Bitmap drawing = bitmap ? raster::Bitmap(width, height, raster::BitmapPages::Large) : raster::Bitmap();
    std::optional<StepVertices> lastStep;
    // A colour that changes along the curve is told by each segment's number, and strokes
    // are laid along it, both drawn from the stored curve; a thin line of one colour
    // colours the black drawing.
    const bool fromStored = bitmap && (NeedsSegmentNumbers(style) || !style.IsThin());
    const BuildEnd end = fromStored ? BuildEnd::Stored()
                         : bitmap   ? BuildEnd::DrawnOn(drawing)
                                    : BuildEnd::LeftOpen(lastStep);
    BuildOrder(order, curve, next, end, &workers);
    const std::int32_t segments = lastStep ? lastStep->SegmentCount() : curve->SegmentCount;
    const CurveShape shape{segments, order.mode, order.steps, design.templates[0].segments,
                           design.templates[1].segments};
    if (fromStored) {
        DrawInStyle(drawing, *curve, CurveView{}, style, shape, &workers);
    } else if (bitmap) {
        PaintStyle(drawing, style, SegmentColors(style, shape));
    }

    VectorPicture picture{width, height, curve.get(), false, width, height, {}, lastStep ? &*lastStep : nullptr};
    picture.style = &style;
    picture.shape = shape;
    if (!format.sharesWork) workers.LetHelpersGo();  // their ends go on beside the save
    const std::string reason = SaveFile(command.output, [&](SaveWriter& writer) {
        return WritePictureInto(writer, format, {&drawing, &picture}, &workers);
    });
    if (!reason.empty()) return Fail(command.output, reason);
    return 0;
}
