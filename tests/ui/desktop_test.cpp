// The window on today's desktops: scaled screens (run again under QT_SCALE_FACTOR 1.5 and
// 2, and on two screens of different densities) and the desktop's language (run again
// under LANG=ru_RU.UTF-8 and LANG=C).
#include "geometry/CurveBuild.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

std::string Named(const char* what, qreal ratio) { return what + std::string("-at-") + std::to_string(ratio); }

TEST(HighDpi, TheDrawingAreaIsDrawnInDevicePixelsAndShownOneToOne) {
    WindowDriver driver;
    TForm1& form = driver.form;
    const qreal ratio = form.devicePixelRatioF();
    const QSize device = form.Image1->size() * ratio;
    EXPECT_EQ(QSize(form.Image1->Picture().Width(), form.Image1->Picture().Height()), device);

    driver.Drag(form.Image2, {100, 50}, {{100, 20}});
    driver.Type(form.SpinEdit2, QStringLiteral("8"));
    driver.Build();
    std::unique_ptr<PolyLine> curve(new PolyLine), next(new PolyLine);
    BuildCurve(curve, next, ModeTemplate1, *Template1, *Template2, 8, device.width(), device.height());
    raster::Bitmap expected(device.width(), device.height());
    raster::Canvas canvas(expected);
    curve->Redraw(canvas, false);
    EXPECT_TRUE(SamePicture(Named("drawing", ratio), expected, form.Image1->Picture()));
    EXPECT_TRUE(SamePicture(Named("drawing-on-screen", ratio), expected, BitmapOf(form.Image1->grab().toImage())));
}

TEST(HighDpi, EditorsDrawOneDevicePixelLinesAndKeepTheirPictures) {
    WindowDriver driver;
    TForm1& form = driver.form;
    const qreal ratio = form.devicePixelRatioF();
    const raster::Bitmap shown = BitmapOf(form.Image2->grab().toImage());
    ASSERT_EQ(shown.Width(), qRound(200 * ratio));
    ASSERT_EQ(shown.Height(), qRound(100 * ratio));
    // Between the marks, each column of the straight template holds one black pixel.
    for (int logicalX : {60, 75, 125, 140}) {
        const int x = qRound(logicalX * ratio);
        int black = 0;
        for (int y = 0; y < shown.Height(); ++y) black += shown.Pixel(x, y) == raster::Color::Black;
        EXPECT_EQ(black, 1) << logicalX;
    }
    EXPECT_EQ(shown.Pixel(qRound(75 * ratio), qRound(50 * ratio)), raster::Color::Black);
    // The picture that is saved and picked in is the one of 200 x 100 pixels.
    EXPECT_TRUE(SamePicture(Named("template", ratio), LoadBitmap(TestDataPath("gdi/template-startup.bmp")),
                            form.Image2->Picture()));
    driver.Drag(form.Image2, {100, 50}, {{120, 80}});
    EXPECT_EQ(Template1->X[1], Extended(120));
    EXPECT_EQ(Template1->Y[1], Extended(80));
}

// Moved to a denser screen, the window keeps its drawing at the top-left of a drawing
// area now in that screen's device pixels, adds white, and redraws its editors.
TEST(ScreenChange, TheDrawingAreaTakesTheNewDensityAsAResizeDoes) {
    QScreen* plain = nullptr;
    QScreen* dense = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) (screen->devicePixelRatio() == 1 ? plain : dense) = screen;
    if (plain == nullptr || dense == nullptr) GTEST_SKIP() << "needs a screen of ratio 1 and a denser one";
    WindowDriver driver;
    TForm1& form = driver.form;
    form.move(plain->geometry().topLeft() + QPoint(10, 10));
    QCoreApplication::processEvents();
    ASSERT_EQ(form.devicePixelRatioF(), 1);
    driver.Type(form.SpinEdit2, QStringLiteral("0"));
    driver.Build();
    const raster::Bitmap built = form.Image1->Picture();

    form.move(dense->geometry().topLeft() + QPoint(10, 10));
    QCoreApplication::processEvents();
    const qreal ratio = form.devicePixelRatioF();
    ASSERT_GT(ratio, 1);
    const QSize device = form.Image1->size() * ratio;
    raster::Bitmap grown(device.width(), device.height());
    for (int y = 0; y < built.Height(); ++y)
        for (int x = 0; x < built.Width(); ++x) grown.View().At(x, y) = built.Pixel(x, y);
    EXPECT_TRUE(SamePicture("moved-to-dense", grown, form.Image1->Picture()));
    const raster::Bitmap editor = BitmapOf(form.Image2->grab().toImage());
    EXPECT_EQ(editor.Width(), qRound(200 * ratio));
    int black = 0;
    for (int y = 0; y < editor.Height(); ++y) black += editor.Pixel(qRound(60 * ratio), y) == raster::Color::Black;
    EXPECT_EQ(black, 1);
}

// The question before unsaved work goes says its buttons as a desktop program does
// ("Не сохранять", not Qt's "Отклонить"); the picture dialog is titled in the window's
// words, as the design dialog is.
TEST(DesktopLocale, QtsOwnTextsFollowTheDesktopAndTheProgramsStayRussian) {
    WindowDriver driver;
    TForm1& form = driver.form;
    QString title;
    QStringList buttons;
    form.ExecModal = [&](QDialog& dialog) {
        title = dialog.windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            for (const QMessageBox::StandardButton button :
                 {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel})
                buttons << box->button(button)->text();
        }
        return static_cast<int>(QDialog::Rejected);
    };
    driver.Click(form.Button2);
    EXPECT_EQ(title, QStringLiteral("Сохранить рисунок"));
    EXPECT_EQ(form.Button2->text(), QStringLiteral("Сохранить нарисованное в файл"));
    driver.Type(form.SpinEdit2, QStringLiteral("7"));
    driver.Press(Qt::Key_N, Qt::ControlModifier);
    const bool russian = QLocale::system().language() == QLocale::Russian;
    const QStringList expected =
        russian ? QStringList{QStringLiteral("Сохранить"), QStringLiteral("Не сохранять"), QStringLiteral("Отмена")}
                : QStringList{QStringLiteral("Save"), QStringLiteral("Don't Save"), QStringLiteral("Cancel")};
    EXPECT_EQ(buttons, expected);
}

TEST(DesktopLocale, TheQuestionBeforeReplacingAFileIsInTheDesktopsLanguage) {
    WindowDriver driver;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("picture.bmp"));
    for (int save = 0; save < 2; ++save) {
        driver.saveAnswers.push_back(WindowDriver::SaveAnswer{path, {}, false});
        driver.Click(driver.form.Button3);
    }
    ASSERT_EQ(driver.replaceQuestions.size(), 1u);
    const bool russian = QLocale::system().language() == QLocale::Russian;
    const QString question = driver.replaceQuestions[0];
    EXPECT_TRUE(question.contains(russian ? QStringLiteral("уже существует") : QStringLiteral("already exists")))
        << question.toStdString();
}

}  // namespace

namespace {

// A failed save's message, the system's reason included, in the desktop's language.
TEST(DesktopLocale, AFailedSavesMessageIsInTheDesktopsLanguage) {
    WindowDriver driver;
#ifdef _WIN32
    // No folder of that name: Windows' own reason
    const QString path =
        QDir::toNativeSeparators(QDir::temp().filePath(QStringLiteral("no-such-folder/tarvelina.bmp")));
#else
    // sysfs takes no new files, whoever asks
    const QString path = QDir::toNativeSeparators(QStringLiteral("/sys/tarvelina.bmp"));
#endif
    driver.saveAnswers.push_back(WindowDriver::SaveAnswer{path, {}});
    driver.Click(driver.form.Button2);
    ASSERT_EQ(driver.boxes.size(), 1u);
    const QString text = driver.boxes[0].text;
    const bool russian = QLocale::system().language() == QLocale::Russian;
    const QString start = russian ? QStringLiteral("Не удаётся создать файл «%1». ").arg(path)
                                  : QStringLiteral("Cannot create file \"%1\". ").arg(path);
    ASSERT_TRUE(text.startsWith(start)) << text.toStdString();
    const QString reason = text.mid(start.size());
    EXPECT_FALSE(reason.isEmpty());
    // Nothing of the other language: the reason is in Cyrillic or in Latin letters only.
    const QRegularExpression otherLetters(russian ? QStringLiteral("[A-Za-z]")
                                                  : QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    EXPECT_FALSE(reason.contains(otherLetters)) << reason.toStdString();
}

}  // namespace

namespace {

// The value of a key of the menu entry's main group, as it stands in the file.
QString EntryValue(const QString& key) {
    QFile file(QStringLiteral(TARVELINA_DESKTOP_ENTRY));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        if (line.startsWith(key + QLatin1Char('='))) return line.mid(key.size() + 1);
    return {};
}

// Docks and task bars find the window's menu entry by its Wayland app id or its X11 class.
TEST(DesktopEntry, TheWindowIsMatchedToItsMenuEntry) {
    EXPECT_EQ(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
              QFileInfo(QStringLiteral(TARVELINA_DESKTOP_ENTRY)).fileName());
    const QString wmClass = EntryValue(QStringLiteral("StartupWMClass"));
    EXPECT_EQ(wmClass, QGuiApplication::applicationName());
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "the window's class needs X11";

    WindowDriver driver;
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(driver.form.winId()), QStringLiteral("WM_CLASS")});
    ASSERT_TRUE(xprop.waitForFinished(10'000)) << "xprop (x11-utils) did not run";
    // WM_CLASS(STRING) = "instance", "class"
    const QString answer = QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(answer.endsWith(QStringLiteral(", \"%1\"").arg(wmClass))) << answer.toStdString();
}

}  // namespace
