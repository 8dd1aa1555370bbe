#include "ToPixelView.h"

#include "DrawingView.h"
#include "ui/commands/CommandTable.h"
#include "ui/session/ProgramSettings.h"
#include "ui/window/ImageBox.h"

#include "building/OutputCheck.h"
#include "raster/Canvas.h"
#include "workers/StepWorkers.h"

#include <QAction>
#include <QActionGroup>
#include <QLocale>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace {

constexpr const char* kKey = "toPixel";
constexpr const char* kThresholdKey = "toPixelThreshold";
// A frame shows its progress once it has taken this long, in milliseconds.
constexpr int kQuietFor = 300;

int HeldThreshold(int pixels) { return pixels == 2 || pixels == 4 ? pixels : 1; }

QString ThresholdText(int pixels) {
    return pixels == 1 ? QStringLiteral("1 пиксель") : QStringLiteral("%1 пикселя").arg(pixels);
}

}  // namespace

bool ToPixelView::Remembered() { return ProgramSettings().value(QLatin1String(kKey), false).toBool(); }

int ToPixelView::RememberedThreshold() {
    return HeldThreshold(ProgramSettings().value(QLatin1String(kThresholdKey), 1).toInt());
}

ToPixelView::ToPixelView(QWidget& window, CommandTable& commands, ImageBox& drawing, DrawingView& view)
    : QObject(&window),
      ToggleAction(commands.Action("to-pixel")),
      ThresholdMenu(commands.Submenu("to-pixel-threshold")),
      drawing_(drawing),
      view_(view) {
    connect(ToggleAction, &QAction::toggled, this, &ToPixelView::SetOn);
    thresholds_ = new QActionGroup(ThresholdMenu);
    threshold_ = RememberedThreshold();
    for (const int pixels : {1, 2, 4}) {
        QAction* choice = ThresholdMenu->addAction(ThresholdText(pixels));
        choice->setCheckable(true);
        choice->setChecked(pixels == threshold_);
        thresholds_->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, pixels] { SetThreshold(pixels); });
    }
    // Only while a frame is in hand, so that Escape means nothing else then.
    stopAction_ = commands.Bind("stop-to-pixel", this, &ToPixelView::Stop);
    stopAction_->setEnabled(false);
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(100);
    connect(progressTimer_, &QTimer::timeout, this, &ToPixelView::ShowProgress);
    if (Remembered()) ToggleAction->setChecked(true);
}

ToPixelView::~ToPixelView() = default;

void ToPixelView::SetOn(bool on) {
    if (ToggleAction->isChecked() != on) ToggleAction->setChecked(on);  // comes back here
    if (on_ == on) return;
    on_ = on;
    ProgramSettings().setValue(QLatin1String(kKey), on);
    if (on && !frames_) {
        frames_ = std::make_unique<DeepFrames>(StepWorkers::HelpersForThisMachine(), [this] {
            QMetaObject::invokeMethod(this, &ToPixelView::TakeFrame, Qt::QueuedConnection);
        });
    }
    // The view as it stands, drawn again as the mode now draws it.
    view_.Redraw();
}

void ToPixelView::SetThreshold(int pixels) {
    pixels = HeldThreshold(pixels);
    for (QAction* choice : thresholds_->actions()) choice->setChecked(choice->text() == ThresholdText(pixels));
    if (threshold_ == pixels) return;
    threshold_ = pixels;
    ProgramSettings().setValue(QLatin1String(kThresholdKey), pixels);
    if (on_) view_.Redraw();
}

void ToPixelView::Shown(const Design& design, const CurveView& view) {
    // What the walk to the pixel does not draw (a style: it draws black on white; alternating
    // templates whose segments' places it cannot tell): such a curve is drawn as built.
    if (!on_ || view.IsOriginal() || CheckOutput(OutputMode::ToPixel, design)) {
        Stop();
        return;
    }
    auto template1 = std::shared_ptr<PolyLine>(new PolyLine);
    auto template2 = std::shared_ptr<PolyLine>(new PolyLine);
    PutShape(design.templates[0], *template1);
    PutShape(design.templates[1], *template2);
    const raster::Bitmap& picture = drawing_.Picture();
    frames_->Ask({ModeOf(design), template1, template2, design.steps, threshold_, design.width, design.height, view,
                  picture.Width(), picture.Height(), design.base});
    asked_.start();
    stopAction_->setEnabled(true);
    progressTimer_->start();
}

void ToPixelView::Stop() {
    if (frames_) frames_->Cancel();
    stopAction_->setEnabled(false);
    progressTimer_->stop();
    if (!note_.isEmpty()) {
        note_.clear();
        view_.Refresh();
    }
}

QString ToPixelView::Note() const { return note_; }

void ToPixelView::ShowProgress() {
    if (!Pending()) return;
    if (asked_.elapsed() < kQuietFor) return;
    note_ =
        QStringLiteral("До пикселя: %1 сегментов… Esc — стоп").arg(QLocale().toString(qulonglong(frames_->Progress())));
    view_.Refresh();
}

// The frame replaces the drawing where it is still of the drawing's size; else the view
// has changed since, and a newer frame is on its way.
void ToPixelView::TakeFrame() {
    if (!frames_) return;
    std::optional<DeepFrames::Frame> frame = frames_->Take();
    if (!frame) return;
    stopAction_->setEnabled(false);
    progressTimer_->stop();
    note_.clear();
    if (frame->picture.Width() == drawing_.Picture().Width() && frame->picture.Height() == drawing_.Picture().Height())
        drawing_.TakePicture(frame->picture);
    view_.Refresh();
}
