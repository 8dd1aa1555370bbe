// Building to the pixel in the window, driven with real key and wheel events: the menu's
// item and threshold, remembered; zoomed in some 2^10 and 2^30 times, a drawing with detail the
// built curve lacks, the walk's own drawing of that view, and the build's steps drawn
// through the view where they can be made; Ctrl+0, the mode off and Escape give today's
// drawing; the memory stays within a bound while zooming.
#include "building/StyledDrawing.h"
#include "deep/DeepCurve.h"
#include "deep/DeepDrawing.h"
#include "design/DesignFile.h"
#include "geometry/CurveBuild.h"
#include "numbers/NearestDouble.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"
#include "ui/commands/StyleCommands.h"
#include "ui/view/DrawingView.h"
#include "ui/view/ToPixelView.h"

#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <fstream>
#include <memory>
#include <string>

namespace {

// The mode switched on from the menu for one test, and off again after, so that the next
// window starts as the others do.
class ToPixelWindow : public ::testing::Test {
protected:
    ToPixelWindow() { form.ToPixel->ToggleAction->trigger(); }
    ~ToPixelWindow() override {
        form.ToPixel->SetOn(false);
        form.ToPixel->SetThreshold(1);
    }

    // The Lévy curve: the template's middle vertex dragged up to (100, 0).
    void BuildLevy(int steps) {
        driver.Drag(form.Image2, {100, 50}, {{100, 0}});
        driver.Type(form.SpinEdit2, QString::number(steps));
        driver.Build();
    }
    // Zooms in about the picture's centre by 2^times, with Ctrl++, and waits for the frame.
    void ZoomIn(int times) {
        driver.Press(Qt::Key_Plus, Qt::ControlModifier, times);
        Settle();
    }
    void Settle() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !form.ToPixel->Pending(); }, 120000));
        QCoreApplication::processEvents();
    }
    // The built curve drawn through the view, as the window draws it with the mode off.
    raster::Bitmap BuiltThroughView() const {
        const raster::Bitmap& shown = form.Image1->Picture();
        raster::Bitmap drawing(shown.Width(), shown.Height());
        raster::Canvas canvas(drawing);
        Curve->RedrawInView(canvas, form.Drawing->View());
        return drawing;
    }
    // The walk's own drawing of the view, on the test's thread.
    raster::Bitmap Walked(int threshold) const {
        const Design design = form.CurrentDesign();
        std::unique_ptr<PolyLine> t1(new PolyLine), t2(new PolyLine);
        PutShape(design.templates[0], *t1);
        PutShape(design.templates[1], *t2);
        const raster::Bitmap& shown = form.Image1->Picture();
        DeepOrder order{ModeOf(design), *t1, *t2, design.steps, threshold, 0, 0, 0, 0, {}, 0, 0, shown.Width(),
                        shown.Height(), {},  {}};
        PlaceBase(order, design.width, design.height, design.base);
        order.view = form.Drawing->View();
        raster::Bitmap drawing(shown.Width(), shown.Height());
        DrawDeep(DeepCurve(order), drawing, 0, nullptr);
        return drawing;
    }

    WindowDriver driver;
    TForm1& form = driver.form;
};

void Wheel(QWidget* widget, QPoint at, int notches) {
    QWheelEvent wheel(at, widget->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;  // not Linux: nothing to hold
}

}  // namespace

TEST(ToPixelSetting, IsInTheDrawingsMenuOffAtFirstAndRemembered) {
    {
        WindowDriver driver;
        ToPixelView& toPixel = *driver.form.ToPixel;
        EXPECT_FALSE(toPixel.On());
        EXPECT_TRUE(driver.form.Image1Menu->actions().contains(toPixel.ToggleAction));
        EXPECT_TRUE(driver.form.Image1Menu->actions().contains(toPixel.ThresholdMenu->menuAction()));
        EXPECT_EQ(toPixel.ToggleAction->text(), QStringLiteral("До пикселя"));
        QStringList thresholds;
        for (QAction* choice : toPixel.ThresholdMenu->actions()) thresholds << choice->text();
        EXPECT_EQ(thresholds,
                  (QStringList{QStringLiteral("1 пиксель"), QStringLiteral("2 пикселя"), QStringLiteral("4 пикселя")}));
        EXPECT_EQ(toPixel.Threshold(), 1);
        toPixel.ToggleAction->trigger();  // as the menu does
        toPixel.ThresholdMenu->actions()[2]->trigger();
        EXPECT_TRUE(toPixel.On());
        EXPECT_EQ(toPixel.Threshold(), 4);
    }
    WindowDriver driver;
    EXPECT_TRUE(driver.form.ToPixel->On());
    EXPECT_EQ(driver.form.ToPixel->Threshold(), 4);
    EXPECT_TRUE(driver.form.ToPixel->ThresholdMenu->actions()[2]->isChecked());
    driver.form.ToPixel->ToggleAction->trigger();
    driver.form.ToPixel->ThresholdMenu->actions()[0]->trigger();
    WindowDriver again;
    EXPECT_FALSE(again.form.ToPixel->On());
    EXPECT_EQ(again.form.ToPixel->Threshold(), 1);
}

// Zoomed twice, the Lévy curve to the pixel is the build's 18 steps drawn through the
// view (its segments, 1/sqrt(2) of theirs, fall under a pixel there), which the design's
// 10 steps are not.
TEST_F(ToPixelWindow, ZoomedTwiceIsTheBuildOfThePixelsDepth) {
    BuildLevy(10);
    const raster::Bitmap built = form.Image1->Picture();
    ZoomIn(1);
    const raster::Bitmap shown = form.Image1->Picture();
    EXPECT_FALSE(shown == BuiltThroughView());
    std::unique_ptr<PolyLine> curve(new PolyLine), next(new PolyLine);
    const Design design = form.CurrentDesign();
    BuildCurve(curve, next, ModeTemplate1, *Template1, *Template2, 18, design.width, design.height);
    raster::Bitmap deepBuild(shown.Width(), shown.Height());
    raster::Canvas canvas(deepBuild);
    curve->RedrawInView(canvas, form.Drawing->View());
    EXPECT_TRUE(SamePicture("to-pixel-zoom2", deepBuild, shown));

    // Ctrl+0: the build's own drawing.
    driver.Press(Qt::Key_0, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(SamePicture("to-pixel-original", built, form.Image1->Picture()));
}

// Zoomed by the wheel about the curve's first vertex (189, 265), 5/4 to the 31st (some
// 2^10) and to the 93rd (some 2^30), there is still detail to see, the walk's own drawing;
// the mode off gives the built curve zoomed, as today; the memory stays within a bound.
TEST_F(ToPixelWindow, ZoomedDeepShowsNewDetailInBoundedMemory) {
    BuildLevy(12);
    const long before = ResidentKilobytes();
    long most = before;
    Wheel(form.Image1, {189, 265}, 31);
    Settle();
    EXPECT_GT(form.Drawing->View().scale, Extended(1000));
    raster::Bitmap shown = form.Image1->Picture();
    EXPECT_FALSE(shown == BuiltThroughView());
    EXPECT_TRUE(SamePicture("to-pixel-2^10", Walked(1), shown));
    most = std::max(most, ResidentKilobytes());
    for (int i = 0; i < 31; ++i) {
        Wheel(form.Image1, {189, 265}, 2);
        Settle();
        most = std::max(most, ResidentKilobytes());
    }
    EXPECT_GT(form.Drawing->View().scale, Extended(1'000'000'000));
    shown = form.Image1->Picture();
    EXPECT_FALSE(shown == BuiltThroughView());
    EXPECT_TRUE(SamePicture("to-pixel-2^30", Walked(1), shown));
    // The walk holds a stack of its depth and a picture for each thread, never the curve.
    EXPECT_LT(most - before, 400 * 1024) << "kB, from " << before;

    form.ToPixel->ToggleAction->trigger();
    EXPECT_FALSE(form.ToPixel->On());
    EXPECT_TRUE(SamePicture("to-pixel-off", BuiltThroughView(), form.Image1->Picture()));
}

// The snowflake, by its polygon base, and the arrowhead, by its mirrored copies, zoomed: the
// walk's drawing of the view, with detail the built curve lacks. Alternating templates that
// mix segments left to the alternation with kept ones are drawn as built.
TEST_F(ToPixelWindow, SegmentRulesAndAPolygonBaseAreRefined) {
    // By the wheel about a vertex a third along the curve, some 9 times: the snowflake's
    // middle, about which Ctrl++ zooms, is empty.
    const auto zoomAboutTheCurve = [this] {
        const std::int32_t third = Curve->SegmentCount / 3;
        Wheel(form.Image1,
              {static_cast<int>(NearestDouble(Curve->X[third])), static_cast<int>(NearestDouble(Curve->Y[third]))}, 10);
        Settle();
    };
    for (const char* name : {"snowflake", "arrowhead"}) {
        SCOPED_TRACE(name);
        driver.DropFile(QString::fromStdString(TestDataPath(std::string("rules/") + name + ".tarvelina").string()));
        driver.Build();
        zoomAboutTheCurve();
        EXPECT_FALSE(form.Image1->Picture() == BuiltThroughView());
        EXPECT_TRUE(SamePicture(std::string("to-pixel-") + name, Walked(1), form.Image1->Picture()));
        driver.Press(Qt::Key_0, Qt::ControlModifier);
        Settle();
    }
    QTemporaryDir folder;
    const DesignReading flake = ReadDesignFile(TestDataPath("rules/snowflake.tarvelina").string());
    ASSERT_TRUE(flake.design);
    Design mixed = *flake.design;
    mixed.templates[1].on = true;
    mixed.templates[0].rules[1] = rule::Kept;
    const QString path = folder.filePath(QStringLiteral("mixed.tarvelina"));
    std::ofstream(path.toStdString()) << DesignText(mixed);
    driver.DropFile(path);
    driver.Build();
    zoomAboutTheCurve();
    EXPECT_FALSE(form.ToPixel->Pending());
    EXPECT_TRUE(SamePicture("to-pixel-mixed", BuiltThroughView(), form.Image1->Picture()));
}

// The walk draws black on white: a drawing in a style, zoomed, is the built curve drawn
// through the view in its style, not the walk's black one.
TEST_F(ToPixelWindow, ADrawingInAStyleIsDrawnAsBuilt) {
    BuildLevy(10);
    form.SetStyle(StyleCommands::AlongTheCurve());
    ZoomIn(1);
    EXPECT_FALSE(form.ToPixel->Pending());
    const raster::Bitmap& shown = form.Image1->Picture();
    raster::Bitmap styled(shown.Width(), shown.Height());
    raster::Canvas canvas(styled);
    RedrawInStyle(*Curve, canvas, form.Drawing->View(), form.CurrentDesign(), nullptr);
    EXPECT_TRUE(SamePicture("to-pixel-style", styled, shown));
}

// Escape gives up the frame in hand and keeps the drawing: the built curve zoomed.
TEST_F(ToPixelWindow, EscapeKeepsTheDrawing) {
    BuildLevy(12);
    driver.Press(Qt::Key_Plus, Qt::ControlModifier, 20);
    driver.Press(Qt::Key_Escape);
    EXPECT_FALSE(form.ToPixel->Pending());
    QTest::qWait(200);
    EXPECT_TRUE(SamePicture("to-pixel-escape", BuiltThroughView(), form.Image1->Picture()));
}
