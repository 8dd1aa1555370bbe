// The steps shown one after another on the drawing area, and saved as an animation, from
// the window, through real keys and clicks.
#include "pictures/PictureFormat.h"
#include "tests/support/WindowDriver.h"
#include "ui/view/StepPlayer.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <gif_lib.h>

#include <vector>

namespace {

constexpr int kSteps = 3;

class StepShow : public ::testing::Test {
protected:
    // A Koch curve of kSteps steps, zoomed once so that the view is not the first one,
    // and the still picture the button builds at each of 0 to kSteps steps.
    void SetUp() override {
        driver.ResizeDrawingArea(301, 207);
        driver.Type(form.SpinEdit1, QStringLiteral("4"));
        driver.Drag(form.Image2, {75, 50}, {{75, 50}});
        driver.Drag(form.Image2, {100, 50}, {{100, 21}});
        driver.Build();
        form.Image1->setFocus();
        driver.Press(Qt::Key_Plus, Qt::ControlModifier);
        for (int steps = 0; steps <= kSteps; ++steps) {
            driver.Type(form.SpinEdit2, QString::number(steps));
            driver.Build();
            stills.push_back(form.Image1->Picture());
        }
        ASSERT_TRUE(driver.boxes.empty());
        ASSERT_FALSE(stills[1] == stills[2]);
    }
    StepPlayer& Player() { return *form.Steps; }
    bool Shows(int step) { return form.Image1->Picture() == stills[static_cast<std::size_t>(step)]; }

    QTemporaryDir folder;
    WindowDriver driver;
    TForm1& form = driver.form;
    std::vector<raster::Bitmap> stills;
};

// F6 shows step 0, then each step in turn at the pace, each the button's picture in the
// view, stopping at the last; Space pauses and plays again, the arrows step and pause,
// Escape gives the drawing back.
TEST_F(StepShow, PlaysPausesStepsAndStops) {
    const raster::Bitmap built = form.Image1->Picture();
    driver.Press(Qt::Key_F6);
    ASSERT_TRUE(Player().Playing());
    EXPECT_EQ(Player().Step(), 0);
    EXPECT_TRUE(Shows(0));
    driver.Press(Qt::Key_Up, Qt::NoModifier, 3);  // 500 ms halved three times
    EXPECT_EQ(Player().Pace(), 62);
    std::vector<int> seen{0};
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (Player().Step() != seen.back()) seen.push_back(Player().Step());
            return Player().Paused();
        },
        5000));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(Shows(kSteps));

    driver.Press(Qt::Key_Space);  // from the last step: from 0 again
    EXPECT_FALSE(Player().Paused());
    EXPECT_EQ(Player().Step(), 0);
    driver.Press(Qt::Key_Space);
    EXPECT_TRUE(Player().Paused());
    const int paused = Player().Step();
    QTest::qWait(200);
    EXPECT_EQ(Player().Step(), paused);

    driver.Press(Qt::Key_Right);
    EXPECT_EQ(Player().Step(), paused + 1);
    EXPECT_TRUE(Shows(paused + 1));
    driver.Press(Qt::Key_Left, Qt::NoModifier, kSteps + 2);  // held at step 0
    EXPECT_EQ(Player().Step(), 0);
    EXPECT_TRUE(Shows(0));
    EXPECT_TRUE(Player().Paused());
    EXPECT_EQ(form.SpinEdit2->value(), kSteps);  // the keys went to the show, not the box

    driver.Press(Qt::Key_Escape);
    EXPECT_FALSE(Player().Playing());
    EXPECT_TRUE(form.Image1->Picture() == built);
    EXPECT_TRUE(driver.boxes.empty());
}

// Any other key, or a click, ends the show as Escape does, and then does what it does.
TEST_F(StepShow, OtherKeysAndClicksEndTheShow) {
    const raster::Bitmap built = form.Image1->Picture();
    driver.ChooseFromDrawingMenu(QStringLiteral("Показать шаги"));
    ASSERT_TRUE(Player().Playing());
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, form.Image1->mapTo(&form, QPoint(10, 10)));
    EXPECT_FALSE(Player().Playing());
    EXPECT_TRUE(form.Image1->Picture() == built);

    driver.Press(Qt::Key_F6);
    ASSERT_TRUE(Player().Playing());
    driver.Press(Qt::Key_Minus, Qt::ControlModifier);  // zooms out, once the show has ended
    EXPECT_FALSE(Player().Playing());
    EXPECT_FALSE(form.Image1->Picture() == built);

    // A design the button refuses is refused the same way.
    driver.SetChecked(form.CheckBox1, false);
    driver.Press(Qt::Key_F6);
    EXPECT_FALSE(Player().Playing());
    ASSERT_EQ(driver.boxes.size(), 1U);
    EXPECT_EQ(driver.boxes[0].text, QStringLiteral("Не установлен ни один шаблон"));
}

// Every frame of a GIF as giflib's reader gives it, each drawn over the one before.
std::vector<raster::Bitmap> DecodedGif(const QString& path, int& delay) {
    std::vector<raster::Bitmap> frames;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.toLocal8Bit().constData(), &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) return frames;
    raster::Bitmap canvas(gif->SWidth, gif->SHeight);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control;
        DGifSavedExtensionToGCB(gif, i, &control);
        delay = control.DelayTime;
        const ColorMapObject* map = image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        raster::BitmapView view = canvas.View();
        for (int y = 0; y < image.ImageDesc.Height; ++y) {
            for (int x = 0; x < image.ImageDesc.Width; ++x) {
                const GifColorType c = map->Colors[image.RasterBits[y * image.ImageDesc.Width + x]];
                view.At(image.ImageDesc.Left + x, image.ImageDesc.Top + y) =
                    static_cast<raster::Color>(0xFF000000u | (c.Red << 16) | (c.Green << 8) | c.Blue);
            }
        }
        frames.push_back(canvas);
    }
    DGifCloseFile(gif, &error);
    return frames;
}

// "Сохранить анимацию…" writes the steps' frames as the show has them, at its pace; a
// name that cannot be written is said with its path.
TEST_F(StepShow, SavesTheStepsAsAnAnimation) {
    driver.Press(Qt::Key_F6);
    driver.Press(Qt::Key_Down);  // 1 s a step
    driver.Press(Qt::Key_Escape);
    const QString gif = folder.filePath(QStringLiteral("рост.gif"));
    const QString png = folder.filePath(QStringLiteral("рост.png"));
    driver.saveAnswers = {WindowDriver::SaveAnswer{gif, {}}, WindowDriver::SaveAnswer{png, {}},
                          WindowDriver::SaveAnswer{folder.filePath(QStringLiteral("нет/рост.gif")), {}}};
    driver.ChooseFromDrawingMenu(QStringLiteral("Сохранить анимацию…"));
    driver.ChooseFromDrawingMenu(QStringLiteral("Сохранить анимацию…"));
    EXPECT_TRUE(driver.boxes.empty());
    QFile written(png);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray head = written.read(64);
    EXPECT_TRUE(head.startsWith("\x89PNG")) << "APNG";
    EXPECT_TRUE(head.contains("acTL"));
    int delay = 0;
    const std::vector<raster::Bitmap> frames = DecodedGif(gif, delay);
    ASSERT_EQ(frames.size(), stills.size());
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_TRUE(frames[i] == stills[i]) << "frame " << i;
    EXPECT_EQ(delay, 100);
    driver.ChooseFromDrawingMenu(QStringLiteral("Сохранить анимацию…"));
    ASSERT_EQ(driver.boxes.size(), 1U);
    const QString unwritable = QDir::toNativeSeparators(QStringLiteral("нет/рост.gif"));  // as the system writes it
    EXPECT_TRUE(driver.boxes[0].text.contains(unwritable)) << driver.boxes[0].text.toStdString();
}

// "Переходы между шагами" puts the frames between steps into the show and the saved
// animation: every (MorphFrames + 1)th frame is a step's still, those between are neither
// it nor the next, and Left and Right go from step to step.
TEST_F(StepShow, ShowsAndSavesTheFramesBetweenSteps) {
    driver.ChooseFromDrawingMenu(QStringLiteral("Переходы между шагами"));
    ASSERT_TRUE(Player().MorphAction->isChecked());
    constexpr int each = StepPlayer::MorphFrames + 1;
    driver.Press(Qt::Key_F6);
    ASSERT_TRUE(Player().Playing());
    EXPECT_EQ(Player().LastFrame(), kSteps * each);
    driver.Press(Qt::Key_Space);
    driver.Press(Qt::Key_Right);
    EXPECT_EQ(Player().Frame(), each);
    EXPECT_TRUE(Shows(1));
    driver.Press(Qt::Key_Escape);

    const QString gif = folder.filePath(QStringLiteral("переходы.gif"));
    driver.saveAnswers = {WindowDriver::SaveAnswer{gif, {}}};
    driver.ChooseFromDrawingMenu(QStringLiteral("Сохранить анимацию…"));
    EXPECT_TRUE(driver.boxes.empty());
    int delay = 0;
    const std::vector<raster::Bitmap> frames = DecodedGif(gif, delay);
    ASSERT_EQ(frames.size(), std::size_t{kSteps * each + 1});
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::size_t step = i / each;
        if (i % each == 0) {
            EXPECT_TRUE(frames[i] == stills[step]) << "frame " << i;
        } else {
            EXPECT_FALSE(frames[i] == stills[step]) << "frame " << i;
            EXPECT_FALSE(frames[i] == stills[step + 1]) << "frame " << i;
        }
    }

    // Off again, the show is the steps alone.
    driver.ChooseFromDrawingMenu(QStringLiteral("Переходы между шагами"));
    driver.Press(Qt::Key_F6);
    EXPECT_EQ(Player().LastFrame(), kSteps);
    driver.Press(Qt::Key_Escape);
}

}  // namespace
