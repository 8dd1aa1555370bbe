#pragma once

#include "numbers/Extended.h"
#include "raster/Bitmap.h"
#include "raster/Canvas.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

// An image control: shows its bitmap at its top-left corner and hands out the bitmap's
// canvas. Mouse presses, moves (with or without a button held) and releases are reported
// in the control's own pixels; while a button is held Qt keeps sending them to this
// widget wherever the pointer goes, so positions outside the picture, negative ones
// included, arrive too. Every button pressed here is reported released exactly once:
// also when it comes up over a box or dialog that opened meanwhile, when such a box
// takes the mouse away, or when a move shows it up unseen.
//
// On a screen of several device pixels to one of the control's (a scaled desktop), a
// Device picture has the control's size in device pixels and is shown one bitmap pixel
// to one device pixel; a Logical picture keeps the control's own size, and what is
// shown is drawn afresh at the device's resolution by the display painter.
class ImageBox : public QWidget {
    Q_OBJECT

public:
    enum class Resolution { Device, Logical };
    // Draws the picture's contents onto a white display canvas, its coordinates times
    // scale and its marks reaching markReach pixels.
    using DisplayPainter = std::function<void(raster::Canvas& canvas, Extended scale, int markReach)>;

    explicit ImageBox(Resolution resolution, QWidget* parent = nullptr);

    // The canvas of the picture, for drawing: the picture is repainted on screen after
    // the current event. An empty picture first becomes a white bitmap of its size.
    raster::Canvas& Canvas();
    const raster::Bitmap& Picture() const;
    // The picture's size in pixels, as Picture() would give it.
    QSize PictureExtent() const;
    // Resizes the bitmap, keeping the old pixels at the top-left and adding white.
    void ResizePicture(int width, int height);
    // Shows `picture` in place of the picture, which `picture` receives in exchange.
    void TakePicture(raster::Bitmap& picture);
    // The size a picture of this resolution takes: the control's, or for a Device picture
    // the device pixels it covers on screen, its corners rounded as the window's backing
    // store places them and cut to what the window shows.
    QSize PictureSize() const;
    void SetDisplayPainter(DisplayPainter painter);
    // Draws marks over the shown picture, in the control's pixels, on screen only: the
    // picture itself keeps its pixels.
    using OverlayPainter = std::function<void(QPainter& painter)>;
    void SetOverlayPainter(OverlayPainter painter);
    // What the control shows, one pixel per device pixel.
    QImage Shown();

signals:
    void MouseDown(Qt::MouseButton button, int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(Qt::MouseButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Release(Qt::MouseButtons buttons, QPoint at);
    // The bitmap to show and its pixels per control pixel; a Logical picture's display
    // bitmap is drawn afresh when the picture or the density has changed.
    const raster::Bitmap& ShownBitmap(qreal& ratio);

    // A picture that is white all over and has not been drawn on or read yet is kept as its
    // size alone, its pixels made when first wanted: a window that only shows its empty
    // drawing area never fills and pages in a megabyte of white.
    void MakeBlankPicture() const;

    const Resolution resolution_;
    mutable raster::Bitmap bitmap_;
    mutable std::optional<QSize> blank_;
    raster::Canvas canvas_{bitmap_};
    DisplayPainter displayPainter_;
    OverlayPainter overlayPainter_;
    raster::Bitmap display_;
    bool displayStale_ = true;
    Qt::MouseButtons held_;  // pressed here and not yet reported released
    QPoint last_;            // where the pointer was last seen, in the control's pixels
};
