// The template editors from the keyboard, their marks on screen, and the pointer's shapes.
#include "pictures/BmpFormat.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

void FocusFirstEditorByTab(WindowDriver& driver) {
    driver.form.SpinEdit3->setFocus(Qt::TabFocusReason);
    driver.Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), driver.form.Image2);
}

struct KeyMoveCase {
    const char* name;
    int segments;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int presses;
    QPoint pixel;               // where the vertex is drawn: the mouse presses there
    std::vector<QPoint> moves;  // the same offsets, pixel by pixel
};

void PrintTo(const KeyMoveCase& c, std::ostream* out) { *out << c.name; }

std::vector<QPoint> Steps(QPoint from, QPoint step, int count) {
    std::vector<QPoint> points;
    for (int i = 1; i <= count; ++i) points.push_back(from + step * i);
    return points;
}

class KeyMove : public ::testing::TestWithParam<KeyMoveCase> {};

// Vertex 1 of three segments lies at (83.33..., 50): the keys must round as the mouse does.
TEST_P(KeyMove, EqualsAMouseDragByTheSameOffsetToTheBit) {
    const KeyMoveCase& c = GetParam();
    Design byKeys;
    raster::Bitmap keysPicture;
    {
        WindowDriver driver;
        driver.Type(driver.form.SpinEdit1, QString::number(c.segments));
        FocusFirstEditorByTab(driver);
        driver.Press(c.key, c.modifiers, c.presses);
        byKeys = driver.form.CurrentDesign();
        keysPicture = driver.form.Image2->Picture();
    }
    WindowDriver driver;
    driver.Type(driver.form.SpinEdit1, QString::number(c.segments));
    driver.Drag(driver.form.Image2, c.pixel, c.moves);
    EXPECT_TRUE(SameBits(byKeys, driver.form.CurrentDesign()));
    EXPECT_TRUE(SamePicture(std::string("keys-") + c.name, driver.form.Image2->Picture(), keysPicture));
}

INSTANTIATE_TEST_SUITE_P(
    EditorKeys, KeyMove,
    ::testing::Values(
        KeyMoveCase{"ten_right", 3, Qt::Key_Right, Qt::NoModifier, 10, {83, 50}, Steps({83, 50}, {1, 0}, 10)},
        KeyMoveCase{"shift_right_once", 3, Qt::Key_Right, Qt::ShiftModifier, 1, {83, 50}, {{93, 50}}},
        KeyMoveCase{"three_shift_up", 3, Qt::Key_Up, Qt::ShiftModifier, 3, {83, 50}, Steps({83, 50}, {0, -10}, 3)},
        KeyMoveCase{"seven_left", 2, Qt::Key_Left, Qt::NoModifier, 7, {100, 50}, Steps({100, 50}, {-1, 0}, 7)},
        KeyMoveCase{"shift_down_out", 2, Qt::Key_Down, Qt::ShiftModifier, 6, {100, 50}, Steps({100, 50}, {0, 10}, 6)}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(EditorKeys, AVertexDraggedOutOfThePictureIsChosenAndBroughtBack) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Type(form.SpinEdit1, QStringLiteral("3"));
    driver.Drag(form.Image2, {83, 50}, {{-40, -70}});
    driver.Drag(form.Image2, {117, 50}, {{330, 20}});
    QTest::mousePress(form.Image2, Qt::LeftButton, {}, {199, 20});  // out of reach of the picture
    EXPECT_EQ(Selected1, -1);
    QTest::mouseRelease(form.Image2, Qt::LeftButton, {}, {199, 20});

    FocusFirstEditorByTab(driver);
    EXPECT_EQ(form.Chosen1, 2);  // the vertex nearest the last press
    EXPECT_TRUE(form.Image2->accessibleDescription().startsWith(
        QStringLiteral("Вершина 2 из 2: x 330, y 20, за краем рисунка")));
    // The editor shows at its edges where both lie: marks inside the picture's frame.
    const raster::Bitmap shown = BitmapOf(form.Image2->grab().toImage());
    const raster::Bitmap picture = form.Image2->Picture();
    EXPECT_NE(shown.Pixel(1, 1), picture.Pixel(1, 1));        // towards (-40, -70)
    EXPECT_NE(shown.Pixel(196, 20), picture.Pixel(196, 20));  // towards (330, 20)

    driver.Press(Qt::Key_PageDown);  // round to the first inner vertex
    EXPECT_EQ(form.Chosen1, 1);
    driver.Press(Qt::Key_Right, Qt::ShiftModifier, 13);
    driver.Press(Qt::Key_Down, Qt::ShiftModifier, 11);
    EXPECT_TRUE(form.Image2->accessibleDescription().startsWith(QStringLiteral("Вершина 1 из 2: x 90, y 40.")));
    driver.Press(Qt::Key_End);
    driver.Press(Qt::Key_Left, Qt::ShiftModifier, 20);
    EXPECT_TRUE(form.Image2->accessibleDescription().startsWith(QStringLiteral("Вершина 2 из 2: x 130, y 20.")));
    QTest::mousePress(form.Image2, Qt::LeftButton, {}, {91, 41});  // within reach again
    EXPECT_EQ(Selected1, 1);
    QTest::mouseRelease(form.Image2, Qt::LeftButton, {}, {91, 41});
}

// A press in an editor takes the focus from the box that had it, and the keys then work
// on the vertex pressed, or the one nearest the press, not on the box.
TEST(EditorKeys, APressGivesTheEditorTheKeysForThePressedOrNearestVertex) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Type(form.SpinEdit1, QStringLiteral("3"));  // inner vertices at x 83.3 and 116.7
    form.SpinEdit2->setFocus(Qt::TabFocusReason);
    driver.Drag(form.Image2, {83, 50}, {{83, 30}});
    ASSERT_EQ(QApplication::focusWidget(), form.Image2);
    EXPECT_EQ(form.Chosen1, 1);
    driver.Press(Qt::Key_Up, Qt::NoModifier, 3);
    EXPECT_EQ(Template1->Y[1], Extended(27));
    EXPECT_EQ(Template1->SegmentCount, 3);
    EXPECT_EQ(form.SpinEdit2->value(), 5);

    form.SpinEdit1->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(form.Image2, Qt::LeftButton, {}, {150, 90});  // out of reach, nearest vertex 2
    EXPECT_EQ(Selected1, -1);
    ASSERT_EQ(QApplication::focusWidget(), form.Image2);
    EXPECT_EQ(form.Chosen1, 2);
    driver.Press(Qt::Key_Down);
    EXPECT_EQ(Template1->Y[2], Extended(51));
    EXPECT_EQ(Template1->Y[1], Extended(27));
    EXPECT_EQ(Template1->SegmentCount, 3);
    EXPECT_TRUE(form.Image2->accessibleDescription().startsWith(QStringLiteral("Вершина 2 из 2: x 117, y 51")));
}

// Focus, choice and edge marks are drawn over the picture on screen; the picture that is
// saved stays the template as drawn.
TEST(EditorKeys, MarksLeaveTheSavedTemplatePictureAsItIs) {
    WindowDriver driver;
    TForm1& form = driver.form;
    QTemporaryDir folder;
    const auto saveAs = [&](const char* name) {
        driver.saveAnswers.push_back(WindowDriver::SaveAnswer{folder.filePath(name), {}});
        form.Button3Click();  // the focus stays in the editor
        return ReadBytes(folder.filePath(name).toStdString());
    };
    driver.Drag(form.Image2, {100, 50}, {{100, 130}});  // out below: marked at the bottom edge
    form.SpinEdit2->setFocus(Qt::TabFocusReason);       // the press gave the editor the focus
    const raster::Bitmap picture = form.Image2->Picture();
    const raster::Bitmap unfocused = BitmapOf(form.Image2->grab().toImage());
    const auto plain = saveAs("plain.bmp");
    EXPECT_EQ(plain, EncodeBmp(picture));

    FocusFirstEditorByTab(driver);
    EXPECT_FALSE(SamePicture("focused-on-screen", unfocused, BitmapOf(form.Image2->grab().toImage())));
    EXPECT_TRUE(SamePicture("focused-picture", picture, form.Image2->Picture()));
    EXPECT_EQ(saveAs("focused.bmp"), plain);

    driver.Press(Qt::Key_Up, Qt::ShiftModifier, 5);  // back in, framed as the chosen one
    raster::Bitmap expected(200, 100);
    raster::Canvas canvas(expected);
    Template1->Draw(canvas, true);
    EXPECT_TRUE(SamePicture("chosen-picture", expected, form.Image2->Picture()));
    const raster::Bitmap shown = BitmapOf(form.Image2->grab().toImage());
    EXPECT_NE(shown.Pixel(95, 80), expected.Pixel(95, 80));
    EXPECT_EQ(saveAs("chosen.bmp"), EncodeBmp(expected));
}

// Bend a template, build and save the drawing with the keys alone, as the mouse would.
TEST(EditorKeys, AWholeJobByKeyboardAlone) {
    QTemporaryDir folder;
    raster::Bitmap byKeys;
    {
        WindowDriver driver;
        TForm1& form = driver.form;
        ASSERT_EQ(QApplication::focusWidget(), form.SpinEdit1);
        driver.Press(Qt::Key_Up);  // 3 segments
        driver.Press(Qt::Key_Tab, Qt::NoModifier, 10);
        ASSERT_EQ(QApplication::focusWidget(), form.Image2);
        driver.Press(Qt::Key_Up, Qt::ShiftModifier, 2);
        driver.Press(Qt::Key_PageDown);
        driver.Press(Qt::Key_Down, Qt::NoModifier, 20);
        EXPECT_TRUE(form.Image2->accessibleDescription().startsWith(QStringLiteral("Вершина 2 из 2: x 117, y 70")));
        driver.Press(Qt::Key_Tab, Qt::ShiftModifier, 9);
        ASSERT_EQ(QApplication::focusWidget(), form.Button1);
        driver.Press(Qt::Key_Space);
        driver.Press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form.Button2);
        driver.saveAnswers.push_back(WindowDriver::SaveAnswer{folder.filePath("keys.bmp"), {}});
        driver.Press(Qt::Key_Space);
        byKeys = form.Image1->Picture();
        EXPECT_EQ(ReadBytes(folder.filePath("keys.bmp").toStdString()), EncodeBmp(byKeys));
    }
    WindowDriver driver;
    driver.Type(driver.form.SpinEdit1, QStringLiteral("3"));
    driver.Drag(driver.form.Image2, {83, 50}, {{83, 40}, {83, 30}});
    driver.Drag(driver.form.Image2, {117, 50}, Steps({117, 50}, {0, 1}, 20));
    driver.Build();
    EXPECT_TRUE(SamePicture("job-by-keys", driver.form.Image1->Picture(), byKeys));
}

struct PointerCase {
    const char* name;
    QPoint at;
    Qt::CursorShape shape;
};

void PrintTo(const PointerCase& c, std::ostream* out) { *out << c.name; }

class PointerShape : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerShape, TellsWhetherAPressWouldTakeAVertex) {
    const PointerCase& c = GetParam();
    WindowDriver driver;
    TForm1& form = driver.form;
    Hover(form.Image2, c.at);
    EXPECT_EQ(form.Image2->cursor().shape(), c.shape);
    QTest::mousePress(form.Image2, Qt::LeftButton, {}, c.at);
    QTest::mouseMove(form.Image2, c.at + QPoint(0, 10));
    EXPECT_EQ(form.Image2->cursor().shape(), c.shape == Qt::OpenHandCursor ? Qt::ClosedHandCursor : c.shape);
    QTest::mouseRelease(form.Image2, Qt::LeftButton, {}, c.at + QPoint(0, 10));
    EXPECT_EQ(form.Image2->cursor().shape(), c.shape);  // the vertex came along
}

INSTANTIATE_TEST_SUITE_P(EditorPointer, PointerShape,
                         ::testing::Values(PointerCase{"on_the_vertex", {100, 50}, Qt::OpenHandCursor},
                                           PointerCase{"distance_9", {103, 50}, Qt::OpenHandCursor},
                                           PointerCase{"distance_10", {103, 51}, Qt::ArrowCursor},
                                           PointerCase{"first_vertex", {50, 50}, Qt::ArrowCursor}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
