/*
 * Builds the program's commands from one constant table and hands them out by name. The
 * constructor makes an action for each row, or a submenu whose own action stands for it, and keeps
 * them in two vectors parallel to the table, so that a row's index finds both. The Fill methods
 * put these same action objects into the context menus and the menu bar, so a command's text, keys
 * and checked state are shared wherever it appears. The order of the rows is the order within a
 * menu.
 */
#include "CommandTable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

using enum CommandMenu;
using enum CommandReach;

// To add a command: a row here, where its menus should show it, and a Bind of its name
// where its handler lives.
constexpr CommandRow kRows[] = {
    {"new", "Новый узор", "Ctrl+N", Window, kDrawingMenu, File, "design"},
    {"open", "Открыть узор…", "Ctrl+O", Window, kDrawingMenu, File, "design"},
    {"recent", "Недавние узоры", "", Window, kDrawingMenu, File, "design", true},
    {"examples", "Образцы", "", Window, kDrawingMenu, File, "design", true},
    {"save", "Сохранить узор", "Ctrl+S", Window, kDrawingMenu, File, "design"},
    {"save-as", "Сохранить узор как…", "Ctrl+Shift+S", Window, kDrawingMenu, File, "design"},
    {"save-drawing", "Сохранить нарисованное в файл…", "", Window, kDrawingMenu, File, "drawing"},
    {"copy", "Копировать рисунок", "Ctrl+Shift+C; Ctrl+C", Window, kDrawingMenu, Edit, "drawing"},
    {"print", "Печать…", "Ctrl+P", Window, kDrawingMenu, File, "drawing"},
    {"play-steps", "Показать шаги", "F6", Window, kDrawingMenu, View, "drawing"},
    {"save-animation", "Сохранить анимацию…", "", Window, kDrawingMenu, File, "drawing"},
    {"morph-steps", "Переходы между шагами", "", Window, kDrawingMenu, View, "drawing", false, true},
    {"styles", "Оформление линий", "", Window, kDrawingMenu, View, "drawing", true},
    {"save-template-1", "Сохранить шаблон 1…", "", Window, kNoContextMenu, File, "drawing"},
    {"save-template-2", "Сохранить шаблон 2…", "", Window, kNoContextMenu, File, "drawing"},
    {"add-vertex", "Добавить вершину", "Ins", Editors, kEditorMenu, Template, "vertices"},
    {"remove-vertex", "Удалить вершину", "Del", Editors, kEditorMenu, Template, "vertices"},
    {"previous-vertex", "Предыдущая вершина", "PgUp", Editors, kEditorMenu, Template, "vertex"},
    {"next-vertex", "Следующая вершина", "PgDown", Editors, kEditorMenu, Template, "vertex"},
    {"vertex-coordinates", "Координаты вершины…", "F2", Editors, kEditorMenu, Template, "vertex"},
    {"lattice", "Решётка", "", Window, kEditorMenu, Template, "vertex", true},
    {"undo", "Отменить", "Ctrl+Z", Window, kDrawingMenu | kEditorMenu, Edit, "history"},
    {"redo", "Повторить", "Ctrl+Shift+Z; Ctrl+Y", Window, kDrawingMenu | kEditorMenu, Edit, "history"},
    {"build", "Построить фрактал", "F5", Window, kNoContextMenu, View, "build"},
    {"build-as-you-edit", "Строить сразу", "Ctrl+F5", Window, kDrawingMenu, View, "build", false, true},
    {"to-pixel", "До пикселя", "", Window, kDrawingMenu, View, "to-pixel", false, true},
    {"to-pixel-threshold", "Порог до пикселя", "", Window, kDrawingMenu, View, "to-pixel", true},
    {"stop-to-pixel", "", "Esc", Window, kNoContextMenu, None, ""},
    {"zoom-in", "Увеличить", "Ctrl++; Ctrl+=", Window, kNoContextMenu, View, "view"},
    {"zoom-out", "Уменьшить", "Ctrl+-", Window, kNoContextMenu, View, "view"},
    {"original-view", "Исходный масштаб", "Ctrl+0", Window, kNoContextMenu, View, "view"},
    {"fit-curve", "Вписать кривую", "Ctrl+9", Window, kDrawingMenu, View, "view"},
    {"fit-pictures", "Вписывать кривую при сохранении, копировании и печати", "", Window, kDrawingMenu, View, "view",
     false, true},
    {"menu-bar", "Строка меню", "Ctrl+M", Window, kNoContextMenu, View, "bars", false, true},
    {"status-bar", "Строка состояния", "", Window, kNoContextMenu, View, "bars", false, true},
    {"guide", "Справка", "F1", Window, kDrawingMenu, Help, "help"},
    {"about", "О программе", "", Window, kDrawingMenu, Help, "help"},
    {"drawing-menu", "", "Menu", Window, kNoContextMenu, None, ""},
};

struct BarMenu {
    CommandMenu menu;
    const char* title;
};
// The bar shows its menus in this order. A row whose menu is None matches no entry here and so
// stays out of the bar.
constexpr std::array kBarMenus{BarMenu{File, "&Файл"}, BarMenu{Edit, "&Правка"}, BarMenu{View, "&Вид"},
                               BarMenu{Template, "&Шаблон"}, BarMenu{Help, "&Справка"}};

// The length is passed along because a string_view need not end in a null character.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The index serves kRows, actions_ and submenus_ alike. An unknown name ends the program with a
// message, so callers get a valid index and have nothing to check.
std::size_t IndexOf(std::string_view name) {
    const auto* row =
        std::find_if(std::begin(kRows), std::end(kRows), [&](const CommandRow& r) { return r.name == name; });
    if (row == std::end(kRows)) qFatal("No command \"%.*s\" in the command table.", int(name.size()), name.data());
    return static_cast<std::size_t>(row - std::begin(kRows));
}

// The rows `keep` takes, in order, a separator between groups.
template <typename Keep>
void AddRows(QMenu& menu, const std::vector<QAction*>& actions, Keep keep) {
    // The group of the last row taken, not of the last row looked at, so skipped rows cause no
    // separator. The File menu takes six "design" rows, then five "drawing" ones with View and
    // Edit rows between them, and gets a single separator.
    std::string_view group;
    bool first = true;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        if (!keep(kRows[i])) continue;
        // A group that came back after another would be set off again, so the rows of a group must
        // stay together within each menu.
        if (!first && kRows[i].group != group) menu.addSeparator();
        menu.addAction(actions[i]);
        group = kRows[i].group;
        first = false;
    }
}

}  // namespace

std::span<const CommandRow> CommandRows() { return kRows; }

// The window is the parent of the table, the actions and the submenus, and so must outlive any use
// of them.
CommandTable::CommandTable(QWidget& window) : QObject(&window) {
    for (const CommandRow& row : kRows) {
        QMenu* submenu = nullptr;
        QAction* action = nullptr;
        if (row.submenu) {
            submenu = new QMenu(Text(row.text), &window);
            submenu->setWindowTitle(submenu->title());  // what a screen reader names it by
            // The submenu is still empty here; its contents are added through Submenu().
            action = submenu->menuAction();
        } else {
            action = new QAction(Text(row.text), &window);
        }
        // A row may hold several keys parted by "; ": "Ctrl+Shift+Z; Ctrl+Y" gives redo two, the
        // first being the one menus show. PortableText reads the key names alike in every locale.
        action->setShortcuts(QKeySequence::listFromString(Text(row.keys), QKeySequence::PortableText));
        action->setCheckable(row.checkable);
        if (row.reach == Editors) {
            // The key works only while a widget that holds the action has the focus, so that Ins
            // or Del pressed elsewhere is left alone. ReachEditors gives the actions to those
            // widgets.
            action->setShortcutContext(Qt::WidgetShortcut);
        } else if (!row.submenu) {
            // Being the window's own action lets a key work without a menu: "stop-to-pixel" has
            // Esc and appears in none.
            window.addAction(action);
        }
        actions_.push_back(action);
        // Pushed for every row, null where there is no submenu; leaving the nulls out would shift
        // the indexes against kRows.
        submenus_.push_back(submenu);
    }
}

QAction* CommandTable::Action(std::string_view name) const { return actions_[IndexOf(name)]; }

// Only rows marked as submenus have one: "recent" returns its menu, while "open" ends the program.
QMenu* CommandTable::Submenu(std::string_view name) const {
    QMenu* menu = submenus_[IndexOf(name)];
    if (menu == nullptr) qFatal("The command \"%.*s\" has no menu.", int(name.size()), name.data());
    return menu;
}

// To be called with the template editors once they exist; until then the keys of the Editors rows
// have no widget to work in.
void CommandTable::ReachEditors(std::initializer_list<QWidget*> editors) const {
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        if (kRows[i].reach != Editors) continue;
        for (QWidget* editor : editors) editor->addAction(actions_[i]);
    }
}

// The places are bits, so undo and redo, marked kDrawingMenu | kEditorMenu, go into either menu.
// Rows are appended to what the menu already holds.
void CommandTable::Fill(QMenu& menu, CommandPlace place) const {
    AddRows(menu, actions_, [place](const CommandRow& row) { return (row.places & place) != 0; });
}

void CommandTable::Fill(QMenuBar& bar) const {
    for (const BarMenu& each : kBarMenus) {
        QMenu* menu = bar.addMenu(QString::fromUtf8(each.title));
        // A screen reader names a menu by its window title: the title without its mnemonic.
        menu->setWindowTitle(QString(menu->title()).remove(QRegularExpression(QStringLiteral("&(?!&)"))));
        // The bar menu is a single value, not a set of bits, so a command appears in at most one
        // menu of the bar.
        AddRows(*menu, actions_, [&each](const CommandRow& row) { return row.bar == each.menu; });
    }
}
