#include "PolyLineSvg.h"

#include "PicturePath.h"
#include "PictureStream.h"
#include "PictureText.h"
#include "ShownCurve.h"

#include <algorithm>

namespace {

// The path's text: a moveto and its pairs, the linetos.
struct SvgPath {
    PictureText& out;
    void MoveTo(double x, double y) { (out << 'M').Point(x, y); }
    void LineTo(double x, double y) { (out << ' ').Point(x, y); }
};

bool WritePath(PictureStream& stream, const SvgPicture& picture, std::int32_t n, const Reach& reach,
               StepWorkers* workers) {
    PictureText out(stream.Text());
    out << "<path fill=\"none\" stroke=\"#000\" stroke-width=\"1\" stroke-linecap=\"round\" "
           "stroke-linejoin=\"round\" d=\"";
    out.Flush();
    if (!stream.Send()) return false;
    if (!WritePathInPieces<SvgPath>(stream, picture, n, reach, 2 * (kLongestDouble + 1) + 1, workers)) return false;
    out << "\"/>\n";
    out.Flush();
    return true;
}

// Marks as the raster draws them: a vertex at (x, y) has its mark in the square from
// (x - 2, y - 2) to (x + 2, y + 2) of pixel edges, outline one pixel wide inside it.
void WriteMarks(PictureText& out, const SvgPicture& picture, std::int32_t n, const Reach& reach) {
    out << "<g fill=\"#fff\" stroke=\"#000\" stroke-width=\"1\">\n";
    ForEachShownMark(picture, n, reach,
                     [&](double x, double y) { out << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"1.5\"/>\n"; });
    out << "</g>\n";
}

// Room for every element but the vertices, with room to spare, and for each vertex.
std::size_t SvgSizeBound(const SvgPicture& picture, std::int32_t n) {
    constexpr std::size_t kFixed = 1024;
    const std::size_t vertices = n >= 0 ? static_cast<std::size_t>(n) + 1 : 0;
    const std::size_t perVertex = 2 * (kLongestDouble + 1) + (picture.showVertices ? 2 * kLongestDouble + 32 : 0);
    return kFixed + vertices * perVertex;
}

}  // namespace

bool WriteSvg(const SvgPicture& picture, PictureSink& sink, StepWorkers* workers) {
    const std::int32_t n = ShownSegments(picture);
    PictureStream stream(sink);
    PictureText out(stream.Text());
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << picture.width << "\" height=\""
        << picture.height << "\" viewBox=\"0 0 " << picture.width << ' ' << picture.height << "\">\n"
        << "<rect width=\"" << picture.width << "\" height=\"" << picture.height << "\" fill=\"#fff\"/>\n";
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
        if (!WritePath(stream, picture, n, reach, workers)) return false;
        out << "</g>\n";
        if (picture.showVertices) WriteMarks(out, picture, n, reach);
        if (clipped) out << "</g>\n";
    }
    out << "</svg>\n";
    out.Flush();
    return stream.Send();
}

std::vector<std::uint8_t> EncodeSvg(const SvgPicture& picture, StepWorkers* workers) {
    PictureBytes bytes(SvgSizeBound(picture, ShownSegments(picture)));
    WriteSvg(picture, bytes, workers);
    return bytes.Take();
}
