/*
 * Plays a design's growth in the drawing area and writes the same frames to an animation file.
 * Both start in TakeDesign, which checks the design and fixes the templates and the number of
 * in-between frames, and both draw through DrawFrame, which makes the frame source when first
 * needed. Everything is addressed by one frame number, from which the step is derived. A timer
 * moves the show on, while an event filter on the whole application turns keys into moves or ends
 * it. Saving takes its design into the same members, so it stops a running show first.
 */
#include "StepPlayer.h"

#include "DrawingView.h"
#include "building/BuildRefusal.h"
#include "building/CurveOrder.h"
#include "pictures/Animation.h"
#include "pictures/PictureFormat.h"
#include "raster/Canvas.h"
#include "ui/commands/CommandTable.h"
#include "ui/platform/BitmapFile.h"
#include "ui/platform/MessagePath.h"
#include "ui/window/ImageBox.h"
#include "wording/RefusalText.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeyEvent>

#include <algorithm>

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The dialog's entries: one for each animation format, with its extensions' patterns.
QStringList AnimationEntries() {
    QStringList entries;
    for (const PictureFormatRow& row : AnimationFormats()) {
        QStringList patterns;
        for (std::string_view extension : row.extensions) patterns << QStringLiteral("*.") + Text(extension);
        entries << Text(row.name) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return entries;
}

}  // namespace

// Frame i of the show, drawn on a picture of the drawing area's size: the curve built at
// its step as the button builds it, or on its way to the next, through the view.
class StepPlayer::FramesInView final : public FrameSource {
public:
    // Keeps only a reference: the player must outlive it and have taken a design before the first
    // Draw.
    explicit FramesInView(StepPlayer& player) : player_(player) {}
    bool Draw(int index, raster::Bitmap& into) override {
        raster::Canvas canvas(into);
        return player_.DrawFrame(index, canvas);
    }

private:
    StepPlayer& player_;
};

StepPlayer::StepPlayer(SteppedDrawing& form, QWidget& window, CommandTable& commands, ImageBox& drawing,
                       DrawingView& view, StepWorkers* workers, const std::function<int(QDialog&)>& execModal)
    : QObject(&window),
      PlayAction(commands.Bind("play-steps", this, &StepPlayer::Play)),
      SaveAction(commands.Bind("save-animation", this, &StepPlayer::SaveAnimation)),
      MorphAction(commands.Action("morph-steps")),
      form_(form),
      window_(window),
      drawing_(drawing),
      view_(view),
      workers_(workers),
      execModal_(execModal) {
    connect(&timer_, &QTimer::timeout, this, &StepPlayer::Advance);
}

StepPlayer::~StepPlayer() {
    if (playing_) QCoreApplication::instance()->removeEventFilter(this);
}

// A refused design changes nothing here, so the one taken before stays whole. The morph choice is
// read once, as toggling it during a show would otherwise change what the current frame number
// means. The old frames go because they belong to the previous design.
bool StepPlayer::TakeDesign(const Design& design) {
    const Refusal refusal = CheckBuild(design).refusal;
    if (refusal != Refusal::None) {
        form_.ShowProblem(QString::fromStdString(RefusalText(refusal)));
        return false;
    }
    design_ = design;
    between_ = MorphAction->isChecked() ? MorphFrames : 0;
    frames_.reset();
    PutTemplates(design_, *template1_, *template2_);
    return true;
}

// With 4 frames between steps each step spans 5 numbers: frame 7 gives 7 / 5 = step 1, frame 10
// step 2.
int StepPlayer::Step() const { return frame_ / (between_ + 1); }

// Frames count from 0: 3 steps end at frame 3 plainly, or at 3 * 5 = 15 with 4 between.
int StepPlayer::LastFrame() const { return design_.steps * (between_ + 1); }

bool StepPlayer::DrawFrame(int frame, raster::Canvas& canvas) {
    // The order carries the canvas size, so a resized drawing area, or a design just taken, needs
    // new frames.
    if (frames_ == nullptr || frames_->Width() != canvas.Width() || frames_->Height() != canvas.Height()) {
        CurveOrder order = OrderOf(design_, *template1_, *template2_);
        order.width = canvas.Width();
        order.height = canvas.Height();
        frames_ = std::make_unique<GrowthFrames>(order, between_);
    }
    const PolyLine* curve = frames_->Curve(frame, workers_);
    if (curve == nullptr) return false;
    curve->RedrawInView(canvas, view_.View(), workers_);
    return true;
}

void StepPlayer::Play() {
    if (!TakeDesign(form_.CurrentDesign())) return;
    // Playing again during a show starts over from frame 0 with the filter already in place.
    if (!playing_) QCoreApplication::instance()->installEventFilter(this);
    playing_ = true;
    Show(0);
    timer_.start(pace_);
}

void StepPlayer::Show(int frame) {
    frame_ = std::clamp(frame, 0, LastFrame());
    DrawFrame(frame_, drawing_.Canvas());
}

void StepPlayer::Advance() {
    if (frame_ < LastFrame()) Show(frame_ + 1);
    // Tested after the move, so the timer stops as soon as the last frame is shown and Paused()
    // turns true without another tick.
    if (frame_ == LastFrame()) timer_.stop();
}

void StepPlayer::Stop() {
    if (!playing_) return;
    timer_.stop();
    playing_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    // The drawing area shows the last build again, or the white it had before any.
    if (view_.Built()) {
        view_.Redraw();
    } else {
        PolyLine::Clear(drawing_.Canvas());
    }
}

bool StepPlayer::TakeKey(int key) {
    switch (key) {
    case Qt::Key_Escape:
        Stop();
        return true;
    case Qt::Key_Space:
        if (!Paused()) {
            timer_.stop();
        } else {
            // At the end there is nothing to go on to, so the show starts over.
            if (frame_ == LastFrame()) Show(0);
            timer_.start(pace_);
        }
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        timer_.stop();
        // To the next step, or back to this one's start, or the one before.
        const bool between = frame_ % (between_ + 1) != 0;
        // With 4 between, Left at frame 7 goes to step 1 (frame 5), and from there to step 0;
        // Right at frame 7 goes to frame 10. A step past either end is clamped by Show.
        const int step = key == Qt::Key_Right ? Step() + 1 : between ? Step() : Step() - 1;
        Show(step * (between_ + 1));
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Halving from 500 gives 250, 125, 62, then 60, as 31 is below the minimum.
        pace_ = std::clamp(key == Qt::Key_Up ? pace_ / 2 : pace_ * 2, MinPace, MaxPace);
        // Restarts the wait at the new pace; a paused show stays paused.
        if (!Paused()) timer_.start(pace_);
        return true;
    default:
        return false;
    }
}

// While the steps are shown, the window's keys and clicks come here first: the show's
// keys are taken, and anything else ends the show and goes on as it would have.
bool StepPlayer::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees the events of every object in the application; other windows and non-widgets
    // are left alone.
    if (widget == nullptr || widget->window() != &window_) return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key with a modifier becomes 0, which matches no show key and so ends the show.
        const int pressed = key->modifiers() == Qt::NoModifier ? key->key() : 0;
        // Passed on without stopping, so that the shortcut can restart the show.
        if (pressed == Qt::Key_F6 && event->type() == QEvent::ShortcutOverride) return false;
        if (event->type() == QEvent::ShortcutOverride) {
            if (pressed == Qt::Key_Escape || pressed == Qt::Key_Space || pressed == Qt::Key_Left ||
                pressed == Qt::Key_Right || pressed == Qt::Key_Up || pressed == Qt::Key_Down) {
                // Accepting the override makes Qt deliver the key as an ordinary press, handled
                // below, instead of firing a shortcut bound to it.
                event->accept();
                return true;
            }
            Stop();
            return false;
        }
        if (TakeKey(pressed)) return true;
        Stop();
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        Stop();
        return false;
    default:
        return false;
    }
}

void StepPlayer::SaveAnimation() {
    // Read before the dialog opens; checked only once a name is chosen.
    const Design design = form_.CurrentDesign();
    if (playing_) Stop();
    if (SaveAnimationDialog == nullptr) {
        SaveAnimationDialog = new QFileDialog(&window_);
        SaveAnimationDialog->setAcceptMode(QFileDialog::AcceptSave);
        SaveAnimationDialog->setNameFilters(AnimationEntries());
        SaveAnimationDialog->setDefaultSuffix(Text(AnimationFormats().front().extensions.front()));
        connect(SaveAnimationDialog, &QFileDialog::filterSelected, SaveAnimationDialog, [this](const QString& entry) {
            // Entries are made in the order of the formats' table, so an entry's index is also its
            // row.
            const int row = int(AnimationEntries().indexOf(entry));
            if (row >= 0) SaveAnimationDialog->setDefaultSuffix(Text(AnimationFormats()[row].extensions.front()));
        });
    }
    QFileDialog& dialog = *SaveAnimationDialog;
    if (execModal_(dialog) != QDialog::Accepted) return;
    // An entry not found gives -1, taken as the first format.
    const int entry = std::max(int(AnimationEntries().indexOf(dialog.selectedNameFilter())), 0);
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty() || !TakeDesign(design)) return;
    // The name's extension chooses the format, or else the dialog's entry.
    const PictureFormat format = AnimationFormatNamedBy(path.toStdString()).value_or(AnimationFormats()[entry].format);
    const raster::Bitmap& picture = drawing_.Picture();
    FramesInView frames(*this);
    // One more than the last frame's number, since frame 0 counts too.
    const Animation animation{picture.Width(), picture.Height(), LastFrame() + 1, pace_, &frames};
    const QString reason = SavePictureFile(path, RowOf(format), {nullptr, nullptr, &animation}, workers_);
    // An empty reason means the file was written.
    if (reason.isEmpty()) return;
    form_.SayFailure(
        QCoreApplication::translate("TForm1", "Cannot create file \"%1\". %2").arg(MessagePath(path), reason));
}
