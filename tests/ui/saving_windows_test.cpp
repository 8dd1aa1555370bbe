// Saving on Windows, through the one save dialog: what Windows decides its own way (names
// it refuses, read-only files, files other programs hold, long paths), with its reasons.
#include "tests/support/FileContents.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"
#include "ui/platform/BitmapFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <windows.h>

namespace {

// Windows' own text for an error, as the error box must show it.
QString WindowsReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString reason = QString::fromWCharArray(text, static_cast<qsizetype>(length)).trimmed();
    LocalFree(text);
    return reason;
}

class SavingOnWindows : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return folder.filePath(name); }
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    void SaveWith(QPushButton* button, const QString& path) {
        driver.saveAnswers.push_back(WindowDriver::SaveAnswer{path, {}});
        driver.Click(button);
    }
    // The one error box shown, naming the file and giving Windows' reason.
    void ExpectRefused(const QString& path, DWORD error) {
        ASSERT_EQ(driver.boxes.size(), 1u);
        const ShownBox& box = driver.boxes[0];
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_TRUE(box.wholeText);
        EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(path))) << box.text.toStdString();
        EXPECT_FALSE(WindowsReason(error).isEmpty());
        EXPECT_TRUE(box.text.contains(WindowsReason(error))) << box.text.toStdString();
    }

    QTemporaryDir folder;
    WindowDriver driver;
    TForm1& form = driver.form;
};

TEST_F(SavingOnWindows, NewAndReplacedFilesHoldTheBitmapAndNothingIsLeftBeside) {
    const QString path = PathOf(QStringLiteral("Узор 1.bmp"));
    SaveWith(form.Button3, path);
    EXPECT_EQ(Contents(path), FileBytes(TestDataPath("gdi/template-startup.bmp")));
    driver.Type(form.SpinEdit1, QStringLiteral("3"));
    SaveWith(form.Button3, path);
    EXPECT_EQ(Contents(path), BmpBytes(form.Image2->Picture()));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("Узор 1.bmp")});
    EXPECT_TRUE(driver.boxes.empty());
}

TEST_F(SavingOnWindows, PathsBeyondTheOldLimitOf260CharactersAreWrittenNewAndOver) {
    const QString deep = PathOf(QString(200, QLatin1Char('d')));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString path = deep + QLatin1Char('/') + QString(200, QLatin1Char('n')) + QStringLiteral(".bmp");
    SaveWith(form.Button3, path);
    EXPECT_EQ(Contents(path), FileBytes(TestDataPath("gdi/template-startup.bmp")));
    driver.Type(form.SpinEdit1, QStringLiteral("3"));
    SaveWith(form.Button3, path);
    EXPECT_EQ(Contents(path), BmpBytes(form.Image2->Picture()));
    EXPECT_EQ(QDir(deep).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
    EXPECT_TRUE(driver.boxes.empty());
}

TEST_F(SavingOnWindows, AReadOnlyFileStaysAsItWas) {
    const QString path = PathOf(QStringLiteral("read-only.bmp"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old contents") == 12);
    old.close();
    ASSERT_TRUE(SetFileAttributesW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                                   FILE_ATTRIBUTE_READONLY));
    SaveWith(form.Button3, path);
    ExpectRefused(path, ERROR_ACCESS_DENIED);
    EXPECT_EQ(Contents(path), QByteArray("old contents"));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("read-only.bmp")});
}

TEST_F(SavingOnWindows, AFileAnotherProgramKeepsFromWritersStaysAsItWas) {
    const QString path = PathOf(QStringLiteral("held.bmp"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old contents") == 12);
    old.close();
    const HANDLE held =
        CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), GENERIC_READ,
                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    SaveWith(form.Button3, path);
    CloseHandle(held);
    ExpectRefused(path, ERROR_SHARING_VIOLATION);
    EXPECT_EQ(Contents(path), QByteArray("old contents"));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("held.bmp")});
}

// A folder's name opens the folder in the dialog; should it reach the file all the same,
// the reason is Windows'.
TEST_F(SavingOnWindows, AFoldersNameIsNoFile) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.bmp")));
    SaveWith(form.Button3, PathOf(QStringLiteral("folder.bmp")));
    EXPECT_EQ(Files(), QStringList());
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_EQ(SaveBitmapFile(PathOf(QStringLiteral("folder.bmp")), form.Image2->Picture()),
              WindowsReason(ERROR_ACCESS_DENIED));
    EXPECT_EQ(Files(), QStringList());
}

// Windows drops a name's trailing dots and spaces (its dialogs, and Qt's, do so before
// asking about the file that is left); a name that still has them is refused, not saved
// over that other file.
TEST_F(SavingOnWindows, ANameWithATrailingDotOrSpaceIsRefusedNotSavedAsAnother) {
    const QString path = PathOf(QStringLiteral("picture.bmp"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old contents") == 12);
    old.close();
    for (const QString& name : {QStringLiteral("picture.bmp."), QStringLiteral("picture.bmp ")}) {
        EXPECT_EQ(SaveBitmapFile(PathOf(name), form.Image2->Picture()), WindowsReason(ERROR_INVALID_NAME));
        EXPECT_EQ(Contents(path), QByteArray("old contents"));
        EXPECT_EQ(Files(), QStringList{QStringLiteral("picture.bmp")});
    }
}

// Names Windows cannot save under as given: the window reports them, leaves no file,
// keeps an old file of a similar name whole, and saves again afterwards.
struct RefusedName {
    const char* name;
    const char* target;  // in the test's folder
    DWORD error;
};

// Names the case in test listings.
void PrintTo(const RefusedName& c, std::ostream* out) { *out << c.name; }

class SavingOnWindowsRefuses : public SavingOnWindows, public ::testing::WithParamInterface<RefusedName> {};

TEST_P(SavingOnWindowsRefuses, TheNameWithWindowsReason) {
    const RefusedName& c = GetParam();
    QFile old(PathOf(QStringLiteral("picture.bmp")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old contents") == 12);
    old.close();
    const QStringList before = Files();

    SaveWith(form.Button3, PathOf(QString::fromLatin1(c.target)));
    ExpectRefused(PathOf(QString::fromLatin1(c.target)), c.error);
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(Contents(PathOf(QStringLiteral("picture.bmp"))), QByteArray("old contents"));

    SaveWith(form.Button3, PathOf(QStringLiteral("next.bmp")));
    EXPECT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(Contents(PathOf(QStringLiteral("next.bmp"))), FileBytes(TestDataPath("gdi/template-startup.bmp")));
}

INSTANTIATE_TEST_SUITE_P(Saving, SavingOnWindowsRefuses,
                         ::testing::Values(RefusedName{"device_name", "con.bmp", ERROR_INVALID_NAME},
                                           RefusedName{"reserved_character", "what?.bmp", ERROR_INVALID_NAME},
                                           RefusedName{"folder_missing", "missing/picture.bmp", ERROR_PATH_NOT_FOUND}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
