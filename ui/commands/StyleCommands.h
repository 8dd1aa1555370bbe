#pragma once

#include "style/Style.h"

#include <QObject>

class QActionGroup;
class QMenu;
class TForm1;

// The drawing area's menu's "Оформление линий": the black one-pixel line on white, or one
// of a few styles of colour, each chosen as one step for undo. The entry of the style the
// design has is checked as the menu opens; a style of a design file that is none of them
// checks none.
class StyleCommands : public QObject {
public:
    explicit StyleCommands(TForm1& form);

    // The styles offered, in the menu's order.
    static Style Plain();
    static Style AlongTheCurve();  // red, through green, to blue
    static Style ByTemplate();     // template 1 red, template 2 blue
    static Style WhiteOnBlack();

private:
    void ShowChecked();

    TForm1& form_;
    QMenu* menu_ = nullptr;
    QActionGroup* group_ = nullptr;
};
