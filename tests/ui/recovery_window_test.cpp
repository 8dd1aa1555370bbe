// Unsaved work in the window: kept within three seconds of a change and gone once saved
// or back to what was saved; a killed window's work offered at the next start and
// restored as the same pictures and the same changed document; work given up or broken
// leaves the window as it was.
#include "design/DesignFile.h"
#include "pictures/BmpFormat.h"
#include "recovery/LeftWork.h"
#include "recovery/RecoveryFolder.h"
#include "tests/support/FileContents.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"
#include "ui/session/RecoveryKeeper.h"
#include "ui/session/RecoveryOffer.h"
#include "ui/view/DrawingView.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#endif

namespace {

namespace fs = std::filesystem;

// Waits, with the window's events running, until `done` holds; how long it took, or -1
// if it did not hold within `limitMs`.
template <typename Condition>
qint64 WaitFor(Condition done, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs) return -1;
        QTest::qWait(20);
    }
    return clock.elapsed();
}

// Both templates bent, other counts and steps, as a person makes them.
void MakeChanges(WindowDriver& driver) {
    driver.Type(driver.form.SpinEdit1, QStringLiteral("3"));
    driver.Drag(driver.form.Image2, {83, 50}, {{80, 20}, {77, 12}});
    driver.SetChecked(driver.form.CheckBox2, true);
    driver.Drag(driver.form.Image3, {100, 50}, {{104, 83}});
    driver.Type(driver.form.SpinEdit2, QStringLiteral("6"));
}

// Everything the window shows of its work.
struct Shown {
    raster::Bitmap template1, template2;
    QString segments;
};

Shown ShownBy(const TForm1& form) { return {form.Image2->Picture(), form.Image3->Picture(), form.Edit1->text()}; }

std::string Bytes(const QString& path) { return path.toStdString(); }

std::optional<RecoveredWork> KeptWork(const std::string& path) {
    if (!fs::exists(FileSystemPath(path))) return std::nullopt;
    return ReadWork(path).work;
}

TEST(Recovery, UnsavedWorkIsKeptWithinThreeSecondsAndGoesWhenSaved) {
    const QTemporaryDir files;
    auto window = std::make_unique<WindowDriver>();
    WindowDriver& driver = *window;
    TForm1& form = driver.form;
    ASSERT_NE(form.Session().Recovery().Slot(), nullptr);
    const std::string kept = form.Session().Recovery().Slot()->RecoveryPath();
    EXPECT_FALSE(fs::exists(FileSystemPath(kept))) << "nothing is kept before a change";

    driver.Drag(form.Image2, {100, 50}, {{90, 20}});
    const qint64 took = WaitFor([&] { return KeptWork(kept).has_value(); }, 3000);
    EXPECT_GE(took, 0) << "kept within three seconds";
    std::optional<RecoveredWork> work = KeptWork(kept);
    ASSERT_TRUE(work);
    EXPECT_TRUE(SameDesign(work->design, form.CurrentDesign()));
    EXPECT_TRUE(SameDesign(work->saved, StartDesign()));
    EXPECT_EQ(work->documentPath, "");
#ifndef _WIN32
    struct stat info {};
    ASSERT_EQ(stat(kept.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the work may be private";
#endif

    // Back to what it was: nothing is unsaved, nothing kept.
    form.UndoChange();
    EXPECT_GE(WaitFor([&] { return !fs::exists(FileSystemPath(kept)); }, 3000), 0);
    form.RedoChange();
    EXPECT_GE(WaitFor([&] { return KeptWork(kept).has_value(); }, 3000), 0);

    const QString saved = files.filePath(QStringLiteral("узор.tarvelina"));
    driver.designSaveAnswers.push_back(saved);
    form.SaveDesignClick();
    EXPECT_FALSE(fs::exists(FileSystemPath(kept))) << "saved work needs no keeping";

    MakeChanges(driver);
    EXPECT_GE(WaitFor([&] { return KeptWork(kept).has_value(); }, 3000), 0);
    work = KeptWork(kept);
    ASSERT_TRUE(work);
    EXPECT_EQ(work->documentPath, Bytes(saved));
    EXPECT_TRUE(SameDesign(work->design, form.CurrentDesign()));
    EXPECT_TRUE(SameDesign(work->saved, *ReadDesignFile(Bytes(saved)).design));

    window.reset();  // closed normally, it leaves nothing to offer
    EXPECT_FALSE(fs::exists(FileSystemPath(kept)));
}

#ifndef _WIN32
void WriteDesign(const QString& path, const Design& design) {
    std::ofstream(FileSystemPath(Bytes(path)), std::ios::binary) << DesignText(design);
}

// Starts `command` with `environment` added to the test's own (less what it gave its own
// runs), its output thrown away. Its id, or -1.
pid_t Started(const QStringList& command, const std::vector<std::string>& environment) {
    std::vector<std::string> args;
    args.reserve(static_cast<std::size_t>(command.size()));
    for (const QString& arg : command) args.push_back(arg.toStdString());
    std::vector<std::string> env = environment;
    for (char** e = environ; *e != nullptr; ++e)
        if (!QByteArray(*e).startsWith("TARVELINA_")) env.emplace_back(*e);
    std::vector<char*> argv, envp;
    argv.reserve(args.size() + 1);
    envp.reserve(env.size() + 1);
    for (std::string& arg : args) argv.push_back(arg.data());
    for (std::string& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// A window process started from a test that itself runs under qemu-user does not come up
// there; the native builds run these cases.
bool UnderEmulator() { return ProgramCommand().size() > 1; }

bool Killed(pid_t child) {
    kill(child, SIGKILL);
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Run as a program of its own by the test below: makes changes in a real window, keeps
// its pictures where the test finds them, and waits to be killed.
TEST(RecoveryChild, MakesChangesAndWaitsToBeKilled) {
    const QString state = qEnvironmentVariable("TARVELINA_TEST_STATE");
    if (state.isEmpty() || !qEnvironmentVariableIsSet("TARVELINA_RECOVERY_CHILD")) GTEST_SKIP() << "run by Recovery.*";
    WindowDriver driver;
    ASSERT_TRUE(driver.form.OpenDesign(state + QStringLiteral("/опыт.tarvelina")));
    MakeChanges(driver);
    const Shown shown = ShownBy(driver.form);
    const auto keep = [&](const char* name, const raster::Bitmap& picture) {
        const std::vector<std::uint8_t> bytes = EncodeBmp(picture);
        std::ofstream(Bytes(state) + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    keep("template1.bmp", shown.template1);
    keep("template2.bmp", shown.template2);
    std::ofstream(Bytes(state) + "/segments.txt") << shown.segments.toStdString();
    const std::string kept = driver.form.Session().Recovery().Slot()->RecoveryPath();
    ASSERT_GE(WaitFor([&] { return KeptWork(kept).has_value(); }, 3000), 0);
    std::ofstream(Bytes(state) + "/ready").put('r');
    for (;;) QTest::qWait(1000);
}

// The window above is killed with SIGKILL once it has kept its work; the next window
// offers it back, and restores it as the same pictures and the same changed document.
TEST(Recovery, AKilledWindowsWorkComesBackAsTheSamePicturesAndChanges) {
    if (UnderEmulator()) GTEST_SKIP() << "a window process cannot be started under qemu-user from here";
    const QTemporaryDir state;
    const QString opened = state.filePath(QStringLiteral("опыт.tarvelina"));
    Design start = StartDesign();
    start.steps = 3;
    start.templates[0].y[1] = 20;
    WriteDesign(opened, start);

    QStringList command = ProgramCommand();
    command.removeLast();  // the emulator, if any
    command << QCoreApplication::applicationFilePath()
            << QStringLiteral("--gtest_filter=RecoveryChild.MakesChangesAndWaitsToBeKilled");
    const pid_t child = Started(command, {"TARVELINA_RECOVERY_CHILD=1", "TARVELINA_TEST_STATE=" + Bytes(state.path())});
    ASSERT_GT(child, 0);

    const std::string ready = Bytes(state.path()) + "/ready";
    const bool keptInTime = WaitFor([&] { return fs::exists(ready); }, 60'000) >= 0;
    ASSERT_TRUE(Killed(child));
    ASSERT_TRUE(keptInTime) << "the child never kept its work";

    const auto picture = [&](const char* name) {
        std::ifstream in(Bytes(state.path()) + "/" + name, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        return DecodeBmp(bytes);
    };
    const std::optional<raster::Bitmap> template1 = picture("template1.bmp"), template2 = picture("template2.bmp");
    ASSERT_TRUE(template1 && template2);
    std::string segments;
    std::ifstream segmentsFile(Bytes(state.path()) + "/segments.txt");
    std::getline(segmentsFile, segments);

    // The next window, with the killed one's state folder.
    const QByteArray ownState = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    WindowDriver driver;
    qputenv("XDG_STATE_HOME", ownState);
    TForm1& form = driver.form;
    driver.questionAnswers.push_back(QMessageBox::Yes);
    form.OfferLeftWork();
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0].icon, QMessageBox::Question);
    EXPECT_EQ(
        driver.boxes[0].text,
        QStringLiteral("Тарвелина была закрыта, не сохранив изменения в узоре «опыт.tarvelina». Восстановить их?"));
    EXPECT_TRUE(SamePicture("restored-template1", *template1, form.Image2->Picture()));
    EXPECT_TRUE(SamePicture("restored-template2", *template2, form.Image3->Picture()));
    EXPECT_EQ(form.Edit1->text().toStdString(), segments);
    EXPECT_EQ(ShownTitle(form), QStringLiteral("опыт.tarvelina* — Тарвелина"));  // unsaved, as it was
    EXPECT_TRUE(form.Session().CurrentDocument().ChangedSinceSaved());
    EXPECT_EQ(form.Session().CurrentDocument().Path(), Bytes(opened));
    const std::optional<RecoveredWork> kept = KeptWork(form.Session().Recovery().Slot()->RecoveryPath());
    ASSERT_TRUE(kept) << "kept again at once, as this window's";
    EXPECT_TRUE(SameDesign(kept->design, form.CurrentDesign()));

    // Undo goes back to the design as it was opened, and nothing is then unsaved.
    form.UndoChange();
    EXPECT_TRUE(SameDesign(form.CurrentDesign(), start));
    EXPECT_FALSE(form.Session().CurrentDocument().ChangedSinceSaved());
}

// The real program, started where a window left work, holds its number while it offers
// the work and does not touch the file before an answer; killed there, it leaves both the
// number free and the work for the next window.
TEST(Recovery, TheProgramKilledWhileOfferingLeavesTheWorkForTheNext) {
    if (UnderEmulator()) GTEST_SKIP() << "a window process cannot be started under qemu-user from here";
    const QTemporaryDir state;
    const std::string folder = Bytes(state.path()) + "/tarvelina";
    fs::create_directories(folder);
    Design changed = StartDesign();
    changed.steps = 8;
    const std::string left = WindowSlot::RecoveryPathOf(folder, 0);
    ASSERT_EQ(KeepWork(left, {changed, "", StartDesign()}), "");

    const pid_t program = Started(ProgramCommand(), {"XDG_STATE_HOME=" + Bytes(state.path())});
    ASSERT_GT(program, 0);
    // Running: its lock is there and held.
    const bool held =
        WaitFor([&] { return fs::exists(folder + "/window-0.lock") && !WindowSlot::TakeNumber(folder, 0); }, 60'000) >=
        0;
    QTest::qWait(500);  // time enough to have wrongly consumed the file
    ASSERT_TRUE(Killed(program));
    ASSERT_TRUE(held) << "the program never held its number";

    EXPECT_TRUE(WindowSlot::TakeNumber(folder, 0)) << "a killed program's lock is free";
    const std::optional<RecoveredWork> work = KeptWork(left);
    ASSERT_TRUE(work) << "the work is still there";
    EXPECT_TRUE(SameDesign(work->design, changed));
}

// Another user: "nobody" on Debian. Making a file of theirs needs root, as the CI runs.
constexpr uid_t kOtherUser = 65534;

bool MayActAsAnotherUser() { return geteuid() == 0; }

// Another user made the recovery folder first in a shared state folder, open to all, and
// linked the first window's recovery file to a private file of the user's: the window
// keeps nothing there, and the private file stays as it was.
TEST(Recovery, AnotherUsersFolderIsNeverWrittenInNorThrough) {
    if (!MayActAsAnotherUser()) GTEST_SKIP() << "another user's folder can be made only by root";
    const QTemporaryDir shared, home;
    const std::string state = Bytes(shared.path());
    ASSERT_EQ(chmod(state.c_str(), 01777), 0);
    const std::string folder = state + "/tarvelina";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    ASSERT_EQ(chown(folder.c_str(), kOtherUser, kOtherUser), 0);
    const std::string secret = Bytes(home.path()) + "/private.txt";
    std::ofstream(secret) << "the user's own";
    const std::string planted = WindowSlot::RecoveryPathOf(folder, 0);
    ASSERT_EQ(symlink(secret.c_str(), planted.c_str()), 0);
    ASSERT_EQ(lchown(planted.c_str(), kOtherUser, kOtherUser), 0);

    const QByteArray ownState = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString(state));
    auto window = std::make_unique<WindowDriver>();
    qputenv("XDG_STATE_HOME", ownState);
    EXPECT_EQ(window->form.Session().Recovery().Slot(), nullptr);
    EXPECT_TRUE(
        window->form.Session().Recovery().Problem().contains(QStringLiteral("принадлежит другому пользователю")))
        << window->form.Session().Recovery().Problem().toStdString();
    window->form.OfferLeftWork();
    EXPECT_TRUE(window->boxes.empty());
    window->Drag(window->form.Image2, {100, 50}, {{90, 20}});
    QTest::qWait(2000);  // twice the time a change waits to be kept
    EXPECT_EQ(FileBytes(secret), "the user's own");
    EXPECT_FALSE(fs::exists(folder + "/window-0.lock"));
    window.reset();
    EXPECT_EQ(FileBytes(secret), "the user's own");
    EXPECT_TRUE(fs::is_symlink(planted));
}

// Work naming a file that is no design (a planted ~/.profile, a name cut short at a NUL
// to "notes.txt"), or a recovery file of another user's, is not offered but set aside and
// named: the next Ctrl+S asks for a name and leaves those files as they were.
TEST(Recovery, WorkNamingAFileThatIsNoDesignIsNotOffered) {
    const QTemporaryDir home;
    const std::string profile = Bytes(home.path()) + "/.profile";
    const std::string notes = Bytes(home.path()) + "/notes.txt";
    std::ofstream(profile) << "PATH=$HOME/bin:$PATH\n";
    std::ofstream(notes) << "notes";
    const std::string folder = RecoveryFolder();
    ASSERT_FALSE(folder.empty());
    Design changed = StartDesign();
    changed.steps = 9;
    std::vector<std::string> planted = {WindowSlot::RecoveryPathOf(folder, 4), WindowSlot::RecoveryPathOf(folder, 5)};
    ASSERT_EQ(KeepWork(planted[0], {changed, profile, StartDesign()}), "");
    ASSERT_EQ(KeepWork(planted[1], {changed, notes + std::string(1, '\0') + ".tarvelina", StartDesign()}), "");
    if (MayActAsAnotherUser()) {
        planted.push_back(WindowSlot::RecoveryPathOf(folder, 6));
        ASSERT_EQ(KeepWork(planted[2], {changed, "", StartDesign()}), "");
        ASSERT_EQ(chown(planted[2].c_str(), kOtherUser, kOtherUser), 0);
    }

    WindowDriver driver;
    driver.form.OfferLeftWork();
    ASSERT_EQ(driver.boxes.size(), planted.size());
    for (std::size_t i = 0; i < planted.size(); ++i) {
        EXPECT_EQ(driver.boxes[i].icon, QMessageBox::Warning) << driver.boxes[i].text.toStdString();
        EXPECT_TRUE(driver.boxes[i].text.contains(QString::fromStdString(planted[i] + ".broken")))
            << driver.boxes[i].text.toStdString();
        EXPECT_FALSE(fs::exists(planted[i]));
    }
    EXPECT_TRUE(driver.form.Session().File().isEmpty());
    const QString saved = home.filePath(QStringLiteral("узор.tarvelina"));
    driver.designSaveAnswers.push_back(saved);
    driver.Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(ReadDesignFile(Bytes(saved)).design);
    EXPECT_EQ(FileBytes(profile), "PATH=$HOME/bin:$PATH\n");
    EXPECT_EQ(FileBytes(notes), "notes");
    for (const std::string& path : planted) fs::remove(path + ".broken");
}

// A FIFO where a window's recovery file would be: the real program starts and sets it
// aside at once, without waiting for a writer.
TEST(Recovery, AFifoInTheFolderIsSetAsideAtOnce) {
    if (UnderEmulator()) GTEST_SKIP() << "a window process cannot be started under qemu-user from here";
    const QTemporaryDir state;
    const std::string folder = Bytes(state.path()) + "/tarvelina";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string fifo = WindowSlot::RecoveryPathOf(folder, 1);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t program = Started(ProgramCommand(), {"XDG_STATE_HOME=" + Bytes(state.path())});
    ASSERT_GT(program, 0);
    const bool setAside = WaitFor([&] { return fs::is_fifo(fifo + ".broken"); }, 60'000) >= 0;
    ASSERT_TRUE(Killed(program));
    EXPECT_TRUE(setAside) << "the program never set the FIFO aside";
    EXPECT_FALSE(fs::exists(fifo));
}
#endif

// Only names as windows give them are their recovery files: "window-01" is no window's,
// and is neither offered nor taken for "window-1", which is not there.
TEST(Recovery, AFileOfNoWindowsNameIsLeftAlone) {
    const std::string folder = RecoveryFolder();
    ASSERT_FALSE(folder.empty());
    const std::string odd = folder + "/window-01.tarvelina";
    Design changed = StartDesign();
    changed.steps = 9;
    ASSERT_EQ(KeepWork(odd, {changed, "", StartDesign()}), "");
    WindowDriver driver;
    driver.form.OfferLeftWork();
    EXPECT_TRUE(driver.boxes.empty()) << driver.boxes[0].text.toStdString();
    EXPECT_TRUE(fs::exists(FileSystemPath(odd)));
    fs::remove(FileSystemPath(odd));
}

TEST(Recovery, WorkGivenUpOrBrokenLeavesTheWindowAsItWas) {
    const std::string folder = RecoveryFolder();
    ASSERT_FALSE(folder.empty());
    Design changed = StartDesign();
    changed.steps = 9;
    ASSERT_EQ(KeepWork(WindowSlot::RecoveryPathOf(folder, 3), {changed, "", StartDesign()}), "");
    const std::string broken = WindowSlot::RecoveryPathOf(folder, 7);
    std::ofstream(FileSystemPath(broken)) << "{\"format\": \"tarvelina-design\",";

    WindowDriver driver;
    const Shown before = ShownBy(driver.form);
    driver.questionAnswers.push_back(QMessageBox::No);
    driver.form.OfferLeftWork();
    ASSERT_EQ(driver.boxes.size(), 2u);
    EXPECT_EQ(driver.boxes[0].text,
              QStringLiteral("Тарвелина была закрыта, не сохранив изменения в новом узоре. Восстановить их?"));
    EXPECT_EQ(driver.boxes[1].icon, QMessageBox::Warning);
    EXPECT_TRUE(driver.boxes[1].text.contains(QDir::toNativeSeparators(QString::fromStdString(broken + ".broken"))))
        << driver.boxes[1].text.toStdString();
    EXPECT_TRUE(driver.boxes[1].wholeText && driver.boxes[1].insideScreen);
    EXPECT_FALSE(fs::exists(FileSystemPath(WindowSlot::RecoveryPathOf(folder, 3))));
    EXPECT_FALSE(fs::exists(FileSystemPath(broken)));
    EXPECT_TRUE(fs::exists(FileSystemPath(broken + ".broken")));
    EXPECT_TRUE(SameDesign(driver.form.CurrentDesign(), StartDesign()));
    EXPECT_FALSE(driver.form.Session().CurrentDocument().ChangedSinceSaved());
    EXPECT_TRUE(SamePicture("given-up-template1", before.template1, driver.form.Image2->Picture()));
    fs::remove(FileSystemPath(broken + ".broken"));

    // Nothing more is offered to the next window.
    WindowDriver next;
    next.form.OfferLeftWork();
    EXPECT_TRUE(next.boxes.empty());
}

// Restored work is shown on its templates, the drawing blank and said out of date.
TEST(Recovery, RestoredWorkSaysTheDrawingIsOutOfDate) {
    const std::string folder = RecoveryFolder();
    ASSERT_FALSE(folder.empty());
    Design changed = StartDesign();
    changed.steps = 9;
    ASSERT_EQ(KeepWork(WindowSlot::RecoveryPathOf(folder, 3), {changed, "", StartDesign()}), "");
    WindowDriver driver;
    EXPECT_EQ(driver.form.Drawing->Note(), QString());
    driver.questionAnswers.push_back(QMessageBox::Yes);
    driver.form.OfferLeftWork();
    EXPECT_EQ(driver.form.SpinEdit2->value(), 9);
    EXPECT_EQ(driver.form.Drawing->Note(), DrawingView::StaleText());
    driver.Build();
    EXPECT_EQ(driver.form.Drawing->Note(), QString());
}

// On Windows a held lock's file cannot be removed, and a test can mount no disk of its own.
#ifdef __linux__
// Waits, with the window's events running, until the file `form` keeps its work in,
// whichever its number is by then, holds its design.
bool KeptAs(TForm1& form) {
    return WaitFor(
               [&] {
                   const std::optional<RecoveredWork> work = KeptWork(form.Session().Recovery().Slot()->RecoveryPath());
                   return work && SameDesign(work->design, form.CurrentDesign());
               },
               3000) >= 0;
}

std::string LockPathOf(const WindowSlot& slot) {
    return slot.Folder() + "/window-" + std::to_string(slot.Number()) + ".lock";
}

// A clean-up of the folder removes a running window's lock: a window started next must
// not offer its work as left, nor keep over it; the running one takes its lock back.
TEST(Recovery, AWindowWhoseLockWasRemovedKeepsItsWorkApart) {
    auto first = std::make_unique<WindowDriver>();
    ASSERT_NE(first->form.Session().Recovery().Slot(), nullptr);
    const std::string folder = first->form.Session().Recovery().Slot()->Folder();
    const int number = first->form.Session().Recovery().Slot()->Number();
    const std::string lock = LockPathOf(*first->form.Session().Recovery().Slot());
    first->Drag(first->form.Image2, {100, 50}, {{90, 20}});
    ASSERT_TRUE(KeptAs(first->form));

    ASSERT_TRUE(fs::remove(FileSystemPath(lock)));
    {
        WindowDriver second;
        second.form.OfferLeftWork();
        EXPECT_TRUE(second.boxes.empty()) << "a running window's work is offered as left";
        ASSERT_NE(second.form.Session().Recovery().Slot(), nullptr);
        EXPECT_NE(second.form.Session().Recovery().Slot()->Number(), number);
        MakeChanges(second);
        EXPECT_TRUE(KeptAs(second.form));
    }
    first->Drag(first->form.Image2, {90, 20}, {{90, 30}});
    EXPECT_TRUE(KeptAs(first->form));
    EXPECT_EQ(first->form.Session().Recovery().Slot()->Number(), number);
    EXPECT_TRUE(fs::exists(FileSystemPath(lock))) << "the lock is taken back";
    EXPECT_FALSE(WindowSlot::TakeNumber(folder, number));
    first.reset();
    EXPECT_FALSE(fs::exists(FileSystemPath(lock)));

    // Removed while nothing was kept, the number goes to the next window, which keeps
    // under it; the first, changed after, keeps under a free one and leaves the other's.
    first = std::make_unique<WindowDriver>();
    ASSERT_TRUE(fs::remove(FileSystemPath(LockPathOf(*first->form.Session().Recovery().Slot()))));
    WindowDriver second;
    ASSERT_EQ(second.form.Session().Recovery().Slot()->Number(), first->form.Session().Recovery().Slot()->Number());
    const std::string secondKept = second.form.Session().Recovery().Slot()->RecoveryPath();
    MakeChanges(second);
    ASSERT_TRUE(KeptAs(second.form));
    first->Drag(first->form.Image2, {100, 50}, {{90, 20}});
    EXPECT_TRUE(KeptAs(first->form));
    EXPECT_NE(first->form.Session().Recovery().Slot()->RecoveryPath(), secondKept);
    const std::optional<RecoveredWork> secondWork = KeptWork(secondKept);
    EXPECT_TRUE(secondWork && SameDesign(secondWork->design, second.form.CurrentDesign()))
        << "one window's work kept over another's";
    first.reset();
    EXPECT_TRUE(KeptWork(secondKept)) << "a window closing removes only its own file";
}

// A small tmpfs of the test's own at `path`, seen by this thread alone: in a mount
// namespace of its own, left at the end. None where the system allows no such thing
// (not root, a container without the right).
class SmallDisk {
public:
    SmallDisk(const std::string& path, const char* options) : path_(path) {
        original_ = open("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC);
        if (original_ < 0 || unshare(CLONE_NEWNS) != 0) return;
        unshared_ = true;
        // Nothing mounted here reaches the system's namespace.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
        mounted_ = mount("tmpfs", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options) == 0;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (mounted_) umount2(path_.c_str(), MNT_DETACH);
        // Back to the system's namespace, unless the thread shares its file system state
        // with threads started meanwhile; the one it stays in differs only by the tmpfs.
        if (unshared_) setns(original_, CLONE_NEWNS);
        if (original_ >= 0) close(original_);
    }
    bool Mounted() const { return mounted_; }
    bool MakeReadOnly() {
        return mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

private:
    std::string path_;
    int original_ = -1;
    bool unshared_ = false;
    bool mounted_ = false;
};

// Writes `path` until the disk holds no more.
void Fill(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const std::vector<char> page(4096, 'x');
    while (fd >= 0 && write(fd, page.data(), page.size()) > 0) {}
    close(fd);
}

// Another window's work restored on a full disk: its file, the only copy, stays until
// this window's is written whole, and the window says meanwhile that nothing is kept.
TEST(Recovery, OnAFullDiskLeftWorkStaysUntilTheRestoredIsKeptWhole) {
    const QTemporaryDir state;
    SmallDisk disk(Bytes(state.path()), "size=256k");
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs of the test's own can be mounted here";
    const std::string folder = Bytes(state.path()) + "/tarvelina";
    ASSERT_TRUE(fs::create_directory(folder));
    Design changed = StartDesign();
    changed.steps = 8;
    changed.templates[0].y[1] = 20;
    const std::string left = WindowSlot::RecoveryPathOf(folder, 5);
    ASSERT_EQ(KeepWork(left, {changed, "", StartDesign()}), "");
    const std::string filler = Bytes(state.path()) + "/filler";
    Fill(filler);

    const QByteArray ownState = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    WindowDriver driver;
    qputenv("XDG_STATE_HOME", ownState);
    TForm1& form = driver.form;
    ASSERT_NE(form.Session().Recovery().Slot(), nullptr);
    const std::string own = form.Session().Recovery().Slot()->RecoveryPath();
    driver.questionAnswers.push_back(QMessageBox::Yes);
    form.OfferLeftWork();
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_TRUE(SameDesign(form.CurrentDesign(), changed));
    EXPECT_FALSE(KeptWork(own));
    const std::optional<RecoveredWork> still = KeptWork(left);
    EXPECT_TRUE(still && SameDesign(still->design, changed)) << "the only copy of the work is gone";
    EXPECT_EQ(form.Drawing->KeepingNote(),
              QStringLiteral("Несохранённое не сберегается на случай сбоя: «%1» — %2")
                  .arg(QString::fromStdString(own), QString::fromStdString(std::strerror(ENOSPC))));

    // Room again: the window keeps its work without another change, and only then the
    // left file goes.
    QTest::qWait(1500);
    EXPECT_TRUE(KeptWork(left));
    ASSERT_TRUE(fs::remove(filler));
    EXPECT_TRUE(KeptAs(form));
    EXPECT_TRUE(KeptWork(own));
    EXPECT_FALSE(fs::exists(left));
    EXPECT_EQ(form.Drawing->KeepingNote(), QString());
}

// Where nothing can be kept, the window says so and why in the drawing's corner, without
// a box; where all is well it paints nothing over the picture.
TEST(Recovery, TheWindowSaysWhyNothingIsKept) {
    {
        WindowDriver working;
        ASSERT_NE(working.form.Session().Recovery().Slot(), nullptr);
        EXPECT_EQ(working.form.Drawing->KeepingNote(), QString());
        EXPECT_TRUE(
            SamePicture("working", working.form.Image1->Picture(), BitmapOf(working.form.Image1->grab().toImage())));
    }
    struct Case {
        const char* name;
        // Makes the state folder `state` unfit; the folder named and the reason expected,
        // or an empty reason where this system cannot make the case.
        std::function<std::pair<std::string, std::string>(const std::string& state)> make;
    };
    std::optional<SmallDisk> disk;
    std::vector<WindowSlot> held;
    const Case cases[] = {
        {"a file in the folder's place",
         [](const std::string& state) {
             std::ofstream(state + "/tarvelina") << "not a folder";
             return std::pair{state + "/tarvelina", std::string("на её месте не папка")};
         }},
        {"a read-only folder",
         [&](const std::string& state) {
             const std::string folder = state + "/tarvelina";
             if (geteuid() != 0) {
                 fs::create_directory(folder);
                 chmod(folder.c_str(), 0500);
                 return std::pair{folder, std::string(std::strerror(EACCES))};
             }
             disk.emplace(state, "size=64k");
             if (!disk->Mounted() || !fs::create_directory(folder) || !disk->MakeReadOnly())
                 return std::pair{folder, std::string()};
             return std::pair{folder, std::string(std::strerror(EROFS))};
         }},
        {"every number taken",
         [&](const std::string& state) {
             const std::string folder = state + "/tarvelina";
             fs::create_directory(folder);
             for (int number = 0; number < 1000; ++number) {
                 if (std::optional<WindowSlot> slot = WindowSlot::TakeNumber(folder, number))
                     held.push_back(std::move(*slot));
             }
             return std::pair{folder, std::string("заняты все 1000 номеров окон")};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir state;
        const auto [folder, reason] = c.make(Bytes(state.path()));
        if (reason.empty()) {
            disk.reset();
            continue;
        }
        const QByteArray ownState = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
        {
            WindowDriver driver;
            qputenv("XDG_STATE_HOME", ownState);
            TForm1& form = driver.form;
            EXPECT_EQ(form.Session().Recovery().Slot(), nullptr);
            EXPECT_EQ(form.Drawing->KeepingNote(),
                      QStringLiteral("Несохранённое не сберегается на случай сбоя: «%1» — %2")
                          .arg(QString::fromStdString(folder), QString::fromStdString(reason)));
            EXPECT_TRUE(driver.boxes.empty());
            // Painted in the lower left corner, over the picture on screen only.
            const raster::Bitmap shown = BitmapOf(form.Image1->grab().toImage());
            const raster::Bitmap& picture = form.Image1->Picture();
            int changedBelow = 0, changedAbove = 0;
            for (int y = 0; y < shown.Height(); ++y) {
                for (int x = 0; x < shown.Width(); ++x) {
                    if (shown.Pixel(x, y) == picture.Pixel(x, y)) continue;
                    (y > shown.Height() - 30 ? changedBelow : changedAbove) += 1;
                }
            }
            EXPECT_GT(changedBelow, 0);
            EXPECT_EQ(changedAbove, 0);
        }
        held.clear();
        disk.reset();
    }
}
#endif

}  // namespace
