// A second window opens cascaded from the first, found by the locks of the windows
// running, and inside the screen; with no other window, where it always has.
#include "recovery/RecoveryFolder.h"
#include "tests/support/WindowDriver.h"
#include "ui/session/RecoveryKeeper.h"
#include "ui/window/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <vector>

#include <gtest/gtest.h>

namespace {

// Windows already running, held as the test's own locks: the new window opens 28 pixels
// right and down for each, inside the screen, back at the designed place where the next
// step would leave it; with none, exactly where it always has.
TEST(WindowCascade, ASecondWindowOpensOffsetInsideTheScreen) {
    const std::string folder = RecoveryFolder();
    const QRect designed(289, 201, 813, 565);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int fitting =
        std::max(std::min(area.right() - designed.right(), area.bottom() - designed.bottom()), 0) / 28 + 1;
    for (const int running : {0, 1, 2, fitting}) {
        std::vector<WindowSlot> held;
        held.reserve(static_cast<std::size_t>(running));
        for (int i = 0; i < running; ++i) held.push_back(*WindowSlot::TakeNumber(folder, i));
        WindowDriver driver;
        const int step = (running % fitting) * 28;
        EXPECT_EQ(driver.form.pos(), FitInside(designed.translated(step, step), area).topLeft())
            << running << " running";
        EXPECT_TRUE(area.contains(driver.form.frameGeometry())) << running << " running";
        EXPECT_EQ(driver.form.Session().Recovery().WindowNumber(), running);
    }
}

TEST(WindowCascade, PlacesWrapAndFit) {
    const QRect designed(289, 201, 813, 565);
    EXPECT_EQ(Cascaded(designed, {0, 0, 1280, 1024}, 0), designed);
    EXPECT_EQ(Cascaded(designed, {0, 0, 1280, 1024}, 1), designed.translated(28, 28));
    EXPECT_EQ(Cascaded(designed, {0, 0, 1280, 1024}, 7), designed) << "six steps fit, the seventh starts again";
    EXPECT_EQ(Cascaded(designed, {0, 0, 800, 600}, 3), designed) << "too small a screen: no step";
}

}  // namespace
