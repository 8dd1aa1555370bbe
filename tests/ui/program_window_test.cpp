// The program's window around the original one: the menu bar, the status bar, hiding them.
#include "tests/support/WindowDriver.h"
#include "ui/commands/CommandTable.h"
#include "ui/window/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The driver's window inside the program's window, as the program shows it.
class ProgramWindowTest : public ::testing::Test {
protected:
    ProgramWindowTest() : shell(std::make_unique<ProgramWindow>(form, *form.Commands)) {
        form.ReportTo(shell.get());
        shell->show();
        shell->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shell.get()));
    }
    ~ProgramWindowTest() override {
        form.ReportTo(nullptr);
        shell.reset();  // gives the form back to the driver
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : shell.get(), key, modifiers);
    }
    // Alt and a letter of the interface's, which QTest's own clicks cannot spell.
    void Mnemonic(QChar letter) {
        QWidget* focus = QApplication::focusWidget();
        QTest::sendKeyEvent(QTest::Click, focus != nullptr ? focus : shell.get(), Qt::Key(letter.toUpper().unicode()),
                            QString(letter.toLower()), Qt::AltModifier);
    }
    static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    static void Choose(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        ADD_FAILURE() << "no " << text.toStdString();
    }

    WindowDriver driver;
    TForm1& form = driver.form;
    std::unique_ptr<ProgramWindow> shell;
};

TEST_F(ProgramWindowTest, EachMenuOpensWithItsMnemonic) {
    ASSERT_TRUE(shell->menuBar()->isVisible());
    for (const QString& title : {QStringLiteral("&Файл"), QStringLiteral("&Правка"), QStringLiteral("&Вид"),
                                 QStringLiteral("&Шаблон"), QStringLiteral("&Справка")}) {
        SCOPED_TRACE(title.toStdString());
        Mnemonic(title.at(1));
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), title);
        EXPECT_FALSE(menu->actions().isEmpty());
        // Escape closes the menu, and again leaves the bar for the window.
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(shell->menuBar(), Qt::Key_Escape);
        EXPECT_EQ(OpenMenu(), nullptr);
        // Without a window manager the closed menu stays the active window.
        shell->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shell.get()));
    }
}

// The bar's undo is the drawing area's: the same action, which does the same.
TEST_F(ProgramWindowTest, ABarCommandDoesWhatTheContextMenuDoes) {
    driver.Drag(form.Image2, {100, 50}, {{100, 20}});
    ASSERT_EQ(Template1->Y[1], 20);
    Mnemonic(QChar(u'П'));
    ASSERT_NE(OpenMenu(), nullptr);
    Choose(OpenMenu(), QStringLiteral("Отменить"));
    EXPECT_EQ(Template1->Y[1], 50);
    driver.ChooseFromDrawingMenu(QStringLiteral("Повторить"));
    EXPECT_EQ(Template1->Y[1], 20);
}

TEST_F(ProgramWindowTest, TheStatusBarGivesTheBuildsFiguresTheZoomThePointerAndASave) {
    driver.Type(form.SpinEdit1, QStringLiteral("4"));
    driver.Type(form.SpinEdit2, QStringLiteral("9"));
    driver.Build();
    // 4^9 segments, thousands apart by a space that does not break.
    EXPECT_EQ(shell->Field(QStringLiteral("segments")), QStringLiteral("Сегментов: 262\u00A0144"));
    EXPECT_TRUE(shell->Field(QStringLiteral("time")).startsWith(QStringLiteral("Построено за ")));
    EXPECT_EQ(shell->Field(QStringLiteral("zoom")), QStringLiteral("Масштаб: 100 %"));
    Key(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(shell->Field(QStringLiteral("zoom")), QStringLiteral("Масштаб: 200 %"));
    Hover(form.Image3, {30, 40});
    QApplication::processEvents();
    EXPECT_EQ(shell->Field(QStringLiteral("pointer")), QStringLiteral("Шаблон 2: 30, 40"));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("узор.tarvelina"));
    driver.designSaveAnswers = {path};
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(shell->statusBar()->currentMessage(),
              QStringLiteral("Сохранено в «%1»").arg(QDir::toNativeSeparators(path)));

    // A field another part of the window adds.
    shell->ShowField(QStringLiteral("length"), QStringLiteral("Длина: 1"));
    EXPECT_EQ(shell->Field(QStringLiteral("length")), QStringLiteral("Длина: 1"));
}

// The original window's pixels and size stay as the bars go; the window shrinks by them,
// and the next window starts as this one was left.
TEST_F(ProgramWindowTest, HidingABarKeepsTheOriginalAreaAndIsRemembered) {
    driver.Build();
    const QImage before = form.grab().toImage();
    const QSize area = form.size();
    const int height = shell->height();
    const int menuHeight = shell->menuBar()->height();
    Key(Qt::Key_M, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(shell->menuBar()->isVisible());
    EXPECT_EQ(form.size(), area);
    // At least by the bar: on Windows the first window stands 2 pixels taller than its
    // parts, which a fitting after the first layout takes back.
    EXPECT_LE(shell->height(), height - menuHeight);
    EXPECT_EQ(form.grab().toImage(), before);

    form.Commands->Action("status-bar")->trigger();  // "Вид", "Строка состояния"
    QApplication::processEvents();
    EXPECT_FALSE(shell->statusBar()->isVisible());
    EXPECT_EQ(shell->size(), area);  // both hidden: the original window
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    EXPECT_EQ(form.grab().toImage(), before);
    EXPECT_FALSE(ProgramWindow::MenuBarRemembered());
    EXPECT_FALSE(ProgramWindow::StatusBarRemembered());

    Key(Qt::Key_M, Qt::ControlModifier);
    form.Commands->Action("status-bar")->trigger();
    EXPECT_TRUE(ProgramWindow::MenuBarRemembered());
    EXPECT_TRUE(ProgramWindow::StatusBarRemembered());
}

}  // namespace
