/*
 * Runs the built program and outside tools, and judges SVG and PDF files by their drawing. Off
 * Windows, each check first has a tool accept the file, then has another draw it to a PNG beside
 * it, reads that back as a bitmap and compares it with the expected one pixel by pixel. The first
 * step to fail ends the check with its own message. The count of differing pixels is set only when
 * the comparison starts, so after an earlier failure it still holds the caller's value.
 */
#include "ProgramRun.h"

#include <QImage>

#include <algorithm>
#include <string>

QStringList ProgramCommand() {
    // The cross-build's emulator comes first, as CMake lists it.
    QStringList command = QString::fromUtf8(TARVELINA_EMULATOR).split(u';', Qt::SkipEmptyParts);
    // An empty emulator text splits into no parts, which leaves the program as the first word; a
    // text of "a;b" would make it the third.
    command << QString::fromUtf8(TARVELINA_PROGRAM);
    return command;
}

ProgramRun RunProgram(const QStringList& args, bool noDisplay) {
    const ToolRun tool = RunTool(ProgramCommand() << args, noDisplay);
    return {tool.status, QString::fromStdString(tool.out), QString::fromStdString(tool.error)};
}

std::optional<raster::Bitmap> ReadPicture(const std::filesystem::path& file) {
    const QImage image(QString::fromStdString(file.string()));
    if (image.isNull()) return std::nullopt;
    // Pixels of Format_RGB32 read back with alpha 0xFF, so pictures stored with and without an
    // alpha channel give colours that compare directly.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    raster::Bitmap bitmap(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) bitmap.View().At(x, y) = static_cast<raster::Color>(rgb.pixel(x, y));
    return bitmap;
}

::testing::AssertionResult SvgDrawsAlongTheLines(const std::filesystem::path& svg, const raster::Bitmap& bitmap,
                                                 long& differing, const raster::Bitmap* lines) {
#ifdef _WIN32
    // xmllint and rsvg-convert are Linux's: the Linux builds check the same text, which the
    // core writes alike on every processor.
    (void)bitmap, (void)lines;
    differing = -1;
    if (!std::filesystem::is_regular_file(svg)) return ::testing::AssertionFailure() << "no SVG file " << svg;
    return ::testing::AssertionSuccess();
#else
    // These lines serve only the nearness test; differing pixels are still found against bitmap.
    const raster::Bitmap& near = lines != nullptr ? *lines : bitmap;
    const QString path = QString::fromStdString(svg.string());
    const ToolRun xmllint = RunTool({QStringLiteral("xmllint"), QStringLiteral("--noout"), path});
    if (xmllint.status != 0) return ::testing::AssertionFailure() << "xmllint refuses " << svg << ": " << xmllint.error;
    const QString png = path + QStringLiteral(".rsvg.png");
    const ToolRun rsvg = RunTool({QStringLiteral("rsvg-convert"), QStringLiteral("-o"), png, path});
    if (rsvg.status != 0)
        return ::testing::AssertionFailure() << "rsvg-convert cannot draw " << svg << ": " << rsvg.error;
    const std::optional<raster::Bitmap> drawn = ReadPicture(png.toStdString());
    if (!drawn) return ::testing::AssertionFailure() << "rsvg-convert wrote no picture for " << svg;
    // The loops below use one pair of coordinates for both pictures, so the sizes must agree
    // before any pixel is read.
    if (drawn->Width() != bitmap.Width() || drawn->Height() != bitmap.Height())
        return ::testing::AssertionFailure() << "drawn at " << drawn->Width() << "x" << drawn->Height() << ", not "
                                             << bitmap.Width() << "x" << bitmap.Height();
    // Searches the 3 x 3 block around the pixel, cut off at the picture's edges: at x = 0 only
    // columns 0 and 1 are looked at.
    const auto nearBlack = [&](int x, int y) {
        for (int v = std::max(y - 1, 0); v <= std::min(y + 1, near.Height() - 1); ++v)
            for (int u = std::max(x - 1, 0); u <= std::min(x + 1, near.Width() - 1); ++u)
                if (near.Pixel(u, v) == raster::Color::Black) return true;
        return false;
    };
    differing = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            // The comparison is exact, so a grey pixel from smoothed edges counts as differing,
            // which is allowed next to a line.
            if (drawn->Pixel(x, y) == bitmap.Pixel(x, y)) continue;
            ++differing;
            if (!nearBlack(x, y))
                return ::testing::AssertionFailure()
                       << svg << " drawn differs at (" << x << ", " << y << "), away from the lines";
        }
    }
    return ::testing::AssertionSuccess();
#endif
}

::testing::AssertionResult PdfDrawsAlongTheLines(const std::filesystem::path& pdf, const raster::Bitmap& bitmap,
                                                 long& differing) {
#ifdef _WIN32
    (void)bitmap;
    differing = -1;
    if (!std::filesystem::is_regular_file(pdf)) return ::testing::AssertionFailure() << "no PDF file " << pdf;
    return ::testing::AssertionSuccess();
#else
    const QString path = QString::fromStdString(pdf.string());
    const ToolRun info = RunTool({QStringLiteral("pdfinfo"), path});
    // A message on the error output fails the check even when the exit status is 0.
    if (info.status != 0 || !info.error.empty())
        return ::testing::AssertionFailure() << "pdfinfo refuses " << pdf << ": " << info.error;
    // The name goes without its ending because pdftoppm adds ".png" itself, and with -singlefile
    // it adds no page number.
    const QString base = path + QStringLiteral(".poppler");
    // A PDF unit is 1/72 inch by default, so 72 dots an inch draws one pixel a unit.
    const ToolRun drawing =
        RunTool({QStringLiteral("pdftoppm"), QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                 QStringLiteral("-png"), QStringLiteral("-singlefile"), path, base});
    if (drawing.status != 0 || !drawing.error.empty())
        return ::testing::AssertionFailure() << "pdftoppm cannot draw " << pdf << ": " << drawing.error;
    const std::optional<raster::Bitmap> drawn = ReadPicture((base + QStringLiteral(".png")).toStdString());
    if (!drawn) return ::testing::AssertionFailure() << "pdftoppm wrote no picture for " << pdf;
    if (drawn->Width() != bitmap.Width() || drawn->Height() != bitmap.Height())
        return ::testing::AssertionFailure() << "drawn at " << drawn->Width() << "x" << drawn->Height() << ", not "
                                             << bitmap.Width() << "x" << bitmap.Height();
    // In a grey picture the three channels are equal, so the lowest byte is enough: 0x7F is dark,
    // 0x80 is not.
    const auto dark = [](raster::Color c) { return (static_cast<std::uint32_t>(c) & 0xFFu) < 0x80u; };
    // The predicate lets one search serve both directions: dark pixels of the drawing around a
    // black one, and black pixels of the bitmap around a dark one.
    const auto near = [](const raster::Bitmap& picture, int x, int y, const auto& wanted) {
        for (int v = std::max(y - 1, 0); v <= std::min(y + 1, picture.Height() - 1); ++v)
            for (int u = std::max(x - 1, 0); u <= std::min(x + 1, picture.Width() - 1); ++u)
                if (wanted(picture.Pixel(u, v))) return true;
        return false;
    };
    const auto black = [](raster::Color c) { return c == raster::Color::Black; };
    differing = 0;
    long lines = 0, covered = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const bool isBlack = black(bitmap.Pixel(x, y));
            if (isBlack) {
                ++lines;
                if (near(*drawn, x, y, dark)) ++covered;
            }
            // A black pixel that was not drawn dark is counted here but does not fail by itself;
            // only the share of covered pixels at the end judges it.
            if (dark(drawn->Pixel(x, y)) == isBlack) continue;
            ++differing;
            if (dark(drawn->Pixel(x, y)) && !near(bitmap, x, y, black))
                return ::testing::AssertionFailure()
                       << pdf << " drawn dark at (" << x << ", " << y << "), away from the lines";
        }
    }
    // Whole numbers avoid rounding: of 100 black pixels, 90 covered passes (900 against 900) and
    // 89 fails (890). A bitmap without black pixels passes here, though any dark pixel would
    // already have failed above.
    if (covered * 10 < lines * 9)
        return ::testing::AssertionFailure()
               << pdf << " leaves " << lines - covered << " of " << lines << " black pixels far from its lines";
    return ::testing::AssertionSuccess();
#endif
}
