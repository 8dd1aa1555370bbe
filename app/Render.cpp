#include "Render.h"

#include "Bitmap.h"
#include "CurveBuild.h"
#include "Document.h"
#include "ExtendedPrecision.h"
#include "PictureContents.h"
#include "PictureFormat.h"
#include "PolyLineSvg.h"
#include "SameFile.h"
#include "SaveFile.h"
#include "SegmentCount.h"
#include "StepVertices.h"
#include "StepWorkers.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

int Fail(const std::string& subject, const std::string& reason) {
    std::fprintf(stderr, "tarvelina: %s: %s\n", subject.c_str(), reason.c_str());
    return 1;
}

std::unique_ptr<PolyLine> TemplateOf(const TemplateDesign& shape) {
    std::unique_ptr<PolyLine> line(new PolyLine);
    PutShape(shape, *line);
    return line;
}

}  // namespace

int RenderDesign(const CommandLine& command) {
    if (!UseFullExtendedPrecision()) return Fail("--render", "процессор не переходит на 64-битную точность");
    // Saving replaces the output whole: over the design, the design would be gone.
    if (SameFile(command.design, command.output))
        return Fail(command.output, "это сам файл узора, рисунок записался бы на его место");
    // The helpers come while the design is read and its first steps built.
    StepWorkers workers(StepWorkers::HelpersForThisMachine());
    workers.StartHelpersNow();
    const DocumentOpening opening = OpenDocument(command.design);
    if (!opening.document) return Fail(command.design, opening.problem);
    const Design& design = opening.document->Current();

    // The checks and messages of the build command.
    const SubstitutionMode mode = ModeOf(design);
    if (mode == ModeNone) return Fail(command.design, "Не установлен ни один шаблон");
    const SegmentTotal count =
        SegmentCountAfter(design.steps, mode, design.templates[0].segments, design.templates[1].segments);
    if (count > PolyLine::MaxSegments) return Fail(command.design, "Слишком много сегментов");

    const int width = command.size ? command.size->width : design.width;
    const int height = command.size ? command.size->height : design.height;
    const std::unique_ptr<PolyLine> template1 = TemplateOf(design.templates[0]);
    const std::unique_ptr<PolyLine> template2 = TemplateOf(design.templates[1]);
    std::unique_ptr<PolyLine> curve(new (PolyLine::Pages::Large) PolyLine);
    std::unique_ptr<PolyLine> next(new (PolyLine::Pages::Large) PolyLine);
    const PictureFormatRow& format = RowOf(PictureFormatNamedBy(command.output).value_or(PictureFormat::Bmp));
    // The last steps are never stored: a bitmap wants only its pixels, drawn as made; a
    // vector picture wants only its vertices, written as they are made, and is never drawn.
    const bool bitmap = format.kind == PictureKind::Pixels;
    raster::Bitmap drawing = bitmap ? raster::Bitmap(width, height, raster::BitmapPages::Large) : raster::Bitmap();
    std::optional<StepVertices> lastStep;
    if (bitmap) {
        BuildAndDrawCurve(curve, next, mode, *template1, *template2, design.steps, drawing, &workers);
    } else {
        BuildCurve(curve, next, mode, *template1, *template2, design.steps - 1, width, height, &workers);
        // A step that cannot be made leaves the curve as it was, as the build's would.
        const std::optional<std::int32_t> last = StepSegmentCount(*curve, mode, *template1, *template2);
        if (design.steps >= 1 && last) lastStep.emplace(*curve, mode, *template1, *template2, *last);
    }

    const SvgPicture picture{width, height, curve.get(), false, width, height, {}, lastStep ? &*lastStep : nullptr};
    if (!format.sharesWork) workers.LetHelpersGo();  // their ends go on beside the save
    const std::string reason = SaveFile(command.output, [&](SaveWriter& writer) {
        return WritePictureInto(writer, format, {&drawing, &picture}, &workers);
    });
    if (!reason.empty()) return Fail(command.output, reason);
    return 0;
}
