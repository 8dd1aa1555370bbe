#pragma once

#include "building/GrowthFrames.h"
#include "design/Design.h"
#include "geometry/PolyLine.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class CommandTable;
class DrawingView;
class ImageBox;
class QAction;
class QDialog;
class QFileDialog;
class QWidget;
class StepWorkers;
namespace raster {
class Canvas;
}

// What showing the steps takes from the window: the design as the controls hold it, and
// the boxes that say why nothing can be shown or saved.
class SteppedDrawing {
public:
    virtual Design CurrentDesign() const = 0;
    virtual void ShowProblem(const QString& text) = 0;
    virtual void SayFailure(const QString& text) = 0;

protected:
    ~SteppedDrawing() = default;
};

// Shows how the curve grows ("Показать шаги", F6): the drawing area shows the picture the
// build button makes at 0 steps, then 1, ... up to the design's, in the current view, one
// after another at the pace. Space pauses and goes on (from step 0 again once the last is
// shown), Left and Right step back and forward and pause, Up and Down halve and double the
// pace (60 ms to 4 s, 500 ms at first), and Escape ends the show, the drawing area showing
// what it showed before; so does any other key or a click in the window.
// "Сохранить анимацию…" writes the same frames, at the drawing area's size and the pace,
// as an animated GIF or PNG (the table's animation formats). With "Переходы между шагами"
// checked (off at first), MorphFrames frames come between each step and the next, every
// segment bending into its copy (GrowthFrames), each frame shown for the pace; the arrows
// Left and Right then go to the step before and after.
class StepPlayer : public QObject {
public:
    static constexpr int MinPace = 60;  // milliseconds
    static constexpr int MaxPace = 4000;
    static constexpr int MorphFrames = 4;

    // Binds the commands "play-steps" and "save-animation" of `commands`, and reads
    // "morph-steps" when a show or a save starts; the save dialog is shown over `window`
    // through `execModal`. `view` gives the view and shows the drawing again.
    StepPlayer(SteppedDrawing& form, QWidget& window, CommandTable& commands, ImageBox& drawing, DrawingView& view,
               StepWorkers* workers, const std::function<int(QDialog&)>& execModal);
    ~StepPlayer() override;

    QAction* const PlayAction;
    QAction* const SaveAction;
    QAction* const MorphAction;  // checkable
    // The dialog of the animation's name, made when first needed and kept.
    QFileDialog* SaveAnimationDialog = nullptr;

    bool Playing() const { return playing_; }
    bool Paused() const { return !timer_.isActive(); }
    int Step() const;                     // the step shown while playing, or the one being left
    int Frame() const { return frame_; }  // the frame shown while playing
    int LastFrame() const;
    int LastStep() const { return design_.steps; }
    int Pace() const { return pace_; }  // milliseconds a step shows

    void Play();
    void Stop();
    void SaveAnimation();

private:
    class FramesInView;  // the frames of the animation, drawn as the show draws them
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool TakeKey(int key);
    void Show(int frame);
    void Advance();
    // The design's templates put in place for its build, or false with the refusal said.
    bool TakeDesign(const Design& design);
    // The taken design's frame (a step's curve, or one between two) built on the canvas,
    // through the view.
    bool DrawFrame(int frame, raster::Canvas& canvas);
    int Between() const { return between_; }

    SteppedDrawing& form_;
    QWidget& window_;
    ImageBox& drawing_;
    DrawingView& view_;
    StepWorkers* workers_;
    const std::function<int(QDialog&)>& execModal_;
    QTimer timer_;
    bool playing_ = false;
    int frame_ = 0;
    int pace_ = 500;
    int between_ = 0;  // frames between steps, taken with the design
    Design design_;
    std::unique_ptr<PolyLine> template1_{new PolyLine};
    std::unique_ptr<PolyLine> template2_{new PolyLine};
    // The taken design's frames, for a canvas of their order's size.
    std::unique_ptr<GrowthFrames> frames_;
};
