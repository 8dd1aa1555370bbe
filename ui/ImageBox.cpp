/*
 * Keeps a picture in a bitmap and shows it on the widget. Drawing through Canvas changes the
 * bitmap and schedules a repaint, in which paintEvent draws it unscaled. Mouse events leave as
 * signals with whole pixel positions.
 */
#include "ImageBox.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// The pixel under the pointer; fractional positions (high-DPI screens) fall on the pixel
// that contains them.
QPoint PixelAt(const QMouseEvent* event) {
    // floor, since a bare cast rounds towards zero: -0.5 would become 0, inside the picture,
    // instead of -1.
    return {static_cast<int>(std::floor(event->position().x())), static_cast<int>(std::floor(event->position().y()))};
}

}  // namespace

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

raster::Canvas& ImageBox::Canvas() {
    if (bitmap_.Width() == 0 && bitmap_.Height() == 0) bitmap_.Resize(width(), height());
    // Schedules one repaint; drawing through a reference kept until a later event needs a new
    // call.
    update();
    return canvas_;
}

void ImageBox::ResizePicture(int width, int height) {
    bitmap_.Resize(width, height);
    update();
}

QImage ImageBox::Image() const {
    // The QImage copies no pixels, so the bitmap must outlive it.
    return QImage(reinterpret_cast<const uchar*>(bitmap_.Pixels()), bitmap_.Width(), bitmap_.Height(),
                  bitmap_.Width() * static_cast<qsizetype>(sizeof(raster::Color)), QImage::Format_RGB32);
}

void ImageBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Image());
}

void ImageBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = PixelAt(event);
    emit MouseDown(event->button(), at.x(), at.y());
}

void ImageBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = PixelAt(event);
    emit MouseMove(at.x(), at.y());
}

void ImageBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = PixelAt(event);
    emit MouseUp(event->button(), at.x(), at.y());
}
