// The window as an editor of documents: the changed mark in the title, saving again
// without a dialog, save as, new and open over unsaved work, closing, recent designs.
#include "design/DesignFile.h"
#include "tests/support/FileContents.h"
#include "tests/support/WindowDriver.h"
#include "ui/view/DrawingView.h"

#include <QAccessible>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void Keys(QKeyCombination keys) { QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers()); }

void ChangeSteps(WindowDriver& driver, int steps) { driver.Type(driver.form.SpinEdit2, QString::number(steps)); }

class DocumentWindow : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    WindowDriver driver;
    TForm1& form = driver.form;
};

TEST_F(DocumentWindow, TheTitleMarksChangesAndCtrlSSavesAgainWithoutADialog) {
    EXPECT_EQ(ShownTitle(form), QStringLiteral("Тарвелина"));
    ChangeSteps(driver, 7);
    EXPECT_EQ(ShownTitle(form), QStringLiteral("*Тарвелина"));
    driver.Press(Qt::Key_Z, Qt::ControlModifier);  // back to the design it started with
    EXPECT_EQ(ShownTitle(form), QStringLiteral("Тарвелина"));
    ChangeSteps(driver, 7);

    const QString path = PathOf(QStringLiteral("узор.tarvelina"));
    driver.designSaveAnswers.push_back(path);
    Keys(Qt::ControlModifier | Qt::Key_S);  // no file yet: asks as save as does
    EXPECT_EQ(ShownTitle(form), QStringLiteral("узор.tarvelina — Тарвелина"));

    ChangeSteps(driver, 9);
    EXPECT_EQ(ShownTitle(form), QStringLiteral("узор.tarvelina* — Тарвелина"));
    ChangeSteps(driver, 7);  // by hand, back to what was saved
    EXPECT_EQ(ShownTitle(form), QStringLiteral("узор.tarvelina — Тарвелина"));
    ChangeSteps(driver, 9);
    Keys(Qt::ControlModifier | Qt::Key_S);  // quietly to the same file
    EXPECT_TRUE(driver.designSaveAnswers.empty());
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_EQ(Contents(path).toStdString(), DesignText(form.CurrentDesign()));
    EXPECT_EQ(ShownTitle(form), QStringLiteral("узор.tarvelina — Тарвелина"));

    // save as starts at the document's folder and name
    QString offered;
    const auto answer = form.ExecModal;
    form.ExecModal = [&](QDialog& dialog) {
        if (&dialog == form.SaveDesignDialog1) offered = form.SaveDesignDialog1->selectedFiles().value(0);
        return answer(dialog);
    };
    driver.designSaveAnswers.push_back(PathOf(QStringLiteral("копия.tarvelina")));
    Keys(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_S);
    EXPECT_EQ(QFileInfo(offered), QFileInfo(path));
    EXPECT_EQ(ShownTitle(form), QStringLiteral("копия.tarvelina — Тарвелина"));
    EXPECT_EQ(Contents(PathOf(QStringLiteral("копия.tarvelina"))), Contents(path));
}

// New, open and close over unsaved work ask first: Cancel keeps everything, Don't Save
// drops the work, Save saves it first (and a save that fails keeps the window and the work).
TEST_F(DocumentWindow, UnsavedWorkIsDroppedOnlyWhenTheUserSaysSo) {
    const QString other = PathOf(QStringLiteral("другой.tarvelina"));
    Design otherDesign = StartDesign();
    otherDesign.steps = 3;
    const std::string otherText = DesignText(otherDesign);
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(otherText.data(), static_cast<qint64>(otherText.size()));
    }

    ChangeSteps(driver, 8);
    driver.unsavedAnswers = {QMessageBox::Cancel, QMessageBox::Cancel, QMessageBox::Cancel};
    Keys(Qt::ControlModifier | Qt::Key_N);
    driver.openAnswers.push_back(other);
    Keys(Qt::ControlModifier | Qt::Key_O);
    form.close();
    EXPECT_EQ(driver.unsavedQuestions.size(), 3U);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.SpinEdit2->value(), 8);
    EXPECT_EQ(driver.unsavedQuestions.front().buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    driver.openAnswers.clear();

    driver.unsavedAnswers = {QMessageBox::Discard};
    Keys(Qt::ControlModifier | Qt::Key_N);
    EXPECT_TRUE(SameBits(form.CurrentDesign(), [&] {
        Design start = StartDesign();
        start.width = form.CurrentDesign().width;
        start.height = form.CurrentDesign().height;
        return start;
    }()));
    EXPECT_EQ(ShownTitle(form), QStringLiteral("Тарвелина"));
    EXPECT_EQ(form.Session().History().UndoCount(), 0U) << "a new document has a history of its own";

    // Save, with no file yet: asks for a name, saves, then opens the other design.
    ChangeSteps(driver, 11);
    const QString saved = PathOf(QStringLiteral("сохранённый.tarvelina"));
    driver.unsavedAnswers = {QMessageBox::Save};
    driver.designSaveAnswers.push_back(saved);
    driver.openAnswers.push_back(other);
    Keys(Qt::ControlModifier | Qt::Key_O);
    EXPECT_EQ(ReadDesignFile(saved.toStdString()).design->steps, 11);
    EXPECT_EQ(form.SpinEdit2->value(), 3);
    EXPECT_EQ(ShownTitle(form), QStringLiteral("другой.tarvelina — Тарвелина"));

    // A save that fails while closing keeps the window open and the work in it.
    ChangeSteps(driver, 12);
    ASSERT_TRUE(QDir().rename(folder.path(), folder.path() + QStringLiteral("-moved")));
    driver.boxes.clear();
    driver.unsavedAnswers = {QMessageBox::Save};
    EXPECT_FALSE(form.close());
    QDir().rename(folder.path() + QStringLiteral("-moved"), folder.path());
    ASSERT_EQ(driver.boxes.size(), 1U);
    EXPECT_EQ(driver.boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.SpinEdit2->value(), 12);
    EXPECT_EQ(ShownTitle(form), QStringLiteral("другой.tarvelina* — Тарвелина"));

    driver.unsavedAnswers = {QMessageBox::Discard};
    EXPECT_TRUE(form.close());
}

// The open dialog as a person uses it: a name typed, its completion list shown, Return.
// The list goes with the dialog, and the next key is the window's again (F5 builds).
TEST_F(DocumentWindow, TheOpenDialogsCompletionListGoesWithItAndTheNextKeyIsTheWindows) {
    Design design = StartDesign();
    design.steps = 3;
    const QString path = PathOf(QStringLiteral("pattern.tarvelina"));
    const std::string text = DesignText(design);
    for (const QString& name : {path, PathOf(QStringLiteral("pattern-2.tarvelina"))}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    driver.designSaveAnswers.push_back(PathOf(QStringLiteral("start.tarvelina")));
    Keys(Qt::ControlModifier | Qt::Key_S);  // the dialog opens in the document's folder
    driver.typeOpenAnswers = true;
    driver.openAnswers.push_back(QStringLiteral("pattern.tarvelina"));
    WindowDriver::PressOnScreen(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(form.SpinEdit2->value(), 3);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    WindowDriver::PressOnScreen(Qt::Key_F5);
    EXPECT_TRUE(form.Drawing->Built());
}

TEST_F(DocumentWindow, RecentDesignsAreListedNewestFirstAndAGoneOneIsDropped) {
    const QString first = PathOf(QStringLiteral("первый.tarvelina"));
    const QString second = PathOf(QStringLiteral("второй.tarvelina"));
    driver.designSaveAnswers = {first, second};
    Keys(Qt::ControlModifier | Qt::Key_S);
    Keys(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_S);

    QMenu* recent = nullptr;
    for (QAction* action : form.Image1Menu->actions())
        if (action->text() == QStringLiteral("Недавние узоры")) recent = action->menu();
    ASSERT_NE(recent, nullptr);
    QMetaObject::invokeMethod(recent, "aboutToShow");
    QStringList listed;
    for (const QAction* action : recent->actions()) listed << action->text();
    ASSERT_GE(listed.size(), 4);
    EXPECT_EQ(listed[0], QDir::toNativeSeparators(second));
    EXPECT_EQ(listed[1], QDir::toNativeSeparators(first));
    EXPECT_EQ(listed.last(), QStringLiteral("Очистить список"));

    QFile::remove(first);
    recent->actions()[1]->trigger();
    ASSERT_EQ(driver.boxes.size(), 1U);
    EXPECT_TRUE(driver.boxes[0].text.contains(QStringLiteral("больше нет")));
    QMetaObject::invokeMethod(recent, "aboutToShow");
    EXPECT_EQ(recent->actions()[0]->text(), QDir::toNativeSeparators(second));
    EXPECT_NE(recent->actions()[1]->text(), QDir::toNativeSeparators(first));

    recent->actions().last()->trigger();  // clear the list
    QMetaObject::invokeMethod(recent, "aboutToShow");
    EXPECT_FALSE(recent->actions()[0]->isEnabled());  // "no recent designs"
}

// A recent design's item shows its path as it is, "&" and all, and a long path cut in the
// middle, the menu leaving most of the screen free, the whole path in the item's tips;
// chosen with the mouse, the item opens the whole path.
TEST_F(DocumentWindow, RecentDesignsShowTheirPathsAsTheyAreAndCutLongOnesShort) {
#ifdef _WIN32
    const int depth = 1;  // within the 260 characters of a path Windows takes
#else
    const int depth = 5;  // over 600 bytes in all
#endif
    QString deep = folder.path();
    for (int i = 0; i < depth; ++i) deep += QLatin1Char('/') + QString(120 + i, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString near = PathOf(QStringLiteral("c&d.tarvelina"));
    const QString far = deep + QStringLiteral("/a&b.tarvelina");
    ChangeSteps(driver, 9);
    driver.designSaveAnswers = {near, far};
    Keys(Qt::ControlModifier | Qt::Key_S);
    Keys(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_S);
    Keys(Qt::ControlModifier | Qt::Key_N);
    ASSERT_NE(form.SpinEdit2->value(), 9);

    QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, form.Image1->mapTo(&form, QPoint(40, 30)));
    QMenu* menu = form.Image1Menu;
    ASSERT_TRUE(menu->isVisible());
    QMenu* recent = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->menu() == nullptr) continue;
        recent = action->menu();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        break;
    }
    ASSERT_NE(recent, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recent->isVisible(); }));

    // What the menu shows, as a screen reader reads it.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(recent);
    ASSERT_GE(list->childCount(), 2);
    const QString farShown = list->child(0)->text(QAccessible::Name);
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), QDir::toNativeSeparators(near));
    EXPECT_TRUE(farShown.endsWith(QStringLiteral("a&b.tarvelina"))) << farShown.toStdString();
    EXPECT_TRUE(farShown.startsWith(QDir::toNativeSeparators(folder.path()).left(4))) << farShown.toStdString();
    EXPECT_LT(farShown.size(), 100);
    // Well within the screen: 60 average characters of Windows' font make a menu of more
    // than half of it, the path whole one of all of it.
    EXPECT_LE(recent->width(), recent->screen()->availableGeometry().width() * 3 / 4);
    QAction* farItem = recent->actions()[0];
    EXPECT_EQ(farItem->toolTip(), QDir::toNativeSeparators(far));
    EXPECT_EQ(farItem->statusTip(), QDir::toNativeSeparators(far));

    QTest::mouseClick(recent, Qt::LeftButton, {}, recent->actionGeometry(farItem).center());
    EXPECT_EQ(form.SpinEdit2->value(), 9);
    EXPECT_EQ(QFileInfo(form.Session().File()), QFileInfo(far));
    EXPECT_EQ(ShownTitle(form), QStringLiteral("a&b.tarvelina — Тарвелина"));
}

}  // namespace
