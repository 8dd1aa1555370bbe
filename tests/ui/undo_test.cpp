// Undo and redo of the design with the window's keys, wherever the focus is.
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

struct Snapshot {
    Design design;
    raster::Bitmap editor;
    QString count;
};

Snapshot Take(TForm1& form) { return {form.CurrentDesign(), form.Image2->Picture(), form.Edit1->text()}; }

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
    driver.Drag(form.Image2, {84, 51}, {{90, 40}, {97, 22}, {101, 17}});  // one step, however many moves
    driver.Build();
    const Snapshot after = Take(form);
    const raster::Bitmap builtAfter = form.Image1->Picture();

    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    ExpectShows(form, before, "drag-undone");
    EXPECT_TRUE(SamePicture("undo-builds-nothing", builtAfter, form.Image1->Picture()));
    driver.Build();
    EXPECT_TRUE(SamePicture("built-after-undo", builtBefore, form.Image1->Picture()));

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

// A number is taken when it is whole, as one change: "12" into a bent template's count
// straightens it once, at 12, not at "1", and one undo brings the bend back; "20" into
// the steps is one step back to 5, not to 2.
TEST(Undo, ANumberTypedIsOneChangeOnceWhole) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Drag(form.Image2, {100, 50}, {{120, 10}});
    const Snapshot bent = Take(form);
    QSignalSpy edits(&form, &TForm1::DesignEdited);
    form.SpinEdit1->setFocus(Qt::TabFocusReason);
    driver.Press(Qt::Key_A, Qt::ControlModifier);
    driver.Press(Qt::Key_1);
    driver.Press(Qt::Key_2);
    EXPECT_EQ(form.SpinEdit1->text(), QStringLiteral("12"));
    ExpectShows(form, bent, "still-bent-while-typing");
    EXPECT_EQ(edits.count(), 0);
    driver.Press(Qt::Key_Return);
    EXPECT_EQ(Template1->SegmentCount, 12);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("248832"));
    EXPECT_EQ(edits.count(), 1);
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    ExpectShows(form, bent, "one-undo-bends-it-again");

    form.SpinEdit2->setFocus(Qt::TabFocusReason);
    driver.Press(Qt::Key_A, Qt::ControlModifier);
    driver.Press(Qt::Key_2);
    driver.Press(Qt::Key_0);
    form.Button1->setFocus(Qt::TabFocusReason);  // leaving the box takes the number
    EXPECT_EQ(form.SpinEdit2->value(), 20);
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form.SpinEdit2->value(), 5);
    ExpectShows(form, bent, "steps-back-to-five");
}

// A number on its way ("1" of 2..15) is never taken, also not after a pause or on
// leaving the box; a whole one is taken after a pause without Enter; the arrow keys step
// at once.
TEST(Undo, OnlyAWholeNumberIsTakenAfterAPauseAndTheArrowsStepAtOnce) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Drag(form.Image2, {100, 50}, {{120, 10}});
    const Snapshot bent = Take(form);
    form.SpinEdit1->setFocus(Qt::TabFocusReason);
    driver.Press(Qt::Key_A, Qt::ControlModifier);
    driver.Press(Qt::Key_1);
    QTest::qWait(SpinEdit::kTypingPause * 2);
    ExpectShows(form, bent, "one-waits");
    form.Button1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(form.SpinEdit1->text(), QStringLiteral("2"));
    ExpectShows(form, bent, "one-dropped-on-leaving");

    form.SpinEdit2->setFocus(Qt::TabFocusReason);
    driver.Press(Qt::Key_A, Qt::ControlModifier);
    driver.Press(Qt::Key_7);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.SpinEdit2->value() == 7; }, SpinEdit::kTypingPause * 4));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("128"));
    driver.Press(Qt::Key_Up, Qt::NoModifier, 3);
    EXPECT_EQ(form.SpinEdit2->value(), 10);
    driver.Press(Qt::Key_Z, Qt::ControlModifier, 4);
    ExpectShows(form, bent, "four-steps-back");
}

TEST(Undo, TemplatesSwitchedAndStepsChangedAreStepsOfTheirOwn) {
    WindowDriver driver;
    TForm1& form = driver.form;
    const Snapshot start = Take(form);
    driver.SetChecked(form.CheckBox2, true);
    driver.Drag(form.Image3, {100, 50}, {{100, 80}});
    const Snapshot both = Take(form);
    driver.Type(form.SpinEdit2, QStringLiteral("3"));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("8"));
    driver.SetChecked(form.CheckBox1, false);

    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(form.CheckBox1->isChecked());
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(SameBits(form.CurrentDesign(), both.design));
    EXPECT_EQ(form.SpinEdit2->value(), 5);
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
    ASSERT_FALSE(SameBits(opened.design, before.design));
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    ExpectShows(form, opened, "nothing-before-the-opened-design");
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
    ASSERT_EQ(Template1->Y[1], Extended(170));
    driver.Press(Qt::Key_Z, Qt::ControlModifier, 120);
    ExpectShows(form, start, "hundred-undone");
    driver.Press(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier, 120);
    ExpectShows(form, moved, "hundred-redone");
}

}  // namespace
