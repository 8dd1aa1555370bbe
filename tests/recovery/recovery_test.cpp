// Unsaved work kept against a crash, without a window: where it is kept, how running
// windows hold their numbers, and how work a dead window left is found, read back, or
// set aside when it cannot be read. Dead windows are children of the test, killed.
#include "design/DesignFile.h"
#include "recovery/LeftWork.h"
#include "recovery/RecoveryFolder.h"
#include "recovery/WindowSlot.h"
#include "wording/RecoveryProblemText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// A third has no finite binary expansion, so a kept file that rounded it would fail the SameBits
// checks. The steps tell one test design from another, as Changed(3) from Changed(4).
Design Changed(std::int32_t steps) {
    Design design = StartDesign();
    design.steps = steps;
    design.templates[0].y[1] = Extended(1) / 3;
    return design;
}

// Each test gets a new folder under /tmp, so the locks and kept files of one test never meet those
// of another and window numbers start from 0 again.
class Recovery : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes over the six X's in place, so the name has to be a writable array, not a
        // pointer to a literal.
        char name[] = "/tmp/tarvelina-recovery-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string folder;
};

// The environment belongs to the whole process, so a test that calls RecoveryFolder sets
// XDG_STATE_HOME itself first. The tests of slots and kept files pass their folder directly and do
// not depend on it.
TEST_F(Recovery, TheFolderIsTheUsersStateFolderForTheUserAlone) {
    const std::string home = folder + "/home";
    struct Case {
        const char* state;  // XDG_STATE_HOME, or nullptr for unset
        std::string expected;
    };
    // Unset, relative and empty values all fall back to .local/state under HOME. An absolute path
    // is taken as it is, which is checked after the loop.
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
    // The test makes neither this folder nor the one above it, so stat succeeds only because
    // RecoveryFolder creates what is lacking on the way.
    ASSERT_EQ(stat((state + "/tarvelina").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Another user: "nobody" on Debian. Making a file of theirs needs root, as the CI runs.
constexpr uid_t kOtherUser = 65534;

bool MayActAsAnotherUser() { return geteuid() == 0; }

// A file that cannot be opened gives an empty string, just as an empty file does, so callers
// compare the result with text that is not empty.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(Recovery, AFolderThatIsNotTheUsersAloneIsNeverUsed) {
    struct Case {
        const char* what;
        mode_t stateMode;   // of the folder the recovery folder stands in
        mode_t folderMode;  // 0 for a link to a folder of the user's own
        bool othersFolder;  // the folder made first by another user
        KeepingProblem::Kind problem;
    };
    using Kind = KeepingProblem::Kind;
    // The rows with state modes 01777 and 0777 around a 0700 folder differ only in the sticky bit.
    // With it, other users cannot rename or delete the user's folder; without it they could put
    // their own in its place, however closed the folder itself is.
    const Case cases[] = {
        {"the user's own", 0700, 0700, false, Kind::None},
        {"the user's own in a shared sticky folder", 01777, 0700, false, Kind::None},
        {"open to all", 0700, 0777, false, Kind::OthersMayWrite},
        {"open to the group", 0700, 0770, false, Kind::OthersMayWrite},
        {"in a shared folder others may rename it in", 0777, 0700, false, Kind::OthersMayReplace},
        {"a link", 0700, 0, false, Kind::FolderIsLink},
        {"another user's, open to all", 01777, 0777, true, Kind::OtherUsersFolder},
        {"another user's, closed", 01777, 0700, true, Kind::OtherUsersFolder},
    };
    int n = 0;
    for (const Case& c : cases) {
        if (c.othersFolder && !MayActAsAnotherUser()) {
            std::printf("skipped \"%s\": another user's folder can be made only by root\n", c.what);
            continue;
        }
        // Each case that runs gets its own numbered state folder, so modes, links and owners from
        // one row do not reach the next.
        const std::string state = folder + "/state" + std::to_string(n++);
        const std::string recovery = state + "/tarvelina";
        ASSERT_EQ(mkdir(state.c_str(), 0700), 0);
        // mkdir's mode is cut down by the umask: under 022, a request for 0777 gives 0755. chmod
        // is not, so it sets exactly the mode the row names, sticky bit included.
        ASSERT_EQ(chmod(state.c_str(), c.stateMode), 0);
        // The link leads to a 0700 folder of the user's own, so being a link is the only ground
        // left for refusing it.
        if (c.folderMode == 0) {
            ASSERT_EQ(mkdir((state + "-elsewhere").c_str(), 0700), 0);
            fs::create_directory_symlink(state + "-elsewhere", recovery);
        } else {
            ASSERT_EQ(mkdir(recovery.c_str(), 0700), 0);
            ASSERT_EQ(chmod(recovery.c_str(), c.folderMode), 0);
            if (c.othersFolder) {
                ASSERT_EQ(chown(recovery.c_str(), kOtherUser, kOtherUser), 0);
            }
        }
        ::setenv("XDG_STATE_HOME", state.c_str(), 1);
        const RecoveryFolderLookup lookup = LookUpRecoveryFolder();
        EXPECT_EQ(lookup.problem.kind, c.problem) << c.what;
        if (c.problem == Kind::None) {
            EXPECT_EQ(lookup.folder, recovery) << c.what;
        } else {
            // A refused folder comes back as an empty name, which a caller cannot mistake for
            // somewhere to write, while place still tells which path was refused.
            EXPECT_EQ(lookup.folder, "") << c.what;
            EXPECT_EQ(lookup.place, recovery) << c.what;
            EXPECT_EQ(RecoveryFolder(), "") << c.what;
        }
    }
}

TEST_F(Recovery, WorkIsKeptForTheUserAloneAndNeverThroughALink) {
    // The umask is fixed so that the mode check means something: a file created with the usual
    // 0666 would come out as 0644 under it and fail the test for 0600.
    const mode_t umaskWas = umask(022);
    const std::string secret = folder + "/secret.txt";
    std::ofstream(secret) << "the user's own";
    const std::string linked = folder + "/window-0.tarvelina";
    // The symbolic link and the hard link below are two ways to reach the same secret. Writing in
    // place through either would change it, which the last line of the test would show.
    fs::create_symlink(secret, linked);
    const std::string hardLinked = folder + "/window-1.tarvelina";
    fs::create_hard_link(secret, hardLinked);
    const std::string readable = folder + "/window-2.tarvelina";
    std::ofstream(readable) << "old";
    ASSERT_EQ(chmod(readable.c_str(), 0644), 0);
    const std::string fifo = folder + "/window-3.tarvelina";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string fresh = folder + "/window-4.tarvelina";
    alarm(20);  // a write that waited for a FIFO's reader would end the tests, not hang them
    for (const std::string& path : {linked, hardLinked, readable, fifo, fresh}) {
        ASSERT_EQ(KeepWork(path, {Changed(3), "/a.tarvelina", StartDesign()}), "") << path;
        struct stat info {};
        // lstat describes the name itself. stat would follow a link that was still there and
        // report the regular file behind it.
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode)) << path;
        EXPECT_EQ(info.st_mode & 07777, 0600u) << path;
        // The secret starts with two names, its own and window-1. A count of 1 shows that the kept
        // work is a separate file and not the old one rewritten.
        EXPECT_EQ(info.st_nlink, 1u) << path;
        EXPECT_TRUE(ReadWork(path).work) << path;
    }
    alarm(0);
    umask(umaskWas);
    EXPECT_EQ(Contents(secret), "the user's own");
}

// The link leads to the good file and the other user's file is a copy of it, so those two can be
// refused only for what they are, not for their contents. The good file is read first to prove
// that it is readable.
TEST_F(Recovery, OnlyTheUsersOwnRegularFilesAreRead) {
    const std::string kept = folder + "/kept.tarvelina";
    ASSERT_EQ(KeepWork(kept, {Changed(3), "", StartDesign()}), "");
    const std::string link = folder + "/window-0.tarvelina";
    fs::create_symlink(kept, link);
    const std::string fifo = folder + "/window-1.tarvelina";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string subfolder = folder + "/window-2.tarvelina";
    fs::create_directory(subfolder);
    std::vector<std::string> refused = {link, fifo, subfolder};
    if (MayActAsAnotherUser()) {
        const std::string others = folder + "/window-3.tarvelina";
        fs::copy_file(kept, others);
        ASSERT_EQ(chown(others.c_str(), kOtherUser, kOtherUser), 0);
        refused.push_back(others);
    } else {
        std::printf("skipped another user's file: it can be made only by root\n");
    }
    alarm(20);  // an open that waited for a FIFO's writer would end the tests, not hang them
    EXPECT_TRUE(ReadWork(kept).work);
    for (const std::string& path : refused) {
        const RecoveryReading reading = ReadWork(path);
        EXPECT_FALSE(reading.work) << path;
        EXPECT_NE(RecoveryProblemText(reading.problem), "") << path;
    }
    alarm(0);
}

// Keeping accepts any document path, and the path is judged when the work is read back. Work that
// names an unsuitable document is refused whole, with a problem text that includes the path so the
// user can see which file was meant.
TEST_F(Recovery, OnlyADesignFileTheUserCouldHaveSavedIsNamedAsTheDocument) {
    const std::string profile = folder + "/.profile";
    std::ofstream(profile) << "PATH=$HOME/bin:$PATH\n";
    const std::string design = folder + "/opened-as.txt";
    std::ofstream(design) << DesignText(Changed(2));
    struct Case {
        std::string document;
        bool offered;
    };
    const Case cases[] = {
        {"", true},
        {design, true},                      // any design file the window opened
        {folder + "/gone.tarvelina", true},  // saved, then removed: saving makes it again
        {profile, false},                    // there, and no design
        {folder + "/gone.txt", false},       // neither there nor named as a design
        {folder, false},                     // a folder
    };
    const std::string path = folder + "/window-0.tarvelina";
    for (const Case& c : cases) {
        ASSERT_EQ(KeepWork(path, {Changed(3), c.document, StartDesign()}), "");
        const RecoveryReading reading = ReadWork(path);
        EXPECT_EQ(reading.work.has_value(), c.offered) << c.document << ": " << RecoveryProblemText(reading.problem);
        if (!c.offered) {
            EXPECT_NE(RecoveryProblemText(reading.problem).find(c.document), std::string::npos)
                << RecoveryProblemText(reading.problem);
        }
    }
    // Neither keeping work that names this file nor reading it back may touch the file itself.
    EXPECT_EQ(Contents(profile), "PATH=$HOME/bin:$PATH\n");
}

TEST_F(Recovery, OnlyAWindowsOwnNamesAreLeftWork) {
    // Each name is close to window-N.tarvelina without being one a slot would make. A lenient
    // number parser would take "01" and "+1" for 1, though that window's file is
    // window-1.tarvelina, and 99999999999 is beyond a 32-bit int.
    const char* names[] = {"window-01.tarvelina",          "window-+1.tarvelina", "window-1x.tarvelina",
                           "window-99999999999.tarvelina", "window-1.tarvelina~", "window-.tarvelina"};
    for (const char* name : names) ASSERT_EQ(KeepWork(folder + "/" + name, {Changed(3), "", StartDesign()}), "");
    std::optional<WindowSlot> own = WindowSlot::Take(folder);
    ASSERT_TRUE(own);
    EXPECT_TRUE(FindLeftWork(*own).empty());
    for (const char* name : names) EXPECT_TRUE(fs::exists(folder + "/" + name)) << name << " is left alone";
}

TEST_F(Recovery, WindowsTakeTheLowestFreeNumberAndGiveItBack) {
    std::optional<WindowSlot> first = WindowSlot::Take(folder);
    std::optional<WindowSlot> second = WindowSlot::Take(folder);
    // Both are checked before they are dereferenced, since Take returns an empty optional when it
    // gets no number.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Number(), 0);
    EXPECT_EQ(second->Number(), 1);
    // The holder of number 1 is this same process, so a held number has to be refused within one
    // process as well as between two.
    EXPECT_FALSE(WindowSlot::TakeNumber(folder, 1)) << "a held number is not taken twice";
    EXPECT_EQ(second->RecoveryPath(), folder + "/window-1.tarvelina");

    // Destroying the slot is what gives the number back. Number 1 stays held, so the next Take
    // shows that the gap at 0 is filled before 2 is used.
    first.reset();
    EXPECT_FALSE(fs::exists(folder + "/window-0.lock")) << "the lock's file goes with the window";
    std::optional<WindowSlot> third = WindowSlot::Take(folder);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->Number(), 0);
}

TEST_F(Recovery, WorkIsKeptReplacedAndRemoved) {
    const std::string path = folder + "/window-0.tarvelina";
    ASSERT_EQ(KeepWork(path, {Changed(3), "/a.tarvelina", StartDesign()}), "");
    // The design and the saved state differ, 4 steps against 3, so reading them back swapped, or
    // keeping either from the first call, would fail below.
    ASSERT_EQ(KeepWork(path, {Changed(4), "/b.tarvelina", Changed(3)}), "");
    const RecoveryReading back = ReadWork(path);
    ASSERT_TRUE(back.work) << RecoveryProblemText(back.problem);
    EXPECT_TRUE(SameBits(back.work->design, Changed(4)));
    EXPECT_TRUE(SameBits(back.work->saved, Changed(3)));
    EXPECT_EQ(back.work->documentPath, "/b.tarvelina");
    RemoveWork(path);
    EXPECT_FALSE(fs::exists(path));
    // KeepWork does not create a missing folder. It reports the failure as text, where an empty
    // string means success.
    EXPECT_NE(KeepWork(folder + "/no-such-folder/window-0.tarvelina", {Changed(3), "", StartDesign()}), "");
}

// A child that holds number `number` and keeps work under it, then waits to be killed.
pid_t RunningWindow(const std::string& folder, int number) {
    // The pipe makes the parent wait until the child holds its number and its work is on disk, so
    // the tests need no sleeps.
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        std::optional<WindowSlot> slot = WindowSlot::TakeNumber(folder, number);
        // _exit ends the child without running the exit handlers it copied from the test program.
        // Its end of the pipe closes with it, which the parent reads as a failed start.
        if (!slot || !KeepWork(slot->RecoveryPath(), {Changed(9), "/kept.tarvelina", StartDesign()}).empty()) _exit(1);
        // This comes after the work file exists and before the byte is sent, so the hold is in
        // place by the time the parent goes on.
        slot->HoldWork();
        if (write(ready[1], "r", 1) != 1) _exit(1);
        // pause returns after a handled signal, hence the loop. The slot is never destroyed, so a
        // kill leaves the files as a crash would.
        for (;;) pause();
    }
    // While the parent kept its own writing end open, read would never see the end of the pipe and
    // would hang if the child failed. With it closed, a failed fork also ends in 0 bytes and -1.
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    return started ? child : -1;
}

TEST_F(Recovery, ARunningWindowsWorkIsNeverTakenAKilledOnesIs) {
    const pid_t child = RunningWindow(folder, 2);
    // This must stop the test on -1, because kill with -1 signals every process the user may
    // signal.
    ASSERT_GT(child, 0);
    std::optional<WindowSlot> own = WindowSlot::Take(folder);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Number(), 0);
    EXPECT_TRUE(FindLeftWork(*own).empty()) << "the child still runs";

    kill(child, SIGKILL);
    int status = 0;
    // SIGKILL takes effect some time after kill returns. Once waitpid has returned, the child is
    // gone and its locks with it, so the next search cannot still find it running.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::vector<LeftWork> left = FindLeftWork(*own);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].path, folder + "/window-2.tarvelina");
    ASSERT_TRUE(left[0].slot) << "held while offered";
    const RecoveryReading back = ReadWork(left[0].path);
    ASSERT_TRUE(back.work) << RecoveryProblemText(back.problem);
    EXPECT_TRUE(SameBits(back.work->design, Changed(9)));
    EXPECT_EQ(back.work->documentPath, "/kept.tarvelina");

    // Another window starting meanwhile is not offered what this one is offering.
    std::optional<WindowSlot> other = WindowSlot::Take(folder);
    // Number 0 is held by own and 2 by the entry in left, so this window has a number of its own
    // and sees the work as held.
    ASSERT_TRUE(other);
    EXPECT_TRUE(FindLeftWork(*other).empty());
    // Clearing the list destroys the slot inside the entry and frees number 2, while the work file
    // stays for the next window to find.
    left.clear();
    EXPECT_EQ(FindLeftWork(*other).size(), 1u) << "given back, not taken";
}

TEST_F(Recovery, TheWindowsOwnNumbersFileIsLeftFromBefore) {
    ASSERT_EQ(KeepWork(folder + "/window-0.tarvelina", {Changed(3), "", StartDesign()}), "");
    // Take goes by held numbers and not by work files, so it gives 0 although window-0.tarvelina
    // exists. The entry then carries no slot, as own already holds that number.
    std::optional<WindowSlot> own = WindowSlot::Take(folder);
    ASSERT_TRUE(own);
    const std::vector<LeftWork> left = FindLeftWork(*own);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].path, own->RecoveryPath());
    EXPECT_FALSE(left[0].slot);
}

TEST_F(Recovery, ABrokenFileIsSetAsideAndOfferedNoMore) {
    const std::string path = folder + "/window-5.tarvelina";
    // The text stops in the middle of a key, like a file cut off while being written. The search
    // still lists it; the damage shows only when ReadWork parses it.
    std::ofstream(path) << "{\"format\": \"tarvelina-design\", \"ver";
    std::optional<WindowSlot> own = WindowSlot::Take(folder);
    ASSERT_TRUE(own);
    std::vector<LeftWork> left = FindLeftWork(*own);
    ASSERT_EQ(left.size(), 1u);
    const RecoveryReading reading = ReadWork(left[0].path);
    EXPECT_FALSE(reading.work);
    EXPECT_FALSE(RecoveryProblemText(reading.problem).empty());
    EXPECT_EQ(SetAside(left[0].path), path + ".broken");
    EXPECT_TRUE(fs::exists(path + ".broken"));
    // The number is given back first. Otherwise the empty result below could come from number 5
    // being held and not from the file's new name.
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
    // With its lock file gone, number 0 looks free by name, yet the running child still keeps it,
    // so the new window gets 1.
    EXPECT_EQ(own->Number(), 1);
    EXPECT_TRUE(FindLeftWork(*own).empty());

    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The missing lock file does not hide the work once its window is dead.
    EXPECT_EQ(FindLeftWork(*own).size(), 1u);
}

}  // namespace
