#include "PolyLineSvg.h"

#include "PicturePath.h"
#include "PictureText.h"

#include <algorithm>

namespace {

// The path's text: a moveto and its pairs, the linetos.
struct SvgPath {
    PictureText& out;
    void MoveTo(double x, double y) { (out << 'M').Point(x, y); }
    void LineTo(double x, double y) { (out << ' ').Point(x, y); }
};

void WritePath(std::vector<std::uint8_t>& bytes, const SvgPicture& picture, std::int32_t n, const Reach& reach,
               StepWorkers* workers) {
    {
        PictureText out(bytes);
        out << "<path fill=\"none\" stroke=\"#000\" stroke-width=\"1\" stroke-linecap=\"round\" "
               "stroke-linejoin=\"round\" d=\"";
        out.Flush();
    }
    WriteInPieces(bytes, n, 2 * (kLongestDouble + 1) + 1, workers,
                  [&](std::vector<std::uint8_t>& piece, std::int32_t first, std::int32_t last) {
                      PictureText out(piece);
                      SvgPath path{out};
                      TracePath(*picture.line, picture.view, first, last, reach, path);
                      out.Flush();
                  });
    PictureText out(bytes);
    out << "\"/>\n";
    out.Flush();
}

// Marks as the raster draws them: a vertex at (x, y) has its mark in the square from
// (x - 2, y - 2) to (x + 2, y + 2) of pixel edges, outline one pixel wide inside it.
void WriteMarks(PictureText& out, const SvgPicture& picture, std::int32_t n, const Reach& reach) {
    out << "<g fill=\"#fff\" stroke=\"#000\" stroke-width=\"1\">\n";
    ForEachMark(*picture.line, picture.view, n, reach,
                [&](double x, double y) { out << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"1.5\"/>\n"; });
    out << "</g>\n";
}

}  // namespace

std::vector<std::uint8_t> EncodeSvg(const SvgPicture& picture, StepWorkers* workers) {
    const PolyLine* line = picture.line;
    const bool shown = line != nullptr && picture.shownWidth > 0 && picture.shownHeight > 0;
    const std::int32_t n = shown ? std::clamp(line->SegmentCount, 0, PolyLine::MaxSegments) : -1;
    const std::size_t vertices = shown ? static_cast<std::size_t>(n) + 1 : 0;
    constexpr std::size_t kFixed = 1024;  // every element but the vertices, with room to spare
    const std::size_t perVertex = 2 * (kLongestDouble + 1) + (picture.showVertices ? 2 * kLongestDouble + 32 : 0);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kFixed + vertices * perVertex);
    PictureText out(bytes);

    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << picture.width << "\" height=\""
        << picture.height << "\" viewBox=\"0 0 " << picture.width << ' ' << picture.height << "\">\n"
        << "<rect width=\"" << picture.width << "\" height=\"" << picture.height << "\" fill=\"#fff\"/>\n";
    if (shown) {
        const bool clipped = picture.shownWidth < picture.width || picture.shownHeight < picture.height;
        if (clipped) {
            out << "<clipPath id=\"shown\"><rect width=\"" << picture.shownWidth << "\" height=\""
                << picture.shownHeight << "\"/></clipPath>\n<g clip-path=\"url(#shown)\">\n";
        }
        // Pixel centres lie half a pixel in from the squares' corners.
        out << "<g transform=\"translate(.5 .5)\">\n";
        out.Flush();
        const Reach reach = PictureReach(picture.width, picture.height);
        WritePath(bytes, picture, n, reach, workers);
        out << "</g>\n";
        if (picture.showVertices) WriteMarks(out, picture, n, reach);
        if (clipped) out << "</g>\n";
    }
    out << "</svg>\n";
    out.Flush();
    return bytes;
}
