// Fuzzes the SVG and PDF writers: polylines of vertices of any magnitude, finite or not,
// in any view the window can show, on pictures from 1 x 1 up, with a part shown and marks or without, and
// now and then long enough that the SVG splits its path. Checks that every point either
// file draws, a path's or a mark's, lies within the 4-pixel margin around the picture; that
// no SVG path element holds more than 8,192 segments; and that the PDF's cross-reference
// table points at each of its objects, its streams are as long as they say, and startxref
// points at the table.
#include "ByteReader.h"

#include "geometry/PolyLine.h"
#include "pictures/PolyLinePdf.h"
#include "pictures/PolyLineSvg.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

PolyLine& TheLine() {
    static const std::unique_ptr<PolyLine> line(new PolyLine);  // mapped once for every input
    return *line;
}

Extended TakeCoordinate(ByteReader& in) {
    switch (in.Take<std::uint8_t>() % 5) {
    case 0:
        return in.Take<std::int8_t>();  // in and around small pictures
    case 1:
        return Extended(in.Take<std::int16_t>()) + Extended(in.Take<std::uint8_t>()) / 256;
    case 2:
        return in.Take<std::int64_t>();  // past the doubles' exact integers
    case 3: {
        // Far off by a power of two, with a little to spare that a double would lose.
        Extended far = in.Take<std::int32_t>();
        for (int i = in.Take<std::uint8_t>() % 160; i > 0; --i) far = far * 2;
        return far + in.Take<std::int8_t>();
    }
    default: {
        // Any bits: infinities, NaNs, denormals and unnormals as they come, other exponents
        // within 2^+-1100 of 1, as far as a built curve's coordinates reach, so that an
        // input's exact cuts stay quick.
        auto signExponent = in.Take<std::uint16_t>();
        const int exponent = signExponent & 0x7FFF;
        if (exponent != 0 && exponent != 0x7FFF)
            signExponent = static_cast<std::uint16_t>((signExponent & 0x8000) | (16383 - 1100 + exponent % 2200));
        return ExtendedFromBits(signExponent, in.Take<std::uint64_t>());
    }
    }
}

// A view the window can show: zoomed from 1/16 to 16,777,216 times (a power of two, or
// one with a little more), moved by up to 2^63 pixels. A view's scale of any magnitude
// would stretch every cut's numbers by it, past what a drawing reaches, and an input of
// 8,192 exact cuts of such numbers took longer than the fuzzer's time for one.
Extended TakeOffset(ByteReader& in) {
    switch (in.Take<std::uint8_t>() % 3) {
    case 0:
        return in.Take<std::int8_t>();
    case 1:
        return Extended(in.Take<std::int16_t>()) + Extended(in.Take<std::uint8_t>()) / 256;
    default:
        return in.Take<std::int64_t>();
    }
}

CurveView TakeView(ByteReader& in) {
    Extended scale = 1;
    const int doublings = in.Take<std::uint8_t>() % 29 - 4;
    for (int i = 0; i < doublings; ++i) scale = scale * 2;
    for (int i = 0; i > doublings; --i) scale = scale / 2;
    if (in.Take<std::uint8_t>() % 2 != 0) scale = scale + scale / (1 + in.Take<std::uint8_t>());
    const Extended offsetX = TakeOffset(in);
    return {scale, offsetX, TakeOffset(in)};
}

double Number(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    Check(end == copy.c_str() + copy.size() && !copy.empty());
    return value;
}

struct Margin {
    double right, bottom;
    void Holds(double x, double y) const { Check(x >= -4 && x <= right && y >= -4 && y <= bottom); }
};

// Every point of every path element's d, and every mark's centre.
void CheckSvg(std::string_view svg, const Margin& margin) {
    for (std::size_t at = svg.find(" d=\""); at != std::string_view::npos; at = svg.find(" d=\"", at + 1)) {
        const std::size_t end = svg.find('"', at + 4);
        Check(end != std::string_view::npos);
        const std::string_view d = svg.substr(at + 4, end - at - 4);
        long points = 0;
        for (std::size_t from = 0; from < d.size();) {
            if (d[from] == 'M' || d[from] == ' ') ++from;
            const std::size_t space = d.find(' ', from);
            Check(space != std::string_view::npos);
            std::size_t next = d.find_first_of(" M", space + 1);
            if (next == std::string_view::npos) next = d.size();
            margin.Holds(Number(d.substr(from, space - from)), Number(d.substr(space + 1, next - space - 1)));
            ++points;
            from = next;
        }
        Check(points <= 2L * 8192);  // a moveto and a lineto for each of its segments at most
    }
    for (std::size_t at = svg.find("<circle cx=\""); at != std::string_view::npos;
         at = svg.find("<circle cx=\"", at + 1)) {
        const std::size_t x = at + 12, xEnd = svg.find('"', x);
        const std::size_t y = svg.find("cy=\"", xEnd) + 4, yEnd = svg.find('"', y);
        margin.Holds(Number(svg.substr(x, xEnd - x)), Number(svg.substr(y, yEnd - y)));
    }
}

// The PDF's table, streams and the points of its path and marks.
void CheckPdf(std::string_view pdf, const Margin& margin) {
    const std::size_t startxref = pdf.rfind("startxref\n");
    Check(startxref != std::string_view::npos);
    const auto table =
        static_cast<std::size_t>(Number(pdf.substr(startxref + 10, pdf.find('\n', startxref + 10) - startxref - 10)));
    Check(pdf.substr(table, 7) == "xref\n0 ");
    const std::size_t countEnd = pdf.find('\n', table + 7);
    const int objects = static_cast<int>(Number(pdf.substr(table + 7, countEnd - table - 7)));
    Check(objects >= 6 && objects <= 7);
    for (int object = 1; object < objects; ++object) {
        const std::string_view entry = pdf.substr(countEnd + 1 + 20 * static_cast<std::size_t>(object), 20);
        Check(entry.substr(10) == " 00000 n \n");
        const auto start = static_cast<std::size_t>(Number(entry.substr(0, 10)));
        const std::string header = std::to_string(object) + " 0 obj\n";
        Check(pdf.substr(start, header.size()) == header);
    }
    for (std::size_t at = pdf.find("/Length "); at != std::string_view::npos; at = pdf.find("/Length ", at + 1)) {
        const std::size_t digits = pdf.find_first_of(" >", at + 8);
        const auto length = static_cast<std::size_t>(Number(pdf.substr(at + 8, digits - at - 8)));
        const std::size_t data = pdf.find(">>\nstream\n", at) + 10;
        Check(pdf.substr(data + length, 10) == "\nendstream");
    }
    for (std::size_t line = 0; line < table;) {
        const std::size_t end = pdf.find('\n', line);
        const std::string_view text = pdf.substr(line, end - line);
        line = end + 1;
        std::string_view point;
        if (text.ends_with(" m") || text.ends_with(" l")) {
            point = text.substr(0, text.size() - 2);
        } else if (text.starts_with("q 1 0 0 1 ") && text.ends_with(" cm /M Do Q")) {
            point = text.substr(10, text.size() - 10 - 11);
        } else {
            continue;
        }
        const std::size_t space = point.find(' ');
        Check(space != std::string_view::npos);
        margin.Holds(Number(point.substr(0, space)), Number(point.substr(space + 1)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    PolyLine& line = TheLine();
    const int width = 1 + in.Take<std::uint8_t>() % 64;
    const int height = 1 + in.Take<std::uint8_t>() % 64;
    const bool marks = (in.Take<std::uint8_t>() & 1) != 0;
    const int shownWidth = in.Take<std::uint8_t>() % 2 ? width : in.Take<std::uint8_t>() % (width + 1);
    const int shownHeight = in.Take<std::uint8_t>() % 2 ? height : in.Take<std::uint8_t>() % (height + 1);
    CurveView view;
    if (in.Take<std::uint8_t>() % 4 == 0) view = TakeView(in);
    // A few vertices of the input's, now and then followed past one path element's segments
    // by a zigzag across the picture: a long line of far-off vertices would spend longer in
    // its thousands of exact cuts than the fuzzer gives an input (about half a millisecond
    // each at the harness's extremes), and the far cuts are the first vertices' to try.
    const int own = 1 + in.Take<std::uint8_t>() % 24;
    const bool longLine = in.Take<std::uint8_t>() % 64 == 0;
    const std::int32_t segments = longLine ? 8192 + own * 7 : own;
    line.MakeStraight(own);
    for (int i = 0; i <= own; ++i) {
        line.X[i] = TakeCoordinate(in);
        line.Y[i] = TakeCoordinate(in);
    }
    for (std::int32_t i = own + 1; i <= segments; ++i) {
        line.X[i] = i % (width + 9) - 4;
        line.Y[i] = (i / 2) % (height + 9) - 4;
    }
    line.SegmentCount = segments;
    const VectorPicture picture{width, height, &line, marks, shownWidth, shownHeight, view};
    const Margin margin{width + 4.0, height + 4.0};
    const std::vector<std::uint8_t> svg = EncodeSvg(picture);
    CheckSvg({reinterpret_cast<const char*>(svg.data()), svg.size()}, margin);
    const std::vector<std::uint8_t> pdf = EncodePdf(picture);
    CheckPdf({reinterpret_cast<const char*>(pdf.data()), pdf.size()}, margin);
    return 0;
}
