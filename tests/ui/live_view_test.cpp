// Building as you edit, the out-of-date mark, zooming and moving the view of the built
// curve, and resizing, driven with real mouse and key events.
#include "design/DesignFile.h"
#include "geometry/CurveView.h"
#include "tests/support/FileContents.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"
#include "ui/view/DrawingView.h"
#include "ui/view/LiveBuilding.h"

#include <QAccessible>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace {

// Building as you edit, switched on with its key for one test and off again after, so
// that the next window starts as the others do.
class LiveWindow : public ::testing::Test {
protected:
    LiveWindow() { driver.Press(Qt::Key_F5, Qt::ControlModifier); }
    ~LiveWindow() override { form.Live->SetOn(false); }

    // Waits until the latest change is on the drawing.
    void Settle() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !form.Live->Pending(); }, 60000));
        QCoreApplication::processEvents();
    }
    // The drawing now, and then what the build command draws for the same design.
    void ExpectTheButtonsDrawing(const std::string& name) {
        Settle();
        const raster::Bitmap live = form.Image1->Picture();
        driver.Build();
        EXPECT_TRUE(SamePicture(name, form.Image1->Picture(), live));
    }

    WindowDriver driver;
    TForm1& form = driver.form;
};

int BlackPixels(const raster::Bitmap& picture) {
    int black = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) black += picture.Pixel(x, y) == raster::Color::Black;
    return black;
}

// Pixels that are neither black nor white: the quiet notes drawn over the picture.
int GreyPixels(const raster::Bitmap& picture) {
    int grey = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            grey += picture.Pixel(x, y) != raster::Color::Black && picture.Pixel(x, y) != raster::Color::White;
        }
    }
    return grey;
}

raster::Bitmap Grabbed(const TForm1& form) { return BitmapOf(form.Image1->grab().toImage()); }

void Wheel(QWidget* widget, QPoint at, int notches) {
    QWheelEvent wheel(at, widget->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

TEST_F(LiveWindow, EveryKindOfChangeDrawsWhatTheButtonDraws) {
    ASSERT_TRUE(form.Live->On());
    ASSERT_TRUE(form.Live->ToggleAction->isChecked());
    ExpectTheButtonsDrawing("switched-on");  // switching on draws the design at once
    EXPECT_GT(BlackPixels(form.Image1->Picture()), 0);

    driver.Drag(form.Image2, {100, 50}, {{100, 30}, {110, 20}});
    ExpectTheButtonsDrawing("dragged");
    driver.Type(form.SpinEdit2, QStringLiteral("12"));
    ExpectTheButtonsDrawing("steps");
    driver.Type(form.SpinEdit1, QStringLiteral("3"));
    driver.Type(form.SpinEdit2, QStringLiteral("7"));
    form.Image2->setFocus(Qt::TabFocusReason);
    driver.Press(Qt::Key_Up, Qt::ShiftModifier, 2);
    ExpectTheButtonsDrawing("key-moves");
    driver.SetChecked(form.CheckBox2, true);
    driver.Drag(form.Image3, {100, 50}, {{90, 80}});
    ExpectTheButtonsDrawing("two-templates");
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    ExpectTheButtonsDrawing("undone");
    driver.Press(Qt::Key_Y, Qt::ControlModifier);
    ExpectTheButtonsDrawing("redone");
    // 10 segments, 6 steps: the largest drawing there is.
    driver.SetChecked(form.CheckBox2, false);
    driver.Type(form.SpinEdit1, QStringLiteral("10"));
    driver.Type(form.SpinEdit2, QStringLiteral("6"));
    driver.Drag(form.Image2, {100, 50}, {{100, 60}});
    Settle();
    EXPECT_EQ(Curve->SegmentCount, 1'000'000);
    ExpectTheButtonsDrawing("million");
    EXPECT_TRUE(driver.boxes.empty());
}

TEST_F(LiveWindow, ABurstOfMovesEndsOnTheLastDesign) {
    driver.Type(form.SpinEdit1, QStringLiteral("10"));
    driver.Type(form.SpinEdit2, QStringLiteral("6"));
    std::vector<QPoint> moves;
    for (int i = 1; i <= 50; ++i) moves.emplace_back(100 + i % 7, 50 - i);
    driver.Drag(form.Image2, {100, 50}, moves);
    ExpectTheButtonsDrawing("burst");
    EXPECT_EQ(Template1->Y[5], Extended(0));
}

TEST_F(LiveWindow, ARefusedDesignSaysWhyWithoutABoxAndKeepsTheCurve) {
    Settle();
    const raster::Bitmap before = form.Image1->Picture();
    EXPECT_EQ(GreyPixels(Grabbed(form)), 0);
    driver.SetChecked(form.CheckBox1, false);
    Settle();
    EXPECT_EQ(form.Drawing->Note(), QStringLiteral("Не установлен ни один шаблон"));
    EXPECT_GT(GreyPixels(Grabbed(form)), 0);
    driver.SetChecked(form.CheckBox1, true);
    driver.Type(form.SpinEdit2, QStringLiteral("20"));
    Settle();
    EXPECT_EQ(form.Drawing->Note(), QStringLiteral("Слишком много сегментов"));
    EXPECT_TRUE(SamePicture("kept", before, form.Image1->Picture()));
    EXPECT_TRUE(driver.boxes.empty());
    driver.Type(form.SpinEdit2, QStringLiteral("5"));
    ExpectTheButtonsDrawing("back");
    EXPECT_EQ(form.Drawing->Note(), QString());
    // The button keeps its box.
    driver.Type(form.SpinEdit2, QStringLiteral("20"));
    driver.Build();
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0].text, QStringLiteral("Слишком много сегментов"));
}

TEST_F(LiveWindow, AResizeBuildsForTheNewArea) {
    driver.ResizeDrawingArea(400, 300);
    ExpectTheButtonsDrawing("resized");
    EXPECT_EQ(form.Image1->Picture().Width(), 400);
}

// Whatever listens to the window's edits, whenever it began to, is told each design as
// the handlers have left it: a drag's every move, a box, a key, undo.
TEST(DesignEdited, TellsEveryEditAsTheWindowShowsItAfterItsHandlers) {
    WindowDriver driver;
    TForm1& form = driver.form;
    std::vector<Design> told;
    int unlike = 0;
    QObject::connect(&form, &TForm1::DesignEdited, &form, [&](const Design& design) {
        told.push_back(design);
        if (!SameBits(design, form.CurrentDesign())) ++unlike;
    });
    driver.Drag(form.Image2, {100, 50}, {{100, 40}, {100, 30}});
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const Design& design) {
        return design.templates[0].y[1] == Extended(40);
    })) << "the first move is told as it is made";
    EXPECT_EQ(told.back().templates[0].y[1], Extended(30));
    driver.Type(form.SpinEdit2, QStringLiteral("7"));
    EXPECT_EQ(told.back().steps, 7);
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(told.back().steps, 5);
    EXPECT_EQ(unlike, 0);
}

TEST(LiveSetting, IsRememberedAcrossWindowsAndOffAtFirst) {
    {
        WindowDriver driver;
        EXPECT_FALSE(driver.form.Live->On());
        QAction* toggle = driver.form.Live->ToggleAction;
        EXPECT_TRUE(driver.form.Image1Menu->actions().contains(toggle));
        EXPECT_EQ(toggle->text(), QStringLiteral("Строить сразу"));
        EXPECT_TRUE(toggle->isCheckable());
        toggle->trigger();  // as the menu does
        EXPECT_TRUE(driver.form.Live->On());
    }
    WindowDriver driver;
    EXPECT_TRUE(driver.form.Live->On());
    driver.Press(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_FALSE(driver.form.Live->On());
    WindowDriver again;
    EXPECT_FALSE(again.form.Live->On());
}

TEST(StaleMark, ShownOnScreenOnlyAfterABuildWhileTheDesignDiffers) {
    QTemporaryDir folder;
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Drag(form.Image2, {100, 50}, {{100, 20}});
    driver.Type(form.SpinEdit2, QStringLiteral("8"));
    EXPECT_EQ(BlackPixels(form.Image1->Picture()), 0);  // nothing drawn before the button
    EXPECT_EQ(form.Drawing->Note(), QString());         // nor any mark

    driver.Press(Qt::Key_F5);  // the button's key
    const raster::Bitmap built = form.Image1->Picture();
    EXPECT_GT(BlackPixels(built), 0);
    EXPECT_EQ(GreyPixels(Grabbed(form)), 0);
    driver.Type(form.SpinEdit2, QStringLiteral("7"));
    EXPECT_EQ(form.Drawing->Note(), DrawingView::StaleText());
    EXPECT_GT(GreyPixels(Grabbed(form)), 0);
    EXPECT_TRUE(SamePicture("unchanged", built, form.Image1->Picture()));

    const QString path = folder.filePath(QStringLiteral("stale.bmp"));
    driver.saveAnswers.push_back(WindowDriver::SaveAnswer{path, {}});
    driver.Click(form.Button2);
    EXPECT_EQ(Contents(path), BmpBytes(built));

    driver.Press(Qt::Key_Z, Qt::ControlModifier);  // back to the design drawn
    EXPECT_EQ(form.Drawing->Note(), QString());
    EXPECT_EQ(GreyPixels(Grabbed(form)), 0);
}

// A design opened shows a drawing that is not its own, and a resize leaves the curve
// built for another size: both are out of date until the next build, on screen only.
TEST(StaleMark, ShownAfterADesignIsOpenedAndAfterAResize) {
    QTemporaryDir folder;
    WindowDriver driver;
    TForm1& form = driver.form;
    Design bent = StartDesign();
    bent.templates[0].y[1] = 20;
    const QString path = folder.filePath(QStringLiteral("bent.tarvelina"));
    std::ofstream(path.toStdString(), std::ios::binary) << DesignText(bent);
    ASSERT_TRUE(form.OpenDesign(path));
    EXPECT_EQ(BlackPixels(form.Image1->Picture()), 0);
    EXPECT_EQ(form.Drawing->Note(), DrawingView::StaleText());
    EXPECT_GT(GreyPixels(Grabbed(form)), 0);

    driver.Press(Qt::Key_F5);
    EXPECT_EQ(form.Drawing->Note(), QString());
    const raster::Bitmap built = form.Image1->Picture();
    driver.ResizeDrawingArea(700, 600);
    EXPECT_EQ(form.Drawing->Note(), DrawingView::StaleText());
    driver.ResizeDrawingArea(built.Width(), built.Height());
    EXPECT_EQ(form.Drawing->Note(), QString());  // back at the size it was built for
    EXPECT_TRUE(SamePicture("built-again", built, form.Image1->Picture()));
    ASSERT_TRUE(form.OpenDesign(path));  // the same design again: the drawing is not its own
    EXPECT_EQ(form.Drawing->Note(), DrawingView::StaleText());
}

// What the drawing's corner says, a screen reader hears with the drawing: the stale mark,
// and why building as you edit drew nothing. (That it is told of each change, the
// accessibility test hears on the desktop's bus.)
TEST(StaleMark, AndTheLiveNoticeAreInTheDrawingsAccessibleDescription) {
    WindowDriver driver;
    TForm1& form = driver.form;
    const auto description = [&] {
        return QAccessible::queryAccessibleInterface(form.Image1)->text(QAccessible::Description).toStdString();
    };
    const std::string drawing = "Построенный фрактал";
    EXPECT_EQ(description(), drawing);
    driver.Press(Qt::Key_F5);
    driver.Type(form.SpinEdit2, QStringLiteral("7"));
    EXPECT_EQ(description(), drawing + ". Рисунок устарел — F5");
    driver.Press(Qt::Key_F5, Qt::ControlModifier);  // building as you edit: no stale mark
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Live->Pending(); }, 60000));
    EXPECT_EQ(description(), drawing);
    driver.SetChecked(form.CheckBox1, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Live->Pending(); }, 60000));
    QCoreApplication::processEvents();
    EXPECT_EQ(description(), drawing + ". Не установлен ни один шаблон");
    form.Live->SetOn(false);  // the next window starts as the others do
    EXPECT_EQ(description(), drawing + ". Рисунок устарел — F5");
}

TEST(ZoomAndPan, TheOriginalViewIsTheButtonsDrawing) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Drag(form.Image2, {100, 50}, {{100, 10}});
    driver.Type(form.SpinEdit2, QStringLiteral("9"));
    driver.Build();
    const raster::Bitmap built = form.Image1->Picture();

    Wheel(form.Image1, {150, 200}, 3);
    EXPECT_EQ(form.Drawing->View().scale, Extended(125) / 64);
    const raster::Bitmap zoomed = form.Image1->Picture();
    EXPECT_FALSE(zoomed == built);
    driver.Drag(form.Image1, {300, 300}, {{310, 305}, {250, 280}});
    EXPECT_FALSE(form.Image1->Picture() == zoomed);
    driver.Press(Qt::Key_Plus, Qt::ControlModifier);
    driver.Press(Qt::Key_Equal, Qt::ControlModifier);
    driver.Press(Qt::Key_Minus, Qt::ControlModifier);
    Wheel(form.Image1, {10, 500}, -2);
    driver.Press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(form.Drawing->View().IsOriginal());
    EXPECT_TRUE(SamePicture("original", built, form.Image1->Picture()));

    // The wheel zooms about the pointer: the curve point under it stays there.
    Wheel(form.Image1, {200, 100}, 1);
    const CurveView& view = form.Drawing->View();
    EXPECT_EQ(view.ShownX(200), Extended(200));
    EXPECT_EQ(view.ShownY(100), Extended(100));
}

// A view is drawn from the curve, its lines one pixel wide at any scale, also where the
// points lie far beyond the picture.
TEST(ZoomAndPan, EveryViewIsDrawnFromTheCurve) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Type(form.SpinEdit2, QStringLiteral("3"));
    driver.Build();  // the straight template: a level line at y = 265
    for (const Extended scale : {Extended(2), Extended(64), Extended(std::int64_t{1} << 20)}) {
        CurveView view;
        view.scale = scale;
        view.offsetX = Extended(284) - Extended(284) * scale;
        view.offsetY = Extended(200) - Extended(265) * scale;  // the line comes to y = 200
        form.Drawing->SetView(view);
        const raster::Bitmap& shown = form.Image1->Picture();
        raster::Bitmap direct(shown.Width(), shown.Height());
        raster::Canvas canvas(direct);
        Curve->RedrawInView(canvas, view);
        EXPECT_TRUE(SamePicture("view", direct, shown));
        int crossed = 0;  // columns the line crosses, with one pixel each, on y = 200
        for (int x = 0; x < shown.Width(); ++x) {
            int black = 0;
            for (int y = 0; y < shown.Height(); ++y) black += shown.Pixel(x, y) == raster::Color::Black;
            ASSERT_LE(black, 1) << "column " << x;
            crossed += black == 1 && shown.Pixel(x, 200) == raster::Color::Black;
        }
        EXPECT_GE(crossed, 370);
    }
    // A bent curve too, against drawing it through the view directly.
    driver.Drag(form.Image2, {100, 50}, {{100, 0}});
    driver.Build();
    CurveView view;
    view.scale = 64;
    view.offsetX = 284 - 189 * 64;  // the curve's first vertex comes to (284, 265)
    view.offsetY = 265 - 265 * 64;
    form.Drawing->SetView(view);
    raster::Bitmap direct(form.Image1->Picture().Width(), form.Image1->Picture().Height());
    raster::Canvas canvas(direct);
    Curve->RedrawInView(canvas, view);
    EXPECT_TRUE(SamePicture("bent-view", direct, form.Image1->Picture()));
    EXPECT_GT(BlackPixels(direct), 0);
}

TEST(Resize, ShrinkingThenGrowingShowsTheWholeCurve) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Drag(form.Image2, {100, 50}, {{100, 10}});
    driver.Build();
    const raster::Bitmap built = form.Image1->Picture();
    driver.ResizeDrawingArea(200, 150);
    driver.ResizeDrawingArea(568, 531);
    EXPECT_TRUE(SamePicture("regrown", built, form.Image1->Picture()));
}

}  // namespace
