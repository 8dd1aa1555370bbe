// --render in a style: the design's own or the options', a thin line of any colour on the
// reference pixels exactly, and vector pictures that their readers draw in the colours and
// widths asked for.
#include "design/DesignFile.h"
#include "design/Document.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReferencePicture.h"
#include "wording/DesignProblemText.h"

#include <QImage>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace {

QString Path(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

std::uint32_t Rgba(raster::Color c) { return static_cast<std::uint32_t>(c); }

// A picture's pixels as 0xAARRGGBB, its alpha kept (ReadPicture makes every pixel opaque).
std::optional<raster::Bitmap> ReadWithAlpha(const std::filesystem::path& file) {
    const QImage image = QImage(Path(file)).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) return std::nullopt;
    raster::Bitmap bitmap(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) bitmap.View().At(x, y) = static_cast<raster::Color>(image.pixel(x, y));
    return bitmap;
}

class RenderStyle : public ::testing::Test {
protected:
    QTemporaryDir folder_;
    std::filesystem::path Out(const std::string& name) const {
        return std::filesystem::path(folder_.path().toStdString()) / name;
    }
    std::filesystem::path Written(const Design& design, const std::string& name) const {
        std::ofstream(Out(name)) << DesignText(design);
        return Out(name);
    }
    void Render(const std::filesystem::path& design, const std::filesystem::path& out,
                const QStringList& options = {}) const {
        const ProgramRun run = RunProgram(
            QStringList{QStringLiteral("--render"), Path(design), QStringLiteral("-o"), Path(out)} + options);
        ASSERT_EQ(run.status, 0) << run.error.toStdString();
    }
};

Design Opened(const std::string& name) {
    const DocumentOpening opening = OpenDocument(TestDataPath("designs/" + name + ".tarvelina").string());
    EXPECT_TRUE(opening.document) << DesignProblemText(opening.problem);
    return opening.document ? opening.document->Current() : StartDesign();
}

// A thin line in a colour, a gradient or the templates' colours lies on exactly the
// reference picture's black pixels, on its ground or a transparent one; the design's own
// style and the options draw the same pixels; PNG is RGB, or RGBA where transparent.
TEST_F(RenderStyle, ThinLinesLieOnTheReferencePixels) {
    struct Case {
        const char* name;
        QStringList options;
        std::uint32_t ground;  // 0xAARRGGBB
        int pngColorType;
    };
    const Case cases[] = {
        {"colour", {"--color", "#C00000", "--background", "#000020"}, 0xFF000020, 2},
        {"gradient", {"--gradient", "#ff0000,#00ff00,#0000ff", "--background", "transparent"}, 0x00FFFFFF, 6},
        {"white on black", {"--color", "#fff", "--background", "#000"}, 0xFF000000, 0},  // still 1-bit grey
    };
    const std::string name = "build-levy-8";
    const raster::Bitmap reference = LoadBitmap(TestDataPath("gdi/" + name + ".bmp"));
    const std::filesystem::path design = TestDataPath("designs/" + name + ".tarvelina");
    for (const Case& c : cases) {
        const std::filesystem::path png = Out(std::string(c.name) + ".png");
        Render(design, png, c.options);
        const std::vector<std::uint8_t> bytes = ReadBytes(png);
        ASSERT_GT(bytes.size(), 26u);
        EXPECT_EQ(bytes[25], c.pngColorType) << c.name;
        const std::optional<raster::Bitmap> picture = ReadWithAlpha(png);
        ASSERT_TRUE(picture) << c.name;
        ASSERT_EQ(picture->Width(), reference.Width());
        long lined = 0;
        for (int y = 0; y < reference.Height(); ++y) {
            for (int x = 0; x < reference.Width(); ++x) {
                const bool black = reference.Pixel(x, y) == raster::Color::Black;
                lined += black;
                const std::uint32_t got = Rgba(picture->Pixel(x, y));
                if (black ? got == c.ground || (got >> 24) != 0xFF : got != c.ground) {
                    ADD_FAILURE() << c.name << " at " << x << "," << y << ": " << std::hex << got;
                    return;
                }
            }
        }
        EXPECT_GT(lined, 500);
    }
    // The colour's style saved in the design draws the same file.
    Design styled = Opened(name);
    styled.style.color = 0xC00000;
    styled.style.background = 0x000020;
    Render(Written(styled, "styled.tarvelina"), Out("styled.png"));
    EXPECT_EQ(ReadBytes(Out("styled.png")), ReadBytes(Out("colour.png")));
}

// Two templates taking turns, each in its colour from the design file's own style: every
// pixel of the line is one of the two, both are there, and the BMP has the PNG's pixels.
TEST_F(RenderStyle, TemplateColoursComeFromTheDesign) {
    Design design = Opened("build-bent3-6");
    design.templates[1] = design.templates[0];
    design.templates[1].on = true;
    design.templates[1].y[1] = design.templates[1].y[1] + 20;
    design.steps = 5;
    design.style.lines = Style::Lines::ByTemplate;
    design.style.templateColors = {0xFF0000, 0x0000FF};
    const std::filesystem::path file = Written(design, "two.tarvelina");
    Render(file, Out("two.png"));
    Render(file, Out("two.bmp"));
    design.style = Style{};
    Render(Written(design, "plain.tarvelina"), Out("plain.bmp"));
    const std::optional<raster::Bitmap> png = ReadPicture(Out("two.png"));
    const raster::Bitmap bmp = LoadBitmap(Out("two.bmp"));
    const raster::Bitmap plain = LoadBitmap(Out("plain.bmp"));
    ASSERT_TRUE(png);
    EXPECT_TRUE(bmp == *png);
    long red = 0, blue = 0;
    for (int y = 0; y < plain.Height(); ++y) {
        for (int x = 0; x < plain.Width(); ++x) {
            const std::uint32_t got = Rgba(bmp.Pixel(x, y));
            if (plain.Pixel(x, y) == raster::Color::White) {
                ASSERT_EQ(got, 0xFFFFFFFFu) << x << "," << y;
                continue;
            }
            red += got == 0xFFFF0000u;
            blue += got == 0xFF0000FFu;
            ASSERT_TRUE(got == 0xFFFF0000u || got == 0xFF0000FFu) << std::hex << got;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
}

// The start design is a straight line along the row of pixel centres 265: drawn wider, its
// column is that many pixels of the line's colour, smoothed ones blend at a half-covered
// edge, on exactly the ground elsewhere; the design's own style draws the same file, and
// a BMP the PNG's pixels.
TEST_F(RenderStyle, WideAndSmoothBitmapsAreStrokesAlongTheLine) {
    const std::filesystem::path design = TestDataPath("designs/build-startup.tarvelina");
    constexpr std::uint32_t red = 0xFFE00000, half = 0xFF70007F, blue = 0xFF0000FF;
    const struct Case {
        const char* name;
        QStringList options;
        std::vector<std::uint32_t> column;  // rows from 262 on; the rest blue
    } cases[] = {
        {"wide", {"--line-width", "5"}, {blue, red, red, red, red, red, blue}},
        {"smooth", {"--line-width", "4", "--smooth"}, {blue, half, red, red, red, half, blue}},
        {"one smooth pixel", {"--smooth"}, {blue, blue, blue, red, blue, blue, blue}},
    };
    for (const Case& c : cases) {
        const QStringList options = QStringList{"--color", "#e00000", "--background", "#0000ff"} + c.options;
        const std::filesystem::path png = Out(std::string(c.name) + ".png");
        Render(design, png, options);
        const std::optional<raster::Bitmap> picture = ReadPicture(png);
        ASSERT_TRUE(picture) << c.name;
        for (int y = 0; y < picture->Height(); ++y) {
            const std::size_t row = static_cast<std::size_t>(y - 262);
            const std::uint32_t wanted = row < c.column.size() ? c.column[row] : blue;
            ASSERT_EQ(Rgba(picture->Pixel(picture->Width() / 2, y)), wanted) << c.name << " at row " << y;
        }
    }
    Design styled = Opened("build-startup");
    styled.style.color = 0xE00000;
    styled.style.background = 0x0000FF;
    styled.style.width = 4;
    styled.style.smooth = true;
    Render(Written(styled, "styled.tarvelina"), Out("styled.png"));
    EXPECT_EQ(ReadBytes(Out("styled.png")), ReadBytes(Out("smooth.png")));
    Render(Written(styled, "styled.tarvelina"), Out("styled.bmp"));
    EXPECT_TRUE(LoadBitmap(Out("styled.bmp")) == *ReadPicture(Out("smooth.png")));
}

#ifndef _WIN32
// How many pixels of the column x are of the line's colour, reddish on a blue ground.
int RedAcross(const raster::Bitmap& picture, int x) {
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint32_t c = Rgba(picture.Pixel(x, y));
        count += ((c >> 16) & 0xFF) > 0x80 && (c & 0xFF) < 0x80;
    }
    return count;
}

// The start design is a straight line across the middle: librsvg and poppler draw it in
// the colour asked for, as wide as asked, on the ground asked for, or on none.
TEST_F(RenderStyle, VectorPicturesReadBackInTheirColoursAndWidths) {
    const std::filesystem::path design = TestDataPath("designs/build-startup.tarvelina");
    for (const char* width : {"1", "3", "7.5", "20"}) {
        const QStringList options{"--color", "#e00000", "--background", "#0000ff", "--line-width", width};
        Render(design, Out("line.svg"), options);
        Render(design, Out("line.pdf"), options);
        ASSERT_EQ(RunTool({"rsvg-convert", "-o", Path(Out("svg.png")), Path(Out("line.svg"))}).status, 0);
        const ToolRun poppler =
            RunTool({"pdftoppm", "-r", "72", "-png", "-singlefile", Path(Out("line.pdf")), Path(Out("pdf"))});
        ASSERT_EQ(poppler.status, 0) << poppler.error;
        for (const char* drawn : {"svg.png", "pdf.png"}) {
            const std::optional<raster::Bitmap> picture = ReadPicture(Out(drawn));
            ASSERT_TRUE(picture) << drawn;
            const double wanted = std::stod(width);
            const int across = RedAcross(*picture, picture->Width() / 2);
            EXPECT_GE(across, wanted - 1) << drawn << " at width " << width;
            EXPECT_LE(across, wanted + 1) << drawn << " at width " << width;
            EXPECT_EQ(Rgba(picture->Pixel(3, 3)) & 0xFFFFFF, 0x0000FFu) << drawn;
            const std::uint32_t middle = Rgba(picture->Pixel(picture->Width() / 2, picture->Height() / 2));
            EXPECT_GT((middle >> 16) & 0xFF, 0xC0u) << drawn << std::hex << " " << middle;
        }
    }
    Render(design, Out("clear.svg"), {"--background", "transparent", "--color", "#00ff00"});
    ASSERT_EQ(RunTool({"rsvg-convert", "-o", Path(Out("clear.png")), Path(Out("clear.svg"))}).status, 0);
    const std::optional<raster::Bitmap> clear = ReadWithAlpha(Out("clear.png"));
    ASSERT_TRUE(clear);
    EXPECT_EQ(Rgba(clear->Pixel(3, 3)) >> 24, 0u);
    EXPECT_EQ(Rgba(clear->Pixel(clear->Width() / 2, clear->Height() / 2)), 0xFF00FF00u);
}
#endif

}  // namespace
