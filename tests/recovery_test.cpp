// Unsaved work kept against a crash, without a window: where it is kept, how running
// windows hold their numbers, and how work a dead window left is found, read back, or
// set aside when it cannot be read. Dead windows are children of the test, killed.
#include "LeftWork.h"
#include "RecoveryFolder.h"
#include "WindowSlot.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The third cannot be held exactly in binary, so any rounding on the way to the file and back
// shows in SameBits. Different steps make designs that can be told apart.
Design Changed(std::int32_t steps) {
    Design design = StartDesign();
    design.steps = steps;
    design.templates[0].y[1] = Extended(1) / 3;
    return design;
}

// A folder of its own for each test keeps window numbers and files from carrying over, so the
// lowest free number is 0 at the start.
class Recovery : public ::testing::Test {
protected:
    void SetUp() override {
        // The array is writable because mkdtemp puts the generated name in place of the X's.
        char name[] = "/tmp/tarvelina-recovery-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string folder;
};

TEST_F(Recovery, TheFolderIsTheUsersStateFolderForTheUserAlone) {
    const std::string home = folder + "/home";
    struct Case {
        const char* state;  // XDG_STATE_HOME, or nullptr for unset
        std::string expected;
    };
    // All three values count as no setting and lead to the folder under HOME; the absolute path
    // after the loop is the one that is followed.
    const Case cases[] = {
        {nullptr, home + "/.local/state/tarvelina"},
        {"relative/is/ignored", home + "/.local/state/tarvelina"},
        {"", home + "/.local/state/tarvelina"},
    };
    ::setenv("HOME", home.c_str(), 1);
    for (const Case& c : cases) {
        if (c.state == nullptr) {
            ::unsetenv("XDG_STATE_HOME");
        } else {
            ::setenv("XDG_STATE_HOME", c.state, 1);
        }
        EXPECT_EQ(RecoveryFolder(), c.expected) << (c.state ? c.state : "unset");
    }
    const std::string state = folder + "/state";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    EXPECT_EQ(RecoveryFolder(), state + "/tarvelina");
    struct stat info {};
    // Nothing in the test creates this folder, so finding it shows that asking for its name also
    // makes it, closed to everyone but the user.
    ASSERT_EQ(stat((state + "/tarvelina").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(Recovery, WindowsTakeTheLowestFreeNumberAndGiveItBack) {
    std::optional<WindowSlot> first = WindowSlot::Take(folder);
    std::optional<WindowSlot> second = WindowSlot::Take(folder);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Number(), 0);
    EXPECT_EQ(second->Number(), 1);
    // Both slots belong to this process, so the refusal cannot rest on the holder being a
    // different one.
    EXPECT_FALSE(WindowSlot::TakeNumber(folder, 1)) << "a held number is not taken twice";
    EXPECT_EQ(second->RecoveryPath(), folder + "/window-1.tarvelina");

    // The slot's destructor frees number 0 while 1 is still held, so the third window must fill
    // the gap and not move on to 2.
    first.reset();
    EXPECT_FALSE(fs::exists(folder + "/window-0.lock")) << "the lock's file goes with the window";
    std::optional<WindowSlot> third = WindowSlot::Take(folder);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->Number(), 0);
}

TEST_F(Recovery, WorkIsKeptReplacedAndRemoved) {
    const std::string path = folder + "/window-0.tarvelina";
    ASSERT_EQ(KeepWork(path, {Changed(3), "/a.tarvelina", StartDesign()}), "");
    // The second call replaces the whole record. Its design has 4 steps and its saved state 3, so
    // a mix-up of the two, or a leftover from the first call, would show.
    ASSERT_EQ(KeepWork(path, {Changed(4), "/b.tarvelina", Changed(3)}), "");
    const RecoveryReading back = ReadWork(path);
    ASSERT_TRUE(back.work) << back.problem;
    EXPECT_TRUE(SameBits(back.work->design, Changed(4)));
    EXPECT_TRUE(SameBits(back.work->saved, Changed(3)));
    EXPECT_EQ(back.work->documentPath, "/b.tarvelina");
    RemoveWork(path);
    EXPECT_FALSE(fs::exists(path));
    // An empty string means the work was kept; a missing folder is reported as text and not
    // created.
    EXPECT_NE(KeepWork(folder + "/no-such-folder/window-0.tarvelina", {Changed(3), "", StartDesign()}), "");
}

// A child that holds number `number` and keeps work under it, then waits to be killed.
pid_t RunningWindow(const std::string& folder, int number) {
    // One byte through this pipe tells the parent that the child has its number and its work on
    // disk, so no test depends on timing.
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        std::optional<WindowSlot> slot = WindowSlot::TakeNumber(folder, number);
        // A failure here closes the pipe without a byte, and _exit skips the exit handlers
        // inherited from the test program.
        if (!slot || !KeepWork(slot->RecoveryPath(), {Changed(9), "/kept.tarvelina", StartDesign()}).empty()) _exit(1);
        slot->HoldWork();
        if (write(ready[1], "r", 1) != 1) _exit(1);
        for (;;) pause();
    }
    // The parent's copy of the writing end must go before the read. Otherwise a child that failed
    // would leave the parent waiting for ever and not with 0 bytes.
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    return started ? child : -1;
}

TEST_F(Recovery, ARunningWindowsWorkIsNeverTakenAKilledOnesIs) {
    const pid_t child = RunningWindow(folder, 2);
    // A result of -1 must not reach kill, which would then signal every process the user may
    // signal.
    ASSERT_GT(child, 0);
    std::optional<WindowSlot> own = WindowSlot::Take(folder);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Number(), 0);
    EXPECT_TRUE(FindLeftWork(*own).empty()) << "the child still runs";

    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone and its locks released before the next search; kill
    // alone only sends the signal.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::vector<LeftWork> left = FindLeftWork(*own);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].path, folder + "/window-2.tarvelina");
    ASSERT_TRUE(left[0].slot) << "held while offered";
    const RecoveryReading back = ReadWork(left[0].path);
    ASSERT_TRUE(back.work) << back.problem;
    EXPECT_TRUE(SameBits(back.work->design, Changed(9)));
    EXPECT_EQ(back.work->documentPath, "/kept.tarvelina");

    // Another window starting meanwhile is not offered what this one is offering.
    std::optional<WindowSlot> other = WindowSlot::Take(folder);
    ASSERT_TRUE(other);
    EXPECT_TRUE(FindLeftWork(*other).empty());
    // This destroys the entry's slot and so frees number 2; the file itself stays and can be
    // offered to the other window.
    left.clear();
    EXPECT_EQ(FindLeftWork(*other).size(), 1u) << "given back, not taken";
}

TEST_F(Recovery, TheWindowsOwnNumbersFileIsLeftFromBefore) {
    ASSERT_EQ(KeepWork(folder + "/window-0.tarvelina", {Changed(3), "", StartDesign()}), "");
    // A number is free when no window holds it, even if its work file exists, so this takes 0. The
    // work is then found under the window's own number and needs no second slot.
    std::optional<WindowSlot> own = WindowSlot::Take(folder);
    ASSERT_TRUE(own);
    const std::vector<LeftWork> left = FindLeftWork(*own);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].path, own->RecoveryPath());
    EXPECT_FALSE(left[0].slot);
}

TEST_F(Recovery, ABrokenFileIsSetAsideAndOfferedNoMore) {
    const std::string path = folder + "/window-5.tarvelina";
    // Cut off inside a key, this is found by its name like any other work and fails only when it
    // is read.
    std::ofstream(path) << "{\"format\": \"tarvelina-design\", \"ver";
    std::optional<WindowSlot> own = WindowSlot::Take(folder);
    ASSERT_TRUE(own);
    std::vector<LeftWork> left = FindLeftWork(*own);
    ASSERT_EQ(left.size(), 1u);
    const RecoveryReading reading = ReadWork(left[0].path);
    EXPECT_FALSE(reading.work);
    EXPECT_FALSE(reading.problem.empty());
    EXPECT_EQ(SetAside(left[0].path), path + ".broken");
    EXPECT_TRUE(fs::exists(path + ".broken"));
    // Number 5 is freed first, so the empty result below is due to the renamed file and not to a
    // held number.
    left.clear();
    EXPECT_TRUE(FindLeftWork(*own).empty());
}

// A clean-up of the folder removes a running window's lock: its number and its work are
// still its own, for as long as it runs.
TEST_F(Recovery, ARunningWindowWithoutItsLocksFileIsStillRunning) {
    const pid_t child = RunningWindow(folder, 0);
    ASSERT_GT(child, 0);
    ASSERT_TRUE(fs::remove(folder + "/window-0.lock"));
    std::optional<WindowSlot> own = WindowSlot::Take(folder);
    ASSERT_TRUE(own);
    // The child's hold on 0 outlasts the lock file, so the lowest free number is 1.
    EXPECT_EQ(own->Number(), 1);
    EXPECT_TRUE(FindLeftWork(*own).empty());

    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Only the child's death has changed since the search above came back empty, so that is what
    // makes its work available.
    EXPECT_EQ(FindLeftWork(*own).size(), 1u);
}

}  // namespace
