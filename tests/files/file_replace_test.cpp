// Saving a file as the kernel and the shell would: links, FIFOs, leases, full file
// systems, owners, ACLs, extended attributes, hard links, mounts and long paths. This
// executable starts no Qt threads, so its cases may fork, change ids and mount freely
// (in a mount namespace of their own).
#include "files/FileReplacer.h"
#include "files/ReplacementFile.h"
#include "files/SaveFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <linux/loop.h>
#include <sched.h>
#include <sys/acl.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <dirent.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Ids of no real user: two users and a group they may share.
constexpr uid_t kAlice = 4242;
constexpr uid_t kBob = 4343;
constexpr gid_t kStaff = 4444;
// A save that waits this long is stuck: the alarm interrupts it with EINTR.
constexpr unsigned kStuckSeconds = 5;

std::vector<std::uint8_t> Payload(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 % 251);
    return bytes;
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) names.insert(entry->d_name);
        closedir(dir);
    }
    return names;
}

struct stat StatOf(const fs::path& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status;
}

std::string AclText(const fs::path& path) {
    acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    if (acl == nullptr) return "none";
    char* text = acl_to_text(acl, nullptr);
    std::string result = text != nullptr ? text : "";
    acl_free(text);
    acl_free(acl);
    return result;
}

bool SetAcl(const fs::path& path, const char* text, acl_type_t type) {
    acl_t acl = acl_from_text(text);
    const bool done = acl != nullptr && acl_set_file(path.c_str(), type, acl) == 0;
    acl_free(acl);
    return done;
}

std::string XattrOf(const fs::path& path, const char* name) {
    char value[256];
    const ssize_t size = getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? "missing" : std::string(value, static_cast<std::size_t>(size));
}

void OnAlarm(int) {}

// Lets a stuck system call end with EINTR instead of waiting on.
void ArmWatchdog() {
    struct sigaction action {};
    action.sa_handler = OnAlarm;  // no SA_RESTART
    sigaction(SIGALRM, &action, nullptr);
    alarm(kStuckSeconds);
}

// Saves the bytes as a picture is saved while it is made: in parts, the first few
// appended as blanks and written over at the end.
std::string SaveAt(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    const SaveContents inParts = [&bytes](SaveWriter& writer) {
        const std::size_t part = 1 << 16;
        const std::span<const std::uint8_t> all(bytes);
        const std::size_t head = std::min<std::size_t>(all.size(), 16);
        if (const int error = writer.Append(std::vector<std::uint8_t>(head, ' '))) return error;
        for (std::size_t at = head; at < all.size(); at += part) {
            if (const int error = writer.Append(all.subspan(at, std::min(part, all.size() - at)))) return error;
        }
        return writer.WriteAt(0, all.first(head));
    };
    ArmWatchdog();
    std::string reason = SaveFile(path.string(), inParts);
    alarm(0);
    return reason;
}

std::string Reason(int error) { return error == 0 ? std::string() : std::string(std::strerror(error)); }

// The ids a child saves as.
struct Identity {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};

// Why a forked child cannot run here, or nothing: under qemu-user a child may hang
// before it runs a line of its own.
std::string ForkUnusable() {
    static const std::string reason = [] {
        const pid_t child = fork();
        if (child < 0) return std::string("cannot fork: ") + strerror(errno);
        if (child == 0) _exit(0);
        for (int wait = 0; wait < 300; ++wait) {
            if (waitpid(child, nullptr, WNOHANG) == child) return std::string();
            usleep(10'000);
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return std::string("a forked child does not run here (an emulator such as qemu-user?)");
    }();
    return reason;
}

// Runs `work` in a child process, as `who` when given, and returns what it returned.
std::string InChild(const std::optional<Identity>& who, const std::function<std::string()>& work) {
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "cannot fork";
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(channel[0]);
        std::string result = "cannot take the ids";
        if (!who || (setgroups(who->groups.size(), who->groups.data()) == 0 &&
                     setresgid(who->gid, who->gid, who->gid) == 0 && setresuid(who->uid, who->uid, who->uid) == 0)) {
            result = work();
        }
        const ssize_t written = write(channel[1], result.data(), result.size());
        _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string result;
    char buffer[256];
    for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, count);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "the child died";
}

// This process's mounts, made private once, so that the cases' mounts reach no one else
// and vanish with it. Returns why not, or nothing.
std::string PrivateMounts() {
    static const std::string reason = [] {
        if (unshare(CLONE_NEWNS) != 0)
            return "needs a mount namespace (CAP_SYS_ADMIN): " + std::string(strerror(errno));
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return std::string(strerror(errno));
        return std::string();
    }();
    return reason;
}

std::string MountTmpfs(const fs::path& where, const char* options) {
    if (std::string reason = PrivateMounts(); !reason.empty()) return reason;
    fs::create_directories(where);
    if (mount("tarvelina-test", where.c_str(), "tmpfs", 0, options) != 0)
        return "tmpfs: " + std::string(strerror(errno));
    chmod(where.c_str(), 0755);
    return {};
}

// Runs a program, quiet, and returns its exit status (127 where it cannot be started).
int RunQuietly(std::vector<std::string> words) {
    const pid_t child = fork();
    if (child < 0) return 127;
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        argv.reserve(words.size() + 1);
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}

// Mounts a new ext4 file system of a few megabytes, kept in `image`, at `where`; its loop
// device goes when it is unmounted. Returns why not, or nothing.
std::string MountExt4(const fs::path& image, const fs::path& where) {
    if (std::string reason = PrivateMounts(); !reason.empty()) return reason;
    fs::create_directories(where);
    WriteFile(image, "");
    fs::resize_file(image, 8 << 20);
    if (RunQuietly({"mkfs.ext4", "-q", "-F", image.string()}) != 0) return "mkfs.ext4 (e2fsprogs) makes no file system";
    const int control = open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    const int number = control < 0 ? -1 : ioctl(control, LOOP_CTL_GET_FREE);
    if (control >= 0) close(control);
    if (number < 0) return "no loop devices here: " + std::string(strerror(errno));
    const std::string device = "/dev/loop" + std::to_string(number);
    const int loop = open(device.c_str(), O_RDWR | O_CLOEXEC);
    const int file = open(image.c_str(), O_RDWR | O_CLOEXEC);
    loop_info64 info{};
    info.lo_flags = LO_FLAGS_AUTOCLEAR;
    std::string reason;
    if (loop < 0 || file < 0 || ioctl(loop, LOOP_SET_FD, file) != 0) {
        reason = "the loop device takes no file: " + std::string(strerror(errno));
    } else if (ioctl(loop, LOOP_SET_STATUS64, &info) != 0 ||
               mount(device.c_str(), where.c_str(), "ext4", 0, nullptr) != 0) {
        reason = "ext4 does not mount: " + std::string(strerror(errno));
        ioctl(loop, LOOP_CLR_FD, 0);
    }
    if (file >= 0) close(file);
    if (loop >= 0) close(loop);
    return reason;
}

// Sets or clears an inode flag of the file system's (chattr's +a, +i); returns why not.
std::string ChangeFlag(const fs::path& path, int flag, bool on) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    std::string reason;
    if (fd < 0 || ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) reason = strerror(errno);
    flags = on ? flags | flag : flags & ~flag;
    if (reason.empty() && ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) reason = strerror(errno);
    if (fd >= 0) close(fd);
    return reason.empty() ? "" : "chattr: " + reason;
}

std::string NeedsRoot(const char* what) { return geteuid() == 0 ? "" : std::string("needs root: ") + what; }

// One case: a folder set up, a path saved to, and what must hold afterwards.
struct Scene {
    fs::path folder;   // the case's own, open to all users
    fs::path target;   // saved to
    fs::path written;  // holds the new bytes after a success (the target if empty)
    fs::path kept;     // keeps `oldBytes` after a failure (the target if empty)
    std::string oldBytes = "old contents";
    bool checkListing = true;  // nothing new beside the target in its folder
    bool checkContents = true;
    std::vector<std::uint8_t> bytes = Payload(300'000);
    std::optional<Identity> saver;        // saves in a child with these ids
    std::optional<mode_t> umask;          // for the save
    std::optional<rlim_t> fileSizeLimit;  // RLIMIT_FSIZE for the save
    bool oneDescriptorLeft = false;       // RLIMIT_NOFILE leaves one free for the save
    std::vector<std::function<void(const Scene&)>> checks;
    std::vector<std::function<void()>> undo;  // run last to first
    std::string reason;                       // the save's
};

struct ReplaceCase {
    const char* name;
    std::string (*arrange)(Scene&);  // sets the scene up; returns why it cannot, for a skip
    int expected;                    // the errno the save reports, 0 for none
};

void PrintTo(const ReplaceCase& c, std::ostream* out) { *out << c.name; }

// Sets a switch of /proc/sys for the case, and back afterwards.
std::string SetSysctl(Scene& scene, const char* path, const char* value) {
    const std::string old = ReadFile(path);
    if (old.empty()) return std::string("cannot read ") + path;
    const auto set = [path](const std::string& v) {
        std::ofstream out(path);
        out << v;
        out.flush();
        return out.good();
    };
    if (!set(value)) return std::string("cannot set ") + path + " (read-only /proc/sys?)";
    scene.undo.push_back([set, old] { set(old); });
    return {};
}

void Own(const fs::path& path, uid_t uid, gid_t gid, mode_t mode) {
    ASSERT_EQ(lchown(path.c_str(), uid, gid), 0) << path;
    if (!fs::is_symlink(fs::symlink_status(path))) {
        ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
    }
}

// Checks that the file keeps owner, group and every permission bit.
void KeepsStatus(Scene& scene, const fs::path& path) {
    const struct stat before = StatOf(path);
    scene.checks.push_back([path, before](const Scene&) {
        const struct stat after = StatOf(path);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode) << std::oct << after.st_mode << " was " << before.st_mode;
    });
}

std::string ProtectedSymlinkInStickyFolder(Scene& s) {
    if (auto reason = NeedsRoot("a link of another user"); !reason.empty()) return reason;
    if (auto reason = SetSysctl(s, "/proc/sys/fs/protected_symlinks", "1"); !reason.empty()) return reason;
    const fs::path sticky = s.folder / "tmp";
    fs::create_directory(sticky);
    chmod(sticky.c_str(), 01777);
    s.kept = s.folder / "root-only";
    WriteFile(s.kept, s.oldBytes);
    chmod(s.kept.c_str(), 0600);
    s.target = sticky / "link.bmp";
    fs::create_symlink(s.kept, s.target);
    Own(s.target, kAlice, kAlice, 0);
    s.checks.push_back([](const Scene& scene) { EXPECT_TRUE(fs::is_symlink(fs::symlink_status(scene.target))); });
    return {};
}

std::string FifoWithoutReader(Scene& s) {
    mkfifo(s.target.c_str(), 0666);
    s.checkContents = false;
    s.checks.push_back([](const Scene& scene) { EXPECT_TRUE(fs::is_fifo(scene.target)); });
    return {};
}

// Another process holds a read lease on the file, as a file server does; it reports
// whether the save made the kernel break it.
std::string LeaseHeldByAnotherProcess(Scene& s) {
    if (auto reason = ForkUnusable(); !reason.empty()) return reason;
    WriteFile(s.target, s.oldBytes);
    int ready[2];
    int answer[2];
    if (pipe(ready) != 0 || pipe(answer) != 0) return "no pipe";
    const pid_t holder = fork();
    if (holder < 0) return "cannot fork";
    if (holder == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        sigset_t awaited;
        sigemptyset(&awaited);
        sigaddset(&awaited, SIGIO);
        sigaddset(&awaited, SIGUSR1);
        sigprocmask(SIG_BLOCK, &awaited, nullptr);
        const int fd = open(s.target.c_str(), O_RDONLY);
        const bool leased = fd >= 0 && fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
        if (write(ready[1], leased ? "R" : "E", 1) != 1 || !leased) _exit(1);
        int signal = 0;
        sigwait(&awaited, &signal);
        const char* kept = signal == SIGIO ? "broken" : "kept";
        fcntl(fd, F_SETLEASE, F_UNLCK);
        _exit(write(answer[1], kept, std::strlen(kept)) > 0 ? 0 : 1);
    }
    close(ready[1]);
    close(answer[1]);
    char state = 'E';
    const bool leased = read(ready[0], &state, 1) == 1 && state == 'R';
    close(ready[0]);
    s.undo.push_back([holder, answer] {
        kill(holder, SIGUSR1);
        waitpid(holder, nullptr, 0);
        close(answer[0]);
    });
    if (!leased) return "the file system gives no leases here";
    s.checks.push_back([holder, answer](const Scene&) {
        kill(holder, SIGUSR1);
        char said[16]{};
        EXPECT_GT(read(answer[0], said, sizeof said - 1), 0);
        EXPECT_STREQ(said, "kept");
    });
    return {};
}

std::string NoFreeInodes(Scene& s) {
    const fs::path tiny = s.folder / "tiny";
    if (auto reason = MountTmpfs(tiny, "size=1m,nr_inodes=2"); !reason.empty()) return reason;
    s.undo.push_back([tiny] { umount2(tiny.c_str(), MNT_DETACH); });
    s.target = tiny / "picture.bmp";  // its own inode and the root's are all there are
    WriteFile(s.target, s.oldBytes);
    return fs::file_size(s.target) == s.oldBytes.size() ? "" : "tmpfs refused the old file";
}

std::string NoFreeSpace(Scene& s) {
    const fs::path tiny = s.folder / "tiny";
    if (auto reason = MountTmpfs(tiny, "size=64k"); !reason.empty()) return reason;
    s.undo.push_back([tiny] { umount2(tiny.c_str(), MNT_DETACH); });
    s.target = tiny / "picture.bmp";
    s.oldBytes = std::string(8'000, 'o');
    WriteFile(s.target, s.oldBytes);
    return {};
}

// The folder takes no new files, so the file is written in place, and the file system
// has no room for it.
std::string NoFreeSpaceInClosedFolder(Scene& s) {
    if (auto reason = NeedsRoot("another user's ids"); !reason.empty()) return reason;
    if (auto reason = NoFreeSpace(s); !reason.empty()) return reason;
    Own(s.target, kAlice, kAlice, 0644);
    chmod(s.target.parent_path().c_str(), 0555);
    s.saver = Identity{kAlice, kAlice, {}};
    return {};
}

std::string TooManyOpenFiles(Scene& s) {
    WriteFile(s.target, s.oldBytes);
    s.oneDescriptorLeft = true;
    return {};
}

std::string RootSavesAUsersPrivateFile(Scene& s) {
    if (auto reason = NeedsRoot("files of another user"); !reason.empty()) return reason;
    WriteFile(s.target, s.oldBytes);
    Own(s.target, kAlice, kStaff, 0640);
    KeepsStatus(s, s.target);
    return {};
}

// Alice saves over Bob's file, which their group may write: Bob keeps it, and no setgid
// bit moves onto a file of Alice's group.
std::string AnotherUsersGroupFileWithSetgid(Scene& s) {
    if (auto reason = NeedsRoot("another user's ids"); !reason.empty()) return reason;
    WriteFile(s.target, s.oldBytes);
    Own(s.target, kBob, kStaff, 02664);
    s.saver = Identity{kAlice, kAlice, {kAlice, kStaff}};
    KeepsStatus(s, s.target);
    return {};
}

std::string AclAndExtendedAttributes(Scene& s) {
    if (auto reason = NeedsRoot("trusted extended attributes"); !reason.empty()) return reason;
    WriteFile(s.target, s.oldBytes);
    if (!SetAcl(s.target, "u::rw-,u:4242:rw-,g::r--,m::rw-,o::r--", ACL_TYPE_ACCESS))
        return "no ACLs on this file system";
    if (setxattr(s.target.c_str(), "user.tarvelina.note", "kept", 4, 0) != 0 ||
        setxattr(s.target.c_str(), "trusted.tarvelina.note", "kept too", 8, 0) != 0) {
        return "no user and trusted extended attributes on this file system";
    }
    const std::string acl = AclText(s.target);
    s.checks.push_back([acl](const Scene& scene) {
        EXPECT_EQ(AclText(scene.target), acl);
        EXPECT_EQ(XattrOf(scene.target, "user.tarvelina.note"), "kept");
        EXPECT_EQ(XattrOf(scene.target, "trusted.tarvelina.note"), "kept too");
    });
    KeepsStatus(s, s.target);
    return {};
}

std::string HardLink(Scene& s) {
    WriteFile(s.target, s.oldBytes);
    fs::create_hard_link(s.target, s.folder / "other.bmp");
    s.checks.push_back([](const Scene& scene) {
        EXPECT_TRUE(ReadFile(scene.folder / "other.bmp") == Text(scene.bytes));
        EXPECT_EQ(StatOf(scene.target).st_nlink, 2u);
        EXPECT_EQ(StatOf(scene.target).st_ino, StatOf(scene.folder / "other.bmp").st_ino);
    });
    return {};
}

// The file is written in place and fails midway: its old bytes come back.
std::string HardLinkBeyondFileSizeLimit(Scene& s) {
    if (auto reason = HardLink(s); !reason.empty()) return reason;
    s.checks.clear();
    s.oldBytes = std::string(8'000, 'o');
    WriteFile(s.target, s.oldBytes);
    s.fileSizeLimit = 100'000;
    s.checks.push_back([](const Scene& scene) { EXPECT_TRUE(ReadFile(scene.folder / "other.bmp") == scene.oldBytes); });
    return {};
}

// A new file gets what the shell's `> file` gives it, against a reference made so.
void LikeTheShell(Scene& s) {
    s.checks.push_back([](const Scene& scene) {
        const fs::path reference = scene.target.parent_path() / "reference";
        const mode_t mask = umask(*scene.umask);
        close(open(reference.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));
        umask(mask);
        EXPECT_EQ(StatOf(scene.target).st_mode, StatOf(reference).st_mode)
            << std::oct << StatOf(scene.target).st_mode << " and " << StatOf(reference).st_mode;
        EXPECT_EQ(AclText(scene.target), AclText(reference));
    });
}

std::string NewFileUnderUmask(Scene& s) {
    s.umask = 027;
    LikeTheShell(s);
    return {};
}

std::string NewFileUnderDefaultAcl(Scene& s) {
    const fs::path shared = s.folder / "shared";
    fs::create_directory(shared);
    if (!SetAcl(shared, "u::rwx,u:4242:rwx,g::rwx,m::rwx,o::r-x", ACL_TYPE_DEFAULT))
        return "no ACLs on this file system";
    s.target = shared / "picture.bmp";
    s.umask = 077;  // the default ACL, not the umask, decides
    LikeTheShell(s);
    return {};
}

// A sticky folder lets no one but the owner rename a file over Bob's; Alice may write it.
std::string AnotherUsersFileInStickyFolder(Scene& s) {
    if (auto reason = NeedsRoot("another user's ids"); !reason.empty()) return reason;
    const fs::path sticky = s.folder / "tmp";
    fs::create_directory(sticky);
    chmod(sticky.c_str(), 01777);
    s.target = sticky / "picture.bmp";
    WriteFile(s.target, s.oldBytes);
    Own(s.target, kBob, kBob, 0666);
    s.saver = Identity{kAlice, kAlice, {}};
    KeepsStatus(s, s.target);
    return {};
}

std::string BindMountedFile(Scene& s) {
    if (auto reason = PrivateMounts(); !reason.empty()) return reason;
    s.kept = s.written = s.folder / "source.bmp";
    WriteFile(s.kept, s.oldBytes);
    fs::create_directory(s.folder / "in");
    s.target = s.folder / "in" / "picture.bmp";
    WriteFile(s.target, "");
    if (mount(s.kept.c_str(), s.target.c_str(), nullptr, MS_BIND, nullptr) != 0) return strerror(errno);
    s.undo.push_back([target = s.target] { umount2(target.c_str(), MNT_DETACH); });
    return {};
}

std::string ReadOnlyMount(Scene& s) {
    if (auto reason = PrivateMounts(); !reason.empty()) return reason;
    const fs::path closed = s.folder / "read-only";
    fs::create_directory(closed);
    s.target = closed / "picture.bmp";
    WriteFile(s.target, s.oldBytes);
    if (mount(closed.c_str(), closed.c_str(), nullptr, MS_BIND, nullptr) != 0) return strerror(errno);
    s.undo.push_back([closed] { umount2(closed.c_str(), MNT_DETACH); });
    if (mount(nullptr, closed.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) return strerror(errno);
    return {};
}

// A new file in a folder whose path is 4,080 bytes long: the whole path still fits PATH_MAX.
std::string FolderPathOf4080Bytes(Scene& s) {
    fs::path deep = s.folder;
    for (std::size_t left; (left = 4080 - deep.string().size()) > 0;) {
        // Names of up to 200 bytes, the last one filling the rest exactly.
        deep /= std::string(left - 1 <= 255 ? left - 1 : std::min<std::size_t>(200, left - 3), 'd');
        fs::create_directory(deep);
    }
    s.target = deep / "picture.bmp";
    return {};
}

std::string ChainOfLinks(Scene& s, int links) {
    s.written = s.kept = s.folder / "picture.bmp";
    WriteFile(s.written, s.oldBytes);
    fs::path next = s.written;
    for (int i = links; i >= 1; --i) {
        const fs::path link = s.folder / ("link" + std::to_string(i));
        fs::create_symlink(next.filename(), link);
        next = link;
    }
    s.target = next;
    return {};
}

std::string ChainOf40Links(Scene& s) { return ChainOfLinks(s, 40); }
std::string ChainOf41Links(Scene& s) { return ChainOfLinks(s, 41); }

std::string Device(Scene& s, const char* path) {
    s.target = path;
    s.checkListing = s.checkContents = false;
    return {};
}

std::string DeviceNull(Scene& s) { return Device(s, "/dev/null"); }
std::string DeviceFull(Scene& s) { return Device(s, "/dev/full"); }

// A folder on ext4 that keeps its names (append-only) or its whole listing (immutable):
// a replacement could not be renamed into place nor removed, so the file is written in
// place and no name is made beside it.
std::string FolderWithFlag(Scene& s, int flag) {
    if (auto reason = NeedsRoot("a loop device and chattr"); !reason.empty()) return reason;
    const fs::path disk = s.folder / "disk";
    if (auto reason = MountExt4(s.folder / "ext4.img", disk); !reason.empty()) return reason;
    s.undo.push_back([disk] { umount2(disk.c_str(), MNT_DETACH); });
    const fs::path kept = disk / "kept";
    fs::create_directory(kept);
    s.target = kept / "picture.bmp";
    WriteFile(s.target, s.oldBytes);
    if (auto reason = ChangeFlag(kept, flag, true); !reason.empty()) return reason;
    s.undo.push_back([kept, flag] { ChangeFlag(kept, flag, false); });
    return {};
}

std::string AppendOnlyFolder(Scene& s) { return FolderWithFlag(s, FS_APPEND_FL); }
std::string ImmutableFolder(Scene& s) { return FolderWithFlag(s, FS_IMMUTABLE_FL); }

std::string CyrillicName(Scene& s) {
    s.target = s.folder / "Кривая Коха.bmp";
    WriteFile(s.target, s.oldBytes);
    return {};
}

class Replacing : public ::testing::TestWithParam<ReplaceCase> {
protected:
    void SetUp() override {
        std::signal(SIGXFSZ, SIG_IGN);  // as the program does
        char name[] = "/tmp/tarvelina-replace-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        scene.folder = name;
        chmod(name, 0777);
        scene.target = scene.folder / "picture.bmp";
    }
    void TearDown() override {
        for (auto undo = scene.undo.rbegin(); undo != scene.undo.rend(); ++undo) (*undo)();
        std::error_code ignored;
        fs::remove_all(scene.folder, ignored);
    }

    void Save() {
        const mode_t mask = umask(scene.umask.value_or(022));
        rlimit size{};
        getrlimit(RLIMIT_FSIZE, &size);
        const rlimit limited{scene.fileSizeLimit.value_or(size.rlim_cur), size.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
        if (scene.saver) {
            scene.reason = InChild(scene.saver, [this] { return SaveAt(scene.target, scene.bytes); });
        } else if (scene.oneDescriptorLeft) {
            rlimit files{};
            getrlimit(RLIMIT_NOFILE, &files);
            const int lowestFree = dup(0);
            close(lowestFree);
            const rlimit tight{static_cast<rlim_t>(lowestFree) + 1, files.rlim_max};
            setrlimit(RLIMIT_NOFILE, &tight);
            scene.reason = SaveAt(scene.target, scene.bytes);
            setrlimit(RLIMIT_NOFILE, &files);
        } else {
            scene.reason = SaveAt(scene.target, scene.bytes);
        }
        setrlimit(RLIMIT_FSIZE, &size);
        umask(mask);
    }

    Scene scene;
};

TEST_P(Replacing, AsTheKernelAndTheShellWould) {
    const ReplaceCase& c = GetParam();
    if (const std::string reason = c.arrange(scene); !reason.empty()) GTEST_SKIP() << reason;
    if (scene.saver && !ForkUnusable().empty()) GTEST_SKIP() << ForkUnusable();
    ASSERT_FALSE(HasFatalFailure());
    if (scene.written.empty()) scene.written = scene.target;
    if (scene.kept.empty()) scene.kept = scene.target;
    const fs::path folder = scene.target.parent_path();
    std::set<std::string> names = Names(folder);

    Save();

    EXPECT_EQ(scene.reason, Reason(c.expected));
    if (scene.checkContents) {
        // Compared whole, not printed: the new bytes are many.
        if (c.expected == 0) {
            EXPECT_TRUE(ReadFile(scene.written) == Text(scene.bytes)) << "the new bytes are not there";
        } else {
            EXPECT_TRUE(ReadFile(scene.kept) == scene.oldBytes) << "the old bytes are not there";
        }
    }
    if (scene.checkListing) {
        if (c.expected == 0) names.insert(scene.target.filename().string());
        EXPECT_EQ(Names(folder), names);
    }
    for (const auto& check : scene.checks) check(scene);
}

INSTANTIATE_TEST_SUITE_P(
    Saving, Replacing,
    ::testing::Values(
        ReplaceCase{"protected_symlink_in_sticky_folder", ProtectedSymlinkInStickyFolder, EACCES},
        ReplaceCase{"fifo_without_reader", FifoWithoutReader, ENXIO},
        ReplaceCase{"lease_held_by_another_process", LeaseHeldByAnotherProcess, 0},
        ReplaceCase{"no_free_inodes", NoFreeInodes, ENOSPC}, ReplaceCase{"no_free_space", NoFreeSpace, ENOSPC},
        ReplaceCase{"no_free_space_in_closed_folder", NoFreeSpaceInClosedFolder, ENOSPC},
        ReplaceCase{"too_many_open_files", TooManyOpenFiles, EMFILE},
        ReplaceCase{"root_saves_a_users_private_file", RootSavesAUsersPrivateFile, 0},
        ReplaceCase{"another_users_group_file_with_setgid", AnotherUsersGroupFileWithSetgid, 0},
        ReplaceCase{"acl_and_extended_attributes", AclAndExtendedAttributes, 0}, ReplaceCase{"hard_link", HardLink, 0},
        ReplaceCase{"hard_link_beyond_file_size_limit", HardLinkBeyondFileSizeLimit, EFBIG},
        ReplaceCase{"new_file_under_umask", NewFileUnderUmask, 0},
        ReplaceCase{"new_file_under_default_acl", NewFileUnderDefaultAcl, 0},
        ReplaceCase{"another_users_file_in_sticky_folder", AnotherUsersFileInStickyFolder, 0},
        ReplaceCase{"bind_mounted_file", BindMountedFile, 0}, ReplaceCase{"read_only_mount", ReadOnlyMount, EROFS},
        ReplaceCase{"folder_path_of_4080_bytes", FolderPathOf4080Bytes, 0},
        ReplaceCase{"chain_of_40_links", ChainOf40Links, 0}, ReplaceCase{"chain_of_41_links", ChainOf41Links, ELOOP},
        ReplaceCase{"device_null", DeviceNull, 0}, ReplaceCase{"device_full", DeviceFull, ENOSPC},
        ReplaceCase{"cyrillic_name", CyrillicName, 0}, ReplaceCase{"append_only_folder", AppendOnlyFolder, 0},
        ReplaceCase{"immutable_folder", ImmutableFolder, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// A folder of its own for the tests beside the table.
class SavingFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/tarvelina-replace-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        base = folder = name;
        target = folder / "picture.bmp";
    }
    void TearDown() override {
        umount2((base / "memory").c_str(), MNT_DETACH);
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }
    std::set<std::string> OnlyThePicture() const { return {".", "..", "picture.bmp"}; }

    fs::path base;
    fs::path folder;
    fs::path target;
};

// The descriptor, in another process, of a file in `folder` other than `except` that
// is being written: there, but not yet `size` bytes long.
bool WritingInto(pid_t process, const fs::path& folder, const fs::path& except, std::size_t size) {
    const fs::path fds = "/proc/" + std::to_string(process) + "/fd";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fds, error)) {
        const std::string name = fs::read_symlink(entry.path(), error).string();
        if (name.rfind(folder.string() + "/", 0) != 0 || name == except.string()) continue;
        struct stat status {};
        if (stat(entry.path().c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
            static_cast<std::size_t>(status.st_size) < size) {
            return true;
        }
    }
    return false;
}

TEST_F(SavingFolder, AKilledSaveLeavesTheOldFileWholeAndNothingElse) {
    if (auto reason = ForkUnusable(); !reason.empty()) GTEST_SKIP() << reason;
    // In memory where it can be, so that the saver is quick to stop between its writes.
    if (MountTmpfs(folder / "memory", "size=100m").empty()) {
        folder /= "memory";
        target = folder / "picture.bmp";
    }
    WriteFile(target, "old contents");
    const auto bytes = Payload(32 << 20);
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (;;) SaveFileContents(target.string(), bytes);
    }
    // Seen in the middle of writing its file, the saver is killed there.
    bool caught = false;
    for (int attempt = 0; attempt < 100'000 && !caught; ++attempt) {
        caught = WritingInto(saver, folder, target, bytes.size());
        if (!caught) usleep(100);
    }
    kill(saver, SIGKILL);
    waitpid(saver, nullptr, 0);
    ASSERT_TRUE(caught) << "the saver was never seen writing";
    EXPECT_EQ(Names(folder), OnlyThePicture());
    const std::string left = ReadFile(target);
    EXPECT_TRUE(left == "old contents" || left == Text(bytes)) << left.size() << " bytes";
}

TEST_F(SavingFolder, TwoProgramsSavingAtOnceLeaveOneWholeFile) {
    if (auto reason = ForkUnusable(); !reason.empty()) GTEST_SKIP() << reason;
    std::vector<std::vector<std::uint8_t>> bytes{Payload(4 << 20), Payload(3 << 20)};
    std::vector<pid_t> savers;
    for (const auto& mine : bytes) {
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            int failures = 0;
            for (int i = 0; i < 20; ++i) failures += SaveFileContents(target.string(), mine) != 0;
            _exit(failures);
        }
        savers.push_back(saver);
    }
    for (const pid_t saver : savers) {
        int status = 0;
        waitpid(saver, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string left = ReadFile(target);
    EXPECT_TRUE(left == Text(bytes[0]) || left == Text(bytes[1])) << left.size() << " bytes";
    EXPECT_EQ(Names(folder), OnlyThePicture());
}

// The kernel's files are no pictures: a save to one, by its name or through a link, is
// refused before a byte is written. Host names are set in a namespace of the child's own,
// so the machine's is never at stake.
TEST_F(SavingFolder, TheKernelsFilesAreRefused) {
    if (auto reason = ForkUnusable(); !reason.empty()) GTEST_SKIP() << reason;
    fs::create_symlink("/proc/sys/kernel/hostname", folder / "host.bmp");
    fs::create_symlink("/sys/kernel/uevent_seqnum", folder / "sys.bmp");
    const std::string said = InChild(std::nullopt, [this] {
        if (unshare(CLONE_NEWUTS) != 0) return "skip: needs a UTS namespace: " + std::string(strerror(errno));
        if (sethostname("tarvelina-test", 14) != 0) return "skip: sethostname: " + std::string(strerror(errno));
        std::string answers;
        for (const fs::path& path : {folder / "host.bmp", fs::path("/proc/sys/kernel/hostname"), folder / "sys.bmp"})
            answers += Reason(SaveFileContents(path.string(), Payload(300))) + "; ";
        return answers + ReadFile("/proc/sys/kernel/hostname");
    });
    if (said.rfind("skip: ", 0) == 0) GTEST_SKIP() << said.substr(6);
    const std::string refused = Reason(EACCES) + "; ";
    EXPECT_EQ(said, refused + refused + refused + "tarvelina-test\n");
    EXPECT_EQ(Names(folder), (std::set<std::string>{".", "..", "host.bmp", "sys.bmp"}));
}

// A large file made in pieces, its first bytes written over at the end (a PDF's length),
// is whole, however its pieces' flushes to the disk met along the way.
TEST_F(SavingFolder, AFileMadeInPiecesIsWholeWithItsFlushes) {
    const auto bytes = Payload(6 << 20);
    const std::uint8_t head[] = {'%', 'P', 'D', 'F'};
    const int saved = SaveFileContents(target.string(), [&](SaveWriter& writer) {
        constexpr std::size_t kPiece = 100'000;
        for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
            const std::size_t size = std::min(kPiece, bytes.size() - at);
            if (const int error = writer.Append({bytes.data() + at, size})) return error;
        }
        return writer.WriteAt(0, head);
    });
    ASSERT_EQ(saved, 0) << Reason(saved);
    std::string expected = Text(bytes);
    expected.replace(0, 4, "%PDF");
    EXPECT_TRUE(ReadFile(target) == expected);
    EXPECT_EQ(Names(folder), OnlyThePicture());
}

TEST_F(SavingFolder, ANameThatIsNoUtf8IsWrittenAsItsBytes) {
    const std::string name = "\xff\xfe picture \xd0.bmp";
    const auto bytes = Payload(1000);
    EXPECT_EQ(SaveFileContents((folder / name).string(), bytes), 0);
    EXPECT_EQ(SaveFileContents((folder / name).string(), Payload(2000)), 0);
    EXPECT_TRUE(ReadFile(folder / name) == Text(Payload(2000)));
    EXPECT_EQ(Names(folder), (std::set<std::string>{".", "..", name}));
}

// Where a file system has no unnamed files, the replacement is a hidden file: made with
// the shell's permissions, renamed into place, and removed when the save fails.
TEST_F(SavingFolder, AHiddenReplacementTakesThePlaceOrGoes) {
    WriteFile(target, "old contents");
    const int dir = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const mode_t mask = umask(027);
    {
        ReplacementFile file(dir, ReplacementFile::Kind::Named);
        ASSERT_EQ(file.Create(), 0);
        EXPECT_EQ(Names(folder).size(), 4u);  // the hidden one beside the old
        ASSERT_EQ(write(file.Fd(), "new", 3), 3);
        EXPECT_EQ(file.Replace("picture.bmp"), 0);
        ReplacementFile failed(dir, ReplacementFile::Kind::Named);
        ASSERT_EQ(failed.Create(), 0);
        EXPECT_EQ(failed.LinkAs("picture.bmp"), EEXIST);
    }
    umask(mask);
    close(dir);
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(StatOf(target).st_mode & 0777, 0640u);
    EXPECT_EQ(Names(folder), OnlyThePicture());
}

}  // namespace
