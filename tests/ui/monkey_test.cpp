// Thousands of random events from a fixed seed, as a careless person with a mouse and a
// keyboard might send them; after each one the window must still hold together.
#include "geometry/SegmentCount.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <random>

#include <gtest/gtest.h>

namespace {

// Sends random events to the window of a borrowed driver, which must outlive it, and checks that
// window and the global templates and curve afterwards. Choices are drawn through Pick from one
// seeded generator, so adding, removing or moving a single draw changes the events that follow it.
class Monkey {
public:
    explicit Monkey(WindowDriver& driver) : driver_(driver), form_(driver.form) {}

    // One random event; returns its name for the failure message.
    std::string Act() {
        // The repeated cases are weights: out of twelve draws a drag takes three, a build two and
        // each other event one.
        switch (Pick(12)) {
        case 0:
            return TypeJunk();
        case 1:
            QTest::keyClick(SpinBox(), Pick(2) ? Qt::Key_Up : Qt::Key_Down);
            return "arrow key";
        case 2:
        case 3:
        case 4:
            return Drag();
        case 5:
            driver_.Click(Pick(2) ? form_.CheckBox1 : form_.CheckBox2);
            return "check box";
        case 6:
        case 7:
            return Build();
        case 8:
            driver_.ResizeDrawingArea(Pick(5) == 0 ? 0 : Pick(1200), Pick(5) == 0 ? 0 : Pick(900));
            return "resize";
        case 9:
            return Save();
        case 10:
            Hover(Pick(2) ? form_.Image2 : form_.Image3, Point());
            return "hover";
        default:
            return Paste();
        }
    }

    // The window's state after any event.
    void CheckInvariants(const std::string& event) const {
        // The trace adds the event's name to a failure below. The ASSERT macros leave only this
        // function, so the caller has to ask whether one failed.
        SCOPED_TRACE(event);
        // Each template is checked against its own number box. SegmentCount is also the index of
        // the last vertex, which must stay at (150, 50) however the template was dragged.
        for (const auto& [polyline, box] :
             {std::pair{Template1.get(), form_.SpinEdit1}, {Template2.get(), form_.SpinEdit3}}) {
            ASSERT_GE(polyline->SegmentCount, 2);
            ASSERT_LE(polyline->SegmentCount, 15);
            ASSERT_EQ(polyline->SegmentCount, box->value());
            ASSERT_EQ(polyline->X[0], Extended(50));
            ASSERT_EQ(polyline->Y[polyline->SegmentCount], Extended(50));
            ASSERT_EQ(polyline->X[polyline->SegmentCount], Extended(150));
        }
        // The expected count is worked out afresh from the controls, so the text in Edit1 has to
        // follow each edit without a build. The curve may still belong to an earlier design and is
        // held only to the limit.
        const SubstitutionMode mode = ModeOf(form_.CheckBox1->isChecked(), form_.CheckBox2->isChecked());
        const SegmentTotal count =
            SegmentCountAfter(form_.SpinEdit2->value(), mode, Template1->SegmentCount, Template2->SegmentCount);
        ASSERT_EQ(form_.Edit1->text().toStdString(), SegmentTotalText(count));
        ASSERT_LE(Curve->SegmentCount, PolyLine::MaxSegments);
        // Compared with the widget's own size, not the size asked for, so the check holds whatever
        // size the window really took.
        ASSERT_EQ(form_.Image1->Picture().Width(), form_.Image1->width());
        ASSERT_EQ(form_.Image1->Picture().Height(), form_.Image1->height());
        for (const ImageBox* editor : {form_.Image2, form_.Image3}) {
            ASSERT_EQ(editor->Picture().Width(), 200);
            ASSERT_EQ(editor->Picture().Height(), 100);
        }
    }

private:
    // Gives 0 to n - 1; n must be positive. A plain remainder keeps the draws the same with every
    // standard library, which the standard's distributions do not promise.
    int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    QSpinBox* SpinBox() {
        QSpinBox* const boxes[] = {form_.SpinEdit1, form_.SpinEdit2, form_.SpinEdit3};
        return boxes[Pick(3)];
    }

    // Near a vertex of the editor's template, or anywhere, or far outside the picture.
    QPoint Point(const PolyLine* polyline = nullptr) {
        if (polyline != nullptr && Pick(2)) {
            // The extra one lets the last vertex be chosen too, as a template has one more vertex
            // than segments.
            const int i = Pick(polyline->SegmentCount + 1);
            const Extended x = polyline->X[i], y = polyline->Y[i];
            // A vertex can lie very far out; the bounds keep the conversion to int in range, and
            // beyond them a general point is drawn instead. A vertex at (100, 50) gives x from 98
            // to 102 and y from 48 to 52.
            if (x > -1000000 && x < 1000000 && y > -1000000 && y < 1000000)
                return {static_cast<int>(RoundToInt64(x)) + Pick(5) - 2,
                        static_cast<int>(RoundToInt64(y)) + Pick(5) - 2};
        }
        if (Pick(4) == 0) return {Pick(20001) - 10000, Pick(20001) - 10000};
        // Reaches from -10 to 209 across and -10 to 109 down, so some points fall just outside the
        // 200 by 100 editor.
        return {Pick(220) - 10, Pick(120) - 10};
    }

    std::string TypeJunk() {
        // Among these, 2 and 15 are the smallest and largest segment counts that CheckInvariants
        // allows, and 1 and 16 lie just beyond them.
        static const char* const junk[] = {"abc", "0",  "-5", "1",  "16", "21", "99999999999", "2.5", "",  "+", "07",
                                           "15",  "10", "6",  "20", "19", "2",  "-2147483648", "1e9", " 3"};
        const char* text = junk[Pick(std::size(junk))];
        driver_.Type(SpinBox(), QString::fromLatin1(text));
        if (Pick(3) == 0) form_.Button1->setFocus();  // leaving the box corrects what it holds
        return std::string("type ") + text;
    }

    std::string Paste() {
        static const char* const clips[] = {"12", "-1000000", "x7y", "4294967296", "3"};
        QApplication::clipboard()->setText(QString::fromLatin1(clips[Pick(std::size(clips))]));
        QSpinBox* box = SpinBox();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return "paste";
    }

    std::string Drag() {
        const bool first = Pick(2);
        ImageBox* editor = first ? form_.Image2 : form_.Image3;
        const PolyLine* polyline = first ? Template1.get() : Template2.get();
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        std::vector<QPoint> moves;
        // Makes one to six moves, since the loop still runs when Pick gives 0. Only the press is
        // aimed at a vertex; the moves go anywhere.
        for (int i = Pick(6); i >= 0; --i) moves.push_back(Point());
        driver_.Drag(editor, Point(polyline), moves, buttons[Pick(3)]);
        return "drag";
    }

    std::string Build() {
        // Now and then aim at the limit: exactly 1,000,000 segments, or just over it.
        if (Pick(40) == 0) {
            // With the first template alone, the count is its segments raised to the number of
            // steps: 10 to the 6th is 1,000,000, and 10 to the 7th is 10,000,000, which is
            // refused.
            driver_.SetChecked(form_.CheckBox1, true);
            driver_.SetChecked(form_.CheckBox2, false);
            driver_.Type(form_.SpinEdit1, QStringLiteral("10"));
            driver_.Type(form_.SpinEdit2, Pick(2) ? QStringLiteral("6") : QStringLiteral("7"));
        }
        // Cleared first, so that a box left by an earlier event is not counted as this build's
        // refusal.
        driver_.boxes.clear();
        driver_.Build();
        if (Curve->SegmentCount == PolyLine::MaxSegments) ++tally["built the largest curve"];
        if (!driver_.boxes.empty() && driver_.boxes.back().text == QStringLiteral("Слишком много сегментов"))
            ++tally["refused too many segments"];
        return "build";
    }

    std::string Save() {
        const bool good = Pick(3) != 0;
        // The answer is queued before the click that uses it. One time in five it is empty, yet
        // the returned name still tells only which path was drawn.
        driver_.saveAnswers.push_back(Pick(5) == 0 ? std::nullopt
                                                   : std::optional(WindowDriver::SaveAnswer{
                                                         good ? folder_.filePath(QStringLiteral("picture"))
                                                              : folder_.filePath(QStringLiteral("missing/picture.bmp")),
                                                         {}}));
        QPushButton* const buttons[] = {form_.Button2, form_.Button3, form_.Button4};
        const std::size_t shown = driver_.boxes.size();
        driver_.Click(buttons[Pick(3)]);
        if (driver_.boxes.size() > shown) ++tally["failed save reported"];
        return good ? "save" : "save to a missing folder";
    }

public:
    std::map<std::string, int> tally;  // how often the rare paths were taken

private:
    WindowDriver& driver_;
    TForm1& form_;
    std::mt19937 random_{20261215};
    QTemporaryDir folder_;
};

TEST(Monkey, TheWindowHoldsTogetherThroughThousandsOfRandomEvents) {
    WindowDriver driver;
    Monkey monkey(driver);
    for (int event = 0; event < 3000; ++event) {
        const std::string name = monkey.Act();
        monkey.CheckInvariants("event " + std::to_string(event) + ": " + name);
        // Stops at the first broken invariant; otherwise the loop would go on sending events to a
        // window already known to be wrong.
        if (::testing::Test::HasFatalFailure()) return;
    }
    // The run reached the limit from both sides and met failing saves.
    for (const char* path : {"built the largest curve", "refused too many segments", "failed save reported"}) {
        // A path never taken reads as 0 and fails here, so the run cannot pass without meeting the
        // rare cases. A new seed or a changed order of draws may therefore fail this check with
        // the window unchanged.
        EXPECT_GT(monkey.tally[path], 0) << path;
        ::testing::Test::RecordProperty(path, monkey.tally[path]);
    }
}

}  // namespace
