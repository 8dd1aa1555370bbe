/*
 * Draws the built curve through a view made of a scale and an offset, and moves that view by
 * wheel, left drag and commands. Those moves end in SetView, which clamps the scale, redraws and
 * tells the listener. Drawn takes over a finished build and keeps its design in drawn_; redraws,
 * fitted pictures and the stale mark rest on it and on the global Curve, so the two must describe
 * the same build. The corner note is worked out by NoteFor from this state and the controls'
 * design.
 */
#include "DrawingView.h"

#include "ToPixelView.h"
#include "building/StyledDrawing.h"
#include "design/Document.h"
#include "geometry/FittedView.h"
#include "raster/Canvas.h"
#include "ui/commands/CommandTable.h"
#include "ui/window/ImageBox.h"
#include "ui/window/Unit1Globals.h"  // the built curve, the unit's global Curve

#include <QAction>
#include <QFontMetrics>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

Extended MinScale() { return Extended(1) / 16; }

}  // namespace

QString DrawingView::StaleText() { return QStringLiteral("Рисунок устарел — F5"); }

DrawingView::DrawingView(DrawingWindow& form, QWidget& window, CommandTable& commands, ImageBox& drawing,
                         StepWorkers* workers)
    : QObject(&window), form_(form), drawing_(drawing), workers_(workers) {
    commands.Bind("zoom-in", this, [this] { ZoomAboutCentre(2); });
    commands.Bind("zoom-out", this, [this] { ZoomAboutCentre(Extended(1) / 2); });
    commands.Bind("original-view", this, [this] { SetView(CurveView{}); });
    commands.Bind("fit-curve", this, &DrawingView::FitCurve);

    ImageBox& image = drawing_;
    image.installEventFilter(this);
    connect(&image, &ImageBox::MouseDown, this, [this](Qt::MouseButton button, int x, int y) {
        if (button != Qt::LeftButton) return;
        panning_ = true;
        panFrom_ = QPoint(x, y);
    });
    connect(&image, &ImageBox::MouseMove, this, [this](int x, int y) {
        // The start point advances with each move, so every step adds only the distance since the
        // last one. Mouse positions are in the widget's units and offsets in picture pixels: 10
        // units at a ratio of 1.5 shift the curve by 15.
        if (!panning_ || QPoint(x, y) == panFrom_) return;
        const Extended ratio = DeviceRatio();
        CurveView moved = view_;
        moved.offsetX = moved.offsetX + Extended(x - panFrom_.x()) * ratio;
        moved.offsetY = moved.offsetY + Extended(y - panFrom_.y()) * ratio;
        panFrom_ = QPoint(x, y);
        SetView(moved);
    });
    connect(&image, &ImageBox::MouseUp, this, [this](Qt::MouseButton button, int, int) {
        if (button == Qt::LeftButton) panning_ = false;
    });
    image.SetOverlayPainter([this](QPainter& painter) {
        const QString note = Note();
        if (note.isEmpty() && keepingNote_.isEmpty()) return;
        QFont font = painter.font();
        font.setPixelSize(11);
        painter.setFont(font);
        const QRect area = drawing_.rect().adjusted(6, 4, -6, -4);
        const QFontMetrics metrics = painter.fontMetrics();
        // A note's box stands on the area's bottom, at its left or right end.
        const auto paint = [&](const QString& text, bool right) {
            const QRect bounds = metrics.boundingRect(text);
            const int x = right ? area.right() - bounds.width() - 4 : area.left() - 4;
            const QRect box(x, area.bottom() - bounds.height() - 2, bounds.width() + 8, bounds.height() + 4);
            painter.fillRect(box, QColor(255, 255, 255, 200));
            painter.setPen(QColor(128, 128, 128));
            painter.drawText(box, Qt::AlignCenter, text);
            return box;
        };
        // The right note is painted first and takes its width and a gap out of the room, so the
        // left one is shortened instead of overlapping it. With no room left, the left note is not
        // painted at all.
        int room = area.width() - 8;
        if (!note.isEmpty()) room -= paint(note, true).width() + 8;
        // A long path is cut in its middle, clear of the other note.
        if (!keepingNote_.isEmpty() && room > 0) paint(metrics.elidedText(keepingNote_, Qt::ElideMiddle, room), false);
    });
}

Extended DrawingView::MaxScale() const {
    return Extended(std::int64_t{1} << (toPixel_ != nullptr && toPixel_->On() ? 40 : 24));
}

// The ratio in thousandths, exact for every common one (1.25, 1.5, 2, ...), as the
// editors take it.
Extended DrawingView::DeviceRatio() const { return Extended(qRound(drawing_.devicePixelRatioF() * 1000)) / 1000; }

// Only the scale is limited; the offsets are taken as they come. The listener is told even before
// the first build, when Redraw does nothing.
void DrawingView::SetView(const CurveView& view) {
    view_ = view;
    view_.scale = std::clamp(view_.scale, MinScale(), MaxScale());
    Redraw();
    if (shown_) shown_(false);
}

// The point `at` keeps its place: at = x * scale + offset before and after.
void DrawingView::ZoomAbout(Extended atX, Extended atY, Extended factor) {
    const Extended scale = std::clamp(view_.scale * factor, MinScale(), MaxScale());
    // At a limit the clamped scale equals the present one, and nothing is redrawn or reported.
    if (scale == view_.scale) return;
    // The change is taken from the clamped scale, not from `factor`, or the point would drift at
    // the limits: 1/8 zoomed by 1/4 stops at 1/16, a change of 1/2. For the offset, take `at` 100,
    // offset 20 and scale 1 doubled: 100 - 80 * 2 = -60, and the curve's 80 still lands on 80 * 2
    // - 60 = 100.
    const Extended change = scale / view_.scale;
    CurveView zoomed;
    zoomed.scale = scale;
    zoomed.offsetX = atX - (atX - view_.offsetX) * change;
    zoomed.offsetY = atY - (atY - view_.offsetY) * change;
    SetView(zoomed);
}

void DrawingView::ZoomAboutCentre(Extended factor) {
    const raster::Bitmap& picture = drawing_.Picture();
    ZoomAbout(Extended(picture.Width()) / 2, Extended(picture.Height()) / 2, factor);
}

CurveView DrawingView::Fitted() const {
    const raster::Bitmap& picture = drawing_.Picture();
    return FittedView(*Curve, picture.Width(), picture.Height(), Extended(kFitMargin) * DeviceRatio(), view_.scale,
                      MinScale(), MaxScale());
}

void DrawingView::FitCurve() {
    if (drawn_) SetView(Fitted());
}

CurveView DrawingView::PictureView() const { return fitPictures_ && drawn_ ? Fitted() : view_; }

// The result is a reference, either to the picture on screen or to fittedPicture_. The latter is
// replaced by the next fitted call, so copy the pixels if they must last longer. The picture on
// screen is left untouched.
const raster::Bitmap& DrawingView::PicturePixels() const {
    const raster::Bitmap& shown = drawing_.Picture();
    if (!fitPictures_ || !drawn_) return shown;
    fittedPicture_ = raster::Bitmap(shown.Width(), shown.Height());
    raster::Canvas canvas(fittedPicture_);
    RedrawInStyle(*Curve, canvas, Fitted(), *drawn_, workers_);
    return fittedPicture_;
}

void DrawingView::Drawn(const Design& design) {
    drawn_ = design;
    replaced_ = false;
    // Told before Refresh, because NoteFor asks the pixel view for its note first.
    if (toPixel_ != nullptr) toPixel_->Shown(design, view_);
    Refresh();
    if (shown_) shown_(true);
}

void DrawingView::Replaced() {
    replaced_ = true;
    Refresh();
}

// Uses the design of the last build, not the one in the controls, so an edit never shows half
// applied. The listener is not called here; SetView and Drawn do that themselves.
void DrawingView::Redraw() {
    if (!drawn_) return;
    RedrawInStyle(*Curve, drawing_.Canvas(), view_, *drawn_, workers_);
    if (toPixel_ != nullptr) toPixel_->Shown(*drawn_, view_);
}

void DrawingView::Restyle(const Style& style) {
    if (!drawn_ || SameBits(drawn_->style, style)) return;
    // Stored in the built design, so that later redraws and the fitted pictures keep the new
    // style.
    drawn_->style = style;
    Redraw();
    Refresh();
}

void DrawingView::Resized() {
    Redraw();
    Refresh();
}

void DrawingView::SetLive(bool live) {
    live_ = live;
    // Dropped here so that an old reason does not come back when live building is turned on again.
    if (!live) notice_.clear();
    Refresh();
}

// Repaints by itself, since Refresh compares only the other corner's note and would miss this
// change.
void DrawingView::SetKeepingNote(const QString& note) {
    if (note == keepingNote_) return;
    keepingNote_ = note;
    drawing_.update();
}

void DrawingView::SetNotice(const QString& notice) {
    notice_ = notice;
    Refresh();
}

QString DrawingView::Note() const { return NoteFor(form_.CurrentDesign()); }

// The order sets which note wins: the pixel view's own, then the live notice, even an empty one,
// then the stale mark. With live building on, the stale mark is therefore never reached. The size
// is compared beside SameDesign, so an area resized away and back to its built size loses the mark
// again.
QString DrawingView::NoteFor(const Design& current) const {
    if (toPixel_ != nullptr && !toPixel_->Note().isEmpty()) return toPixel_->Note();
    if (live_) return notice_;
    if (replaced_) return StaleText();
    if (!drawn_) return {};
    const bool sameSize = drawn_->width == current.width && drawn_->height == current.height;
    return SameDesign(*drawn_, current) && sameSize ? QString() : StaleText();
}

void DrawingView::Refresh() { Refresh(form_.CurrentDesign()); }

// Painted and told again only when the note changes: a drag reports every move.
void DrawingView::Refresh(const Design& current) {
    const QString note = NoteFor(current);
    if (note == shownNote_) return;
    shownNote_ = note;
    drawing_.update();
    form_.DescribeDrawing(note);
}

bool DrawingView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // Qt reports 120 for one notch, and the division drops the rest: 240 gives two notches and
        // a factor of 25/16, -120 gives 4/5, and 60 gives none, which leaves the event to the
        // image box.
        const int notches = wheel->angleDelta().y() / 120;
        if (notches == 0) return false;
        Extended factor = 1;
        for (int i = 0; i < std::abs(notches); ++i) factor = factor * Extended(5) / 4;
        if (notches < 0) factor = Extended(1) / factor;
        const Extended ratio = DeviceRatio();
        // The pointer's position is rounded to thousandths before it becomes an Extended, then
        // scaled to the picture pixels ZoomAbout expects.
        ZoomAbout(Extended(qRound(wheel->position().x() * 1000)) / 1000 * ratio,
                  Extended(qRound(wheel->position().y() * 1000)) / 1000 * ratio, factor);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
