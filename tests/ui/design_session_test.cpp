// The session a window edits, driven without a window: a stand-in display takes the
// designs the session shows and gives back the one "the user" left.
#include "design/DesignFile.h"
#include "ui/platform/SystemPath.h"
#include "ui/session/DesignSession.h"
#include "ui/session/RecentDesigns.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks that a DesignSession keeps its undo history, its file and its signals in step with the
// display it is given. A test plays the user by assigning the display's design directly, then
// calls the session, which hands designs back through Show; only that path raises the shows
// counter. The file tests work in a temporary folder, where an empty string from SaveTo or Open
// means success and a text gives the reason for failure.
class StandInDisplay : public DesignDisplay {
public:
    Design Shown() const override { return design; }
    void Show(const Design& shown) override {
        design = shown;
        ++shows;
    }

    Design design = StartDesign();
    int shows = 0;
};

Design WithSteps(int steps) {
    Design design = StartDesign();
    design.steps = steps;
    return design;
}

class Session : public ::testing::Test {
protected:
    // The order of these members matters: the session is built on the display and the spies on the
    // session, and they are destroyed in reverse.
    StandInDisplay display;
    DesignSession session{display};
    QSignalSpy changed{&session, &DesignSession::Changed};
    QSignalSpy fileChanged{&session, &DesignSession::FileChanged};
    QTemporaryDir folder;
};

TEST_F(Session, RecordedStepsGoBackAndForwardThroughTheDisplay) {
    display.design = WithSteps(7);
    EXPECT_TRUE(session.Record(display.Shown()));
    EXPECT_FALSE(session.Record(display.Shown())) << "the same design again is no step";
    // Two signals for two Record calls although only one added a step, so a listener must not take
    // Changed to mean a new step.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(session.CurrentDocument().ChangedSinceSaved());
    // [*] is Qt's placeholder in a window title: a widget shows an asterisk there while it is
    // marked as modified, and nothing otherwise.
    EXPECT_EQ(session.Title(), QStringLiteral("[*]Тарвелина"));

    session.Undo();
    EXPECT_EQ(display.design.steps, StartDesign().steps);
    session.Undo();  // nothing left: the display is not touched
    EXPECT_EQ(display.shows, 1);
    session.Redo();
    EXPECT_EQ(display.design.steps, 7);
}

TEST_F(Session, AChangeAtOnceIsOneStepAndEndsTheStepInHand) {
    display.design = WithSteps(3);  // left by the user, not recorded yet
    session.Change(WithSteps(9));
    EXPECT_EQ(display.design.steps, 9);
    // One call gives two steps: start to 3, which was still unrecorded, then 3 to 9. Without the
    // first, Undo would skip the user's 3.
    EXPECT_EQ(session.History().UndoCount(), 2U);
    session.Undo();
    EXPECT_EQ(display.design.steps, 3);
}

TEST_F(Session, SavedAndOpenedFilesAreTheDocumentsOwnUnderTheNameTheUserGave) {
    const QString path = folder.filePath(QStringLiteral("узор «осень».tarvelina"));
    display.design = WithSteps(8);
    session.Record(display.Shown());
    ASSERT_EQ(session.SaveTo(path), QString());
    EXPECT_EQ(session.File(), path);
    EXPECT_FALSE(session.CurrentDocument().ChangedSinceSaved());
    EXPECT_EQ(session.Title(), QStringLiteral("узор «осень».tarvelina[*] — Тарвелина"));
    EXPECT_EQ(RecentDesigns::List().value(0), path);
    EXPECT_EQ(fileChanged.count(), 1);

    // The display goes back to the start's steps here, so the 8 seen after Open can only come from
    // the file.
    session.Start(StartDesign(), QString());
    EXPECT_EQ(session.File(), QString());
    EXPECT_EQ(session.History().UndoCount(), 0U) << "a new document has a history of its own";
    EXPECT_EQ(display.design.steps, StartDesign().steps);

    ASSERT_EQ(session.Open(path), QString());
    EXPECT_EQ(display.design.steps, 8);
    EXPECT_EQ(session.File(), path);
    EXPECT_FALSE(session.CurrentDocument().ChangedSinceSaved());
    EXPECT_EQ(session.History().UndoCount(), 0U);
}

#ifndef _WIN32
// A Windows-1251 name of an old archive, not UTF-8: saved again under its own bytes.
TEST_F(Session, AFileNameThatIsNotUtf8IsSavedAgainUnderItsOwnBytes) {
    // 0xF3 opens a four-byte UTF-8 sequence, but 0xE7 cannot continue one, so decoding this name
    // as plain UTF-8 would lose its bytes.
    const std::string bytes = SystemPath(folder.path()) + "/\xf3\xe7\xee\xf0.tarvelina";
    ASSERT_EQ(session.SaveTo(SystemPathText(bytes)), QString());
    EXPECT_EQ(session.CurrentDocument().Path(), bytes);
    EXPECT_EQ(SystemPath(session.File()), bytes);
}
#endif

TEST_F(Session, AFileThatCannotBeReadOrWrittenSaysWhyAndLeavesTheSessionAsItWas) {
    const QString broken = folder.filePath(QStringLiteral("broken.tarvelina"));
    {
        // The inner scope closes the file, which flushes the text before Open reads it.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a design");
    }
    display.design = WithSteps(4);
    session.Record(display.Shown());
    const int shows = display.shows;

    EXPECT_FALSE(session.Open(broken).isEmpty());
    EXPECT_FALSE(session.SaveTo(folder.filePath(QStringLiteral("no-such-folder/a.tarvelina"))).isEmpty());
    EXPECT_EQ(display.shows, shows);
    EXPECT_EQ(session.File(), QString());
    EXPECT_TRUE(session.CurrentDocument().ChangedSinceSaved());
    EXPECT_EQ(session.History().UndoCount(), 1U);
    EXPECT_EQ(fileChanged.count(), 0);
}

}  // namespace
