// PDF is written here by hand, as the few objects of one page: the command line must not
// load Qt (its PDF writer), and a PDF library would have to be built for Windows too. The
// page's content is left uncompressed: deflating the path of a million segments would
// take several times as long as writing it, and the text stays readable.
#include "PolyLinePdf.h"

#include "PathRuns.h"
#include "PdfInformation.h"
#include "PicturePath.h"
#include "PictureStream.h"
#include "PictureText.h"
#include "ShownCurve.h"
#include "StyledRuns.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace {

// The path's numbers are the SVG's, in plain decimals: PDF reads no exponents.
struct PdfPath {
    PictureText& out;
    void MoveTo(double x, double y) { out.PlainPoint(x, y) << " m\n"; }
    void LineTo(double x, double y) { out.PlainPoint(x, y) << " l\n"; }
};

// The path of every segment, stroked if any was drawn.
bool WritePath(PictureStream& stream, const VectorPicture& picture, std::int32_t n, const Reach& reach,
               StepWorkers* workers) {
    if (!stream.Send()) return false;
    const std::size_t start = stream.Offset();
    if (!WritePathInPieces<PdfPath>(stream, picture, n, reach, 2 * (kLongestDouble + 2) + 2, workers)) return false;
    if (stream.Offset() > start) {
        PictureText out(stream.Text());
        out << "S\n";
        out.Flush();
    }
    return true;
}

// A colour as PDF's operators take it: "r g b".
std::string PdfColor(Rgb color) {
    return PdfChannel(color, 16) + ' ' + PdfChannel(color, 8) + ' ' + PdfChannel(color, 0);
}

// The path in the style's colours: each run of segments of one colour a path of its own,
// stroked in it.
bool WriteStyledPath(PictureStream& stream, const VectorPicture& picture, const Style& style, std::int32_t n,
                     const Reach& reach, StepWorkers* workers) {
    if (!stream.Send()) return false;
    const SegmentColors colors(style, picture.shape);
    constexpr std::int32_t kLongestRun = 8192;
    return WriteInPieces(
        stream, n, 2 * (kLongestDouble + 2) + 2 + 40, workers,
        [&](std::vector<std::uint8_t>& piece, std::int32_t first, std::int32_t last) {
            WritePathRuns<PdfPath>(
                piece, picture, first, last, reach,
                [&](std::int32_t a) { return ColorRunEnd(colors, a, last, kLongestRun); },
                [&](PictureText& out, std::int32_t a) { out << PdfColor(colors.Of(a - 1)) << " RG\n"; }, "S\n");
        });
}

// A mark drawn at the origin, a circle of radius 1.5 in four Béziers, filled white and
// outlined in black: the SVG's circle.
constexpr std::string_view kMark =
    "1 g 0 G 1 w\n"
    "1.5 0 m\n"
    "1.5 0.8284271247 0.8284271247 1.5 0 1.5 c\n"
    "-0.8284271247 1.5 -1.5 0.8284271247 -1.5 0 c\n"
    "-1.5 -0.8284271247 -0.8284271247 -1.5 0 -1.5 c\n"
    "0.8284271247 -1.5 1.5 -0.8284271247 1.5 0 c\n"
    "b\n";

// Every vertex's mark, the one drawing moved to it.
void WriteMarks(PictureText& out, const VectorPicture& picture, std::int32_t n, const Reach& reach) {
    ForEachShownMark(picture, n, reach, [&](double x, double y) {
        out << "q 1 0 0 1 ";
        out.PlainPoint(x, y) << " cm /M Do Q\n";
    });
}

// The page's drawing: the white ground, then the curve in the SVG's own coordinates, the
// y axis turned downwards once for all.
bool WriteContent(PictureStream& stream, const VectorPicture& picture, StepWorkers* workers) {
    PictureText out(stream.Text());
    const Style* style = StyleOf(picture);
    if (style == nullptr) {
        out << "1 g\n0 0 " << picture.width << ' ' << picture.height << " re f\n";
    } else if (!style->transparent) {
        out << PdfColor(style->background) << " rg\n0 0 " << picture.width << ' ' << picture.height << " re f\n";
    }
    const std::int32_t n = ShownSegments(picture);
    if (n >= 0) {
        out << "q\n1 0 0 -1 0 " << picture.height << " cm\n";
        if (picture.shownWidth < picture.width || picture.shownHeight < picture.height)
            out << "0 0 " << picture.shownWidth << ' ' << picture.shownHeight << " re W n\n";
        // Pixel centres lie half a pixel in from the squares' corners.
        out << "q\n1 0 0 1 0.5 0.5 cm\n";
        if (style == nullptr) {
            out << "0 G 1 w 1 J 1 j\n";
        } else {
            out.Plain(StrokeWidth(*style)) << " w 1 J 1 j\n";
        }
        out.Flush();
        const Reach reach = PictureReach(picture.width, picture.height);
        if (style != nullptr ? !WriteStyledPath(stream, picture, *style, n, reach, workers)
                             : !WritePath(stream, picture, n, reach, workers))
            return false;
        out << "Q\n";
        if (picture.showVertices) WriteMarks(out, picture, n, reach);
        out << "Q\n";
    }
    out.Flush();
    return true;
}

// FNV-1a of 128 bits over the bytes passed on, for the file's identifier: the same
// content gives the same identifier on every processor.
class HashingSink final : public PictureSink {
public:
    explicit HashingSink(PictureSink& sink) : sink_(sink) {}
    bool Append(std::span<const std::uint8_t> bytes) override {
        constexpr unsigned __int128 kPrime = (static_cast<unsigned __int128>(1) << 88) + 0x13B;
        unsigned __int128 h = hash_;
        for (const std::uint8_t b : bytes) h = (h ^ b) * kPrime;
        hash_ = h;
        return sink_.Append(bytes);
    }
    bool Fill(std::size_t offset, std::span<const std::uint8_t> bytes) override { return sink_.Fill(offset, bytes); }
    // The hash as 32 hexadecimal digits.
    std::string Hex() const {
        std::string hex(32, '0');
        for (int i = 0; i < 32; ++i)
            hex[static_cast<std::size_t>(31 - i)] = "0123456789ABCDEF"[(hash_ >> (4 * i)) & 0xF];
        return hex;
    }

private:
    PictureSink& sink_;
    unsigned __int128 hash_ = (static_cast<unsigned __int128>(0x6C62272E07BB0142) << 64) | 0x62B821756295C58D;
};

// The file's objects, numbered from 1, with where each starts for the cross-reference table.
class PdfFile {
public:
    PdfFile(PictureStream& stream, const HashingSink& hash) : stream_(stream), hash_(hash) {
        // A comment of bytes above 127 marks the file as binary to tools that guess.
        Append("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    }
    void Object(std::string_view body) {
        Start();
        Append(body);
        Append("\nendobj\n");
    }
    // A stream object whose dictionary holds `entries` besides its length; its data
    // comes from write(stream), false if the stream took no more.
    template <class Write>
    bool Stream(std::string_view entries, const Write& write) {
        Start();
        // The length is not known before the data: a fixed-width field filled in after.
        Append("<<");
        Append(entries);
        Append(" /Length ");
        const std::size_t length = stream_.Offset();
        Append("          >>\nstream\n");
        const std::size_t data = stream_.Offset();
        if (!write(stream_)) return false;
        const std::string size = std::to_string(stream_.Offset() - data);
        if (!stream_.Fill(length, {reinterpret_cast<const std::uint8_t*>(size.data()), size.size()})) return false;
        Append("\nendstream\nendobj\n");
        return true;
    }
    // The cross-reference table and the trailer, naming the catalogue and the document's
    // information; the identifier is the hash of every byte before the table.
    bool Finish(int root, int info) {
        if (!stream_.Send()) return false;
        const std::string id = hash_.Hex();
        const std::size_t table = stream_.Offset();
        Append("xref\n0 " + std::to_string(starts_.size() + 1) + "\n0000000000 65535 f \n");
        for (const std::size_t start : starts_) {
            std::array<char, 32> entry{};
            std::snprintf(entry.data(), entry.size(), "%010zu 00000 n \n", start);
            Append(entry.data());
        }
        Append("trailer\n<< /Size " + std::to_string(starts_.size() + 1) + " /Root " + std::to_string(root) +
               " 0 R /Info " + std::to_string(info) + " 0 R /ID [<" + id + "> <" + id + ">] >>\nstartxref\n" +
               std::to_string(table) + "\n%%EOF\n");
        return stream_.Send();
    }

private:
    void Start() {
        starts_.push_back(stream_.Offset());
        Append(std::to_string(starts_.size()) + " 0 obj\n");
    }
    void Append(std::string_view text) { stream_.Text().insert(stream_.Text().end(), text.begin(), text.end()); }

    PictureStream& stream_;
    const HashingSink& hash_;
    std::vector<std::size_t> starts_;
};

std::size_t PdfSizeBound(const VectorPicture& picture) {
    const std::int32_t n = ShownSegments(picture);
    const std::size_t vertices = n >= 0 ? static_cast<std::size_t>(n) + 1 : 0;
    constexpr std::size_t kFixed = 2048;  // every object but the vertices, with room to spare
    const std::size_t perVertex = 2 * (kLongestDouble + 2) + (picture.showVertices ? 2 * kLongestDouble + 32 : 0);
    return kFixed + vertices * perVertex;
}

}  // namespace

bool WritePdf(const VectorPicture& picture, PictureSink& sink, StepWorkers* workers) {
    HashingSink hashing(sink);
    PictureStream stream(hashing);
    PdfFile file(stream, hashing);
    // The vertices' mark is an object of its own only where the page draws it.
    const bool marks = picture.showVertices && ShownSegments(picture) >= 0;
    file.Object("<< /Type /Catalog /Pages 2 0 R >>");
    file.Object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    file.Object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(picture.width) + ' ' +
                std::to_string(picture.height) + "] /Resources << " + (marks ? "/XObject << /M 6 0 R >> " : "") +
                ">> /Contents 4 0 R >>");
    if (!file.Stream("", [&](PictureStream& out) { return WriteContent(out, picture, workers); })) return false;
    file.Object(PdfInformation(std::getenv("SOURCE_DATE_EPOCH")));
    if (marks && !file.Stream(" /Type /XObject /Subtype /Form /BBox [-2 -2 2 2]", [](PictureStream& out) {
            out.Text().insert(out.Text().end(), kMark.begin(), kMark.end());
            return true;
        }))
        return false;
    return file.Finish(1, 5);
}

std::vector<std::uint8_t> EncodePdf(const VectorPicture& picture, StepWorkers* workers) {
    PictureBytes bytes(PdfSizeBound(picture));
    WritePdf(picture, bytes, workers);
    return bytes.Take();
}
