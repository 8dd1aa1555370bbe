// The real program with files of the system's odd kinds: a FIFO whose reader goes early,
// an output of several hard links that two renders write at once, a design name that is
// no UTF-8, and a FIFO in the settings file's place. Linux's: Windows has none of them.
#include "tests/support/ProgramRun.h"
#include "tests/support/ReferencePicture.h"

#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

QString Path(const fs::path& path) { return QString::fromStdString(path.string()); }

std::string DesignPath(const char* name) {
    return TestDataPath(std::string("designs/") + name + ".tarvelina").string();
}

std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits up to `seconds` for `done`, looking every 20 ms.
bool WaitFor(const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The program's window, started with `args` as bytes on the offscreen platform, with its
// settings, state and data in `home`; killed when the test is done with it.
class ShownWindow {
public:
    ShownWindow(const fs::path& home, const std::vector<std::string>& args) {
        std::vector<std::string> argvText;
        for (const QString& part : ProgramCommand()) argvText.push_back(part.toStdString());
        argvText.insert(argvText.end(), args.begin(), args.end());
        std::vector<std::string> variables = {
            "QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + (home / "config").string(),
            "XDG_STATE_HOME=" + (home / "state").string(), "XDG_DATA_HOME=" + (home / "data").string()};
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string text(*variable);
            const std::string name = text.substr(0, text.find('=') + 1);
            if (name != "QT_QPA_PLATFORM=" && !name.starts_with("XDG_") && name != "DISPLAY=" &&
                name != "WAYLAND_DISPLAY=")
                variables.push_back(text);
        }
        std::vector<char*> argv, envp;
        for (std::string& arg : argvText) argv.push_back(arg.data());
        argv.push_back(nullptr);
        for (std::string& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ShownWindow() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
    }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;
    bool Started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// The window stores a design it has opened among the recent ones, in its settings file.
bool OpenedADesign(const fs::path& home) {
    const fs::path settings = home / "config/tarvelina/tarvelina.conf";
    return fs::is_regular_file(settings) && Text(settings).find("recentDesigns") != std::string::npos;
}

// A reader of a FIFO that takes the first bytes and goes: opened before the writer comes,
// as a writer that finds no reader is refused.
class EarlyReader {
public:
    explicit EarlyReader(const fs::path& fifo) : fd_(open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        if (fd_ < 0) return;
        thread_ = std::thread([fd = fd_] {
            pollfd data{fd, POLLIN, 0};
            char head[1000];
            if (poll(&data, 1, -1) == 1) (void)!read(fd, head, sizeof head);
            close(fd);
        });
    }
    ~EarlyReader() {
        if (thread_.joinable()) thread_.join();
    }
    EarlyReader(const EarlyReader&) = delete;
    EarlyReader& operator=(const EarlyReader&) = delete;
    bool Open() const { return fd_ >= 0; }

private:
    int fd_;
    std::thread thread_;
};

// --render into a FIFO whose reader stops early ends with status 1 and the reason with
// the name, in every format big enough to fill the FIFO, rather than dying of SIGPIPE.
TEST(RenderIntoFifo, AReaderThatStopsEarlyIsReportedWithThePath) {
    QTemporaryDir folder;
    const fs::path base = folder.path().toStdString();
    // Koch's curve at 8 steps: 65,536 segments, an SVG or PDF of megabytes.
    std::string text = Text(DesignPath("build-koch-5"));
    const std::size_t steps = text.find("\"steps\": 5");
    ASSERT_NE(steps, std::string::npos);
    text.replace(steps, 10, "\"steps\": 8");
    std::ofstream(base / "koch-8.tarvelina", std::ios::binary) << text;
    for (const char* name : {"early.bmp", "early.svg", "early.pdf"}) {
        const fs::path fifo = base / name;
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        ProgramRun run;
        {
            const EarlyReader reader(fifo);
            ASSERT_TRUE(reader.Open());
            run = RunProgram(
                {QStringLiteral("--render"), Path(base / "koch-8.tarvelina"), QStringLiteral("-o"), Path(fifo)});
        }
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_EQ(run.error.toStdString(), "tarvelina: " + fifo.string() + ": " + std::strerror(EPIPE) + "\n");
    }
}

// Two renders at once into one file through its two hard links, each of another size:
// the file, written in place to keep its links, is one of the two pictures whole, never
// one's bytes over the other's or cut to the other's size.
TEST(RenderIntoHardLinks, RendersAtOnceLeaveOnePictureWhole) {
    QTemporaryDir folder;
    const fs::path base = folder.path().toStdString();
    const std::vector<QString> sizes = {QStringLiteral("1500x1500"), QStringLiteral("1500x1400")};
    std::vector<std::string> pictures;
    for (const QString& size : sizes) {
        const fs::path alone = base / "alone.bmp";
        const ProgramRun run =
            RunProgram({QStringLiteral("--render"), QString::fromStdString(DesignPath("build-koch-5")),
                        QStringLiteral("--size"), size, QStringLiteral("-o"), Path(alone)});
        ASSERT_EQ(run.status, 0) << run.error.toStdString();
        pictures.push_back(Text(alone));
        fs::remove(alone);
    }
    const fs::path links[] = {base / "one.bmp", base / "two.bmp"};
    std::ofstream(links[0]) << "old";
    fs::create_hard_link(links[0], links[1]);
    struct stat before {};
    ASSERT_EQ(stat(links[0].c_str(), &before), 0);
    for (int round = 0; round < 8; ++round) {
        std::vector<std::thread> renders;
        std::vector<int> statuses(4, -1);
        for (std::size_t i = 0; i < statuses.size(); ++i) {
            renders.emplace_back([&, i] {
                statuses[i] =
                    RunProgram({QStringLiteral("--render"), QString::fromStdString(DesignPath("build-koch-5")),
                                QStringLiteral("--size"), sizes[i % 2], QStringLiteral("-o"), Path(links[i % 2])})
                        .status;
            });
        }
        for (std::thread& render : renders) render.join();
        EXPECT_EQ(statuses, std::vector<int>(4, 0));
        const std::string now = Text(links[0]);
        ASSERT_TRUE(now == pictures[0] || now == pictures[1]) << "round " << round << ": " << now.size() << " bytes";
    }
    struct stat after {};
    ASSERT_EQ(stat(links[1].c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
}

// The write in place holds a lock on the whole file: a render into a hard link of a file
// another program holds locked waits for it, and then writes its picture whole.
TEST(RenderIntoHardLinks, WaitsForAnotherWritersLock) {
    QTemporaryDir folder;
    const fs::path base = folder.path().toStdString();
    const fs::path link = base / "link.bmp";
    std::ofstream(base / "held.bmp") << "old";
    fs::create_hard_link(base / "held.bmp", link);
    const int held = open((base / "held.bmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    std::atomic<bool> ended = false;
    ProgramRun run;
    std::thread render([&] {
        run = RunProgram({QStringLiteral("--render"), QString::fromStdString(DesignPath("build-koch-5")),
                          QStringLiteral("-o"), Path(link)});
        ended = true;
    });
    // A render takes a fraction of a second; one that has not ended in two is waiting.
    const bool endedWhileHeld = WaitFor([&] { return ended.load(); }, 2);
    EXPECT_FALSE(endedWhileHeld);
    EXPECT_EQ(Text(base / "held.bmp"), "old");
    close(held);
    render.join();
    EXPECT_EQ(run.status, 0) << run.error.toStdString();
    const ProgramRun alone = RunProgram({QStringLiteral("--render"), QString::fromStdString(DesignPath("build-koch-5")),
                                         QStringLiteral("-o"), Path(base / "alone.bmp")});
    ASSERT_EQ(alone.status, 0);
    EXPECT_EQ(Text(link), Text(base / "alone.bmp"));
}

// The window opens a design named on its command line by the name's bytes, Windows-1251
// ones too, as --render does.
TEST(WindowCommandLine, OpensADesignWhoseNameIsNotUtf8) {
    QTemporaryDir folder;
    const fs::path home = folder.path().toStdString();
    const fs::path design = home / "\xcf\xf0\xe8\xec\xe5\xf0.tarvelina";  // "Пример"
    fs::copy_file(DesignPath("build-koch-5"), design);
    {
        const ShownWindow window(home, {design.string()});
        ASSERT_TRUE(window.Started());
        EXPECT_TRUE(WaitFor([&] { return OpenedADesign(home); }, 30)) << "the design did not open";
    }
    fs::remove(design);  // a name QTemporaryDir's own text of it would not find
}

// A FIFO where the settings file should be is set aside at once, and the window comes up
// with its settings from the start: without a writer, reading it would wait for ever.
TEST(WindowSettings, AFifoInTheSettingsFilesPlaceIsSetAside) {
    QTemporaryDir folder;
    const fs::path home = folder.path().toStdString();
    const fs::path settings = home / "config/tarvelina/tarvelina.conf";
    fs::create_directories(settings.parent_path());
    ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0);
    const ShownWindow window(home, {DesignPath("build-koch-5")});
    ASSERT_TRUE(window.Started());
    EXPECT_TRUE(WaitFor([&] { return OpenedADesign(home); }, 30)) << "the window did not come up";
    struct stat aside {};
    EXPECT_EQ(stat((settings.string() + ".broken").c_str(), &aside), 0);
    EXPECT_TRUE(S_ISFIFO(aside.st_mode));
}

}  // namespace
