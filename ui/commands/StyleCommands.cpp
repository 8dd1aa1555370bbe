/*
 * Fills the styles submenu from the table kOffered and sets the window's style when an entry is
 * chosen. The check marks are not kept up to date in between: ShowChecked works them out from the
 * window's current style each time the menu is about to open.
 */
#include "StyleCommands.h"

#include "CommandTable.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

struct Offered {
    const char* text;
    Style (*style)();
};

// The order here is the menu's order, and ShowChecked pairs the actions with these rows by index.
constexpr Offered kOffered[] = {
    {"Чёрные линии на белом", &StyleCommands::Plain},
    {"Переход цветов вдоль кривой", &StyleCommands::AlongTheCurve},
    {"Цвет по шаблонам", &StyleCommands::ByTemplate},
    {"Белые линии на чёрном", &StyleCommands::WhiteOnBlack},
};

}  // namespace

Style StyleCommands::Plain() { return {}; }

Style StyleCommands::AlongTheCurve() {
    Style style;
    style.lines = Style::Lines::Gradient;
    style.stopCount = 3;
    // The stops go up from 0 to 1, with the middle colour at one half.
    style.stops[0] = {0, 0xE00000};
    style.stops[1] = {Extended(1) / 2, 0x00A000};
    style.stops[2] = {1, 0x0000E0};
    return style;
}

Style StyleCommands::ByTemplate() {
    Style style;
    style.lines = Style::Lines::ByTemplate;
    style.templateColors = {0xD00000, 0x0050D0};
    return style;
}

Style StyleCommands::WhiteOnBlack() {
    Style style;
    style.color = kWhiteRgb;
    style.background = kBlackRgb;
    return style;
}

StyleCommands::StyleCommands(StyledWindow& window, CommandTable& commands, QObject* parent)
    : QObject(parent), window_(window) {
    menu_ = commands.Submenu("styles");
    group_ = new QActionGroup(menu_);
    for (const Offered& offered : kOffered) {
        QAction* action = menu_->addAction(QString::fromUtf8(offered.text));
        action->setCheckable(true);
        group_->addAction(action);
        const auto style = offered.style;
        connect(action, &QAction::triggered, this, [this, style] { window_.SetStyle(style()); });
    }
    connect(menu_, &QMenu::aboutToShow, this, &StyleCommands::ShowChecked);
}

void StyleCommands::ShowChecked() {
    const QList<QAction*> actions = group_->actions();
    // An exclusive group does not let its checked action be unchecked, so it is released while the
    // marks are set; otherwise a style that matches no row would leave the old mark. setChecked()
    // does not emit triggered, so no style is set from here.
    group_->setExclusive(false);
    for (qsizetype i = 0; i < actions.size(); ++i)
        actions[i]->setChecked(SameBits(kOffered[i].style(), window_.CurrentStyle()));
    group_->setExclusive(true);
}
