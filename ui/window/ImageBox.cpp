#include "ImageBox.h"

#include "ui/platform/DeviceSize.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The pixel at a position in the control's pixels; fractional positions (high-DPI
// screens) fall on the pixel that contains them.
QPoint PixelAt(QPointF position) {
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

}  // namespace

ImageBox::ImageBox(Resolution resolution, QWidget* parent) : QWidget(parent), resolution_(resolution) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QSize ImageBox::PictureSize() const {
    if (resolution_ == Resolution::Logical) return size();
    // The window's backing store rounds the control's corners to device pixels, and the
    // window shows no more of it than its own device size.
    const qreal ratio = devicePixelRatioF();
    const QRect inWindow(mapTo(window(), QPoint(0, 0)), size());
    const QSize shown = DeviceSizeOf(*window());
    const auto device = [ratio](int logical) { return qRound(logical * ratio); };
    const int left = device(inWindow.left());
    const int top = device(inWindow.top());
    const int right = std::min(device(inWindow.left() + inWindow.width()), shown.width());
    const int bottom = std::min(device(inWindow.top() + inWindow.height()), shown.height());
    return {std::max(right - left, 0), std::max(bottom - top, 0)};
}

const raster::Bitmap& ImageBox::Picture() const {
    MakeBlankPicture();
    return bitmap_;
}

QSize ImageBox::PictureExtent() const { return blank_ ? *blank_ : QSize(bitmap_.Width(), bitmap_.Height()); }

void ImageBox::MakeBlankPicture() const {
    if (!blank_) return;
    bitmap_.Resize(blank_->width(), blank_->height());
    blank_.reset();
}

raster::Canvas& ImageBox::Canvas() {
    MakeBlankPicture();
    if (bitmap_.Width() == 0 && bitmap_.Height() == 0) {
        const QSize size = PictureSize();
        bitmap_.Resize(size.width(), size.height());
    }
    displayStale_ = true;
    update();
    return canvas_;
}

void ImageBox::ResizePicture(int width, int height) {
    // A picture without pixels keeps none: the new one is white all over.
    if (blank_ || bitmap_.Width() == 0 || bitmap_.Height() == 0) {
        bitmap_.Resize(0, 0);
        blank_ = QSize(std::max(width, 0), std::max(height, 0));
    } else {
        bitmap_.Resize(width, height);
    }
    displayStale_ = true;
    update();
}

void ImageBox::TakePicture(raster::Bitmap& picture) {
    MakeBlankPicture();
    std::swap(bitmap_, picture);
    displayStale_ = true;
    update();
}

void ImageBox::SetDisplayPainter(DisplayPainter painter) {
    displayPainter_ = std::move(painter);
    displayStale_ = true;
    update();
}

void ImageBox::SetOverlayPainter(OverlayPainter painter) {
    overlayPainter_ = std::move(painter);
    update();
}

const raster::Bitmap& ImageBox::ShownBitmap(qreal& ratio) {
    MakeBlankPicture();
    ratio = devicePixelRatioF();
    if (resolution_ == Resolution::Device || ratio == 1 || !displayPainter_) {
        if (resolution_ == Resolution::Logical) ratio = 1;  // shown as it is, scaled by Qt
        return bitmap_;
    }
    const QSize size = this->size() * ratio;
    if (displayStale_ || display_.Width() != size.width() || display_.Height() != size.height()) {
        display_ = raster::Bitmap(size.width(), size.height());
        raster::Canvas canvas(display_);
        // The ratio in thousandths, exact for every common one (1.25, 1.5, 2, ...).
        displayPainter_(canvas, Extended(qRound(ratio * 1000)) / 1000, qRound(2 * ratio));
        displayStale_ = false;
    }
    return display_;
}

QImage ImageBox::Shown() {
    qreal ratio = 1;
    const raster::Bitmap& shown = ShownBitmap(ratio);
    // Shares the bitmap's pixels: valid until it next changes.
    QImage image(reinterpret_cast<const uchar*>(shown.Pixels()), shown.Width(), shown.Height(),
                 shown.Width() * static_cast<qsizetype>(sizeof(raster::Color)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

void ImageBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (blank_ && devicePixelRatioF() == 1) {
        painter.fillRect(QRect(QPoint(0, 0), *blank_), Qt::white);  // the very pixels the blank picture shows
    } else {
        painter.drawImage(0, 0, Shown());
    }
    if (overlayPainter_) overlayPainter_(painter);
}

void ImageBox::mousePressEvent(QMouseEvent* event) {
    last_ = PixelAt(event->position());
    // Releases elsewhere in the program are watched while a button is held here.
    if (held_ == Qt::NoButton) QCoreApplication::instance()->installEventFilter(this);
    held_ |= event->button();
    emit MouseDown(event->button(), last_.x(), last_.y());
}

void ImageBox::mouseMoveEvent(QMouseEvent* event) {
    last_ = PixelAt(event->position());
    if (const Qt::MouseButtons unseen = held_ & ~event->buttons()) Release(unseen, last_);
    emit MouseMove(last_.x(), last_.y());
}

void ImageBox::mouseReleaseEvent(QMouseEvent* event) {
    last_ = PixelAt(event->position());
    if (held_ & event->button()) {
        Release(event->button(), last_);
    } else {
        emit MouseUp(event->button(), last_.x(), last_.y());
    }
}

bool ImageBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched != this && watched->isWidgetType()) {
        // A button pressed here, released over a box or dialog that opened meanwhile.
        const auto* release = static_cast<QMouseEvent*>(event);
        if (held_ & release->button()) {
            Release(release->button(), PixelAt(mapFromGlobal(release->globalPosition())));
        }
    } else if (event->type() == QEvent::WindowBlocked && watched == window()) {
        Release(held_, last_);  // a modal box or dialog has taken the mouse
    }
    return false;
}

void ImageBox::Release(Qt::MouseButtons buttons, QPoint at) {
    for (unsigned bit = 0; bit < 32; ++bit) {
        const auto button = static_cast<Qt::MouseButton>(1u << bit);
        if (!(buttons & held_ & button)) continue;
        held_ &= ~button;
        if (held_ == Qt::NoButton) QCoreApplication::instance()->removeEventFilter(this);
        emit MouseUp(button, at.x(), at.y());
    }
}
