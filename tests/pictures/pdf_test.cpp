// Pictures of a view of the curve, as SVG and PDF, and the PDF file's own structure; the
// path's text written in pieces on several threads, and a bitmap's rows in pieces.
#include "geometry/PolyLine.h"
#include "geometry/StepVertices.h"
#include "pictures/BmpFormat.h"
#include "pictures/PictureSink.h"
#include "pictures/PolyLinePdf.h"
#include "pictures/PolyLineSvg.h"
#include "workers/StepWorkers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>

namespace {

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A straight line of 4 segments, from (50, 50) to (150, 50), its second vertex at y = 1/3.
std::unique_ptr<PolyLine> Bent() {
    std::unique_ptr<PolyLine> line(new PolyLine);
    line->MakeStraight(4);
    line->Y[1] = Extended(1) / 3;
    return line;
}

// Scaled by 2 and moved, the vertices show at (40, 99.75), (90, 5/12), (140, 99.75),
// (190, 99.75) and (240, 99.75); the last lies beyond the 4 pixels round a picture 200
// wide, and its segment is cut at x = 204.
const CurveView kView{2, -60, Extended(-1) / 4};

TEST(PictureOfAView, SvgShowsTheViewsCoordinates) {
    const std::unique_ptr<PolyLine> line = Bent();
    const std::string svg = Text(EncodeSvg({200, 120, line.get(), true, 200, 120, kView}));
    EXPECT_NE(svg.find(" d=\"M40 99.75 90 0.4166666666666667 140 99.75 190 99.75 204 99.75\"/>\n"), std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<circle cx=\"90\" cy=\"0.4166666666666667\" r=\"1.5\"/>\n"
                       "<circle cx=\"140\" cy=\"99.75\" r=\"1.5\"/>\n"
                       "<circle cx=\"190\" cy=\"99.75\" r=\"1.5\"/>\n</g>\n"),
              std::string::npos)
        << svg;
}

// The same numbers in the PDF, the y axis turned once so that they need no change.
TEST(PictureOfAView, PdfShowsTheSvgsNumbers) {
    const std::unique_ptr<PolyLine> line = Bent();
    const std::string pdf = Text(EncodePdf({200, 120, line.get(), true, 200, 120, kView}));
    EXPECT_NE(pdf.find("/MediaBox [0 0 200 120]"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("1 0 0 -1 0 120 cm\nq\n1 0 0 1 0.5 0.5 cm\n0 G 1 w 1 J 1 j\n"
                       "40 99.75 m\n90 0.4166666666666667 l\n140 99.75 l\n190 99.75 l\n204 99.75 l\nS\nQ\n"
                       "q 1 0 0 1 40 99.75 cm /M Do Q\n"
                       "q 1 0 0 1 90 0.4166666666666667 cm /M Do Q\n"
                       "q 1 0 0 1 140 99.75 cm /M Do Q\n"
                       "q 1 0 0 1 190 99.75 cm /M Do Q\nQ\n"),
              std::string::npos)
        << pdf;
}

// Every object where the cross-reference table says, every stream as long as its
// dictionary says, the table where startxref says; a part shown clips the drawing, and
// the vertices' mark is an object only where the page draws it.
TEST(PdfFile, IndexesItsObjects) {
    const std::unique_ptr<PolyLine> line = Bent();
    for (const VectorPicture& picture :
         {VectorPicture{300, 200, line.get(), true, 120, 80, {}}, VectorPicture{300, 200, nullptr, false, 0, 0, {}}}) {
        const std::string pdf = Text(EncodePdf(picture));
        ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
        ASSERT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
        const std::size_t startxref = pdf.rfind("startxref\n");
        const std::size_t table = std::stoul(pdf.substr(startxref + 10));
        const int objects = picture.showVertices ? 6 : 5;
        ASSERT_EQ(pdf.compare(table, 12, "xref\n0 " + std::to_string(objects + 1) + "\n000"), 0) << pdf;
        for (int object = 1; object <= objects; ++object) {
            const std::size_t entry = table + 9 + 20 * static_cast<std::size_t>(object);
            ASSERT_EQ(pdf.compare(entry + 10, 10, " 00000 n \n"), 0) << pdf;
            const std::size_t start = std::stoul(pdf.substr(entry, 10));
            const std::string header = std::to_string(object) + " 0 obj\n";
            EXPECT_EQ(pdf.compare(start, header.size(), header), 0) << object << '\n' << pdf;
        }
        for (std::size_t at = pdf.find("/Length "); at != std::string::npos; at = pdf.find("/Length ", at + 1)) {
            const std::size_t data = pdf.find(">>\nstream\n", at) + 10;
            EXPECT_EQ(pdf.compare(data + std::stoul(pdf.substr(at + 8)), 10, "\nendstream"), 0) << pdf;
        }
        EXPECT_EQ(pdf.find(" re W n\n") != std::string::npos, picture.line != nullptr) << pdf;
        EXPECT_EQ(pdf.find("/Subtype /Form") != std::string::npos, picture.showVertices) << pdf;
        EXPECT_EQ(pdf.find("/M 6 0 R") != std::string::npos, picture.showVertices) << pdf;
    }
}

void SetSourceDate(const char* value) {
#ifdef _WIN32
    _putenv_s("SOURCE_DATE_EPOCH", value != nullptr ? value : "");
#else
    if (value != nullptr)
        setenv("SOURCE_DATE_EPOCH", value, 1);
    else
        unsetenv("SOURCE_DATE_EPOCH");
#endif
}

// The document's information names the program, and dates only from SOURCE_DATE_EPOCH,
// so that a picture's bytes stay the same from one save to the next; its identifier is
// a hash of the file, the same for the same picture and another for another.
TEST(PdfFile, NamesItsProducerAndIdentity) {
    const std::unique_ptr<PolyLine> line = Bent();
    const VectorPicture picture{300, 200, line.get(), false, 300, 200, {}};
    const auto info = [](const std::string& pdf) {
        const std::size_t at = pdf.find("5 0 obj\n");
        return at == std::string::npos ? std::string() : pdf.substr(at + 8, pdf.find("\nendobj", at) - at - 8);
    };
    const auto id = [](const std::string& pdf) {
        const std::size_t at = pdf.find("/ID [<");
        return at == std::string::npos ? std::string() : pdf.substr(at + 6, 32);
    };
    SetSourceDate(nullptr);
    const std::string plain = Text(EncodePdf(picture));
    EXPECT_EQ(info(plain).rfind("<< /Producer (Tarvelina ", 0), 0u) << plain;
    EXPECT_EQ(plain.find("Date"), std::string::npos);
    EXPECT_NE(plain.find("/Info 5 0 R /ID [<" + id(plain) + "> <" + id(plain) + ">] >>"), std::string::npos) << plain;
    EXPECT_EQ(id(plain).find_first_not_of("0123456789ABCDEF"), std::string::npos) << plain;
    EXPECT_EQ(Text(EncodePdf(picture)), plain);

    VectorPicture other = picture;
    other.width = 301;
    EXPECT_NE(id(Text(EncodePdf(other))), id(plain));

    for (const auto& [epoch, date] : {std::pair{"0", "19700101000000Z"}, std::pair{"1709251199", "20240229235959Z"},
                                      std::pair{"253402300799", "99991231235959Z"}}) {
        SetSourceDate(epoch);
        EXPECT_NE(info(Text(EncodePdf(picture)))
                      .find(std::string("/CreationDate (D:") + date + ") /ModDate (D:" + date + ")"),
                  std::string::npos)
            << epoch;
    }
    for (const char* refused : {"", "-1", "12a", "253402300800"}) {
        SetSourceDate(refused);
        EXPECT_EQ(Text(EncodePdf(picture)), plain) << refused;
    }
    SetSourceDate(nullptr);
}

// A long line with vertices far off the picture and some that are no finite double,
// among them those at the ends of the pieces (of 16384 segments) written on several
// threads: the same bytes as on the caller's alone.
TEST(PathInPieces, GivesTheSameBytes) {
    constexpr std::int32_t kSegments = 50'000;
    std::unique_ptr<PolyLine> line(new PolyLine);
    line->MakeStraight(kSegments);
    std::mt19937 random(7);
    const Extended far = Extended(1'000'000'000) * 1'000'000'000, zero = 0, infinite = Extended(1) / zero;
    for (std::int32_t i = 0; i <= kSegments; ++i) {
        const unsigned kind = random() % 16;
        line->X[i] = Extended(static_cast<int>(random() % 400'000)) / 1000 - 50;
        line->Y[i] = Extended(static_cast<int>(random() % 300'000)) / 1000 - 50;
        if (kind == 0) line->X[i] = far;
        if (kind == 1) line->Y[i] = infinite;
    }
    line->X[16384] = far;       // a piece's last segment leaves the reach, the next comes back
    line->Y[32768] = infinite;  // no finite double where a piece ends
    line->X[49153] = -far;      // the next piece's first segment leaves the reach
    for (const CurveView& view : {CurveView{}, kView}) {
        const VectorPicture picture{300, 200, line.get(), false, 300, 200, view};
        const std::vector<std::uint8_t> svg = EncodeSvg(picture);
        ASSERT_GT(svg.size(), 50'000u);
        const std::vector<std::uint8_t> pdf = EncodePdf(picture);
        for (int helpers : {1, 3, 6}) {
            StepWorkers workers(helpers);
            EXPECT_TRUE(EncodeSvg(picture, &workers) == svg) << helpers;
            EXPECT_TRUE(EncodePdf(picture, &workers) == pdf) << helpers;
        }
    }
}

// A picture of the step after a stored line, its vertices made as the picture is written,
// is the picture of that step stored: every mode, templates of no segments, vertices far
// off and no finite double, both views, marks, and runs and pieces that end inside a copy
// of a template, on one thread and on several.
TEST(PictureOfAStep, MadeAsWrittenIsTheStoredStepsPicture) {
    std::unique_ptr<PolyLine> from(new PolyLine);
    from->MakeStraight(7'001);
    std::mt19937 random(11);
    const Extended far = Extended(1'000'000'000) * 1'000'000'000, zero = 0, infinite = Extended(1) / zero;
    for (std::int32_t i = 0; i <= from->SegmentCount; ++i) {
        from->X[i] = Extended(static_cast<int>(random() % 400'000)) / 1000 - 50;
        from->Y[i] = Extended(static_cast<int>(random() % 300'000)) / 1000 - 50;
        if (i % 97 == 0) from->X[i] = far;
        if (i % 89 == 0) from->Y[i] = infinite;
    }
    const std::unique_ptr<PolyLine> bent = Bent();
    std::unique_ptr<PolyLine> three(new PolyLine), none(new PolyLine);
    three->MakeStraight(3);
    three->Y[2] = Extended(-20) / 7;
    none->MakeStraight(1);
    none->SegmentCount = 0;
    struct Case {
        SubstitutionMode mode;
        const PolyLine* template1;
        const PolyLine* template2;
    };
    const Case cases[] = {{ModeTemplate1, three.get(), none.get()},
                          {ModeTemplate2, none.get(), bent.get()},
                          {ModeAlternate, three.get(), bent.get()},
                          {ModeAlternate, none.get(), three.get()},
                          {ModeTemplate1, none.get(), bent.get()}};
    std::unique_ptr<PolyLine> stored(new PolyLine);
    StepWorkers workers(2);
    for (const Case& c : cases) {
        const std::optional<std::int32_t> count = StepSegmentCount(*from, c.mode, *c.template1, *c.template2);
        ASSERT_TRUE(count);
        ASSERT_TRUE(from->Substitute(c.mode, *c.template1, *c.template2, *stored));
        const StepVertices step(*from, c.mode, *c.template1, *c.template2, *count);
        for (const CurveView& view : {CurveView{}, kView}) {
            const bool marks = view.IsOriginal();
            const VectorPicture whole{300, 200, stored.get(), marks, 300, 200, view};
            const VectorPicture made{300, 200, from.get(), marks, 300, 200, view, &step};
            const std::vector<std::uint8_t> svg = EncodeSvg(whole), pdf = EncodePdf(whole);
            EXPECT_TRUE(EncodeSvg(made) == svg) << c.mode << ' ' << *count;
            EXPECT_TRUE(EncodePdf(made) == pdf) << c.mode << ' ' << *count;
            EXPECT_TRUE(EncodeSvg(made, &workers) == svg) << c.mode << ' ' << *count;
            EXPECT_TRUE(EncodePdf(made, &workers) == pdf) << c.mode << ' ' << *count;
        }
    }
}

// Takes `room` parts and refuses the rest, keeping what it took.
class ShortSink final : public PictureSink {
public:
    explicit ShortSink(int room) : room_(room) {}
    bool Append(std::span<const std::uint8_t> bytes) override {
        ++appends;
        if (appends > room_) return false;
        taken.insert(taken.end(), bytes.begin(), bytes.end());
        return true;
    }
    bool Fill(std::size_t offset, std::span<const std::uint8_t> bytes) override {
        std::copy(bytes.begin(), bytes.end(), taken.begin() + static_cast<std::ptrdiff_t>(offset));
        return true;
    }
    std::vector<std::uint8_t> taken;
    int appends = 0;

private:
    int room_;
};

// A bitmap is written a few rows at a time and stops at the first refusal, what was
// taken being the file's start.
TEST(BmpInPieces, StopsWhereTheSinkTakesNoMore) {
    const raster::Bitmap picture(600, 500);
    const std::vector<std::uint8_t> whole = EncodeBmp(picture);
    ShortSink sink(3);
    EXPECT_FALSE(WriteBmp(picture, sink));
    EXPECT_EQ(sink.appends, 4);
    ASSERT_LT(sink.taken.size(), whole.size());
    EXPECT_TRUE(std::equal(sink.taken.begin(), sink.taken.end(), whole.begin()));
}

// A file that fails as the picture is written: nothing more is made or offered, and what
// was taken is the picture's start as it was offered.
TEST(PathInPieces, StopsWhereTheSinkTakesNoMore) {
    std::unique_ptr<PolyLine> line(new PolyLine);
    line->MakeStraight(100'000);
    const VectorPicture picture{300, 200, line.get(), false, 300, 200, CurveView{2, 0, 0}};
    // The PDF's length of its path is filled in once the path is whole.
    std::vector<std::uint8_t> whole[] = {EncodeSvg(picture), EncodePdf(picture)};
    const std::size_t length = Text(whole[1]).find("/Length ") + 8;
    std::fill_n(whole[1].begin() + static_cast<std::ptrdiff_t>(length), 10, ' ');
    for (const int helpers : {0, 3}) {
        StepWorkers workers(helpers);
        for (const int room : {0, 1, 4}) {
            ShortSink svg(room), pdf(room);
            EXPECT_FALSE(WriteSvg(picture, svg, &workers));
            EXPECT_FALSE(WritePdf(picture, pdf, &workers));
            for (const auto& [sink, bytes] : {std::pair{&svg, &whole[0]}, std::pair{&pdf, &whole[1]}}) {
                EXPECT_EQ(sink->appends, room + 1) << helpers;
                ASSERT_LT(sink->taken.size(), bytes->size());
                EXPECT_TRUE(std::equal(sink->taken.begin(), sink->taken.end(), bytes->begin())) << helpers << room;
            }
        }
    }
}

}  // namespace
