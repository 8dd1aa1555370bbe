// "Вписать кривую" (Ctrl+9) and fitting the drawing's pictures, driven with real key
// events: the fitted curve fills the drawing across or down to the margin and is centred
// the other way; with the pictures fitted, the saved file, the clipboard and the printed
// lines are the fitted drawing while the screen keeps its view.
#include "tests/support/FileContents.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"
#include "ui/commands/Examples.h"
#include "ui/view/DrawingView.h"
#include "ui/view/PictureFitting.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QRect>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The black pixels' bounds.
QRect BlackBounds(const raster::Bitmap& picture) {
    QRect bounds;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.Pixel(x, y) == raster::Color::Black) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The Koch curve of the examples, built at `steps` on a drawing area of `size`.
void BuildKoch(WindowDriver& driver, int steps, QSize size) {
    const std::optional<Design> koch = ExampleDesign(Examples()[0]);
    ASSERT_TRUE(koch);
    driver.form.ChangeDesign(*koch);
    driver.Type(driver.form.SpinEdit2, QString::number(steps));
    driver.ResizeDrawingArea(size.width(), size.height());
    driver.Build();
}

QByteArray Copied(TForm1& form, const QString& type) {
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    return copied != nullptr ? copied->data(type) : QByteArray();
}

}  // namespace

// The 4-step Koch curve fills the width of a tall enough drawing, from the margin to the
// margin, centred down; on a flat one it fills the height, centred across. A zoom before
// changes nothing, and Ctrl+0 gives the build's drawing back.
TEST(FitCurve, FillsTheDrawingToTheMarginCentredAndCtrl0GivesTheBuild) {
    struct Case {
        const char* name;
        QSize area;
        bool across;  // fills the width, else the height
    } const cases[] = {{"window", {568, 531}, true}, {"flat", {700, 100}, false}};
    for (const Case& c : cases) {
        WindowDriver driver;
        TForm1& form = driver.form;
        driver.Press(Qt::Key_9, Qt::ControlModifier);  // nothing built: nothing to fit
        EXPECT_TRUE(form.Drawing->View().IsOriginal()) << c.name;
        BuildKoch(driver, 4, c.area);
        const raster::Bitmap built = form.Image1->Picture();
        driver.Press(Qt::Key_Plus, Qt::ControlModifier, 2);
        driver.Press(Qt::Key_9, Qt::ControlModifier);
        const raster::Bitmap& fitted = form.Image1->Picture();
        const QRect bounds = BlackBounds(fitted);
        const int m = DrawingView::kFitMargin;
        const int w = fitted.Width(), h = fitted.Height();
        if (c.across) {
            // The curve's last vertex, its right end, is the one pixel a line leaves out.
            EXPECT_EQ(bounds.left(), m) << c.name;
            EXPECT_GE(bounds.right(), w - 2 - m) << c.name;
            EXPECT_LE(bounds.right(), w - 1 - m) << c.name;
            EXPECT_LE(std::abs(bounds.top() - (h - 1 - bounds.bottom())), 1) << c.name;
            EXPECT_GT(bounds.top(), m) << c.name;
        } else {
            EXPECT_EQ(bounds.top(), m) << c.name;
            EXPECT_EQ(bounds.bottom(), h - 1 - m) << c.name;
            EXPECT_LE(std::abs(bounds.left() - (w - 1 - bounds.right())), 1) << c.name;
            EXPECT_GT(bounds.left(), m) << c.name;
        }
        const QRect builtBounds = BlackBounds(built);
        EXPECT_GT(c.across ? bounds.width() : bounds.height(), c.across ? builtBounds.width() : builtBounds.height())
            << c.name;
        driver.Press(Qt::Key_0, Qt::ControlModifier);
        EXPECT_TRUE(SamePicture(std::string("fit-original-") + c.name, built, form.Image1->Picture()));
    }
}

// Off at first, the saved picture and the clipboard are the drawing as shown; on, they
// are the drawing Ctrl+9 would show, and the screen keeps its view; the choice is
// remembered.
TEST(FitPictures, SavedCopiedAndPrintedFittedWhileTheScreenKeepsItsView) {
    QTemporaryDir folder;
    {
        WindowDriver driver;
        TForm1& form = driver.form;
        QAction* fitPictures = form.Fitting->FitPicturesAction;
        EXPECT_FALSE(fitPictures->isChecked());
        BuildKoch(driver, 4, {568, 531});
        driver.Press(Qt::Key_Plus, Qt::ControlModifier, 2);
        const raster::Bitmap zoomed = form.Image1->Picture();
        const CurveView zoomedView = form.Drawing->View();
        EXPECT_EQ(Copied(form, QStringLiteral("image/bmp")), BmpBytes(zoomed));

        fitPictures->trigger();  // as the menu does
        const QByteArray bmp = Copied(form, QStringLiteral("image/bmp"));
        const QByteArray svg = Copied(form, QStringLiteral("image/svg+xml"));
        driver.saveAnswers.push_back(WindowDriver::SaveAnswer{folder.filePath(QStringLiteral("fitted.bmp")), {}});
        driver.Click(form.Button2);
        EXPECT_TRUE(form.Image1->Picture() == zoomed);
        EXPECT_TRUE(form.Drawing->View().scale == zoomedView.scale);

        driver.Press(Qt::Key_9, Qt::ControlModifier);
        const QByteArray shown = BmpBytes(form.Image1->Picture());
        EXPECT_EQ(bmp, shown);
        EXPECT_EQ(Contents(folder.filePath(QStringLiteral("fitted.bmp"))), shown);
        // The printed page paints the lines the clipboard's SVG holds: the fitted
        // drawing's, as the drawing on screen now gives them with the option off.
        fitPictures->trigger();
        EXPECT_EQ(svg, Copied(form, QStringLiteral("image/svg+xml")));
        fitPictures->trigger();
        EXPECT_TRUE(driver.boxes.empty());
    }
    WindowDriver again;
    EXPECT_TRUE(again.form.Fitting->FitPicturesAction->isChecked());
    again.form.Fitting->FitPicturesAction->trigger();
    WindowDriver last;
    EXPECT_FALSE(last.form.Fitting->FitPicturesAction->isChecked());
}
