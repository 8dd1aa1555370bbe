#include "LiveBuilding.h"

#include "DrawingView.h"
#include "building/CurveBuilder.h"
#include "ui/commands/CommandTable.h"
#include "ui/session/ProgramSettings.h"
#include "ui/window/ImageBox.h"
#include "ui/window/Unit1Globals.h"  // the curve on display, the unit's global Curve
#include "wording/RefusalText.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr const char* kKey = "buildAsYouEdit";

}  // namespace

bool LiveBuilding::Remembered() { return ProgramSettings().value(QLatin1String(kKey), false).toBool(); }

LiveBuilding::LiveBuilding(DrawingWindow& window, ImageBox& image, DrawingView& drawing, CommandTable& commands,
                           QObject* parent)
    : QObject(parent),
      ToggleAction(commands.Action("build-as-you-edit")),
      window_(window),
      image_(image),
      drawing_(drawing) {
    connect(ToggleAction, &QAction::toggled, this, &LiveBuilding::SetOn);
    if (Remembered()) ToggleAction->setChecked(true);
}

LiveBuilding::~LiveBuilding() = default;

void LiveBuilding::SetOn(bool on) {
    if (ToggleAction->isChecked() != on) ToggleAction->setChecked(on);  // comes back here
    if (on_ == on) return;
    on_ = on;
    ProgramSettings().setValue(QLatin1String(kKey), on);
    ordered_.reset();
    drawing_.SetLive(on);
    if (!on) {
        if (builder_) builder_->Cancel();
        return;
    }
    if (!builder_) {
        builder_ = std::make_unique<CurveBuilder>(StepWorkers::HelpersForThisMachine(), [this] {
            QMetaObject::invokeMethod(this, &LiveBuilding::TakeResult, Qt::QueuedConnection);
        });
    }
    Edited(window_.CurrentDesign());
}

void LiveBuilding::Edited(const Design& design) {
    if (!on_) return;  // the drawing's out-of-date mark follows the edits itself
    if (ordered_ && SameBits(*ordered_, design)) return;
    ordered_ = design;
    const Refusal refusal = CheckBuild(design).refusal;
    if (refusal != Refusal::None) {
        builder_->Cancel();
        drawing_.SetNotice(QString::fromStdString(RefusalText(refusal)));
        return;
    }
    builder_->Order(design, drawing_.View());
}

void LiveBuilding::Superseded() {
    if (!builder_) return;
    builder_->Cancel();
    ordered_ = window_.CurrentDesign();
    drawing_.SetNotice({});
}

bool LiveBuilding::Pending() const { return builder_ && builder_->Pending(); }

// The curve built joins the window's as the one on display; the one it replaces goes
// back to the builder for a later build. A picture drawn through a view since changed,
// or for another size, is drawn again from the curve.
void LiveBuilding::TakeResult() {
    if (!builder_) return;
    std::optional<CurveBuilder::Result> result = builder_->Take();
    if (!result) return;
    std::swap(Curve, result->curve);
    builder_->GiveBack(std::move(result->curve));
    const CurveView& view = drawing_.View();
    const raster::Bitmap& shown = image_.Picture();
    const bool sameView = BitsOf(view.scale) == BitsOf(result->view.scale) &&
                          BitsOf(view.offsetX) == BitsOf(result->view.offsetX) &&
                          BitsOf(view.offsetY) == BitsOf(result->view.offsetY);
    drawing_.SetNotice({});
    drawing_.Drawn(result->design);
    if (sameView && shown.Width() == result->picture.Width() && shown.Height() == result->picture.Height()) {
        image_.TakePicture(result->picture);
    } else {
        drawing_.Redraw();
    }
}
