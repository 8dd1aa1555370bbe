// Saving the drawing and the template pictures through the one save dialog.
#include "tests/support/FileContents.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"
#include "ui/platform/BitmapFile.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

namespace {

class Saving : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return folder.filePath(name); }
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    void SaveWith(QPushButton* button, const QString& name, const QString& type = {}) {
        driver.saveAnswers.push_back(WindowDriver::SaveAnswer{PathOf(name), type});
        driver.Click(button);
    }

    QTemporaryDir folder;
    WindowDriver driver;
    TForm1& form = driver.form;
};

TEST_F(Saving, WritesEachPictureAsTheReferenceBitmapLayout) {
    SaveWith(form.Button3, QStringLiteral("template1.bmp"));
    EXPECT_EQ(Contents(PathOf(QStringLiteral("template1.bmp"))), FileBytes(TestDataPath("gdi/template-startup.bmp")));

    SaveWith(form.Button2, QStringLiteral("blank.bmp"));
    const QByteArray blank = Contents(PathOf(QStringLiteral("blank.bmp")));
    EXPECT_EQ(blank, BmpBytes(raster::Bitmap(568, 531)));
    EXPECT_EQ(blank.size(), 54 + 4 * 568 * 531);

    driver.Build();
    SaveWith(form.Button2, QStringLiteral("built.bmp"));
    EXPECT_EQ(Contents(PathOf(QStringLiteral("built.bmp"))), FileBytes(TestDataPath("gdi/build-startup.bmp")));

    driver.Drag(form.Image3, {100, 50}, {{100, 90}});
    SaveWith(form.Button4, QStringLiteral("template2.bmp"));
    EXPECT_EQ(Contents(PathOf(QStringLiteral("template2.bmp"))), BmpBytes(form.Image3->Picture()));
    EXPECT_NE(Contents(PathOf(QStringLiteral("template2.bmp"))), Contents(PathOf(QStringLiteral("template1.bmp"))));
    EXPECT_TRUE(driver.boxes.empty());
}

TEST_F(Saving, NamesTakeBmpDataWhateverTheirExtension) {
    SaveWith(form.Button3, QStringLiteral("plain"));
    SaveWith(form.Button3, QStringLiteral("icon.ico"), QStringLiteral("Точечные рисунки BMP (*.bmp)"));
    const QByteArray startup = FileBytes(TestDataPath("gdi/template-startup.bmp"));
    EXPECT_EQ(Contents(PathOf(QStringLiteral("plain.bmp"))), startup);
    EXPECT_EQ(Contents(PathOf(QStringLiteral("icon.ico"))), startup);
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("icon.ico"), QStringLiteral("plain.bmp")}));
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_TRUE(driver.replaceQuestions.empty());
}

// The three commands share the dialog, which starts from the last confirmed name: saving
// the drawing right after a template must not replace the template's file unasked.
TEST_F(Saving, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    const QString name = QStringLiteral("шаблон.bmp");
    SaveWith(form.Button3, name);
    const QByteArray startup = FileBytes(TestDataPath("gdi/template-startup.bmp"));
    driver.Build();
    driver.saveAnswers.push_back(WindowDriver::SaveAnswer{PathOf(name), {}, false});
    driver.Click(form.Button2);
    ASSERT_EQ(driver.replaceQuestions.size(), 1u);
    EXPECT_TRUE(driver.replaceQuestions[0].contains(name)) << driver.replaceQuestions[0].toStdString();
    EXPECT_EQ(Contents(PathOf(name)), startup);

    driver.saveAnswers.push_back(WindowDriver::SaveAnswer{PathOf(name), {}, true});
    driver.Click(form.Button2);
    EXPECT_EQ(driver.replaceQuestions.size(), 2u);
    EXPECT_EQ(Contents(PathOf(name)), BmpBytes(form.Image1->Picture()));
    EXPECT_EQ(Files(), QStringList{name});
    EXPECT_TRUE(driver.boxes.empty());
}

// A folder's name opens the folder, and a name longer than the file system takes is not
// confirmed: the dialog stays open, nothing is asked or written.
TEST_F(Saving, TheDialogKeepsNamesThatCannotBeFilesToItself) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.bmp")));
    for (const QString& name :
         {QStringLiteral("folder.bmp"), QString(300, QLatin1Char('n')) + QStringLiteral(".bmp")}) {
        SaveWith(form.Button3, name);
        EXPECT_EQ(Files(), QStringList()) << name.toStdString();
    }
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_TRUE(driver.replaceQuestions.empty());
    // Should such a name reach the file all the same, its reason is the system's.
    EXPECT_TRUE(SaveBitmapFile(PathOf(QStringLiteral("folder.bmp")), form.Image2->Picture()).contains("directory"));
    EXPECT_TRUE(SaveBitmapFile(PathOf(QString(300, QLatin1Char('n'))), form.Image2->Picture()).contains("too long"));
}

TEST_F(Saving, CancelWritesNothing) {
    driver.saveAnswers.push_back(std::nullopt);
    driver.Click(form.Button2);
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_EQ(driver.dialogStarts.size(), 1u);
    EXPECT_TRUE(driver.boxes.empty());
}

// Each command starts from its own last name, in the last type saved with any; a
// template's first offer is the drawing's name with its number, so that Enter never
// replaces the drawing's picture with the template's; a cancelled name is not offered.
TEST_F(Saving, EachPictureIsOfferedANameOfItsOwnInTheLastType) {
    const QString bmp = QStringLiteral("Точечные рисунки BMP (*.bmp)");
    const auto offer = [&](QPushButton* button, const QString& typed = {}) {
        driver.saveAnswers.push_back(std::nullopt);
        driver.Click(button);
        if (!typed.isEmpty()) form.SavePictureDialog1->selectFile(typed);  // typed, then cancelled
        return driver.dialogStarts.back();
    };
    EXPECT_FALSE(offer(form.Button3, QStringLiteral("typed.bmp")).first.endsWith(QStringLiteral("typed.bmp")));
    EXPECT_FALSE(offer(form.Button3).first.endsWith(QStringLiteral("typed.bmp")));
    EXPECT_EQ(form.SavePictureDialog1->windowTitle(), QStringLiteral("Сохранить шаблон 1"));
    SaveWith(form.Button2, QStringLiteral("koch.bmp"), bmp);
    EXPECT_EQ(form.SavePictureDialog1->windowTitle(), QStringLiteral("Сохранить рисунок"));
    EXPECT_EQ(offer(form.Button3), std::make_pair(PathOf(QStringLiteral("koch-шаблон1.bmp")), bmp));
    EXPECT_EQ(offer(form.Button4).first, PathOf(QStringLiteral("koch-шаблон2.bmp")));
    SaveWith(form.Button3, QStringLiteral("bent.bmp"));
    EXPECT_EQ(offer(form.Button2).first, PathOf(QStringLiteral("koch.bmp")));
    EXPECT_EQ(offer(form.Button3).first, PathOf(QStringLiteral("bent.bmp")));
    EXPECT_EQ(offer(form.Button4).first, PathOf(QStringLiteral("koch-шаблон2.bmp")));
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("bent.bmp"), QStringLiteral("koch.bmp")}));
}

TEST_F(Saving, NamesOfTheFullFileSystemLengthAreWrittenNewAndOver) {
    const QString name = QString(251, QLatin1Char('n')) + QStringLiteral(".bmp");  // 255 bytes, the limit
    SaveWith(form.Button3, name);
    EXPECT_EQ(Contents(PathOf(name)), FileBytes(TestDataPath("gdi/template-startup.bmp")));
    driver.Type(form.SpinEdit1, QStringLiteral("3"));
    SaveWith(form.Button3, name);
    EXPECT_EQ(Contents(PathOf(name)), BmpBytes(form.Image2->Picture()));
    EXPECT_EQ(Files(), QStringList{name});
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_EQ(driver.replaceQuestions.size(), 1u);
}

TEST_F(Saving, ALinkIsFollowedAndStays) {
    ASSERT_TRUE(QFile::link(QStringLiteral("target.bmp"), PathOf(QStringLiteral("link.bmp"))));
    SaveWith(form.Button3, QStringLiteral("link.bmp"));
    EXPECT_EQ(QFileInfo(PathOf(QStringLiteral("link.bmp"))).symLinkTarget(), PathOf(QStringLiteral("target.bmp")));
    EXPECT_EQ(Contents(PathOf(QStringLiteral("target.bmp"))), FileBytes(TestDataPath("gdi/template-startup.bmp")));
    EXPECT_TRUE(driver.boxes.empty());
}

// Takes away, for as long as it lives, this thread's power to write where the file
// permissions say no (root has it); whoever runs the tests then meets them as a user does.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride() {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        syscall(SYS_capset, &header_, lowered);
    }
    ~WithoutPermissionOverride() { syscall(SYS_capset, &header_, saved_); }
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

TEST_F(Saving, AFileTheUserMayNotWriteStaysAsItWas) {
    const QString path = PathOf(QStringLiteral("read-only.bmp"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old contents") == 12);
    old.close();
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
    {
        const WithoutPermissionOverride asUser;
        SaveWith(form.Button3, QStringLiteral("read-only.bmp"));
    }
    EXPECT_EQ(Contents(path), QByteArray("old contents"));
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_TRUE(driver.boxes[0].text.contains(QStringLiteral("Permission denied")))
        << driver.boxes[0].text.toStdString();
    EXPECT_EQ(Files(), QStringList{QStringLiteral("read-only.bmp")});
}

TEST_F(Saving, AWritableFileInAFolderThatTakesNoNewFilesIsOverwritten) {
    const QString closed = PathOf(QStringLiteral("closed"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("closed")));
    const QString path = closed + QStringLiteral("/picture.bmp");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(QByteArray(2'000'000, 'x')) == 2'000'000);
    old.close();
    ASSERT_EQ(chmod(QFile::encodeName(closed).constData(), 0555), 0);
    {
        const WithoutPermissionOverride asUser;
        driver.saveAnswers.push_back(WindowDriver::SaveAnswer{path, {}});
        driver.Click(form.Button3);
        driver.saveAnswers.push_back(WindowDriver::SaveAnswer{closed + QStringLiteral("/new.bmp"), {}});
        driver.Click(form.Button3);
    }
    chmod(QFile::encodeName(closed).constData(), 0755);
    EXPECT_EQ(Contents(path), FileBytes(TestDataPath("gdi/template-startup.bmp")));  // the old tail cut off
    ASSERT_EQ(driver.boxes.size(), 1u);  // a new file there is refused, with the reason
    EXPECT_TRUE(driver.boxes[0].text.contains(QStringLiteral("new.bmp")));
    EXPECT_TRUE(driver.boxes[0].text.contains(QStringLiteral("Permission denied")))
        << driver.boxes[0].text.toStdString();
    EXPECT_EQ(QDir(closed).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("picture.bmp")});
}

// A FIFO whose reader takes the first bytes and goes: the save meets EPIPE, which is said
// in a box with the name, and the window goes on and saves again.
TEST_F(Saving, IntoAFifoWhoseReaderStopsEarlyTheReasonIsSaid) {
    const QString path = PathOf(QStringLiteral("reader.bmp"));
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(mkfifo(name.constData(), 0600), 0);
    // Open before the save, which would find no reader otherwise, and read once data comes.
    const int reader = open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::thread stopsEarly([reader] {
        pollfd data{reader, POLLIN, 0};
        char head[1000];
        if (poll(&data, 1, -1) == 1) (void)!read(reader, head, sizeof head);
        close(reader);
    });
    driver.saveAnswers.push_back(WindowDriver::SaveAnswer{path, {}});
    driver.Click(form.Button2);  // 1.2 MB, far more than the FIFO holds
    stopsEarly.join();

    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_TRUE(driver.boxes[0].text.contains(path)) << driver.boxes[0].text.toStdString();
    EXPECT_TRUE(driver.boxes[0].text.contains(QString::fromLocal8Bit(std::strerror(EPIPE))))
        << driver.boxes[0].text.toStdString();
    SaveWith(form.Button2, QStringLiteral("next.bmp"));
    EXPECT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(Contents(PathOf(QStringLiteral("next.bmp"))), BmpBytes(form.Image1->Picture()));
}

// The window must report a failed save, leave no partial file, keep an old file of
// that name whole, and save again afterwards.
struct FaultCase {
    const char* name;
    const char* target;  // in the test's folder unless absolute
    const char* reason;
};

// Names the case in test listings.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class SavingFaults : public Saving, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SavingFaults, AreReportedAndLeaveNoPartialFile) {
    const FaultCase& c = GetParam();
    QFile::link(QStringLiteral("loop-b.bmp"), PathOf(QStringLiteral("loop-a.bmp")));
    QFile::link(QStringLiteral("loop-a.bmp"), PathOf(QStringLiteral("loop-b.bmp")));
    const QByteArray old("old contents");
    QFile oldFile(PathOf(QStringLiteral("old.bmp")));
    ASSERT_TRUE(oldFile.open(QIODevice::WriteOnly) && oldFile.write(old) == old.size());
    oldFile.close();
    QString target = QString::fromLatin1(c.target);
    if (!target.startsWith(QLatin1Char('/'))) target = PathOf(target);
    const QStringList before = Files();

    driver.Build();
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit unchanged = limit;
    if (std::string(c.name) == "file_size_limit") limit.rlim_cur = 100'000;  // smaller than the 1.2 MB drawing
    setrlimit(RLIMIT_FSIZE, &limit);
    driver.saveAnswers.push_back(WindowDriver::SaveAnswer{target, {}});
    driver.Click(form.Button2);
    setrlimit(RLIMIT_FSIZE, &unchanged);

    ASSERT_EQ(driver.boxes.size(), 1u);
    const ShownBox& box = driver.boxes[0];
    EXPECT_EQ(box.title, QStringLiteral("Тарвелина"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
    EXPECT_TRUE(box.wholeText);
    EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(target))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QString::fromLatin1(c.reason))) << box.text.toStdString();
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(Contents(PathOf(QStringLiteral("old.bmp"))), old);

    SaveWith(form.Button2, QStringLiteral("next.bmp"));
    EXPECT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(Contents(PathOf(QStringLiteral("next.bmp"))), BmpBytes(form.Image1->Picture()));
}

INSTANTIATE_TEST_SUITE_P(
    Saving, SavingFaults,
    ::testing::Values(FaultCase{"folder_missing", "missing/picture.bmp", "No such file or directory"},
                      FaultCase{"file_size_limit", "old.bmp", "File too large"},
                      FaultCase{"symbolic_link_loop", "loop-a.bmp", "Too many levels of symbolic links"},
                      // sysfs takes no new files, whoever asks: a folder without write permission even for root
                      FaultCase{"folder_without_write_permission", "/sys/tarvelina.bmp", "Permission denied"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
