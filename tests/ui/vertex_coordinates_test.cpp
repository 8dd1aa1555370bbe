// A vertex's place typed in "Координаты вершины" (F2, or the editor's menu), driven with
// real events: the bits the design file would give, one undo step, bad input refused
// beside its field.
#include "design/DesignFile.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

// What the dialog showed when it opened, and what its fields said once OK was pressed.
struct Seen {
    std::map<QString, QString> shown;
    std::map<QString, QString> problems;
    int result = QDialog::Rejected;
};

// Types `typed` (field name to text) over the fields, as a person does, and presses OK;
// a dialog that stays open is then cancelled.
std::function<int(QDialog&)> Answer(const std::map<QString, QString>& typed, Seen* seen = nullptr) {
    return [typed, seen](QDialog& dialog) {
        dialog.show();
        Seen local;
        Seen& s = seen != nullptr ? *seen : local;
        for (const char* name : {"x", "y", "angle", "length"}) {
            const auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
            EXPECT_NE(edit, nullptr) << name;
            if (edit != nullptr) s.shown[QString::fromLatin1(name)] = edit->text();
        }
        for (const auto& [name, text] : typed) {
            auto* edit = dialog.findChild<QLineEdit*>(name);
            QTest::mouseClick(edit, Qt::LeftButton);
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, text);
        }
        QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        for (const char* name : {"x", "y", "angle", "length"}) {
            const auto* problem = dialog.findChild<QLabel*>(QString::fromLatin1(name) + QStringLiteral("Problem"));
            if (problem != nullptr && !problem->text().isEmpty())
                s.problems[QString::fromLatin1(name)] = problem->text();
        }
        s.result = dialog.isVisible() ? int{QDialog::Rejected} : dialog.result();
        dialog.hide();
        return s.result;
    };
}

// Chooses the vertex at `at` with a click and types its place after F2.
void TypeAt(WindowDriver& driver, QPoint at, const std::map<QString, QString>& typed, Seen* seen = nullptr) {
    QTest::mouseClick(driver.form.Image2, Qt::LeftButton, {}, at);
    driver.dialogAnswers.push_back(Answer(typed, seen));
    driver.Press(Qt::Key_F2);
    EXPECT_TRUE(driver.dialogAnswers.empty());
}

Design KochFile() { return *ReadDesignFile(TARVELINA_SOURCE_DIR "/data/examples/koch-curve.tarvelina").design; }

TEST(VertexCoordinates, TheKochCurvesVerticesTypedGiveTheExamplesBits) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Type(form.SpinEdit1, QStringLiteral("4"));  // vertices at 75, 100 and 125
    const std::size_t steps = form.Session().History().UndoCount();
    TypeAt(driver, {75, 50}, {{QStringLiteral("x"), QStringLiteral("83.333333333333333333")}});
    TypeAt(driver, {100, 50}, {{QStringLiteral("y"), QStringLiteral("21.132486540518711775")}});
    TypeAt(driver, {125, 50}, {{QStringLiteral("x"), QStringLiteral("116,66666666666666666666667")}});
    EXPECT_TRUE(SameBits(form.CurrentDesign().templates[0], KochFile().templates[0]));
    EXPECT_EQ(form.Session().History().UndoCount(), steps + 3);

    // Shown back in the shortest decimals that read to the same bits, with the angle and
    // length from the vertex before; cancelled, nothing changes.
    Seen seen;
    QTest::mouseClick(form.Image2, Qt::LeftButton, {}, {100, 21});
    driver.dialogAnswers.push_back([&seen](QDialog& dialog) {
        for (const char* name : {"x", "y", "angle", "length"})
            seen.shown[QString::fromLatin1(name)] = dialog.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
        return int{QDialog::Rejected};
    });
    driver.Press(Qt::Key_F2);
    EXPECT_EQ(seen.shown[QStringLiteral("x")], QStringLiteral("100"));
    EXPECT_EQ(seen.shown[QStringLiteral("y")], QStringLiteral("21.132486540518711775"));
    EXPECT_EQ(seen.shown[QStringLiteral("angle")], QStringLiteral("60"));
    EXPECT_EQ(seen.shown[QStringLiteral("length")], QStringLiteral("33.3333333333333"));
    EXPECT_EQ(form.Session().History().UndoCount(), steps + 3);

    // One step each: undo takes the last back, in the editor too.
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Template1->X[3], Extended(125));
    EXPECT_EQ(Template1->Y[2], KochFile().templates[0].y[2]);
}

TEST(VertexCoordinates, BadInputIsSaidBesideItsFieldAndChangesNothing) {
    WindowDriver driver;
    TForm1& form = driver.form;
    const Design before = form.CurrentDesign();
    const std::size_t steps = form.Session().History().UndoCount();
    const struct {
        std::map<QString, QString> typed;
        QString field;
    } cases[] = {
        {{{QStringLiteral("x"), QStringLiteral("abc")}}, QStringLiteral("x")},
        {{{QStringLiteral("y"), QStringLiteral("50+100/3")}}, QStringLiteral("y")},
        {{{QStringLiteral("x"), QStringLiteral("2e9")}}, QStringLiteral("x")},
        {{{QStringLiteral("length"), QStringLiteral("-5")}}, QStringLiteral("length")},
        {{{QStringLiteral("angle"), QStringLiteral("")}}, QStringLiteral("angle")},
    };
    for (const auto& c : cases) {
        Seen seen;
        TypeAt(driver, {100, 50}, c.typed, &seen);
        EXPECT_EQ(seen.result, QDialog::Rejected) << c.field.toStdString();
        ASSERT_EQ(seen.problems.size(), 1U) << c.field.toStdString();
        EXPECT_EQ(seen.problems.begin()->first, c.field);
        EXPECT_TRUE(SameBits(form.CurrentDesign(), before));
    }
    EXPECT_EQ(form.Session().History().UndoCount(), steps);
    EXPECT_TRUE(driver.boxes.empty());
}

TEST(VertexCoordinates, AnAngleAndLengthFromTheVertexBeforeAndTheEditorsMenu) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Type(form.SpinEdit1, QStringLiteral("4"));
    // Vertex 2, 25 from vertex 1 at (75, 50), straight up: exactly (75, 25).
    TypeAt(driver, {100, 50},
           {{QStringLiteral("angle"), QStringLiteral("90")}, {QStringLiteral("length"), QStringLiteral("25")}});
    EXPECT_EQ(Template1->X[2], Extended(75));
    EXPECT_EQ(Template1->Y[2], Extended(25));

    // From the editor's menu, on the vertex the right click took.
    QTest::mouseClick(form.Image2, Qt::RightButton, {}, {125, 50});
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* item = nullptr;
    for (QAction* action : menu->actions())
        if (ShownMenuText(*action) == QStringLiteral("Координаты вершины…\tF2")) item = action;
    ASSERT_NE(item, nullptr);
    driver.dialogAnswers.push_back(Answer({{QStringLiteral("y"), QStringLiteral("60.25")}}));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    EXPECT_EQ(Template1->X[3], Extended(125));
    EXPECT_EQ(Template1->Y[3], Extended(241) / 4);
}

}  // namespace
