// The program run from the command line, without a window: --render of the curve
// reference cases from their design files, in each picture format, and its answers to
// good and bad arguments. The program runs as built, under the cross-build's emulator.
#include "design/DesignFile.h"
#include "design/Document.h"
#include "geometry/CurveBuild.h"
#include "geometry/PolyLine.h"
#include "numbers/ExtendedPrecision.h"
#include "pictures/PngFormat.h"
#include "pictures/PolyLinePdf.h"
#include "raster/Canvas.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReferencePicture.h"
#include "wording/DesignProblemText.h"
#include "workers/StepWorkers.h"

#include <QTemporaryDir>

#ifdef __linux__
#include <sys/resource.h>
#endif

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Lists the names, without extension, of the designs whose file name starts with "build-". The
// directory gives its entries in no set order, so they are sorted: the tests then run in the same
// order on every machine, and DesignCases().front() is the same design each time.
std::vector<std::string> DesignCases() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TestDataPath("designs")))
        if (entry.path().stem().string().rfind("build-", 0) == 0) names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

QString Path(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Puts back the folder and the extension that DesignCases cuts off: "build-koch-5" gives
// designs/build-koch-5.tarvelina in the test data.
std::filesystem::path DesignPath(const std::string& name) { return TestDataPath("designs/" + name + ".tarvelina"); }

// Renders one design, named by the parameter, and holds the results. Google Test makes a new
// fixture for each test, so each has a temporary folder of its own, deleted with its files when
// the test ends, and a picture of one format can't be mistaken for that of another.
class RenderReference : public ::testing::TestWithParam<std::string> {
protected:
    QTemporaryDir folder_;
    // The suffix carries its own dot and so decides the picture format: for build-koch-5, ".svg"
    // gives build-koch-5.svg in the temporary folder.
    std::filesystem::path Output(const std::string& suffix) const {
        return std::filesystem::path(folder_.path().toStdString()) / (GetParam() + suffix);
    }
    // Runs the program as a user would and wants silence on the error stream as well as status 0,
    // so a warning fails the test too. These are EXPECT checks: after a failure the caller goes on
    // and its own checks of the file fail as well.
    void Render(const std::filesystem::path& out) const {
        const ProgramRun run =
            RunProgram({QStringLiteral("--render"), Path(DesignPath(GetParam())), QStringLiteral("-o"), Path(out)});
        EXPECT_EQ(run.status, 0) << run.error.toStdString();
        EXPECT_TRUE(run.error.isEmpty()) << run.error.toStdString();
    }
};

// The design file alone gives the reference picture, in the same bytes as the window saves.
TEST_P(RenderReference, BmpIsTheReference) {
    Render(Output(".bmp"));
    const std::filesystem::path reference = TestDataPath("gdi/" + GetParam() + ".bmp");
    // Two checks of rising strictness: the first compares the pictures, the second every byte of
    // the files, so the header and the padding of the rows have to agree too.
    EXPECT_TRUE(SamePicture(GetParam(), LoadBitmap(reference), LoadBitmap(Output(".bmp"))));
    EXPECT_EQ(ReadBytes(Output(".bmp")), ReadBytes(reference));
}

// A 1-bit greyscale PNG of the same pixels.
TEST_P(RenderReference, PngHasTheReferencePixels) {
    Render(Output(".PNG"));  // the extension in any case
    const std::vector<std::uint8_t> png = ReadBytes(Output(".PNG"));
    // A PNG starts with 8 bytes of signature, then the length and name of the IHDR chunk, 4 bytes
    // each, then width and height, 4 each: 8 + 4 + 4 + 4 + 4 = 24. The bit depth is therefore byte
    // 24 and the colour type byte 25. ASSERT, since a shorter file would be indexed past its end.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[24], 1) << "bit depth";
    EXPECT_EQ(png[25], 0) << "colour type: greyscale";
    const std::optional<raster::Bitmap> decoded = ReadPicture(Output(".PNG"));
    // ASSERT and not EXPECT, as the next line dereferences the optional.
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(SamePicture(GetParam() + "-png", LoadBitmap(TestDataPath("gdi/" + GetParam() + ".bmp")), *decoded));
}

TEST_P(RenderReference, SvgDrawsTheReferenceLines) {
    Render(Output(".svg"));
    // Filled in by the call below and printed for information; the test passes or fails by the
    // returned result alone. A negative count is not printed.
    long differing = 0;
    EXPECT_TRUE(
        SvgDrawsAlongTheLines(Output(".svg"), LoadBitmap(TestDataPath("gdi/" + GetParam() + ".bmp")), differing));
    if (differing >= 0)
        std::cout << GetParam() << ": " << differing << " pixels of the drawn SVG differ from the BMP\n";
}

// The same check as for the SVG, against the same reference BMP, with a PDF reader's drawing: both
// vector formats are held to the lines of one raster picture.
TEST_P(RenderReference, PdfDrawsTheReferenceLines) {
    Render(Output(".pdf"));
    long differing = 0;
    EXPECT_TRUE(
        PdfDrawsAlongTheLines(Output(".pdf"), LoadBitmap(TestDataPath("gdi/" + GetParam() + ".bmp")), differing));
    if (differing >= 0)
        std::cout << GetParam() << ": " << differing << " pixels of the drawn PDF differ from the BMP\n";
}

// The designs are listed when the tests are registered, before any of them runs. Google Test
// allows letters, digits and underscores in a test's name, so build-koch-5 becomes build_koch_5.
// Names must stay unique after that: two designs that differ just in - and _ would collide.
INSTANTIATE_TEST_SUITE_P(Gdi, RenderReference, ::testing::ValuesIn(DesignCases()), [](const auto& row) {
    std::string name = row.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// The largest curve: 1,000,000 segments (a straight template of 10, 6 steps), whose SVG
// is past libxml2's default limits.
TEST(RenderMillion, EveryFormatDrawsTheBmpsLines) {
    Design design = StartDesign();
    std::unique_ptr<PolyLine> straight(new PolyLine);
    straight->MakeStraight(10);
    TakeShape(design.templates[0], *straight);
    design.steps = 6;
    QTemporaryDir folder;
    const std::string base = folder.path().toStdString() + "/million";
    // The temporary stream is destroyed, and so flushed and closed, at the end of this statement.
    // A named stream still open here could leave the program reading half a design.
    std::ofstream(base + ".tarvelina") << DesignText(design);
    for (const char* suffix : {".bmp", ".png", ".svg"}) {
        const ProgramRun run = RunProgram({QStringLiteral("--render"), QString::fromStdString(base + ".tarvelina"),
                                           QStringLiteral("-o"), QString::fromStdString(base + suffix)});
        // Stops at the first format that fails, because all that follows reads these files.
        ASSERT_EQ(run.status, 0) << run.error.toStdString();
    }
    // The BMP is the yardstick: the PNG must have exactly its pixels, while the SVG has to draw
    // along its lines, with the number of differing pixels merely printed.
    const raster::Bitmap bmp = LoadBitmap(base + ".bmp");
    const std::optional<raster::Bitmap> png = ReadPicture(base + ".png");
    ASSERT_TRUE(png);
    EXPECT_TRUE(SamePicture("million-png", bmp, *png));
    long differing = 0;
    EXPECT_TRUE(SvgDrawsAlongTheLines(base + ".svg", bmp, differing));
    // Figures for whoever reads the log; no bound is set on them.
    std::cout << "1,000,000 segments: BMP " << std::filesystem::file_size(base + ".bmp") << " bytes, PNG "
              << std::filesystem::file_size(base + ".png") << ", SVG " << std::filesystem::file_size(base + ".svg")
              << "\n";
    if (differing >= 0) std::cout << differing << " pixels of the drawn SVG differ from the BMP\n";
}

// Curves whose vertices lie some 10^40 pixels off and beyond, the design file's
// coordinates at their ±10^9 limit: their lines cross the picture from far on every side.
struct FarOffCase {
    // Serves both as the file name in the temporary folder and as the test's name, so it must suit
    // both: letters, digits and underscores, different for each case.
    const char* name;
    // The vertices as JSON text, a list of [x, y] pairs. FarOffDesign copies it into the design
    // unchanged and counts its brackets, so it must hold no other brackets.
    const char* template1;
    const char* template2;  // off where empty
    int steps;
};

// Puts the design file together as text, so the coordinates reach the program just as the table
// has them, without passing through this process's own numbers. Both templates are written in
// every case; the second is marked off where its text is empty.
std::string FarOffDesign(const FarOffCase& c) {
    const auto shape = [](const char* vertices, bool on) {
        // A template that is off still gets a shape, a flat one of two segments, so the file has
        // the same form in every case.
        const std::string v = *vertices != '\0' ? vertices : "[[50, 50], [100, 50], [150, 50]]";
        // One bracket opens the list and one opens each vertex, and there is one segment fewer
        // than vertices, hence the 2. "[[50, 50], [50.5, 49.5], [150, 50]]" has 4 brackets: 3
        // vertices, 2 segments.
        const long segments = std::count(v.begin(), v.end(), '[') - 2;
        return std::string("{\"on\": ") + (on ? "true" : "false") + ", \"segments\": " + std::to_string(segments) +
               ", \"vertices\": " + v + "}";
    };
    return std::string("{\"format\": \"tarvelina-design\", \"version\": 1, \"steps\": ") + std::to_string(c.steps) +
           ", \"drawing\": {\"width\": 640, \"height\": 480}, \"templates\": [" + shape(c.template1, true) + ", " +
           shape(c.template2, *c.template2 != '\0') + "]}";
}

// The share of the dark pixels of `lines` that have a dark pixel of `drawn` within one pixel.
double LinesShown(const raster::Bitmap& lines, const std::filesystem::path& drawn) {
    // Looks at the lowest byte alone, which is enough for greys, where all three channels are
    // equal. Smoothed edges come out grey, so a threshold is needed: 0x7F counts as dark and 0x80
    // does not.
    const auto dark = [](raster::Color c) { return (static_cast<std::uint32_t>(c) & 0xFFu) < 0x80u; };
    const raster::Bitmap& bmp = lines;
    const std::optional<raster::Bitmap> picture = ReadPicture(drawn);
    // A picture that can't be read, or has another size, shows none of the lines: the share of 0
    // fails the caller's bound instead of stopping the comparison with bad coordinates.
    if (!picture || picture->Width() != bmp.Width() || picture->Height() != bmp.Height()) return 0;
    // The share runs one way. Dark pixels that `drawn` has beyond those of `lines` don't lower it,
    // so a caller who wants two pictures to agree has to ask in both directions.
    long black = 0, shown = 0;
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            if (!dark(bmp.Pixel(x, y))) continue;
            ++black;
            bool near = false;
            // The 3 x 3 neighbourhood, clipped to the picture: at x = 0 just columns 0 and 1 are
            // searched. It lets a reader round a line one pixel to the side without the line
            // counting as lost.
            for (int v = std::max(y - 1, 0); v <= std::min(y + 1, bmp.Height() - 1); ++v)
                for (int u = std::max(x - 1, 0); u <= std::min(x + 1, bmp.Width() - 1); ++u)
                    near = near || dark(picture->Pixel(u, v));
            shown += near ? 1 : 0;
        }
    }
    // With no dark pixel in `lines` nothing can be missing, so the share is 1 and there is no
    // division by zero. Otherwise 3 shown out of 4 give 0.75.
    return black == 0 ? 1 : static_cast<double>(shown) / static_cast<double>(black);
}

class RenderFarOff : public ::testing::TestWithParam<FarOffCase> {};

// The vector pictures show the BMP's lines, each cut at the margin where it comes in from
// afar, and every number of the PDF is one a reader takes.
TEST_P(RenderFarOff, VectorPicturesShowTheBmpsLines) {
    QTemporaryDir folder;
    const std::string base = folder.path().toStdString() + "/" + GetParam().name;
    std::ofstream(base + ".tarvelina") << FarOffDesign(GetParam());
    for (const char* suffix : {".bmp", ".svg", ".pdf"}) {
        const ProgramRun run = RunProgram({QStringLiteral("--render"), QString::fromStdString(base + ".tarvelina"),
                                           QStringLiteral("-o"), QString::fromStdString(base + suffix)});
        // All three files are needed below, so a failed run ends the test here.
        ASSERT_EQ(run.status, 0) << run.error.toStdString();
    }
    const raster::Bitmap bmp = LoadBitmap(base + ".bmp");
#ifndef _WIN32
    // The checks from here on use tools of the system: qpdf, rsvg-convert and pdftoppm must be
    // installed. On Windows the test ends with the renderings and the loading of the BMP.
    const QString pdf = QString::fromStdString(base + ".pdf");
    // qpdf judges the structure of the file; whether the lines are in place is left to the
    // comparisons of the drawn pictures below.
    const ToolRun check = RunTool({QStringLiteral("qpdf"), QStringLiteral("--check"), pdf});
    EXPECT_EQ(check.status, 0) << "qpdf --check: " << check.out << check.error;
    const ToolRun rsvg = RunTool({QStringLiteral("rsvg-convert"), QStringLiteral("-o"),
                                  QString::fromStdString(base + ".svg.png"), QString::fromStdString(base + ".svg")});
    ASSERT_EQ(rsvg.status, 0) << rsvg.error;
    // A PDF point is 1/72 inch, so at 72 dots an inch one point becomes one pixel, and a page of
    // 640 x 480 points comes out in the size LinesShown demands. With -singlefile no page number
    // is added to the name: the output root is the PDF's own path, so the picture is that path
    // with .png after it.
    const ToolRun poppler = RunTool({QStringLiteral("pdftoppm"), QStringLiteral("-r"), QStringLiteral("72"),
                                     QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, pdf});
    ASSERT_EQ(poppler.status, 0) << poppler.error;
    // The status is not enough: pdftoppm can complain of a bad number or operator, skip it and
    // still end with 0. An empty error stream says that it took everything in the file.
    ASSERT_TRUE(poppler.error.empty()) << poppler.error;
    const std::optional<raster::Bitmap> bySvg = ReadPicture(base + ".svg.png");
    const std::optional<raster::Bitmap> byPdf = ReadPicture(base + ".pdf.png");
    ASSERT_TRUE(bySvg && byPdf);
    // Both readers draw one picture, and it holds the BMP's lines but those the raster
    // loses: its far segments are cut in extended precision, which misses some by far.
    EXPECT_GE(LinesShown(*bySvg, base + ".pdf.png"), 0.99);
    // The same pair the other way round. Together the two bounds say that neither picture has
    // lines the other lacks.
    EXPECT_GE(LinesShown(*byPdf, base + ".svg.png"), 0.99);
    // Asked in this direction alone, so lines that the vector pictures have and the BMP has not
    // don't count against them.
    EXPECT_GE(LinesShown(bmp, base + ".svg.png"), 0.85);
    EXPECT_GE(LinesShown(bmp, base + ".pdf.png"), 0.85);
#endif
}

// Both cases have the same templates and differ in the steps, 7 and 12. In the first template two
// vertices lie at opposite ends of the coordinate range: of its four segments one goes out, one
// crosses from end to end, one comes back and the last is short.
INSTANTIATE_TEST_SUITE_P(
    Vertices, RenderFarOff,
    ::testing::Values(
        FarOffCase{"crossing7",
                   "[[50, 50], [1000000000, 1000000000], [-1000000000, -1000000000], [100, 50], [150, 50]]",
                   "[[50, 50], [50.5, 49.5], [150, 50]]", 7},
        FarOffCase{"crossing12",
                   "[[50, 50], [1000000000, 1000000000], [-1000000000, -1000000000], [100, 50], [150, 50]]",
                   "[[50, 50], [50.5, 49.5], [150, 50]]", 12}),
    [](const auto& row) { return std::string(row.param.name); });

// The PDF that --render writes is the encoder's, of the curve the build command builds,
// with the path written on the build's threads.
TEST(RenderPdf, WritesTheEncodersBytes) {
    // Comes before the curve is built in this process. The test compares bytes, and coordinates
    // rounded in another precision than the program's could change digits in the file.
    ASSERT_TRUE(UseFullExtendedPrecision());
    const DocumentOpening opening = OpenDocument(DesignPath("build-koch-5").string());
    ASSERT_TRUE(opening.document) << DesignProblemText(opening.problem);
    const Design& design = opening.document->Current();
    // The steps the program takes on its own are repeated here by hand: the design's shapes are
    // put into two lines, and the curve is built from these with the design's mode, steps and
    // size.
    std::unique_ptr<PolyLine> template1(new PolyLine), template2(new PolyLine);
    PutShape(design.templates[0], *template1);
    PutShape(design.templates[1], *template2);
    // BuildCurve is given the two owners themselves and not the lines in them, so curve.get() is
    // asked for after the build and no earlier pointer is kept.
    std::unique_ptr<PolyLine> curve(new PolyLine), next(new PolyLine);
    BuildCurve(curve, next, ModeOf(design), *template1, *template2, design.steps, design.width, design.height, nullptr);
    const std::vector<std::uint8_t> expected =
        EncodePdf({design.width, design.height, curve.get(), false, design.width, design.height, {}});
    QTemporaryDir folder;
    // The extension in capitals has to choose the format just as .pdf does.
    const std::filesystem::path out = folder.path().toStdString() + "/koch.PDF";
    const ProgramRun run =
        RunProgram({QStringLiteral("--render"), Path(DesignPath("build-koch-5")), QStringLiteral("-o"), Path(out)});
    ASSERT_EQ(run.status, 0) << run.error.toStdString();
    EXPECT_TRUE(ReadBytes(out) == expected);
}

// The command line loads none of Qt: the window's library, and Qt with it, is loaded
// only when the window is wanted. The dynamic loader says what it starts.
// Built to the pixel, a poster has the pixels of the build's steps to the depth at which
// its segments fall under the threshold, where the build can make them, and is written in
// a few bands' worth of memory, past the build's limit too.
TEST(RenderToPixel, IsTheBuildToThePixelsDepthInBoundedMemory) {
    QTemporaryDir folder;
    // Ends in a slash, so file names are simply appended.
    const std::string base = folder.path().toStdString() + "/";
    const DesignReading koch = ReadDesignFile(DesignPath("build-koch-5").string());
    ASSERT_TRUE(koch.design);
    // At 2,000 pixels the base is 666 long, and its segments, a third of theirs or a
    // little more, fall under a pixel at the sixth step, under four at the fifth.
    for (const auto& [threshold, steps] : {std::pair{"1", 6}, std::pair{"4", 5}}) {
        Design design = *koch.design;
        // The depth worked out by hand, for the build to use: 666 / 3^5 is 2.74 and 666 / 3^6 is
        // 0.91, so a threshold of 1 is passed at step 6. For 4, step 4 still has 666 / 3^4 = 8.2
        // and step 5 is the first below it.
        design.steps = steps;
        // Each round writes over the files of the round before, so the two pictures have to be
        // compared before the next begins.
        std::ofstream(base + "steps.tarvelina") << DesignText(design);
        const ProgramRun built = RunProgram(
            {QStringLiteral("--render"), QString::fromStdString(base + "steps.tarvelina"), QStringLiteral("-o"),
             QString::fromStdString(base + "built.png"), QStringLiteral("--size"), QStringLiteral("2000x2000")});
        ASSERT_EQ(built.status, 0) << built.error.toStdString();
        // The poster is given the untouched design file and not the one with the steps set above:
        // the program must find the depth from the threshold and the size.
        const ProgramRun poster =
            RunProgram({QStringLiteral("--render"), Path(DesignPath("build-koch-5")), QStringLiteral("-o"),
                        QString::fromStdString(base + "poster.png"), QStringLiteral("--size"),
                        QStringLiteral("2000x2000"), QStringLiteral("--to-pixel=") + QString::fromLatin1(threshold)});
        ASSERT_EQ(poster.status, 0) << poster.error.toStdString();
        const std::optional<raster::Bitmap> expected = ReadPicture(base + "built.png");
        const std::optional<raster::Bitmap> drawn = ReadPicture(base + "poster.png");
        ASSERT_TRUE(expected && drawn);
        // The threshold goes into the label, so a failure tells which of the two rounds it belongs
        // to.
        EXPECT_TRUE(SamePicture(std::string("poster-") + threshold, *expected, *drawn));
    }

    // 16,000 x 16,000 pixels, a gigabyte as the build's drawing would hold them, and the
    // Levy curve to the pixel at 4,000, some 2,000,000 segments, which the build refuses.
    const ProgramRun big =
        RunProgram({QStringLiteral("--render"), Path(DesignPath("build-koch-5")), QStringLiteral("-o"),
                    QString::fromStdString(base + "big.png"), QStringLiteral("--size"), QStringLiteral("16000x16000"),
                    QStringLiteral("--to-pixel")});
    ASSERT_EQ(big.status, 0) << big.error.toStdString();
    // Of this picture just the header is looked at: decoded at 4 bytes a pixel it would take
    // 16,000 x 16,000 x 4 = 1,024,000,000 bytes in the test itself. Bytes 16 to 23 are the width
    // and the height, highest byte first, and 0x3E80 is 62 x 256 + 128 = 16,000.
    const std::vector<std::uint8_t> png = ReadBytes(base + "big.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin() + 16, png.begin() + 24),
              (std::vector<std::uint8_t>{0, 0, 0x3E, 0x80, 0, 0, 0x3E, 0x80}));
    const ProgramRun levy =
        RunProgram({QStringLiteral("--render"), Path(DesignPath("build-levy-8")), QStringLiteral("-o"),
                    QString::fromStdString(base + "levy.png"), QStringLiteral("--size"), QStringLiteral("4000x4000"),
                    QStringLiteral("--to-pixel")});
    // The exit status is all that is asked: the build can't make this curve, so there is no built
    // picture to set beside it.
    ASSERT_EQ(levy.status, 0) << levy.error.toStdString();
    // The snowflake, by its polygon base, to the pixel: at 2,000 pixels its sides are some
    // 1,386, and their segments fall under a pixel at the seventh step.
    const DesignReading flake = ReadDesignFile(TestDataPath("rules/snowflake.tarvelina").string());
    ASSERT_TRUE(flake.design);
    Design flakeAt7 = *flake.design;
    // 1,386 / 3^6 is 1.90 and 1,386 / 3^7 is 0.63, so step 7 is the first with segments under one
    // pixel.
    flakeAt7.steps = 7;
    std::ofstream(base + "flake7.tarvelina") << DesignText(flakeAt7);
    const ProgramRun flakeBuilt = RunProgram(
        {QStringLiteral("--render"), QString::fromStdString(base + "flake7.tarvelina"), QStringLiteral("-o"),
         QString::fromStdString(base + "flake-built.png"), QStringLiteral("--size"), QStringLiteral("2000x2000")});
    ASSERT_EQ(flakeBuilt.status, 0) << flakeBuilt.error.toStdString();
    // --to-pixel without a value has to mean a threshold of one pixel. With 2 the poster would
    // already stop at step 6, where the segments are 1.90 long, and would not match the seven
    // steps built above.
    const ProgramRun flakePoster =
        RunProgram({QStringLiteral("--render"), Path(TestDataPath("rules/snowflake.tarvelina")), QStringLiteral("-o"),
                    QString::fromStdString(base + "flake.png"), QStringLiteral("--size"), QStringLiteral("2000x2000"),
                    QStringLiteral("--to-pixel")});
    ASSERT_EQ(flakePoster.status, 0) << flakePoster.error.toStdString();
    const std::optional<raster::Bitmap> flakeExpected = ReadPicture(base + "flake-built.png");
    const std::optional<raster::Bitmap> flakeDrawn = ReadPicture(base + "flake.png");
    ASSERT_TRUE(flakeExpected && flakeDrawn);
    EXPECT_TRUE(SamePicture("snowflake-poster", *flakeExpected, *flakeDrawn));
    // Alternating templates with a kept segment beside ones left to the alternation are
    // refused, not drawn as another curve: the walk cannot tell such segments' places.
    Design mixed = *flake.design;
    // The snowflake design is reused with two changes: its second template is turned on, so that
    // the two alternate, and one segment of the first gets a rule of its own.
    mixed.templates[1].on = true;
    mixed.templates[0].rules[1] = rule::Kept;
    std::ofstream(base + "mixed.tarvelina") << DesignText(mixed);
    const ProgramRun rules =
        RunProgram({QStringLiteral("--render"), QString::fromStdString(base + "mixed.tarvelina"), QStringLiteral("-o"),
                    QString::fromStdString(base + "rules.png"), QStringLiteral("--to-pixel")});
    // Status 1 says that the command was understood but can't be carried out; a misused option
    // gives 2, as the table of cases further down shows.
    EXPECT_EQ(rules.status, 1);
    EXPECT_TRUE(rules.error.contains(QStringLiteral("чередующиеся шаблоны"))) << rules.error.toStdString();
    // A refusal leaves no file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(base + "rules.png"));
#ifdef __linux__
    // The largest of the runs above, the program's peak (under an emulator, with the
    // emulator's own): the bands of every thread and the compressed ones not yet written.
    rusage usage{};
    // RUSAGE_CHILDREN covers every child this process has waited for, and its ru_maxrss is that of
    // the largest child, not a sum. Programs run by earlier tests in the same process count too,
    // so a larger run added elsewhere can raise this figure.
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
    // Linux gives ru_maxrss in kilobytes; other systems use other units, which is one reason to
    // keep this block to Linux.
    const long peakMegabytes = usage.ru_maxrss / 1024;
    std::cout << "peak resident memory of the posters: " << peakMegabytes << " MB\n";
    // Well under the gigabyte a whole picture would take; AddressSanitizer's shadow memory
    // and quarantine add about as much again as the bands themselves.
#if defined(__SANITIZE_ADDRESS__)
    constexpr long boundMegabytes = 1000;
#else
    // For comparison, the 16,000 x 16,000 picture held whole at 4 bytes a pixel would be about 976
    // of these megabytes, so a program that kept it all would fail here.
    constexpr long boundMegabytes = 400;
#endif
    EXPECT_LT(peakMegabytes, boundMegabytes);
#endif
}

// With LD_DEBUG=libs the dynamic loader of glibc writes to the error stream which libraries it
// looks for and a "calling init" line for each it starts. The test renders a picture that way and
// searches the text for Qt's libraries.
TEST(CommandLineWithoutQt, RenderInitialisesNoQtLibrary) {
#ifdef _WIN32
    GTEST_SKIP() << "the loader's LD_DEBUG is Linux's";
#endif
    QTemporaryDir folder;
    // Any design will do. The folder must hold at least one build-* design, as front() of an empty
    // list is undefined.
    const QString design = Path(DesignPath(DesignCases().front()));
    // env sets the variable for this one command, so the test's own environment and the later runs
    // stay as they are. ProgramCommand() is spliced in as a list, since an emulator may have to
    // stand before the program's path.
    const ToolRun run = RunTool(QStringList{QStringLiteral("env"), QStringLiteral("LD_DEBUG=libs")}
                                << ProgramCommand()
                                << QStringList{QStringLiteral("--render"), design, QStringLiteral("-o"),
                                               folder.filePath(QStringLiteral("a.png"))});
    EXPECT_EQ(run.status, 0) << run.error;
    // Has to come before the search for Qt: if the loader wrote nothing, finding no libQt in its
    // output would prove nothing.
    ASSERT_NE(run.error.find("calling init"), std::string::npos) << "the loader said nothing: " << run.error;
    EXPECT_EQ(run.error.find("libQt"), std::string::npos) << run.error;
}

// A picture of other colours than black and white (none the program draws) keeps them;
// the encodings tried on the workers' threads at once give the same bytes.
TEST(Png, KeepsOtherColours) {
    raster::Bitmap picture(7, 3);
    // Red, green and blue are all different, 0x33, 0x66 and 0x99, so channels written in the wrong
    // order would show.
    picture.View().At(1, 1) = static_cast<raster::Color>(0xFF336699u);
    // The last column of the last row, which a row or a picture cut short would lose.
    picture.View().At(6, 2) = raster::Color::Black;
    QTemporaryDir folder;
    const std::filesystem::path file = folder.path().toStdString() + "/colour.png";
    const std::vector<std::uint8_t> png = EncodePng(picture);
    // Binary mode matters on Windows, where text mode would write every byte 0x0A as two bytes and
    // spoil the PNG. The stream closes with the statement, before the file is read back.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    const std::optional<raster::Bitmap> decoded = ReadPicture(file);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(SamePicture("png-colours", picture, *decoded));
    StepWorkers workers(1);
    EXPECT_TRUE(EncodePng(picture, &workers) == png);
    // A drawn line instead of single pixels, for the same comparison with and without workers. At
    // one bit a pixel a row of 300 takes 37.5 bytes, so each row ends within a byte.
    raster::Bitmap lines(300, 200);
    raster::Canvas canvas(lines);
    canvas.LineTo(299, 150);
    EXPECT_TRUE(EncodePng(lines, &workers) == EncodePng(lines));
    // A black and white picture keeps every pixel, in whole bytes a row and in a part of one.
    for (const int width : {16, 13}) {
        // At one bit a pixel 16 columns fill exactly 2 bytes, while 13 fill one byte and 5 bits of
        // a second, whose other 3 bits belong to no pixel.
        raster::Bitmap oneBit(width, 3);
        // Blackens every second column, each in one row: columns 0, 2, 4 and 6 go to rows 0, 2, 1
        // and 0. Black and white thus alternate within the bytes, and no two rows are alike, so
        // shifted bits or swapped rows would be seen.
        for (int x = 0; x < width; x += 2) oneBit.View().At(x, x % 3) = raster::Color::Black;
        const std::vector<std::uint8_t> bits = EncodePng(oneBit);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bits.data()), std::streamsize(bits.size()));
        const std::optional<raster::Bitmap> read = ReadPicture(file);
        ASSERT_TRUE(read) << width;
        EXPECT_TRUE(SamePicture("png-one-bit", oneBit, *read)) << width;
    }
}

// The picture never takes the place of its own design, whichever name leads to it: the
// design stays as it was, and the reason is the output's.
TEST(RenderOutput, IsNeverItsOwnDesign) {
    QTemporaryDir folder;
    const std::filesystem::path base = folder.path().toStdString();
    // Kept in memory as the yardstick: after each run the design on disk must still have these
    // bytes.
    const std::vector<std::uint8_t> design = ReadBytes(DesignPath("build-koch-5"));
    // The second copy is a design whose name ends in .png. It can be named as input and output
    // alike without being turned down for its extension, so the refusal has to come from the two
    // being one file.
    for (const char* name : {"design.tarvelina", "same.png"}) {
        std::ofstream(base / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(design.data()), std::streamsize(design.size()));
    }
    // A second name for the same file, with nothing in the paths to tell it. Comparing names would
    // miss it; the files themselves have to be compared.
    std::filesystem::create_hard_link(base / "design.tarvelina", base / "hard.bmp");
    std::vector<std::pair<const char*, const char*>> cases = {{"same.png", "same.png"},
                                                              {"design.tarvelina", "hard.bmp"}};
#ifndef _WIN32
    // The target is relative and is looked up from the link's own folder, so it leads to the
    // design in the temporary folder.
    std::filesystem::create_symlink("design.tarvelina", base / "link.png");
    cases.emplace_back("design.tarvelina", "link.png");
#endif
    for (const auto& [input, output] : cases) {
        const ProgramRun run =
            RunProgram({QStringLiteral("--render"), Path(base / input), QStringLiteral("-o"), Path(base / output)});
        EXPECT_EQ(run.status, 1) << output;
        const std::string said = run.error.toStdString();
        // The message must start with the output's path, which is what the user has to change, and
        // not with the design's. rfind from position 0 asks for a prefix, as in DesignCases.
        EXPECT_EQ(said.rfind("tarvelina: " + (base / output).string() + ": ", 0), 0u) << said;
        EXPECT_EQ(run.error.count(u'\n'), 1) << said;
        // Compared through the input's name. For the links this is the file that writing through
        // the output's name would have changed.
        EXPECT_TRUE(ReadBytes(base / input) == design) << output << " took the design's place";
    }
}

// The exit status and messages for good and bad arguments.
struct Case {
    // Becomes the test's name and is what PrintTo shows, so it must be unique and made of letters,
    // digits and underscores.
    const char* name;
    QStringList args;  // {design} is a good design, {bad:...} a design file of that text, {out} a folder
    // Asks RunProgram for a run without a display. The --render cases all set it, so they also
    // show that drawing a file needs no window system.
    bool noDisplay;
    // 0 for success, 1 where the command is understood but can't be carried out, 2 where the
    // arguments themselves are wrong.
    int status;
    const char* stream;  // "out" or "error": where `says` must appear; the other stays empty
    // A part of the text that must appear, not the whole of it. {out} is filled in here as it is
    // in `args`.
    QString says;
    // The locale's variables for the run, where it matters; the others of LC_ALL,
    // LC_MESSAGES and LANG are unset then.
    QStringList locale = {};
};

// The locale's variables as a run's environment has them, put back when done.
class LocaleForRun {
public:
    // An empty list leaves the environment alone. Otherwise all four variables are saved and
    // cleared before the first is set, so that a LC_ALL of the machine running the tests can't
    // outrank a case's LANG. The program inherits the environment at its start, so the object must
    // exist before the run.
    explicit LocaleForRun(const QStringList& assignments) {
        if (assignments.isEmpty()) return;
        for (const char* name : kNames) {
            // Absent and set to nothing are kept apart: nullopt means that the variable was not
            // there, and the destructor then removes it instead of leaving it empty.
            saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            qunsetenv(name);
        }
        for (const QString& assignment : assignments)
            qputenv(assignment.section(u'=', 0, 0).toUtf8().constData(), assignment.section(u'=', 1).toUtf8());
    }
    // Puts back each saved variable or removes it if it was absent before. After an empty list
    // nothing was saved, so nothing is touched.
    ~LocaleForRun() {
        for (const auto& [name, value] : saved_) value ? qputenv(name, *value) : qunsetenv(name);
    }
    // A copy would put the old values back a second time, perhaps over those of a later case.
    LocaleForRun(const LocaleForRun&) = delete;
    LocaleForRun& operator=(const LocaleForRun&) = delete;

private:
    // Just these names are saved and restored. A case that sets another variable would leave it
    // set for the tests after it, unless the name is added here.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

// Google Test finds this by the argument's type and prints a failing case by its name; without it
// the struct would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CommandLineAnswers : public ::testing::TestWithParam<Case> {};

// Fills in a case's placeholders, runs the program under its locale and checks the status, the
// stream that must speak and the one that must stay silent. These are EXPECT checks, so one
// failing case reports all that is wrong with it.
TEST_P(CommandLineAnswers, StatusAndMessage) {
    const Case& c = GetParam();
#ifdef _WIN32
    // The run without arguments is the one that wants a window; the other cases without a display
    // never get that far and run on Windows as well.
    if (c.noDisplay && c.args.empty()) GTEST_SKIP() << "Windows always has its window system";
#endif
    QTemporaryDir folder;
    const QString good = Path(DesignPath("build-koch-5"));
    QStringList args;
    // Taken by value, because it is rewritten below while the table's row stays as it is.
    for (QString arg : c.args) {
        if (arg.startsWith(u"{bad:")) {
            const QString file = folder.filePath(QStringLiteral("bad.tarvelina"));
            // mid(5) drops the five characters of "{bad:" and chopped(1) the closing brace, so
            // "{bad:xyz}" writes xyz. Braces within the design's text are left alone. The file
            // name is fixed, which lets the table expect "bad.tarvelina: "; a case can therefore
            // have one such design.
            std::ofstream(file.toStdString()) << arg.mid(5).chopped(1).toStdString();
            arg = file;
        }
        // Replaces within the argument and not just whole ones, so "--render={design}" and
        // "-o{out}/a.bmp" work as well.
        arg.replace(QStringLiteral("{design}"), good).replace(QStringLiteral("{out}"), folder.path());
        args << arg;
    }
    // Stands before the run, which inherits the variables, and lives to the end of the test, when
    // the old ones return.
    const LocaleForRun locale(c.locale);
    const ProgramRun run = RunProgram(args, c.noDisplay);
    EXPECT_EQ(run.status, c.status) << run.error.toStdString();
    const QString& said = QString::fromUtf8(c.stream) == u"out" ? run.out : run.error;
    const QString& silent = QString::fromUtf8(c.stream) == u"out" ? run.error : run.out;
    // The copy is needed: replace() changes the string it is called on, and the case is const.
    EXPECT_TRUE(said.contains(QString(c.says).replace(QStringLiteral("{out}"), folder.path()))) << said.toStdString();
    EXPECT_TRUE(silent.isEmpty()) << silent.toStdString();
    if (QString::fromUtf8(c.stream) == u"error") {
        // One line feed in all, the one that ends the message: an error is a single line that
        // starts with the program's name.
        EXPECT_EQ(said.count(u'\n'), 1) << "one line: " << said.toStdString();
        EXPECT_TRUE(said.startsWith(u"tarvelina: ")) << said.toStdString();
    }
}

// The start design with its steps and switches changed, written out whether or not it can be
// drawn: the refusal is the program's to make.
std::string DesignWith(int steps, bool on1, bool on2) {
    Design design = StartDesign();
    design.steps = steps;
    design.templates[0].on = on1;
    design.templates[1].on = on2;
    return DesignText(design);
}

// The text is a well-formed design file, so the refusal expected below is about its templates and
// not about reading it. The {bad:...} form has the test write it to a file.
const QString kNoTemplate = QString::fromStdString("{bad:" + DesignWith(3, false, false) + "}");
// Even a template of two segments would give 2^20 = 1,048,576 segments in 20 steps, past the
// 1,000,000 of the largest curve.
const QString kTooMany = QString::fromStdString("{bad:" + DesignWith(20, true, false) + "}");

// Rows with a locale fix the language: LC_ALL outranks LC_MESSAGES, which outranks LANG, and
// LANGUAGE alone does not bring Russian. Several rows stand just past a limit, so they must move
// with it: a line width of 21 where 20 is the most, a frame time of 19 where 20 is the least, 101
// morph frames where 100 is the most, and a side of 10001. The poster row takes 12000 pixels, as
// --to-pixel lifts that bound on the size.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineAnswers,
    ::testing::Values(
        Case{"help", {"--help"}, true, 0, "out", "--render УЗОР -o РИСУНОК", {"LANG=ru_RU.UTF-8"}},
        Case{"short_help", {"-h"}, false, 0, "out", "Использование: tarvelina", {"LANG=ru_RU.UTF-8"}},
        Case{"help_in_english", {"--help"}, true, 0, "out", "--render DESIGN -o PICTURE", {"LANG=C"}},
        Case{"help_without_locale", {"-h"}, false, 0, "out", "Usage: tarvelina [DESIGN]", {"LANGUAGE=ru"}},
        Case{"help_english_locale", {"--help"}, true, 0, "out", "Usage: tarvelina", {"LANG=en_GB.UTF-8"}},
        Case{"help_messages_over_lang",
             {"--help"},
             true,
             0,
             "out",
             "Использование: tarvelina",
             {"LANG=C", "LC_MESSAGES=ru_UA.UTF-8"}},
        Case{"help_all_over_messages",
             {"--help"},
             true,
             0,
             "out",
             "Usage: tarvelina",
             {"LC_ALL=C.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"}},
        Case{"version", {"--version"}, true, 0, "out", "tarvelina 0.1.0\n"},
        Case{"png", {"--render", "{design}", "-o", "{out}/a.png"}, true, 0, "out", ""},
        Case{"svg_sized", {"--render={design}", "--output={out}/a.svg", "--size=300x200"}, true, 0, "out", ""},
        Case{"attached_output", {"--render", "{design}", "-o{out}/a.bmp", "--size", "1x1"}, true, 0, "out", ""},
        Case{"missing_design",
             {"--render", "{out}/none.tarvelina", "-o", "{out}/a.bmp"},
             true,
             1,
             "error",
             "{out}/none.tarvelina: "},
        Case{"truncated_design",
             {"--render", "{bad:{\"format\": \"tarvelina-design\", \"vers}", "-o", "{out}/a.bmp"},
             true,
             1,
             "error",
             "bad.tarvelina: "},
        Case{"no_template",
             {"--render", kNoTemplate, "-o", "{out}/a.bmp"},
             true,
             1,
             "error",
             "bad.tarvelina: Не установлен ни один шаблон"},
        Case{"too_many",
             {"--render", kTooMany, "-o", "{out}/a.bmp"},
             true,
             1,
             "error",
             "bad.tarvelina: Слишком много сегментов"},
        Case{"unwritable",
             {"--render", "{design}", "-o", "{out}/no/such/folder/a.png"},
             true,
             1,
             "error",
             "{out}/no/such/folder/a.png: "},
        Case{"styled_svg",
             {"--render", "{design}", "-o", "{out}/a.svg", "--gradient", "#f00@0,#0f0@0.25,#00f@1", "--line-width=2.5",
              "--smooth", "--background", "transparent"},
             true,
             0,
             "out",
             ""},
        Case{"bad_color", {"--render", "{design}", "-o", "{out}/a.png", "--color", "red"}, true, 2, "error", "«red»"},
        Case{"one_stop",
             {"--render", "{design}", "-o", "{out}/a.png", "--gradient", "#f00"},
             true,
             2,
             "error",
             "переход «#f00»"},
        Case{"stops_turned_back",
             {"--render", "{design}", "-o", "{out}/a.png", "--gradient", "#f00@0.5,#00f@0.25"},
             true,
             2,
             "error",
             "переход «#f00@0.5,#00f@0.25»"},
        Case{"color_and_gradient",
             {"--render", "{design}", "-o", "{out}/a.png", "--color", "#fff", "--gradient", "#f00,#00f"},
             true,
             2,
             "error",
             "--color и --gradient"},
        Case{"bad_background",
             {"--render", "{design}", "-o", "{out}/a.png", "--background", "none"},
             true,
             2,
             "error",
             "фон «none»"},
        Case{"width_beyond",
             {"--render", "{design}", "-o", "{out}/a.svg", "--line-width", "21"},
             true,
             2,
             "error",
             "толщина линий «21» не число от 1 до 20"},
        Case{"styled_animation",
             {"--render", "{design}", "-o", "{out}/a.png", "--animate", "--color", "#f00"},
             true,
             1,
             "error",
             "{out}/a.png: анимация пока рисуется только чёрными"},
        Case{"style_alone",
             {"--color", "#fff"},
             true,
             2,
             "error",
             "оформление линий применимо только вместе с --render"},
        Case{"no_output", {"--render", "{design}"}, true, 2, "error", "-o ФАЙЛ"},
        Case{"no_design", {"--render"}, true, 2, "error", "после --render нужен файл узора"},
        Case{"output_alone", {"-o", "{out}/a.png"}, true, 2, "error", "только вместе с --render"},
        Case{"other_format",
             {"--render", "{design}", "-o", "{out}/a.jpg"},
             true,
             2,
             "error",
             "*.bmp, *.png, *.svg или *.pdf"},
        Case{"bad_size", {"--render", "{design}", "-o", "{out}/a.png", "--size", "20x0"}, true, 2, "error", "«20x0»"},
        Case{"huge_size",
             {"--render", "{design}", "-o", "{out}/a.png", "--size", "10001x5"},
             true,
             2,
             "error",
             "«10001x5»"},
        Case{"poster",
             {"--render", "{design}", "-o", "{out}/a.png", "--size", "12000x50", "--to-pixel=2"},
             true,
             0,
             "out",
             ""},
        Case{"poster_threshold",
             {"--render", "{design}", "-o", "{out}/a.png", "--to-pixel=3"},
             true,
             2,
             "error",
             "«3» не 1, 2 или 4"},
        Case{"styled_poster",
             {"--render", "{design}", "-o", "{out}/a.png", "--to-pixel", "--color", "#f00"},
             true,
             1,
             "error",
             "{out}/a.png: до пикселя рисунок пока рисуется только чёрными"},
        Case{"poster_not_png", {"--render", "{design}", "-o", "{out}/a.bmp", "--to-pixel"}, true, 2, "error", "*.png"},
        Case{"poster_alone", {"--to-pixel"}, true, 2, "error", "--to-pixel применим только вместе с --render"},
        Case{"poster_takes_no_name",
             {"--render", "{design}", "--to-pixel", "{out}/a.png"},
             true,
             2,
             "error",
             "не указан файл рисунка"},
        Case{"extra_argument",
             {"--render", "{design}", "-o", "{out}/a.png", "more"},
             true,
             2,
             "error",
             "лишний параметр «more»"},
        Case{"animate_unwritable",
             {"--render", "{design}", "-o", "{out}/no/such/folder/a.png", "--animate"},
             true,
             1,
             "error",
             "{out}/no/such/folder/a.png: "},
        Case{"animate_still_format",
             {"--render", "{design}", "-o", "{out}/a.bmp", "--animate"},
             true,
             2,
             "error",
             "файл анимации «{out}/a.bmp» должен называться"},
        Case{"pace_without_animate",
             {"--render", "{design}", "-o", "{out}/a.png", "--pace", "100"},
             true,
             2,
             "error",
             "--pace применим только вместе с --animate"},
        Case{"bad_pace",
             {"--render", "{design}", "-o", "{out}/a.png", "--animate", "--pace=19"},
             true,
             2,
             "error",
             "время кадра «19» не целое число миллисекунд от 20 до 60000"},
        Case{"morph_without_animate",
             {"--render", "{design}", "-o", "{out}/a.png", "--morph=3"},
             true,
             2,
             "error",
             "--morph применим только вместе с --animate"},
        Case{"bad_morph",
             {"--render", "{design}", "-o", "{out}/a.png", "--animate", "--morph=101"},
             true,
             2,
             "error",
             "число кадров --morph «101» не целое от 1 до 100"},
        Case{"morph_without_frames",
             {"--render", "{design}", "-o", "{out}/a.png", "--animate", "--morph", "4"},
             true,
             2,
             "error",
             "число кадров --morph «» не целое от 1 до 100"},
        Case{"animate_alone", {"--animate"}, true, 2, "error", "--animate применим только вместе с --render"},
        Case{"unknown_option", {"--frobnicate"}, true, 2, "error", "неизвестный параметр «--frobnicate»"},
        Case{"no_display", {}, true, 1, "error", "нет дисплея"},
        // On any other locale the messages are English, as --help is.
        Case{"misuse_in_english",
             {"--frobnicate"},
             true,
             2,
             "error",
             "tarvelina: unknown option “--frobnicate” (see tarvelina --help)",
             {"LANG=en_GB.UTF-8"}},
        Case{"refusal_in_english",
             {"--render", kNoTemplate, "-o", "{out}/a.bmp"},
             true,
             1,
             "error",
             "bad.tarvelina: No template is turned on",
             {"LANG=C"}},
        Case{"design_problem_in_english",
             {"--render", "{bad:{\"format\": \"tarvelina-design\", \"vers}", "-o", "{out}/a.bmp"},
             true,
             1,
             "error",
             "bad.tarvelina: the file ends at line 1, column",
             {"LC_ALL=C.UTF-8", "LANG=ru_RU.UTF-8"}},
        Case{"no_display_in_english", {}, true, 1, "error", "tarvelina: no display", {"LANG=C"}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
