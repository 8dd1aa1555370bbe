// Undo and redo of the design with the window's keys, wherever the focus is.
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// What undo has to bring back: the design, the first template's editor as drawn, and the segment
// count shown. The members are held by value, so a snapshot stays as it was while the window goes
// on changing. The second editor's picture is not kept, though its template is part of the design.
struct Snapshot {
    Design design;
    raster::Bitmap editor;
    QString count;
};

Snapshot Take(TForm1& form) { return {form.CurrentDesign(), form.Image2->Picture(), form.Edit1->text()}; }

// The design is compared bit by bit because a coordinate can be slightly off without moving a
// pixel. The picture and the count then show that the controls followed the design.
void ExpectShows(TForm1& form, const Snapshot& expected, const std::string& name) {
    EXPECT_TRUE(SameBits(form.CurrentDesign(), expected.design)) << name;
    EXPECT_TRUE(SamePicture(name, expected.editor, form.Image2->Picture()));
    EXPECT_EQ(form.Edit1->text(), expected.count) << name;
}

TEST(Undo, ADragUndoneAndRedoneGivesTheEditorAndTheBuildAsBeforeAndAfter) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Type(form.SpinEdit1, QStringLiteral("3"));
    driver.Build();
    const Snapshot before = Take(form);
    const raster::Bitmap builtBefore = form.Image1->Picture();
    // The press is beside the inner vertex and not exactly on it: three segments from x = 50 to
    // 150 put it at about (83.3, 50).
    driver.Drag(form.Image2, {84, 51}, {{90, 40}, {97, 22}, {101, 17}});  // one step, however many moves
    driver.Build();
    const Snapshot after = Take(form);
    const raster::Bitmap builtAfter = form.Image1->Picture();

    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    ExpectShows(form, before, "drag-undone");
    // Undo changes the design and leaves the drawing area alone. The earlier curve comes back only
    // with the next build, which must match the earlier picture exactly.
    EXPECT_TRUE(SamePicture("undo-builds-nothing", builtAfter, form.Image1->Picture()));
    driver.Build();
    EXPECT_TRUE(SamePicture("built-after-undo", builtBefore, form.Image1->Picture()));

    // Ctrl+Shift+Z and Ctrl+Y are both tried. The undo that ends each round gives the second
    // shortcut something to redo.
    for (const QKeyCombination redo :
         {Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z, Qt::ControlModifier | Qt::Key_Y}) {
        driver.Press(redo.key(), redo.keyboardModifiers());
        ExpectShows(form, after, "drag-redone");
        driver.Build();
        EXPECT_TRUE(SamePicture("built-after-redo", builtAfter, form.Image1->Picture()));
        driver.Press(Qt::Key_Z, Qt::ControlModifier);
    }
}

// With the focus in the box, the keys undo the design, not the box's text: the template
// comes back bent, and the box's handler does not run again to straighten it.
TEST(Undo, ASegmentCountChangeUndoneBringsTheBentTemplateBack) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Drag(form.Image2, {100, 50}, {{120, 10}});
    const Snapshot bent = Take(form);
    driver.Type(form.SpinEdit1, QStringLiteral("4"));
    ASSERT_EQ(Template1->SegmentCount, 4);
    const Snapshot straight = Take(form);
    ASSERT_EQ(QApplication::focusWidget(), form.SpinEdit1);

    // The spy is set up after the typing, whose own signal would otherwise be counted. The box's
    // number must then change with undo and redo without a single Change.
    QSignalSpy changes(form.SpinEdit1, &SpinEdit::Change);
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    ExpectShows(form, bent, "bent-again");
    EXPECT_EQ(form.SpinEdit1->text(), QStringLiteral("2"));
    EXPECT_EQ(changes.count(), 0);
    driver.Press(Qt::Key_Y, Qt::ControlModifier);
    ExpectShows(form, straight, "straight-again");
    EXPECT_EQ(form.SpinEdit1->text(), QStringLiteral("4"));
    EXPECT_EQ(changes.count(), 0);
}

// Four steps are made: the second template switched on, its vertex dragged, the steps set to 3,
// the first template switched off. They are then undone from the last to the first.
TEST(Undo, TemplatesSwitchedAndStepsChangedAreStepsOfTheirOwn) {
    WindowDriver driver;
    TForm1& form = driver.form;
    const Snapshot start = Take(form);
    driver.SetChecked(form.CheckBox2, true);
    driver.Drag(form.Image3, {100, 50}, {{100, 80}});
    const Snapshot both = Take(form);
    driver.Type(form.SpinEdit2, QStringLiteral("3"));
    // Three steps over two-segment templates give 2 * 2 * 2 = 8.
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("8"));
    driver.SetChecked(form.CheckBox1, false);

    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(form.CheckBox1->isChecked());
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(SameBits(form.CurrentDesign(), both.design));
    EXPECT_EQ(form.SpinEdit2->value(), 5);
    // Two presses take back the drag and then the check box, which leaves the history empty.
    driver.Press(Qt::Key_Z, Qt::ControlModifier, 2);
    ExpectShows(form, start, "all-undone");
    EXPECT_FALSE(form.CheckBox2->isChecked());
    EXPECT_EQ(form.Session().History().UndoCount(), 0u);
    driver.Press(Qt::Key_Z, Qt::ControlModifier);  // nothing left: nothing changes
    ExpectShows(form, start, "nothing-left");
}

// A design changed whole (a file opened) is one step; one set whole (at start-up) is where
// undo stops.
TEST(Undo, ADesignChangedWholeIsOneStepAndOneAppliedIsNone) {
    WindowDriver driver;
    TForm1& form = driver.form;
    Design started = StartDesign();
    // 3 differs from the 5 steps a new window has, so an undo that went past the applied design
    // would show.
    started.steps = 3;
    form.ApplyDesign(started);
    const Snapshot start = Take(form);
    Design opened = StartDesign();
    opened.templates[1].on = true;
    opened.templates[0].y[1] = 20;
    opened.steps = 7;
    form.ChangeDesign(opened);
    EXPECT_EQ(form.Session().History().UndoCount(), 1u);
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    ExpectShows(form, start, "opened-undone");
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    ExpectShows(form, start, "applied-stays");
    driver.Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(SameBits(form.CurrentDesign().templates[0], opened.templates[0]));
    // Both templates have two segments, so the redone 7 steps give 2 to the 7th, 128.
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("128"));
}

// An opened design is a new document: undo goes back to it and no further, into the
// work of the document before.
TEST(Undo, ADesignFileDroppedOnTheWindowStartsAHistoryOfItsOwn) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Type(form.SpinEdit2, QStringLiteral("7"));
    const Snapshot before = Take(form);
    driver.DropFile(QString::fromStdString(TestDataPath("designs/bent.tarvelina").string()));
    EXPECT_EQ(driver.unsavedQuestions.size(), 1U) << "the steps changed: asked before dropping them";
    const Snapshot opened = Take(form);
    // If the two designs were equal, the undo below could wrongly go back to the old one and still
    // pass.
    ASSERT_FALSE(SameBits(opened.design, before.design));
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    ExpectShows(form, opened, "nothing-before-the-opened-design");
    // The arrow key needs the focus in the editor, where it makes the first step of the new
    // history. Undo must take back that step and stop there.
    form.Image2->setFocus(Qt::TabFocusReason);
    driver.Press(Qt::Key_Down);
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    ExpectShows(form, opened, "back-to-the-opened-design");
    EXPECT_EQ(form.Session().History().UndoCount(), 0U);
}

TEST(Undo, GoesBackAHundredAndTwentyStepsAndForwardAgain) {
    WindowDriver driver;
    TForm1& form = driver.form;
    const Snapshot start = Take(form);
    form.Image2->setFocus(Qt::TabFocusReason);
    driver.Press(Qt::Key_Down, Qt::NoModifier, 120);  // each press a step
    const Snapshot moved = Take(form);
    // Each press moves the vertex down by 1, from 50 to 170, below the editor's 100 rows. The
    // presses are not merged: as many undos as presses are needed to return to the start, and the
    // history must hold them all.
    ASSERT_EQ(Template1->Y[1], Extended(170));
    driver.Press(Qt::Key_Z, Qt::ControlModifier, 120);
    ExpectShows(form, start, "hundred-undone");
    driver.Press(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier, 120);
    ExpectShows(form, moved, "hundred-redone");
}

}  // namespace
