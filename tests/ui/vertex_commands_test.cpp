// Adding and removing the templates' vertices in the editors: by keys, Ctrl+click and the
// editor's menu, keeping the bend, within 2..15 segments, one undo step each.
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTest>

#include <array>
#include <utility>

namespace {

// These tests drive the template editors with real key and mouse events. They check that adding or
// removing a vertex leaves the other vertices bit for bit where they were. Most tests bend a
// template, take a snapshot of the design, the editor's picture and two text boxes, run a command
// by key, click or menu, and compare the window with that snapshot. Undo and redo are checked the
// same way, by moving between snapshots. The templates are globals that the window changes, so
// indices and coordinates are read from them directly after each event. The order of events
// matters, because the insert and delete keys act on the vertex chosen last.
struct Snapshot {
    Design design;
    raster::Bitmap editor;
    QString box;
    QString count;
};

// The boxes are kept as text, so a later comparison sees what the user would read, not only the
// value behind it.
Snapshot Take(TForm1& form) {
    return {form.CurrentDesign(), form.Image2->Picture(), form.SpinEdit1->text(), form.Edit1->text()};
}

// The checks are non-fatal, so one call reports every part that differs, and the test goes on to
// its next step.
void ExpectShows(TForm1& form, const Snapshot& expected, const std::string& name) {
    EXPECT_TRUE(SameBits(form.CurrentDesign(), expected.design)) << name;
    EXPECT_TRUE(SamePicture(name, expected.editor, form.Image2->Picture()));
    EXPECT_EQ(form.SpinEdit1->text(), expected.box) << name;
    EXPECT_EQ(form.Edit1->text(), expected.count) << name;
}

// Template 1 in three segments, both inner vertices dragged off the line.
void BendThree(WindowDriver& driver) {
    // The count comes first because setting it straightens the template. The inner vertices then
    // lie at x = 50 + 100/3 and 50 + 200/3, about 83.3 and 116.7, which is why the drags start at
    // 83 and 117.
    driver.Type(driver.form.SpinEdit1, QStringLiteral("3"));
    driver.Drag(driver.form.Image2, {83, 50}, {{80, 30}, {78, 22}});
    // This drag comes last and so leaves vertex 2 chosen, which the tests rely on when they press
    // Insert.
    driver.Drag(driver.form.Image2, {117, 50}, {{125, 71}});
}

// Focus arrives by Tab from the box before the editor, not by a click, which could choose another
// vertex. A failed assertion here returns from this helper only, and the calling test carries on.
void FocusFirstEditor(WindowDriver& driver) {
    driver.form.SpinEdit3->setFocus(Qt::TabFocusReason);
    driver.Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), driver.form.Image2);
}

// The template picture as a fresh drawing of the template shows it.
raster::Bitmap Drawn(const PolyLine& polyline) {
    raster::Bitmap picture(200, 100);
    raster::Canvas canvas(picture);
    polyline.Redraw(canvas, true);
    return picture;
}

// Gives null when no popup is open, and also when the open popup is not a menu, so it serves to
// check that a menu has closed as well.
QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// Clicks the item with the mouse, as a user would, so a disabled item stays without effect. The
// menu must not be null. A missing item is reported as a failure, but the test continues.
void Choose(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        // An item's text may carry its shortcut after a tab, as in "Удалить вершину\tDel", so only
        // the part before the tab is compared.
        if (action->text().section(QLatin1Char('\t'), 0, 0) == text) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    }
    ADD_FAILURE() << "no " << text.toStdString();
}

TEST(VertexCommands, InsertAndDeleteKeepTheBendAndAreOneUndoStepEach) {
    WindowDriver driver;
    TForm1& form = driver.form;
    BendThree(driver);
    const Snapshot bent = Take(form);
    FocusFirstEditor(driver);
    ASSERT_EQ(form.Chosen1, 2);  // the vertex the mouse took last

    driver.Press(Qt::Key_Insert);  // the midpoint of the segment from vertex 2 to the end
    // Fatal, because the checks below read vertex 4, which exists only with four segments.
    ASSERT_EQ(Template1->SegmentCount, 4);
    EXPECT_EQ(form.Chosen1, 3);
    const TemplateDesign& before = bent.design.templates[0];
    const TemplateDesign after = form.CurrentDesign().templates[0];
    // Pairs of old and new index: the new vertex takes index 3, so the old end vertex moves from 3
    // to 4 and the rest keep their places.
    const std::array<std::pair<std::size_t, std::size_t>, 4> kept{{{0, 0}, {1, 1}, {2, 2}, {3, 4}}};
    for (const auto& [from, to] : kept) {
        EXPECT_EQ(BitsOf(after.x[to]), BitsOf(before.x[from])) << from;
        EXPECT_EQ(BitsOf(after.y[to]), BitsOf(before.y[from])) << from;
    }
    EXPECT_EQ(BitsOf(after.x[3]), BitsOf((before.x[2] + before.x[3]) / 2));
    EXPECT_EQ(BitsOf(after.y[3]), BitsOf((before.y[2] + before.y[3]) / 2));
    EXPECT_EQ(form.SpinEdit1->text(), QStringLiteral("4"));
    // The count is segments to the power of steps: 4^5 = 1024 with the five steps of the start.
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("1024"));
    EXPECT_TRUE(SamePicture("inserted", Drawn(*Template1), form.Image2->Picture()));
    const Snapshot inserted = Take(form);

    // The inserted vertex is still the chosen one, so Delete takes it out again and the choice
    // falls back to vertex 2.
    driver.Press(Qt::Key_Delete);
    ExpectShows(form, bent, "deleted");
    EXPECT_EQ(form.Chosen1, 2);

    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    ExpectShows(form, inserted, "delete-undone");
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    ExpectShows(form, bent, "insert-undone");
    driver.Press(Qt::Key_Y, Qt::ControlModifier);
    ExpectShows(form, inserted, "insert-redone");
    driver.Press(Qt::Key_Y, Qt::ControlModifier);
    ExpectShows(form, bent, "delete-redone");

    // Shift+Insert splits the segment before the chosen vertex: from the start to vertex 1.
    driver.Press(Qt::Key_Home);
    driver.Press(Qt::Key_Insert, Qt::ShiftModifier);
    // The new vertex takes index 1 and the former vertex 1 becomes 2, so the Delete below removes
    // the new one.
    EXPECT_EQ(form.Chosen1, 1);
    EXPECT_EQ(BitsOf(Template1->X[1]), BitsOf((before.x[0] + before.x[1]) / 2));
    EXPECT_EQ(BitsOf(Template1->Y[1]), BitsOf((before.y[0] + before.y[1]) / 2));
    driver.Press(Qt::Key_Delete);
    ExpectShows(form, bent, "first-deleted");

    // The count box goes on as ever: a count set there makes the template straight.
    driver.Press(Qt::Key_Insert);
    form.SpinEdit1->setFocus(Qt::TabFocusReason);
    // The Insert above made four segments, so one step up gives five, and all six vertices return
    // to the line y = 50.
    driver.Press(Qt::Key_Up);
    ASSERT_EQ(Template1->SegmentCount, 5);
    for (std::int32_t i = 0; i <= 5; ++i) EXPECT_EQ(Template1->Y[i], 50) << i;
}

// Template 2's editor changes template 2 and its own box, and leaves template 1 alone.
TEST(VertexCommands, TheSecondEditorWorksOnTheSecondTemplate) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.SetChecked(form.CheckBox2, true);
    driver.Drag(form.Image3, {100, 50}, {{90, 80}});
    const Design bent = form.CurrentDesign();
    FocusFirstEditor(driver);
    // The second editor follows the first in the tab order, so one more Tab reaches it.
    driver.Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form.Image3);
    driver.Press(Qt::Key_Insert);
    EXPECT_EQ(Template2->SegmentCount, 3);
    EXPECT_EQ(form.SpinEdit3->text(), QStringLiteral("3"));
    // Insert split the segment from vertex 1 to the end, so the new vertex is 2 and the dragged
    // one stays at index 1 with y = 80.
    EXPECT_EQ(form.Chosen2, 2);
    EXPECT_EQ(Template2->Y[1], 80);
    EXPECT_TRUE(SameBits(form.CurrentDesign().templates[0], bent.templates[0]));
    EXPECT_EQ(form.SpinEdit1->text(), QStringLiteral("2"));
    EXPECT_TRUE(SamePicture("second-inserted", Drawn(*Template2), form.Image3->Picture()));
    driver.Press(Qt::Key_Delete);
    EXPECT_TRUE(SameBits(form.CurrentDesign(), bent));
    EXPECT_EQ(form.SpinEdit3->text(), QStringLiteral("2"));
}

// One end of the allowed range of 2 to 15 segments: the count to set, an inner vertex of the
// straight template to drag, and the key and menu item that would go past the limit.
struct LimitCase {
    const char* name;
    int segments;
    QPoint vertex;
    Qt::Key key;
    const char* command;
};

// GoogleTest finds this by its name and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class VertexLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(VertexLimit, TheKeyDoesNothingAndTheMenuCommandIsOff) {
    const LimitCase& c = GetParam();
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Type(form.SpinEdit1, QString::number(c.segments));
    // With 15 segments the vertices stand 100/15 apart, so vertex 6 is at 50 + 40 = 90; with two,
    // the middle one is at 100. The bend would show a refused command that straightened the
    // template after all.
    driver.Drag(form.Image2, c.vertex, {c.vertex + QPoint(4, -20)});
    const Snapshot bent = Take(form);
    // Counted after the set-up, whose own changes are undo steps too, so a refused key that still
    // recorded an empty step would be noticed.
    const std::size_t steps = form.Session().History().UndoCount();
    FocusFirstEditor(driver);
    driver.Press(c.key);
    ExpectShows(form, bent, c.name);
    EXPECT_EQ(form.Session().History().UndoCount(), steps);

    driver.Press(Qt::Key_Menu);
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
        // This loop passes silently if no item matches; the Choose below then reports the missing
        // item.
        if (action->text().startsWith(QString::fromUtf8(c.command))) {
            EXPECT_FALSE(action->isEnabled());
        }
    }
    Choose(menu, QString::fromUtf8(c.command));
    ExpectShows(form, bent, std::string(c.name) + "-menu");
    // Clicking a disabled item does not close the menu, so it is closed by hand.
    menu->close();
}

INSTANTIATE_TEST_SUITE_P(VertexCommands, VertexLimit,
                         ::testing::Values(LimitCase{"insert_at_15", 15, {90, 50}, Qt::Key_Insert, "Добавить вершину"},
                                           LimitCase{"delete_at_2", 2, {100, 50}, Qt::Key_Delete, "Удалить вершину"}),
                         [](const auto& row) { return std::string(row.param.name); });

// The template: (50, 50) - (100, 20) - (150, 50).
TEST(VertexCommands, CtrlClickOnASegmentAddsAVertexThere) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Drag(form.Image2, {100, 50}, {{100, 20}});
    const Snapshot bent = Take(form);
    const std::size_t steps = form.Session().History().UndoCount();

    // Away from the segments, and on a vertex (which the press takes as ever), nothing is added.
    QTest::mouseClick(form.Image2, Qt::LeftButton, Qt::ControlModifier, {75, 40});
    // The first segment passes x = 75 at y = 35, so the click above at y = 40 is over four pixels
    // off it. This one is within two pixels of the vertex (100, 20), and must not move it either.
    QTest::mouseClick(form.Image2, Qt::LeftButton, Qt::ControlModifier, {101, 21});
    ExpectShows(form, bent, "ctrl-click-missed");
    EXPECT_EQ(form.Session().History().UndoCount(), steps);

    // A pixel off the segment: the vertex goes where the click was.
    QTest::mouseClick(form.Image2, Qt::LeftButton, Qt::ControlModifier, {124, 33});
    ASSERT_EQ(Template1->SegmentCount, 3);
    // The segment passes x = 124 at y = 34.4, so 33 shows that the vertex takes the click's own
    // point and not the nearest one on the segment.
    EXPECT_EQ(Template1->X[2], 124);
    EXPECT_EQ(Template1->Y[2], 33);
    EXPECT_EQ(BitsOf(Template1->X[1]), BitsOf(Extended(100)));
    EXPECT_EQ(BitsOf(Template1->Y[1]), BitsOf(Extended(20)));
    EXPECT_EQ(form.Chosen1, 2);
    EXPECT_EQ(form.SpinEdit1->text(), QStringLiteral("3"));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("243"));
    EXPECT_TRUE(SamePicture("ctrl-clicked", Drawn(*Template1), form.Image2->Picture()));
    EXPECT_EQ(form.Session().History().UndoCount(), steps + 1);

    // Held, the press drags the new vertex on: a step of its own.
    QTest::mousePress(form.Image2, Qt::LeftButton, Qt::ControlModifier, {75, 35});
    QTest::mouseMove(form.Image2, {70, 45});
    QTest::mouseRelease(form.Image2, Qt::LeftButton, Qt::ControlModifier, {70, 45});
    ASSERT_EQ(Template1->SegmentCount, 4);
    EXPECT_EQ(Template1->X[1], 70);
    EXPECT_EQ(Template1->Y[1], 45);
    // The first undo takes back only the drag, the second the vertex added by the press, and the
    // third the one from the earlier click.
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Template1->X[1], 75);
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    ExpectShows(form, bent, "ctrl-clicks-undone");
}

TEST(VertexCommands, TheEditorsMenuOffersItsCommands) {
    WindowDriver driver;
    TForm1& form = driver.form;
    BendThree(driver);
    const Snapshot bent = Take(form);

    // A right click on a segment: "add" splits that segment.
    QTest::mouseClick(form.Image2, Qt::RightButton, {}, {100, 47});
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // The drawing has a menu of its own, which must not be the one that opens over an editor.
    ASSERT_NE(menu, form.Image1Menu);
    QStringList texts;
    for (const QAction* action : menu->actions()) texts << ShownMenuText(*action);
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("Добавить вершину\tIns"), QStringLiteral("Удалить вершину\tDel"), QString(),
                           QStringLiteral("Предыдущая вершина\tPgUp"), QStringLiteral("Следующая вершина\tPgDown"),
                           QStringLiteral("Координаты вершины…\tF2"), QStringLiteral("Решётка"), QString(),
                           QStringLiteral("Отменить\tCtrl+Z"), QStringLiteral("Повторить\tCtrl+Shift+Z")}));
    Choose(menu, QStringLiteral("Добавить вершину"));
    EXPECT_EQ(OpenMenu(), nullptr);
    ASSERT_EQ(Template1->SegmentCount, 4);
    // Vertex 2 was chosen before the click, and splitting after it would have given 3. Getting 2
    // shows that the segment under the pointer, from vertex 1 to 2, was split, at its midpoint and
    // not at the click.
    EXPECT_EQ(form.Chosen1, 2);
    const TemplateDesign& before = bent.design.templates[0];
    EXPECT_EQ(BitsOf(Template1->X[2]), BitsOf((before.x[1] + before.x[2]) / 2));
    EXPECT_EQ(form.SpinEdit1->text(), QStringLiteral("4"));

    // The Menu key, with the focus in the editor, opens the editor's menu there.
    FocusFirstEditor(driver);
    driver.Press(Qt::Key_Menu);
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(form.Image1Menu->isVisible());
    // Moves the choice from 2 to 3 and the next command moves it back, so that the removal below
    // takes the vertex added by the menu and restores the bent template.
    Choose(menu, QStringLiteral("Следующая вершина"));
    EXPECT_EQ(form.Chosen1, 3);
    driver.Press(Qt::Key_Menu);
    Choose(OpenMenu(), QStringLiteral("Предыдущая вершина"));
    EXPECT_EQ(form.Chosen1, 2);
    driver.Press(Qt::Key_Menu);
    Choose(OpenMenu(), QStringLiteral("Удалить вершину"));
    ExpectShows(form, bent, "removed-by-menu");
    driver.Press(Qt::Key_Menu);
    Choose(OpenMenu(), QStringLiteral("Отменить"));
    EXPECT_EQ(Template1->SegmentCount, 4);
    driver.Press(Qt::Key_Menu);
    Choose(OpenMenu(), QStringLiteral("Повторить"));
    ExpectShows(form, bent, "redone-by-menu");

    // A right drag still drags a vertex, and opens no menu.
    driver.Drag(form.Image2, {78, 22}, {{70, 20}}, Qt::RightButton);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(Template1->SegmentCount, 3);
    EXPECT_EQ(Template1->Y[1], 20);
}

}  // namespace
