#pragma once

#include "design/Design.h"

#include <QObject>

#include <memory>
#include <optional>

class CommandTable;
class CurveBuilder;
class DrawingView;
class DrawingWindow;
class ImageBox;
class QAction;

// Building as you edit: while on ("Строить сразу" in the drawing area's menu, Ctrl+F5,
// remembered across runs), every change to the design and every resize orders the curve
// from a builder thread, and the window shows each result as it comes, the newest design
// always last. The window never waits: a change supersedes the build in hand. A design
// the build command would refuse draws nothing and says why over the drawing, without a
// box; the drawing keeps the last curve. The window tells it of every edit (Edited).
class LiveBuilding : public QObject {
public:
    // Binds the command "build-as-you-edit" of `commands`; the results are shown in
    // `image` through `drawing`, the design taken from `window`.
    LiveBuilding(DrawingWindow& window, ImageBox& image, DrawingView& drawing, CommandTable& commands, QObject* parent);
    ~LiveBuilding() override;

    QAction* const ToggleAction;  // checkable, in the drawing area's menu

    bool On() const { return on_; }
    // Switches building as you edit on or off, and remembers it for the next run.
    void SetOn(bool on);
    // The design or the drawing area's size may have changed, to `design`: orders the
    // curve if it did.
    void Edited(const Design& design);
    // The build command has just drawn the current design: nothing ordered earlier is shown.
    void Superseded();
    // Whether a build is ordered and not shown yet.
    bool Pending() const;

    // The setting as kept across runs.
    static bool Remembered();

private:
    void TakeResult();

    DrawingWindow& window_;
    ImageBox& image_;
    DrawingView& drawing_;
    bool on_ = false;
    std::unique_ptr<CurveBuilder> builder_;  // made when first switched on
    std::optional<Design> ordered_;          // the design last ordered or refused, with its size
};
