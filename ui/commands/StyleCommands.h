#pragma once

#include "style/Style.h"

#include <QObject>

class CommandTable;
class QActionGroup;
class QMenu;

// What the style's entries take from the window: the design's style, and setting it as
// the user's choice (one step for undo).
class StyledWindow {
public:
    virtual void SetStyle(const Style& style) = 0;
    virtual const Style& CurrentStyle() const = 0;

protected:
    ~StyledWindow() = default;
};

// The drawing area's menu's "Оформление линий": the black one-pixel line on white, or one
// of a few styles of colour, each chosen as one step for undo. The entry of the style the
// design has is checked as the menu opens; a style of a design file that is none of them
// checks none.
class StyleCommands : public QObject {
public:
    // Fills the submenu "styles" of `commands`.
    StyleCommands(StyledWindow& window, CommandTable& commands, QObject* parent);

    // The styles offered, in the menu's order.
    static Style Plain();
    static Style AlongTheCurve();  // red, through green, to blue
    static Style ByTemplate();     // template 1 red, template 2 blue
    static Style WhiteOnBlack();

private:
    void ShowChecked();

    StyledWindow& window_;
    QMenu* menu_ = nullptr;
    QActionGroup* group_ = nullptr;
};
