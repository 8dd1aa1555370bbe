#pragma once

#include "design/Design.h"
#include "geometry/CurveView.h"
#include "raster/Bitmap.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class CommandTable;
class ImageBox;
class QAction;
class QWidget;
class StepWorkers;
class ToPixelView;

// What the view takes from the window beside its drawing area: the design as the controls
// hold it, and telling assistive technology what the drawing's corner says.
class DrawingWindow {
public:
    virtual Design CurrentDesign() const = 0;
    virtual void DescribeDrawing(const QString& note) = 0;

protected:
    ~DrawingWindow() = default;
};

// How the drawing area shows the built curve: the view (the wheel zooms about the
// pointer, Ctrl++ and Ctrl+- about the centre, Ctrl+0 goes back to the original view, a
// drag with the left button moves it), the curve drawn afresh through it on every change
// and resize, and quiet notes painted over the picture on screen only: that the drawing
// is out of date, or why building as you edit drew nothing, in the lower right corner;
// and why unsaved work is not being kept, in the lower left.
class DrawingView : public QObject {
public:
    // The view's scale stays within 1/16 and 2^24 (2^40 while building to the pixel); a notch of the wheel scales it by
    // 5/4, Ctrl++ and Ctrl+- by 2.
    // `workers` share the redrawing of a long curve among the cores.
    // `drawing` is the drawing area, a child of `window`; the view binds the commands
    // "zoom-in", "zoom-out" and "original-view" of `commands`.
    DrawingView(DrawingWindow& form, QWidget& window, CommandTable& commands, ImageBox& drawing, StepWorkers* workers);

    const CurveView& View() const { return view_; }
    // Shows the curve through `view`, its scale held within the limits.
    void SetView(const CurveView& view);
    // Scales the view by `factor` about the point `at`, in the picture's pixels.
    void ZoomAbout(Extended atX, Extended atY, Extended factor);
    void ZoomAboutCentre(Extended factor);
    // "fit-curve", "Вписать кривую" (Ctrl+9): the view that shows the whole built curve centred, with a
    // margin of kFitMargin pixels (times the screen's ratio) on the sides it fills, set as
    // a zoom sets its view; nothing before a build.
    void FitCurve();
    static constexpr int kFitMargin = 10;

    // Whether the drawing's saved pictures, the clipboard and the printed page show the
    // curve fitted (as FitCurve would show it at the drawing's size) instead of as the
    // drawing shows it; off unless set.
    void SetFitPictures(bool fit) { fitPictures_ = fit; }
    bool FitPictures() const { return fitPictures_; }
    // The view and the pixels those pictures are made of: the drawing's own, or, while
    // they are fitted after a build, the built curve drawn in its style through the fitted
    // view on a picture of the drawing's size.
    CurveView PictureView() const;
    const raster::Bitmap& PicturePixels() const;

    // Whether a curve is on the drawing (the global Curve), and of which design.
    bool Built() const { return drawn_.has_value(); }
    // The global Curve has just been built from `design` and drawn through the view.
    void Drawn(const Design& design);
    // Draws the built curve through the view on the whole picture, at its present size,
    // in the style of the design it was built from.
    void Redraw();
    // The built curve is to be shown in `style`: drawn again in it, if there is one.
    void Restyle(const Style& style);
    // The design the built curve was built from, in the style it is shown in; null before
    // the first build.
    const Design* DrawnDesign() const { return drawn_ ? &*drawn_ : nullptr; }
    // The picture has taken a new size: the built curve, if any, is drawn on all of it.
    // Until the next build, the drawing is out of date unless it is back at the size it
    // was built for.
    void Resized();
    // A design has been opened or restored: until the next build the drawing, blank or
    // another design's, is out of date.
    void Replaced();

    // While building as you edit, no mark of a stale drawing; `notice` is why the latest
    // change drew nothing, empty for none.
    void SetLive(bool live);
    void SetNotice(const QString& notice);
    // The note shown over the picture now, empty for none.
    QString Note() const;
    // The design may have changed: the note is brought up to date.
    void Refresh();
    // The same, the design being `current`.
    void Refresh(const Design& current);

    static QString StaleText();

    // Called after every curve drawn by a build (`built` true) and every change of view:
    // the status bar's figures follow it.
    void SetShownListener(std::function<void(bool built)> listener) { shown_ = std::move(listener); }

    // Building to the pixel, told of every view shown and consulted for its note and
    // its deeper zoom (up to 2^40 while on); none until set.
    void SetToPixel(ToPixelView* toPixel) { toPixel_ = toPixel; }

    // Why unsaved work is not being kept (RecoveryKeeper::Problem), empty for none.
    void SetKeepingNote(const QString& note);
    const QString& KeepingNote() const { return keepingNote_; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    Extended DeviceRatio() const;
    Extended MaxScale() const;
    CurveView Fitted() const;
    QString NoteFor(const Design& current) const;

    DrawingWindow& form_;
    ImageBox& drawing_;
    StepWorkers* workers_;
    ToPixelView* toPixel_ = nullptr;
    CurveView view_;
    std::function<void(bool built)> shown_;
    std::optional<Design> drawn_;  // with the drawing's size it was built for
    bool replaced_ = false;        // a design opened or restored since the last build
    bool live_ = false;
    QString notice_;
    QString shownNote_;  // the note last painted
    QString keepingNote_;
    bool fitPictures_ = false;
    mutable raster::Bitmap fittedPicture_;  // PicturePixels' last, while fitted
    bool panning_ = false;
    QPoint panFrom_;
};
