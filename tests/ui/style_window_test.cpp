// "Оформление линий" in the drawing area's menu, chosen with real clicks: the drawing shown
// in the style on exactly the black drawing's pixels, undone and redone as one step,
// saved in the design file, opened again and drawn by --render to the same pixels.
#include "design/DesignFile.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"
#include "ui/commands/StyleCommands.h"
#include "ui/view/DrawingView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Right-clicks the drawing area and chooses `name` from "Оформление линий".
void ChooseStyle(WindowDriver& driver, const QString& name) {
    driver.ChooseFromDrawingMenu(QStringLiteral("Оформление линий"));
    QMenu* menu = driver.form.Image1Menu;
    QAction* styles = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Оформление линий")) styles = action;
    ASSERT_NE(styles, nullptr);
    QMenu* list = styles->menu();
    QTRY_VERIFY(list->isVisible());
    QAction* item = nullptr;
    for (QAction* action : list->actions())
        if (action->text() == name) item = action;
    ASSERT_NE(item, nullptr) << name.toStdString();
    QTest::mouseClick(list, Qt::LeftButton, {}, list->actionGeometry(item).center());
    EXPECT_FALSE(menu->isVisible());
}

// The pixels of `styled` that are not `ground` are exactly the black pixels of `black`.
bool OnTheSamePixels(const raster::Bitmap& black, const raster::Bitmap& styled, std::uint32_t ground) {
    if (black.Width() != styled.Width() || black.Height() != styled.Height()) return false;
    for (int y = 0; y < black.Height(); ++y)
        for (int x = 0; x < black.Width(); ++x)
            if ((black.Pixel(x, y) == raster::Color::Black) !=
                (static_cast<std::uint32_t>(styled.Pixel(x, y)) != ground))
                return false;
    return true;
}

TEST(StyleMenu, ChosenUndoneSavedOpenedAndRenderedToTheSamePixels) {
    QTemporaryDir folder;
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Drag(form.Image2, {100, 50}, {{100, 20}});  // a bent curve, not a straight line
    driver.Build();
    const raster::Bitmap black = form.Image1->Picture();

    ChooseStyle(driver, QStringLiteral("Переход цветов вдоль кривой"));
    EXPECT_TRUE(SameBits(form.CurrentDesign().style, StyleCommands::AlongTheCurve()));
    const raster::Bitmap gradient = form.Image1->Picture();
    EXPECT_TRUE(OnTheSamePixels(black, gradient, 0xFFFFFFFFu));
    EXPECT_FALSE(gradient == black);
    EXPECT_TRUE(form.Drawing->Note().isEmpty()) << form.Drawing->Note().toStdString();  // not out of date

    // The clipboard takes the drawing as shown, and its SVG in the style.
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(BitmapOf(qvariant_cast<QImage>(copied->imageData())) == gradient);
    EXPECT_TRUE(copied->data(QStringLiteral("image/svg+xml")).contains("stroke=\"#e00000\""));

    ChooseStyle(driver, QStringLiteral("Белые линии на чёрном"));
    EXPECT_TRUE(OnTheSamePixels(black, form.Image1->Picture(), 0xFF000000u));
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);  // one step back: the gradient
    EXPECT_TRUE(form.Image1->Picture() == gradient);
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);  // and black, as built
    EXPECT_TRUE(form.Image1->Picture() == black);
    EXPECT_TRUE(form.CurrentDesign().style.IsPlain());
    QTest::keyClick(&form, Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(form.Image1->Picture() == gradient);

    const QString file = folder.filePath(QStringLiteral("styled.tarvelina"));
    driver.designSaveAnswers.push_back(file);
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    const DesignReading saved = ReadDesignFile(file.toStdString());
    ASSERT_TRUE(saved.design);
    EXPECT_TRUE(SameBits(saved.design->style, StyleCommands::AlongTheCurve()));

    // --render draws the saved design in its style to the window's pixels.
    const QString out = folder.filePath(QStringLiteral("styled.bmp"));
    const ProgramRun run =
        RunProgram({QStringLiteral("--render"), file, QStringLiteral("-o"), out, QStringLiteral("--size"),
                    QStringLiteral("%1x%2").arg(gradient.Width()).arg(gradient.Height())});
    ASSERT_EQ(run.status, 0) << run.error.toStdString();
    EXPECT_TRUE(SamePicture("style-window-gradient", gradient, LoadBitmap(out.toStdString())));

    // Opened again after a new design, the style comes back with it.
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(form.CurrentDesign().style.IsPlain());
    driver.openAnswers.push_back(file);
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(SameBits(form.CurrentDesign().style, StyleCommands::AlongTheCurve()));
    driver.Build();
    EXPECT_TRUE(form.Image1->Picture() == gradient);
    EXPECT_TRUE(driver.boxes.empty());
}

// A design whose style has wide, smoothed lines (from its file: the menu offers no width)
// is drawn by the build button in strokes, as --render draws it.
TEST(StyleMenu, AWideSmoothStyleIsDrawnAsRenderDrawsIt) {
    QTemporaryDir folder;
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Drag(form.Image2, {100, 50}, {{100, 20}});
    Design design = form.CurrentDesign();
    design.style.color = 0x2040A0;
    design.style.width = 5;
    design.style.smooth = true;
    const QString file = folder.filePath(QStringLiteral("wide.tarvelina"));
    std::ofstream(file.toStdString()) << DesignText(design);
    driver.openAnswers.push_back(file);
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    driver.Build();
    const raster::Bitmap drawn = form.Image1->Picture();
    long line = 0, blended = 0;
    for (int y = 0; y < drawn.Height(); ++y) {
        for (int x = 0; x < drawn.Width(); ++x) {
            const auto c = static_cast<std::uint32_t>(drawn.Pixel(x, y));
            line += c == 0xFF2040A0u;
            blended += c != 0xFF2040A0u && c != 0xFFFFFFFFu;
        }
    }
    EXPECT_GT(line, 1000);
    EXPECT_GT(blended, 100);

    const QString out = folder.filePath(QStringLiteral("wide.png"));
    const ProgramRun run =
        RunProgram({QStringLiteral("--render"), file, QStringLiteral("-o"), out, QStringLiteral("--size"),
                    QStringLiteral("%1x%2").arg(drawn.Width()).arg(drawn.Height())});
    ASSERT_EQ(run.status, 0) << run.error.toStdString();
    const std::optional<raster::Bitmap> rendered = ReadPicture(out.toStdString());
    ASSERT_TRUE(rendered);
    EXPECT_TRUE(SamePicture("style-window-wide", drawn, *rendered));
    EXPECT_TRUE(driver.boxes.empty());
}

}  // namespace
