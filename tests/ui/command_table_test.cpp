// The window's commands: one table of rows, one action each, shared by every menu and key.
#include "tests/support/WindowDriver.h"
#include "ui/commands/CommandTable.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QTest>

#include <map>
#include <set>
#include <string>

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A key Qt cannot read is dropped without a word, and a key two commands share at once
// runs neither ("ambiguous"): a new row must not do either.
TEST(CommandTable, EveryKeyReadsAndBelongsToOneCommand) {
    std::set<std::string_view> names;
    std::map<QString, std::string_view> owners[2];  // by reach; editor keys also meet the window's
    for (const CommandRow& row : CommandRows()) {
        EXPECT_TRUE(names.insert(row.name).second) << "twice: " << row.name;
        if (row.keys.empty()) continue;
        const QList<QKeySequence> keys = QKeySequence::listFromString(Text(row.keys), QKeySequence::PortableText);
        EXPECT_EQ(QKeySequence::listToString(keys, QKeySequence::PortableText), Text(row.keys)) << row.name;
        for (const QKeySequence& key : keys) {
            const QString text = key.toString(QKeySequence::PortableText);
            EXPECT_FALSE(key.isEmpty() || key[0].key() == Qt::Key_unknown) << row.name;
            for (const auto& seen : owners) {
                const auto other = seen.find(text);
                EXPECT_TRUE(other == seen.end()) << text.toStdString() << ": " << row.name << " and " << other->second;
            }
            owners[row.reach == CommandReach::Editors ? 1 : 0].emplace(text, row.name);
        }
        if (row.places != kNoContextMenu || row.bar != CommandMenu::None) EXPECT_FALSE(row.text.empty()) << row.name;
    }
}

// The drawing area's menu and the editors' show the very actions the table holds, so a
// command disabled for one menu's showing is not left disabled for its keys.
TEST(CommandTable, MenusShareTheTablesActionsAndTheirKeysStayOn) {
    WindowDriver driver;
    TForm1& form = driver.form;
    for (const CommandRow& row : CommandRows()) {
        QAction* action = form.Commands->Action(row.name);
        EXPECT_EQ(form.Image1Menu->actions().contains(action), (row.places & kDrawingMenu) != 0) << row.name;
    }
    // Nothing to undo: the menu offers no undo, and the key works again once it has gone.
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, form.Image1->mapTo(&form, QPoint(40, 30)));
    ASSERT_TRUE(form.Image1Menu->isVisible());
    EXPECT_FALSE(form.Commands->Action("undo")->isEnabled());
    QTest::keyClick(form.Image1Menu, Qt::Key_Escape);
    QApplication::processEvents();
    driver.Drag(form.Image2, {100, 50}, {{100, 20}});
    ASSERT_EQ(Template1->Y[1], 20);
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Template1->Y[1], 50);
}

}  // namespace
