#pragma once

#include "design/Design.h"

#include <QObject>

#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

// The controls of the window that show tips, as the panel names them.
struct TippedControls {
    QWidget& drawing;
    QWidget& switch1;
    QWidget& switch2;
    QWidget& saveTemplate1;
    QWidget& saveTemplate2;
    QWidget& editor1;
    QWidget& editor2;
    QWidget& countLabel1;
    QWidget& count1;
    QWidget& countLabel2;
    QWidget& count2;
    QWidget& stepsLabel;
    QWidget& steps;
    QWidget& build;
    QWidget& saveDrawing;
};

// The short tips the window's controls show when the pointer rests on them: what each
// does and which keys it takes. Set once, when the window is made.
void SetControlTips(const TippedControls& controls);

// The segment count's tip, on its label and its box, with the length and dimension of
// the curve the design makes (CurveMeasures.h). Measuring walks the templates' segments,
// so it is done when the tip is asked for, and only for a design not measured yet: a
// drag's moves and a resize only mark the tip as due.
class CurveMeasuresTip : public QObject {
public:
    CurveMeasuresTip(QLabel& label, QLineEdit& count, const Design& design);

    // The design is now `design`.
    void Edited(const Design& design);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Measure();

    QLabel& label_;
    QLineEdit& count_;
    Design design_;
    std::optional<Design> measured_;  // the design the tip gives now
};
