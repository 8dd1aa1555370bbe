#pragma once

#include "deep/DeepFrames.h"
#include "design/Design.h"
#include "geometry/CurveView.h"

#include <QElapsedTimer>
#include <QObject>

#include <memory>
#include <optional>

class CommandTable;
class DrawingView;
class ImageBox;
class QAction;
class QActionGroup;
class QMenu;
class QTimer;
class QWidget;

// Building to the pixel in the drawing area ("До пикселя" in its menu, off at first,
// remembered with its threshold): while on, every zoomed or moved view of the built curve
// is drawn first as the built curve, at once, and then refined to the pixel of the view
// (DeepFrames) on a thread of its own and the workers, the window never waiting; the
// frame replaces the drawing when it is done. A change of view gives up the frame in hand
// at once, Escape gives it up keeping the drawing, and a frame that takes a while shows
// its count of segments in the drawing's corner. The original view (Ctrl+0) is the
// build's drawing, refined no further.
class ToPixelView : public QObject {
public:
    // Binds the commands "to-pixel", "to-pixel-threshold" and "stop-to-pixel" of `commands`.
    ToPixelView(QWidget& window, CommandTable& commands, ImageBox& drawing, DrawingView& view);
    ~ToPixelView() override;

    QAction* const ToggleAction;  // checkable
    QMenu* const ThresholdMenu;   // 1, 2 or 4 pixels, one checked

    bool On() const { return on_; }
    void SetOn(bool on);
    int Threshold() const { return threshold_; }
    void SetThreshold(int pixels);
    // The curve of `design` is on the drawing through `view`: refines it there, unless the
    // mode is off or the view is the original one (then gives up any frame in hand).
    void Shown(const Design& design, const CurveView& view);
    // Gives up the frame in hand, keeping the drawing.
    void Stop();
    // Whether a frame is asked for and not on the drawing yet.
    bool Pending() const { return frames_ && frames_->Pending(); }
    // The note for the drawing's corner: the frame's progress, once it takes a while.
    QString Note() const;

    static bool Remembered();
    static int RememberedThreshold();

private:
    void TakeFrame();
    void ShowProgress();

    ImageBox& drawing_;
    DrawingView& view_;
    bool on_ = false;
    int threshold_ = 1;
    QActionGroup* thresholds_ = nullptr;
    QAction* stopAction_ = nullptr;
    QTimer* progressTimer_ = nullptr;
    QElapsedTimer asked_;
    QString note_;
    std::optional<Design> lastDesign_;
    CurveView lastView_;
    std::unique_ptr<DeepFrames> frames_;  // made when first switched on
};
