// The template editors: picking and dragging vertices with the mouse, and the segment
// count boxes, driven with real events.
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

struct PickCase {
    const char* name;
    int segments;
    std::vector<std::pair<QPoint, QPoint>> setup;  // drags that shape the template first
    QPoint press;
    int expected;  // the vertex picked, -1 for none
};

// Names the case in test listings.
void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

class PickRule : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickRule, TakesTheHighestInnerVertexWithinReach) {
    const PickCase& c = GetParam();
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Type(form.SpinEdit1, QString::number(c.segments));
    for (const auto& [from, to] : c.setup) driver.Drag(form.Image2, from, {to});
    std::vector<Extended> xs(Template1->X, Template1->X + c.segments + 1);
    std::vector<Extended> ys(Template1->Y, Template1->Y + c.segments + 1);

    QTest::mousePress(form.Image2, Qt::LeftButton, {}, c.press);
    EXPECT_EQ(Selected1, c.expected);
    QTest::mouseMove(form.Image2, c.press + QPoint(10, -20));
    QTest::mouseRelease(form.Image2, Qt::LeftButton, {}, c.press + QPoint(10, -20));
    EXPECT_EQ(Selected1, -1);
    for (int i = 0; i <= c.segments; ++i) {
        // moved as the editor moves it: (mouse + vertex) - last mouse
        const bool moved = i == c.expected;
        EXPECT_EQ(Template1->X[i], moved ? (c.press.x() + 10 + xs[i]) - c.press.x() : xs[i]) << i;
        EXPECT_EQ(Template1->Y[i], moved ? (c.press.y() - 20 + ys[i]) - c.press.y() : ys[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Editor, PickRule,
    ::testing::Values(PickCase{"on_the_vertex", 2, {}, {100, 50}, 1},
                      PickCase{"three_right_distance_9", 2, {}, {103, 50}, 1},
                      PickCase{"three_right_one_down_distance_10", 2, {}, {103, 51}, -1},
                      PickCase{"first_vertex_never", 2, {}, {50, 50}, -1},
                      PickCase{"last_vertex_never", 2, {}, {150, 50}, -1},
                      // vertex 1 of three segments (83.3, 50) dragged next to vertex 2 (116.7, 50)
                      PickCase{"two_in_reach_take_the_higher", 3, {{{83, 50}, {114, 50}}}, {115, 50}, 2},
                      PickCase{"lower_alone_in_reach", 3, {{{83, 50}, {114, 50}}}, {113, 50}, 1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(EditorDrag, KeepsThePointersOffsetAndFollowsItOutsideThePicture) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Drag(form.Image2, {101, 50}, {{105, 40}, {111, 30}});  // 1 pixel right of the vertex
    EXPECT_EQ(Template1->X[1], Extended(110));
    EXPECT_EQ(Template1->Y[1], Extended(30));

    driver.Drag(form.Image2, {110, 30}, {{150, 0}, {-40, -70}});  // out past the top-left corner
    EXPECT_EQ(Template1->X[1], Extended(-40));
    EXPECT_EQ(Template1->Y[1], Extended(-70));
    EXPECT_EQ(Selected1, -1);

    // The template now bends far outside; the editor still shows what lies inside.
    raster::Bitmap expected(200, 100);
    raster::Canvas canvas(expected);
    Template1->Draw(canvas, true);
    EXPECT_TRUE(SamePicture("dragged-out", expected, form.Image2->Picture()));
}

TEST(EditorDrag, EveryButtonReleaseEndsTheDragWhereverItHappens) {
    WindowDriver driver;
    TForm1& form = driver.form;
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        form.SpinEdit1->setValue(3);
        form.SpinEdit1->setValue(2);
        driver.Drag(form.Image2, {100, 50}, {{100, 60}, {300, -50}}, button);
        EXPECT_EQ(Selected1, -1);
        EXPECT_EQ(Template1->X[1], Extended(300));
        Hover(form.Image2, {120, 50});  // back over the picture with no button held
        EXPECT_EQ(Template1->X[1], Extended(300));
        EXPECT_EQ(Template1->Y[1], Extended(-50));
    }
}

// A box or dialog opened from the keyboard in the middle of a drag takes the mouse; the
// button comes up over it, and the drag must end there.
TEST(EditorDrag, EndsWhenItsButtonComesUpOverABoxOrDialog) {
    for (const char* opener : {"refused_build", "save_dialog"}) {
        WindowDriver driver;
        TForm1& form = driver.form;
        driver.Type(form.SpinEdit2, QStringLiteral("20"));  // 2^20 segments: the build is refused
        int shown = 0;
        form.ExecModal = [&](QDialog& dialog) {
            ++shown;
            dialog.setWindowModality(Qt::ApplicationModal);
            dialog.show();
            QTest::mouseRelease(&dialog, Qt::LeftButton, {}, dialog.rect().center());
            dialog.hide();
            return static_cast<int>(QDialog::Rejected);
        };
        QTest::mousePress(form.Image2, Qt::LeftButton, {}, {100, 50});
        QTest::mouseMove(form.Image2, {100, 60});
        ASSERT_EQ(Template1->Y[1], Extended(60)) << opener;
        QPushButton* button = std::string(opener) == "refused_build" ? form.Button1 : form.Button2;
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_EQ(shown, 1) << opener;
        EXPECT_EQ(Selected1, -1) << opener;
        Hover(form.Image2, {130, 20});  // no button held
        EXPECT_EQ(Template1->X[1], Extended(100)) << opener;
        EXPECT_EQ(Template1->Y[1], Extended(60)) << opener;
    }
}

TEST(EditorDrag, TemplateTwoHasItsOwnEditor) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Drag(form.Image3, {100, 50}, {{90, 80}});
    EXPECT_EQ(Template2->X[1], Extended(90));
    EXPECT_EQ(Template2->Y[1], Extended(80));
    EXPECT_EQ(Template1->Y[1], Extended(50));
}

TEST(EditorSegments, ChangingTheCountStraightensTheTemplateAndUpdatesTheDisplay) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Drag(form.Image2, {100, 50}, {{100, 20}});
    driver.Type(form.SpinEdit1, QStringLiteral("4"));
    ASSERT_EQ(Template1->SegmentCount, 4);
    const Extended expected[] = {50, 75, 100, 125, 150};
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(Template1->X[i], expected[i]);
        EXPECT_EQ(Template1->Y[i], Extended(50));
    }
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("1024"));

    // A number typed straightens it once taken, also one that keeps the count.
    driver.Drag(form.Image2, {75, 50}, {{75, 90}});
    ASSERT_EQ(Template1->Y[1], Extended(90));
    QTest::keyClick(form.SpinEdit1, Qt::Key_Home);
    QTest::keyClick(form.SpinEdit1, Qt::Key_0);
    EXPECT_EQ(form.SpinEdit1->text(), QStringLiteral("04"));
    EXPECT_EQ(Template1->Y[1], Extended(90));
    QTest::keyClick(form.SpinEdit1, Qt::Key_Return);
    EXPECT_EQ(form.SpinEdit1->text(), QStringLiteral("4"));
    EXPECT_EQ(Template1->Y[1], Extended(50));

    // The arrow keys change it as well; template 2 counts only once it is in use.
    QTest::keyClick(form.SpinEdit3, Qt::Key_Up);
    EXPECT_EQ(Template2->SegmentCount, 3);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("1024"));
    driver.Click(form.CheckBox2);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("602"));  // alternating 4 and 3: 1, 4, 14, 49, 172, 602
}

TEST(EditorSegments, JunkTypedOrPastedNeverLeavesTwoToFifteen) {
    WindowDriver driver;
    TForm1& form = driver.form;
    const char* const junk[] = {"abc", "0", "-5", "1", "16", "99999999999", "2.5",
                                "1e3", "",  " ",  "+", "-",  "07",          "15"};
    for (QSpinBox* box : {form.SpinEdit1, form.SpinEdit3}) {
        PolyLine& polyline = box == form.SpinEdit1 ? *Template1 : *Template2;
        for (const char* text : junk) {
            driver.Type(box, QString::fromLatin1(text));
            EXPECT_GE(polyline.SegmentCount, 2) << text;
            EXPECT_LE(polyline.SegmentCount, 15) << text;
            EXPECT_EQ(polyline.X[polyline.SegmentCount], Extended(150)) << text;
        }
        QApplication::clipboard()->setText(QStringLiteral("-1000000"));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_GE(polyline.SegmentCount, 2);
        EXPECT_LE(polyline.SegmentCount, 15);
        driver.Type(box, QStringLiteral("1"));  // on its way to 10..15: left as it was on leaving
        form.Button1->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(box->text().toInt(), polyline.SegmentCount);
    }
    EXPECT_TRUE(driver.boxes.empty());
}

TEST(EditorDrag, FarDraggedTemplatesBuildSafely) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Drag(form.Image2, {100, 50}, {{-3000, -4000}});
    driver.Type(form.SpinEdit2, QStringLiteral("19"));
    driver.Build();
    EXPECT_EQ(Curve->SegmentCount, 524'288);
    EXPECT_EQ(form.Image1->Picture().Width(), 568);
    EXPECT_EQ(form.Image1->Picture().Height(), 531);
    EXPECT_TRUE(driver.boxes.empty());
}

}  // namespace
