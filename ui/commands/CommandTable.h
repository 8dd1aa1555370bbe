#pragma once

#include <QAction>
#include <QObject>

#include <span>
#include <string_view>
#include <vector>

class QMenu;
class QMenuBar;
class QWidget;

// The menus a command can stand in: the drawing area's and the editors' context menus,
// and the menus of the menu bar.
enum class CommandMenu : unsigned char { None, File, Edit, View, Template, Help };
enum CommandPlace : unsigned { kNoContextMenu = 0, kDrawingMenu = 1, kEditorMenu = 2 };

// Where a command's keys work: anywhere in the window, or while a template editor has
// the focus (the command then works on that editor).
enum class CommandReach : unsigned char { Window, Editors };

// One command of the window: its one action, shown in every menu it stands in, with its
// keys. The rows are in the order every menu shows them; a separator stands between two
// neighbours of different groups.
struct CommandRow {
    std::string_view name;  // how the code asks for it: "undo"
    std::string_view text;  // the menus' text, UTF-8; empty for keys alone
    std::string_view keys;  // Qt's portable key texts, "; " apart; the first is shown
    CommandReach reach;
    unsigned places;         // kDrawingMenu, kEditorMenu, both, or kNoContextMenu
    CommandMenu bar;         // the menu bar's menu, None for none
    std::string_view group;  // neighbours in one group stand together, apart from others
    bool submenu = false;    // a menu of its own, which its owner fills
    bool checkable = false;
};

// Every command, in menu order.
std::span<const CommandRow> CommandRows();

// The window's commands as actions, one for each row, made with the window: those of
// window reach are the window's own, so that their keys work wherever the focus is. The
// parts of the window bind their handlers to the commands by name, and the menus are
// filled from the rows.
class CommandTable : public QObject {
public:
    explicit CommandTable(QWidget& window);

    // The command's action (a submenu's menuAction); a name not in the table is a
    // programming error and ends the program.
    QAction* Action(std::string_view name) const;
    QMenu* Submenu(std::string_view name) const;
    // Runs `handler` on `context` whenever the command is triggered; returns its action.
    template <typename Context, typename Handler>
    QAction* Bind(std::string_view name, const Context* context, Handler handler) {
        QAction* action = Action(name);
        connect(action, &QAction::triggered, context, handler);
        return action;
    }
    // The commands of editor reach take their keys while one of `editors` has the focus.
    void ReachEditors(std::initializer_list<QWidget*> editors) const;
    // Adds the commands placed in `place` (kDrawingMenu or kEditorMenu) to `menu`.
    void Fill(QMenu& menu, CommandPlace place) const;
    // Makes the menu bar's menus, each with its commands, in `bar`.
    void Fill(QMenuBar& bar) const;

private:
    std::vector<QAction*> actions_;  // one for each row, in the rows' order
    std::vector<QMenu*> submenus_;   // for each row, its menu or null
};
