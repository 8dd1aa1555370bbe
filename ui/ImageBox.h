#pragma once

#include "Bitmap.h"
#include "Canvas.h"

#include <QImage>
#include <QWidget>

// An image control: shows its bitmap at its top-left corner at 1:1 and hands out the
// bitmap's canvas. Mouse presses, moves (with or without a button held) and releases are
// reported in the picture's pixels; while a button is held Qt keeps sending them to this
// widget wherever the pointer goes, so positions outside the picture, negative ones
// included, arrive too. Every button pressed here is reported released exactly once:
// also when it comes up over a box or dialog that opened meanwhile, when such a box
// takes the mouse away, or when a move shows it up unseen.
class ImageBox : public QWidget {
    Q_OBJECT

public:
    explicit ImageBox(QWidget* parent = nullptr);

    // The canvas of the picture, for drawing: the picture is repainted on screen after
    // the current event. An empty picture first becomes a white bitmap of the control's size.
    raster::Canvas& Canvas();
    const raster::Bitmap& Picture() const { return bitmap_; }
    // Resizes the bitmap, keeping the old pixels at the top-left and adding white.
    void ResizePicture(int width, int height);
    // The picture as a QImage that shares the bitmap's pixels; valid until it next changes size.
    QImage Image() const;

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

    raster::Bitmap bitmap_;
    raster::Canvas canvas_{bitmap_};
    Qt::MouseButtons held_;  // pressed here and not yet reported released
    QPoint last_;            // where the pointer was last seen, in the picture's pixels
};
