// The window and its boxes on screens of every size and scale: run again on an ordinary
// and a small screen at scales 1 and 2, and at fractional scales (see CMakeLists.txt).
#include "tests/support/WindowDriver.h"
#include "ui/platform/LongMessageBox.h"
#include "ui/window/WindowPlacement.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cmath>

#if defined(TARVELINA_WITH_XCB)
#include <xcb/xcb.h>
#endif

namespace {

TEST(WindowPlacement, TheDesignedRectangleIsMovedAndThenShrunkJustEnoughToFit) {
    const QRect designed(289, 201, 813, 565);
    struct Row {
        const char* name;
        QRect area;
        QRect fitted;
    };
    const Row rows[] = {
        {"roomy", {0, 0, 1280, 1024}, designed},
        {"exactly", {289, 201, 813, 565}, designed},
        {"panel at the right", {0, 0, 1024, 1024}, {1024 - 813, 201, 813, 565}},
        {"task bar at the bottom", {0, 0, 1280, 740}, {289, 740 - 565, 813, 565}},
        {"narrower", {0, 0, 800, 1024}, {0, 201, 800, 565}},
        {"smaller both ways", {0, 0, 640, 512}, {0, 0, 640, 512}},
        {"area off the origin", {100, 300, 700, 500}, {100, 300, 700, 500}},
        {"to the left of the origin", {-1280, 0, 1280, 1024}, {-813, 201, 813, 565}},
    };
    for (const Row& row : rows) EXPECT_EQ(FitInside(designed, row.area), row.fitted) << row.name;
}

// The designed frame around the client area, as the window reckons with it before it is shown.
constexpr QMargins kDesignedFrame(4, 30, 4, 4);

TEST(ScreenFit, TheWindowKeepsItsDesignedPlaceWhereItFitsAndIsMovedThenShrunkWhereNot) {
    WindowDriver driver;
    TForm1& form = driver.form;
    const QRect area = form.screen()->availableGeometry();
    const QRect designed(289, 201, 813, 565);
    const QRect outer(form.pos(), form.size().grownBy(kDesignedFrame));  // a window's place is its frame's
    RecordProperty("screen", QStringLiteral("%1 x %2").arg(area.width()).arg(area.height()).toStdString());
    if (area.contains(designed)) {
        EXPECT_EQ(form.pos(), QPoint(289, 201));
        EXPECT_EQ(form.size(), QSize(805, 531));
    } else {
        EXPECT_TRUE(area.contains(outer)) << area.width() << " x " << area.height();
        EXPECT_EQ(outer.width(), std::min(813, area.width()));
        EXPECT_EQ(outer.height(), std::min(565, area.height()));
        EXPECT_EQ(outer.left(), std::max(std::min(289, area.right() + 1 - 813), area.left()));
        EXPECT_EQ(outer.top(), std::max(std::min(201, area.bottom() + 1 - 565), area.top()));
    }
    // The panel keeps its width at the right (scrolling where the window is shorter than
    // designed); the drawing area takes the rest.
    QWidget* panelPlace = form.Panel1;
    while (panelPlace->parentWidget() != &form) panelPlace = panelPlace->parentWidget();
    EXPECT_EQ(panelPlace->geometry(), QRect(form.width() - 237, 0, 237, form.height()));
    EXPECT_EQ(form.Image1->geometry(), QRect(0, 0, form.width() - 237, form.height()));
    const QSize device = form.Image1->PictureSize();
    EXPECT_EQ(QSize(form.Image1->Picture().Width(), form.Image1->Picture().Height()), device);
}

// A path of 4,000 characters: 20 folders of 199 letters and a file name.
QString LongMissingPath(const QTemporaryDir& folder) {
    QString path = folder.path();
    for (int level = 0; path.size() < 4000 - 200; ++level)
        path += QLatin1Char('/') + QString(199, QLatin1Char('a' + level % 26));
    return path + QStringLiteral("/picture.bmp");
}

// The error box of a save under a path of thousands of characters stays inside the
// screen, shows all of the path (scrolling), and gives it as it is to the clipboard, both
// whole (Ctrl+C on the box) and selected in its text.
TEST(ScreenFit, ALongPathsErrorBoxStaysInsideTheScreenAndCopiesThePathAsItIs) {
    WindowDriver driver;
    TForm1& form = driver.form;
    QTemporaryDir folder;
    const QString path = LongMissingPath(folder);
    QString boxText;
    QString copiedWhole;
    QString copiedSelection;
    QRect frame;
    QRect area;
    bool scrolls = false;
    form.ExecModal = [&](QDialog& dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            files->selectFile(path);
            return static_cast<int>(QDialog::Accepted);
        }
        auto& box = dynamic_cast<LongMessageBox&>(dialog);
        box.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
        boxText = box.text();
        frame = box.frameGeometry();
        area = box.screen()->availableGeometry();
        scrolls = box.TextView()->verticalScrollBar()->isVisible();
        if (qEnvironmentVariableIsSet("H20SHOT")) box.grab().save(qEnvironmentVariable("H20SHOT"));
        QApplication::clipboard()->clear();
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        copiedWhole = QApplication::clipboard()->text();
        QTextEdit* view = box.TextView();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        copiedSelection = QApplication::clipboard()->text();
        box.hide();
        return static_cast<int>(QMessageBox::Ok);
    };
    driver.Click(form.Button2);

    const QString nativePath = QDir::toNativeSeparators(path);
    EXPECT_TRUE(boxText.contains(nativePath));
    EXPECT_TRUE(area.contains(frame)) << frame.height() << " high on " << area.height();
    EXPECT_TRUE(scrolls);
    EXPECT_TRUE(copiedWhole.contains(nativePath)) << copiedWhole.size();
    EXPECT_TRUE(copiedWhole.contains(boxText));
    EXPECT_EQ(copiedSelection, boxText);
}

// What the drawing area shows of its picture on screen, in device pixels: the picture is
// painted a colour found nowhere else and its run from the top-left corner measured in
// the window's pixels as the screen has them (as Qt paints them, on platforms that do not
// give them back).
QSize ShownPicture(TForm1& form) {
    constexpr QRgb kMarker = 0xFFFF00FF;
    raster::Canvas& canvas = form.Image1->Canvas();
    canvas.SetPenColor(raster::Color{kMarker});
    canvas.SetBrushColor(raster::Color{kMarker});
    canvas.Rectangle(0, 0, form.Image1->Picture().Width(), form.Image1->Picture().Height());
    form.Image1->repaint();
    QCoreApplication::processEvents();
    const QImage shown = QGuiApplication::platformName() == QLatin1String("xcb")
                             ? form.screen()->grabWindow(form.winId()).toImage()
                             : form.grab().toImage();
    const auto marked = [&](int x, int y) { return shown.pixel(x, y) == kMarker; };
    int width = 0;
    while (width < shown.width() && marked(width, 0)) ++width;
    int height = 0;
    while (height < shown.height() && marked(0, height)) ++height;
    return {width, height};
}

QSize PictureSize(const TForm1& form) { return {form.Image1->Picture().Width(), form.Image1->Picture().Height()}; }

TEST(FractionalScale, TheDrawingsPictureIsTheDevicePixelsItShows) {
    WindowDriver driver;
    TForm1& form = driver.form;
    RecordProperty("ratio", std::to_string(form.devicePixelRatioF()));
    for (int step = 0; step < 12; ++step) {
        const QSize size(600 + 3 * step, 400 + 5 * step);
        form.resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(PictureSize(form), ShownPicture(form)) << size.width() << " x " << size.height();
    }
}

#if defined(TARVELINA_WITH_XCB)
// A window manager sizes the window in device pixels that need be no whole number of
// Qt's: the picture follows what the window shows.
TEST(FractionalScale, AWindowSizedInDevicePixelsByTheWindowManager) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr) GTEST_SKIP() << "needs X11";
    WindowDriver driver;
    TForm1& form = driver.form;
    const qreal ratio = form.devicePixelRatioF();
    if (ratio == std::floor(ratio)) GTEST_SKIP() << "needs a fractional scale";
    form.move(0, 0);  // all of it on the screen, to be grabbed
    xcb_connection_t* connection = x11->connection();
    for (int height = 1000; height < 1004; ++height) {
        const std::uint32_t size[] = {1409, static_cast<std::uint32_t>(height)};
        xcb_configure_window(connection, static_cast<xcb_window_t>(form.winId()),
                             XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        xcb_flush(connection);
        QTest::qWait(200);
        EXPECT_EQ(PictureSize(form), ShownPicture(form)) << "1409 x " << height;
    }
}
#endif

}  // namespace
