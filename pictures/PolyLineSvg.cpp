#include "PolyLineSvg.h"

#include "NearestDouble.h"
#include "PolyLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t kLongestDouble = 24;  // "-2.2250738585072014e-308"
constexpr std::size_t kLongestInt = 11;

// Appends text to the bytes through a small staging buffer, so that the bytes, reserved
// beforehand, are touched only as far as they are written. Flush before reading them.
class Text {
public:
    explicit Text(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    Text& operator<<(std::string_view text) {
        for (std::size_t at = 0; at < text.size(); at += kRoom) {
            Make(kRoom);
            const std::size_t part = std::min(kRoom, text.size() - at);
            std::memcpy(end_, text.data() + at, part);
            end_ += part;
        }
        return *this;
    }
    Text& operator<<(char c) {
        Make(1);
        *end_++ = c;
        return *this;
    }
    Text& operator<<(int value) {
        Make(kLongestInt);
        end_ = std::to_chars(end_, end_ + kLongestInt, value).ptr;
        return *this;
    }
    Text& operator<<(double value) {
        Make(kLongestDouble);
        end_ = std::to_chars(end_, end_ + kLongestDouble, value).ptr;
        return *this;
    }
    void Flush() {
        bytes_.insert(bytes_.end(), stage_.data(), end_);
        end_ = stage_.data();
    }

private:
    static constexpr std::size_t kRoom = 256;  // the most one call appends at once

    void Make(std::size_t room) {
        if (static_cast<std::size_t>(stage_.data() + stage_.size() - end_) < room) Flush();
    }

    std::vector<std::uint8_t>& bytes_;
    std::array<char, 1 << 16> stage_;
    char* end_ = stage_.data();
};

struct Vertex {
    double x, y;
    bool Finite() const { return std::isfinite(x) && std::isfinite(y); }
};

Vertex VertexOf(const PolyLine& line, std::int32_t i) { return {NearestDouble(line.X[i]), NearestDouble(line.Y[i])}; }

// The region whose lines can touch the picture, in the path's coordinates (half a pixel
// off the picture's), with room to spare for the strokes' width and joins.
struct Reach {
    double left, top, right, bottom;
    bool Holds(Vertex v) const { return v.x >= left && v.x <= right && v.y >= top && v.y <= bottom; }
};

// The part of the segment from p to q within the reach, from `from` to `to`; false
// when none of it is (Liang-Barsky). An end within the reach is kept as it is. The cut
// points are reckoned from the end nearer the picture, so that their error grows with
// the distance from that end rather than with the far end's magnitude.
bool ClipToReach(Vertex p, Vertex q, const Reach& reach, Vertex& from, Vertex& to) {
    const bool fromQ = std::max(std::abs(q.x), std::abs(q.y)) < std::max(std::abs(p.x), std::abs(p.y));
    const Vertex near = fromQ ? q : p;
    const Vertex far = fromQ ? p : q;
    const double dx = far.x - near.x;
    const double dy = far.y - near.y;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
    double enter = 0, leave = 1;
    const double edges[4][2] = {
        {-dx, near.x - reach.left}, {dx, reach.right - near.x}, {-dy, near.y - reach.top}, {dy, reach.bottom - near.y}};
    for (const auto& [towards, room] : edges) {
        if (towards == 0) {
            if (room < 0) return false;
        } else if (towards < 0) {
            enter = std::max(enter, room / towards);
        } else {
            leave = std::min(leave, room / towards);
        }
    }
    if (enter > leave) return false;
    const Vertex nearCut = enter == 0 ? near : Vertex{near.x + enter * dx, near.y + enter * dy};
    const Vertex farCut = leave == 1 ? far : Vertex{near.x + leave * dx, near.y + leave * dy};
    from = fromQ ? farCut : nearCut;
    to = fromQ ? nearCut : farCut;
    return true;
}

// One path of every segment. Segments that leave the reach are cut at its edge, and
// those outside it left out, so that a curve running far off the picture neither swells
// the file nor strains a renderer; a vertex that is no finite double ends a subpath. The
// pairs after each moveto are its linetos.
void WritePath(Text& out, const PolyLine& line, std::int32_t n, const Reach& reach) {
    out << "<path fill=\"none\" stroke=\"#000\" stroke-width=\"1\" stroke-linecap=\"round\" "
           "stroke-linejoin=\"round\" d=\"";
    bool atPrevious = false;  // the path's current point is the previous vertex
    Vertex p = VertexOf(line, 0);
    for (std::int32_t i = 1; i <= n; ++i) {
        const Vertex q = VertexOf(line, i);
        if (p.Finite() && q.Finite() && reach.Holds(p) && reach.Holds(q)) {
            if (!atPrevious) out << 'M' << p.x << ' ' << p.y;
            out << ' ' << q.x << ' ' << q.y;
            atPrevious = true;
        } else {
            Vertex from{}, to{};
            const bool some = p.Finite() && q.Finite() && ClipToReach(p, q, reach, from, to);
            const bool fromP = some && reach.Holds(p);
            if (some) {
                if (!atPrevious || !fromP) out << 'M' << from.x << ' ' << from.y;
                out << ' ' << to.x << ' ' << to.y;
            }
            atPrevious = some && reach.Holds(q);
        }
        p = q;
    }
    out << "\"/>\n";
}

// Marks as the raster draws them: a vertex at (x, y) has its mark in the square from
// (x - 2, y - 2) to (x + 2, y + 2) of pixel edges, outline one pixel wide inside it.
void WriteMarks(Text& out, const PolyLine& line, std::int32_t n, const Reach& reach) {
    out << "<g fill=\"#fff\" stroke=\"#000\" stroke-width=\"1\">\n";
    for (std::int32_t i = 0; i <= n; ++i) {
        const Vertex v = VertexOf(line, i);
        if (v.Finite() && reach.Holds(v)) out << "<circle cx=\"" << v.x << "\" cy=\"" << v.y << "\" r=\"1.5\"/>\n";
    }
    out << "</g>\n";
}

}  // namespace

std::vector<std::uint8_t> EncodeSvg(const SvgPicture& picture) {
    const PolyLine* line = picture.line;
    const bool shown = line != nullptr && picture.shownWidth > 0 && picture.shownHeight > 0;
    const std::int32_t n = shown ? std::clamp(line->SegmentCount, 0, PolyLine::MaxSegments) : -1;
    const std::size_t vertices = shown ? static_cast<std::size_t>(n) + 1 : 0;
    constexpr std::size_t kFixed = 1024;  // every element but the vertices, with room to spare
    const std::size_t perVertex = 2 * (kLongestDouble + 1) + (picture.showVertices ? 2 * kLongestDouble + 32 : 0);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kFixed + vertices * perVertex);
    Text out(bytes);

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
        const double width = picture.width, height = picture.height;
        WritePath(out, *line, n, {-4, -4, width + 4, height + 4});
        out << "</g>\n";
        if (picture.showVertices) WriteMarks(out, *line, n, {-4, -4, width + 4, height + 4});
        if (clipped) out << "</g>\n";
    }
    out << "</svg>\n";
    out.Flush();
    return bytes;
}
