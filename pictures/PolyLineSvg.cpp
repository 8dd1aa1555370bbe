#include "PolyLineSvg.h"

#include "PathRuns.h"
#include "PicturePath.h"
#include "PictureStream.h"
#include "PictureText.h"
#include "ShownCurve.h"
#include "StyledRuns.h"
#include "style/ColorText.h"

#include <algorithm>
#include <string_view>

namespace {

// The path's text: a moveto and its pairs, the linetos.
struct SvgPath {
    PictureText& out;
    void MoveTo(double x, double y) { (out << 'M').Point(x, y); }
    void LineTo(double x, double y) { (out << ' ').Point(x, y); }
};

constexpr std::string_view kPathHead =
    "<path fill=\"none\" stroke=\"#000\" stroke-width=\"1\" stroke-linecap=\"round\" "
    "stroke-linejoin=\"round\" d=\"";
constexpr std::string_view kPathTail = "\"/>\n";

// A path element holds at most this many segments: libxml2, which GNOME's readers parse
// SVG with, refuses by default an attribute over 10,000,000 bytes, and a path of twice
// as many is past it in some readers.
constexpr std::int32_t kPathSegments = 8192;
static_assert(kPieceSegments % kPathSegments == 0, "a piece of the text holds whole paths");

// The segments [1, n] as one path, or, past kPathSegments, as a path for each run of
// that many from segment 1 on, each starting with its own moveto; a run with nothing in
// the reach has no element.
bool WritePath(PictureStream& stream, const VectorPicture& picture, std::int32_t n, const Reach& reach,
               StepWorkers* workers) {
    if (!stream.Send()) return false;
    const bool split = n > kPathSegments;
    return WriteInPieces(stream, n, 2 * (kLongestDouble + 1) + 1, workers,
                         [&](std::vector<std::uint8_t>& piece, std::int32_t first, std::int32_t last) {
                             if (!split) {
                                 PictureText out(piece);
                                 SvgPath path{out};
                                 out << kPathHead;
                                 TraceShownPath(picture, first, last, reach, path);
                                 out << kPathTail;
                                 out.Flush();
                                 return;
                             }
                             WritePathRuns<SvgPath>(
                                 piece, picture, first, last, reach,
                                 [last](std::int32_t a) { return std::min(last, a + kPathSegments); },
                                 [](PictureText& out, std::int32_t) { out << kPathHead; }, kPathTail);
                         });
}

// The path in the style's colours and width: a path element for each run of segments of
// one colour, at most kPathSegments long, each with its own moveto.
bool WriteStyledPath(PictureStream& stream, const VectorPicture& picture, const Style& style, std::int32_t n,
                     const Reach& reach, StepWorkers* workers) {
    if (!stream.Send()) return false;
    const SegmentColors colors(style, picture.shape);
    const double width = StrokeWidth(style);
    constexpr std::size_t kHead = 160;  // a path element's head and tail, for a run of one segment
    return WriteInPieces(stream, n, 2 * (kLongestDouble + 1) + 1 + kHead, workers,
                         [&](std::vector<std::uint8_t>& piece, std::int32_t first, std::int32_t last) {
                             WritePathRuns<SvgPath>(
                                 piece, picture, first, last, reach,
                                 [&](std::int32_t a) { return ColorRunEnd(colors, a, last, kPathSegments); },
                                 [&](PictureText& out, std::int32_t a) {
                                     out << "<path fill=\"none\" stroke=\"" << ColorText(colors.Of(a - 1))
                                         << "\" stroke-width=\"" << width
                                         << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" d=\"";
                                 },
                                 kPathTail);
                         });
}

// Marks as the raster draws them: a vertex at (x, y) has its mark in the square from
// (x - 2, y - 2) to (x + 2, y + 2) of pixel edges, outline one pixel wide inside it.
void WriteMarks(PictureText& out, const VectorPicture& picture, std::int32_t n, const Reach& reach) {
    out << "<g fill=\"#fff\" stroke=\"#000\" stroke-width=\"1\">\n";
    ForEachShownMark(picture, n, reach,
                     [&](double x, double y) { out << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"1.5\"/>\n"; });
    out << "</g>\n";
}

// Room for every element but the vertices, with room to spare, and for each vertex.
std::size_t SvgSizeBound(const VectorPicture& picture, std::int32_t n) {
    constexpr std::size_t kFixed = 1024;
    const std::size_t vertices = n >= 0 ? static_cast<std::size_t>(n) + 1 : 0;
    const std::size_t perVertex = 2 * (kLongestDouble + 1) + (picture.showVertices ? 2 * kLongestDouble + 32 : 0);
    return kFixed + vertices * perVertex;
}

}  // namespace

bool WriteSvg(const VectorPicture& picture, PictureSink& sink, StepWorkers* workers) {
    const std::int32_t n = ShownSegments(picture);
    PictureStream stream(sink);
    PictureText out(stream.Text());
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << picture.width << "\" height=\""
        << picture.height << "\" viewBox=\"0 0 " << picture.width << ' ' << picture.height << "\">\n";
    const Style* style = StyleOf(picture);
    if (style == nullptr) {
        out << "<rect width=\"" << picture.width << "\" height=\"" << picture.height << "\" fill=\"#fff\"/>\n";
    } else if (!style->transparent) {
        out << "<rect width=\"" << picture.width << "\" height=\"" << picture.height << "\" fill=\""
            << ColorText(style->background) << "\"/>\n";
    }
    if (n >= 0) {
        const bool clipped = picture.shownWidth < picture.width || picture.shownHeight < picture.height;
        if (clipped) {
            out << "<clipPath id=\"shown\"><rect width=\"" << picture.shownWidth << "\" height=\""
                << picture.shownHeight << "\"/></clipPath>\n<g clip-path=\"url(#shown)\">\n";
        }
        // Pixel centres lie half a pixel in from the squares' corners.
        out << "<g transform=\"translate(.5 .5)\">\n";
        out.Flush();
        const Reach reach = PictureReach(picture.width, picture.height);
        if (style != nullptr ? !WriteStyledPath(stream, picture, *style, n, reach, workers)
                             : !WritePath(stream, picture, n, reach, workers))
            return false;
        out << "</g>\n";
        if (picture.showVertices) WriteMarks(out, picture, n, reach);
        if (clipped) out << "</g>\n";
    }
    out << "</svg>\n";
    out.Flush();
    return stream.Send();
}

std::vector<std::uint8_t> EncodeSvg(const VectorPicture& picture, StepWorkers* workers) {
    PictureBytes bytes(SvgSizeBound(picture, ShownSegments(picture)));
    WriteSvg(picture, bytes, workers);
    return bytes.Take();
}
