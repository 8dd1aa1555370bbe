// The drawing copied to the clipboard, printed, and saved as PDF from the window.
#include "geometry/PolyLine.h"
#include "pictures/BmpFormat.h"
#include "pictures/PolyLinePdf.h"
#include "tests/support/FileContents.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/WindowDriver.h"
#include "ui/commands/PrintCommands.h"
#include "ui/view/PicturePainting.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>

namespace {

QByteArray BytesOf(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

class CopyAndPrint : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return folder.filePath(name); }
    // The clipboard must hold the drawing area's pixels in every form, and its SVG.
    void ExpectDrawingOnClipboard(const std::string& how) {
        SCOPED_TRACE(how);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(data->hasImage());
        const raster::Bitmap& shown = form.Image1->Picture();
        EXPECT_TRUE(BitmapOf(qvariant_cast<QImage>(data->imageData())) == shown);
        EXPECT_TRUE(BitmapOf(QImage::fromData(data->data(QStringLiteral("image/png")), "PNG")) == shown);
        const QByteArray bmp = data->data(QStringLiteral("image/bmp"));
        EXPECT_TRUE(BitmapOf(QImage::fromData(bmp, "BMP")) == shown);
        EXPECT_EQ(bmp, BytesOf(EncodeBmp(shown)));
        EXPECT_EQ(data->data(QStringLiteral("image/svg+xml")), BytesOf(EncodeSvg(form.VectorOf(*form.Image1))));
    }

    QTemporaryDir folder;
    WindowDriver driver;
    TForm1& form = driver.form;
};

// Every way to copy gives the same: the white drawing before a build, the drawn curve
// after it, whichever control but a text box has the focus.
TEST_F(CopyAndPrint, CopyPutsTheShownDrawingOnTheClipboard) {
    QGuiApplication::clipboard()->clear();
    form.Button1->setFocus();
    driver.Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectDrawingOnClipboard("before a build");
    EXPECT_TRUE(form.Image1->Picture() ==
                raster::Bitmap(form.Image1->Picture().Width(), form.Image1->Picture().Height()));

    driver.Build();
    const struct {
        const char* how;
        QWidget* focus;
        Qt::KeyboardModifiers modifiers;
    } ways[] = {
        {"Ctrl+Shift+C in a spin box", form.SpinEdit2, Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+C in template 1's editor", form.Image2, Qt::ControlModifier},
        {"Ctrl+C in template 2's editor", form.Image3, Qt::ControlModifier},
        {"Ctrl+C on a button", form.Button2, Qt::ControlModifier},
    };
    for (const auto& way : ways) {
        QGuiApplication::clipboard()->clear();
        way.focus->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), way.focus) << way.how;
        driver.Press(Qt::Key_C, way.modifiers);
        ExpectDrawingOnClipboard(way.how);
    }
    QGuiApplication::clipboard()->clear();
    driver.ChooseFromDrawingMenu(QStringLiteral("Копировать рисунок"));
    ExpectDrawingOnClipboard("from the menu");
    EXPECT_TRUE(driver.boxes.empty());
}

// In a text box Ctrl+C copies the box's own selected text, as it always has.
TEST_F(CopyAndPrint, CtrlCInATextBoxCopiesItsText) {
    driver.Build();
    for (QLineEdit* box : {form.SpinEdit2->findChild<QLineEdit*>(), form.Edit1}) {
        QGuiApplication::clipboard()->clear();
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        driver.Press(Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->text(), box->text());
        EXPECT_FALSE(data->hasImage());
    }
}

// The PDF the window saves is the encoder's of the picture its SVG shows, for the
// drawing and for a template; the dialog offers it beside the other formats.
TEST_F(CopyAndPrint, SavingAsPdfWritesTheSvgsVectors) {
    driver.Build();
    driver.saveAnswers.push_back(WindowDriver::SaveAnswer{PathOf(QStringLiteral("drawing.PDF")), {}});
    driver.Click(form.Button2);
    EXPECT_EQ(Contents(PathOf(QStringLiteral("drawing.PDF"))), BytesOf(EncodePdf(form.VectorOf(*form.Image1))));
    driver.saveAnswers.push_back(
        WindowDriver::SaveAnswer{PathOf(QStringLiteral("template")), QStringLiteral("PDF (*.pdf)")});
    driver.Click(form.Button3);
    EXPECT_EQ(Contents(PathOf(QStringLiteral("template.pdf"))), BytesOf(EncodePdf(form.VectorOf(*form.Image2))));
    EXPECT_TRUE(driver.boxes.empty());
}

// A file the printer cannot write is named in a box, and nothing else happens.
TEST_F(CopyAndPrint, APrintThatCannotStartSaysWhere) {
    const QString path = PathOf(QStringLiteral("нет такой папки/рисунок.pdf"));
    driver.printAnswers.push_back(path);
    driver.Press(Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(driver.boxes[0].text.contains(QDir::toNativeSeparators(path))) << driver.boxes[0].text.toStdString();
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// Printing without its module says so in a box, and the window goes on.
TEST_F(CopyAndPrint, APrintWithoutItsModuleSaysSo) {
    form.Print->ModuleFile = PathOf(QStringLiteral("tarvelina-printing"));
    driver.Press(Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(driver.boxes[0].text.contains(QStringLiteral("модуль печати"))) << driver.boxes[0].text.toStdString();
    EXPECT_EQ(form.Print->Printer(), nullptr);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// The printed path passes over vertices a printer cannot tell apart, and keeps every
// other one: the corner after ten thousand steps of a 10,000th of a pixel, the ends of
// each subpath (a vertex that is no number breaks it), each at its pixel's centre.
TEST(PrintedPath, PassesOverOnlyVerticesNoPrinterShows) {
    std::unique_ptr<PolyLine> line(new PolyLine);
    std::int32_t n = 0;
    const auto add = [&](Extended x, Extended y) {
        line->X[n] = x;
        line->Y[n] = y;
        ++n;
    };
    for (int i = 0; i <= 10000; ++i) add(Extended(10) + Extended(i) / 10000, 10);
    add(11, 50);
    add(Extended(11001) / 1000, 50);
    const Extended zero = 0;
    add(zero / zero, 0);  // no number
    add(20, 20);
    add(30, 30);
    line->SegmentCount = n - 1;
    VectorPicture picture;
    picture.width = picture.shownWidth = 100;
    picture.height = picture.shownHeight = 100;
    picture.line = line.get();

    const QPainterPath path = PathOf(picture);
    QList<QPointF> moves, points;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) moves << QPointF(e);
        points << QPointF(e);
    }
    EXPECT_EQ(moves, (QList<QPointF>{{10.5, 10.5}, {20.5, 20.5}}));
    EXPECT_EQ(points.last(), QPointF(30.5, 30.5));
    EXPECT_TRUE(points.contains(QPointF(11.5, 10.5)));
    EXPECT_TRUE(points.contains(QPointF(11.501, 50.5)));
    EXPECT_LT(points.size(), 10000 / 30);  // a 256th of a pixel holds some 39 steps
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF step = points[i] - points[i - 1];
        if (!moves.contains(points[i]) && points[i] != QPointF(11.501, 50.5)) {
            EXPECT_GE(std::max(std::abs(step.x()), std::abs(step.y())), 1.0 / 256) << i;
        }
    }
}

// The printed line is as wide as a pixel of the picture on the page, up to a quarter of
// a millimetre: a printer's own hairline, one of its 1200 dots to the inch, prints far
// fainter than the screen's line. Painted as on a page of 1200 dots to the inch.
TEST(PrintedPath, WeighsAPixelUpToAQuarterMillimetre) {
    std::unique_ptr<PolyLine> line(new PolyLine);
    for (const auto& [width, dots] : {std::pair{480, 5.0}, std::pair{24, 0.25 * 1200 / 25.4}}) {
        SCOPED_TRACE(width);
        line->MakeStraight(1);
        line->X[0] = 1;
        line->X[1] = width - 2;
        line->Y[0] = line->Y[1] = width / 4;
        VectorPicture picture;
        picture.width = picture.shownWidth = width;
        picture.height = picture.shownHeight = width / 2;
        picture.line = line.get();
        QImage page(2400, 1200, QImage::Format_RGB32);
        page.setDotsPerMeterX(qRound(1200 / 0.0254));
        page.setDotsPerMeterY(qRound(1200 / 0.0254));
        page.fill(Qt::white);
        QPainter painter(&page);
        PaintPicture(painter, picture, QRectF(0, 0, 2400, 1200));
        painter.end();
        int inked = 0;
        for (int y = 0; y < page.height(); ++y) inked += qGray(page.pixel(1200, y)) < 128 ? 1 : 0;
        EXPECT_NEAR(inked, dots, 1.0);
    }
}

// A styled picture prints on its ground, in its colour, its width times a pixel's weight.
TEST(PrintedPath, PaintsTheStylesGroundColourAndWidth) {
    std::unique_ptr<PolyLine> line(new PolyLine);
    line->MakeStraight(1);
    line->X[0] = 1;
    line->X[1] = 478;
    line->Y[0] = line->Y[1] = 120;
    Style style;
    style.color = 0xE00000;
    style.background = 0x0000FF;
    style.width = 3;
    VectorPicture picture;
    picture.width = picture.shownWidth = 480;
    picture.height = picture.shownHeight = 240;
    picture.line = line.get();
    picture.style = &style;
    picture.shape = {1, ModeTemplate1, 0, 2, 2};
    QImage page(2400, 1200, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(1200 / 0.0254));
    page.setDotsPerMeterY(qRound(1200 / 0.0254));
    page.fill(Qt::white);
    QPainter painter(&page);
    PaintPicture(painter, picture, QRectF(0, 0, 2400, 1200));
    painter.end();
    int red = 0;
    for (int y = 0; y < page.height(); ++y) red += qRed(page.pixel(1200, y)) > 128 && qBlue(page.pixel(1200, y)) < 128;
    EXPECT_NEAR(red, 15.0, 1.0);  // 5 dots a pixel, 3 pixels wide
    EXPECT_EQ(page.pixel(10, 10) & 0xFFFFFFu, 0x0000FFu);
}

// A page of the printed PDF, one pixel to a point, grey levels.
struct Page {
    QImage image;
    bool Inked(int x, int y) const { return qGray(image.pixel(x, y)) < 160; }
};

#ifndef _WIN32
// The first page of the PDF as poppler draws it at 72 pixels to the inch.
Page PageOf(const QString& pdf) {
    const QString png = pdf + QStringLiteral(".page");
    const ToolRun run = RunTool({QStringLiteral("pdftoppm"), QStringLiteral("-r"), QStringLiteral("72"),
                                 QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
    EXPECT_EQ(run.status, 0) << "pdftoppm (poppler-utils) did not run: " << run.error;
    return {QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32)};
}
#endif

// Every inked point of the page lies on the drawing area's curve as it shows it, and every
// black pixel of that curve is inked on the page, the 480 x 240 drawing fitted to the
// printable area with its proportions kept and centred.
void ExpectPageShowsTheDrawing(const QString& pdf, const QPrinter& printer, const raster::Bitmap& drawing) {
#ifdef _WIN32
    (void)pdf, (void)printer, (void)drawing;
#else
    SCOPED_TRACE(pdf.toStdString());
    const Page page = PageOf(pdf);
    const QPageLayout layout = printer.pageLayout();
    ASSERT_EQ(page.image.size(), layout.fullRect(QPageLayout::Point).size().toSize());
    ASSERT_EQ(drawing.Width(), 480);
    ASSERT_EQ(drawing.Height(), 240);
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    const double scale = std::min(printable.width() / 480, printable.height() / 240);
    const QRectF fitted(printable.center() - QPointF(240 * scale, 120 * scale), QSizeF(480 * scale, 240 * scale));
    const auto drawn = [&](double x, double y) {  // a black drawing pixel within a pixel of (x, y)
        for (int j = int(y) - 1; j <= int(y) + 1; ++j)
            for (int i = int(x) - 1; i <= int(x) + 1; ++i)
                if (i >= 0 && j >= 0 && i < drawing.Width() && j < drawing.Height() &&
                    drawing.Pixel(i, j) == raster::Color::Black)
                    return true;
        return false;
    };
    const auto inked = [&](double x, double y) {  // an inked page pixel within a pixel of (x, y)
        for (int j = int(y) - 1; j <= int(y) + 1; ++j)
            for (int i = int(x) - 1; i <= int(x) + 1; ++i)
                if (i >= 0 && j >= 0 && i < page.image.width() && j < page.image.height() && page.Inked(i, j))
                    return true;
        return false;
    };
    long inkedPixels = 0, strays = 0;
    for (int y = 0; y < page.image.height(); ++y) {
        for (int x = 0; x < page.image.width(); ++x) {
            if (!page.Inked(x, y)) continue;
            ++inkedPixels;
            if (!drawn((x + 0.5 - fitted.left()) / scale, (y + 0.5 - fitted.top()) / scale)) ++strays;
        }
    }
    long black = 0, missing = 0;
    for (int y = 0; y < drawing.Height(); ++y) {
        for (int x = 0; x < drawing.Width(); ++x) {
            if (drawing.Pixel(x, y) != raster::Color::Black) continue;
            ++black;
            if (!inked(fitted.left() + (x + 0.5) * scale, fitted.top() + (y + 0.5) * scale)) ++missing;
        }
    }
    EXPECT_GT(black, 0);
    EXPECT_GT(inkedPixels, black / 2);
    EXPECT_EQ(strays, 0) << "of " << inkedPixels << " inked page pixels";
    EXPECT_EQ(missing, 0) << "of " << black << " black drawing pixels";
#endif
}

// Printing: a cancelled dialog prints nothing, a page before a build is blank, and the
// built curve comes out as vectors as the drawing area shows it, also zoomed.
TEST_F(CopyAndPrint, PrintsTheCurveFittedToThePage) {
    driver.ResizeDrawingArea(480, 240);
    driver.printAnswers.push_back(std::nullopt);
    driver.Press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    const QString blank = PathOf(QStringLiteral("blank.pdf"));
    driver.printAnswers.push_back(blank);
    driver.ChooseFromDrawingMenu(QStringLiteral("Печать…"));
    ASSERT_TRUE(Contents(blank).startsWith("%PDF"));
#ifndef _WIN32
    const Page empty = PageOf(blank);
    ASSERT_FALSE(empty.image.isNull());
    for (int y = 0; y < empty.image.height(); ++y)
        for (int x = 0; x < empty.image.width(); ++x) ASSERT_FALSE(empty.Inked(x, y)) << x << ", " << y;
#endif

    driver.Drag(form.Image2, {100, 50}, {{100, 10}});
    driver.Build();
    const QString built = PathOf(QStringLiteral("built.pdf"));
    driver.printAnswers.push_back(built);
    driver.Press(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(Contents(built).startsWith("%PDF"));
    ExpectPageShowsTheDrawing(built, *form.Print->Printer(), form.Image1->Picture());

    driver.Press(Qt::Key_Minus, Qt::ControlModifier);
    const QString zoomed = PathOf(QStringLiteral("zoomed.pdf"));
    driver.printAnswers.push_back(zoomed);
    driver.Press(Qt::Key_P, Qt::ControlModifier);
    ExpectPageShowsTheDrawing(zoomed, *form.Print->Printer(), form.Image1->Picture());
    EXPECT_NE(Contents(zoomed), Contents(built));
    EXPECT_TRUE(driver.boxes.empty());
}

}  // namespace
