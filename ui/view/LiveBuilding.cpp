#include "LiveBuilding.h"

#include "DrawingView.h"
#include "building/CurveBuilder.h"
#include "ui/commands/HelpCommands.h"
#include "ui/session/ProgramSettings.h"
#include "ui/window/Unit1.h"
#include "wording/RefusalText.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr const char* kKey = "buildAsYouEdit";

}  // namespace

bool LiveBuilding::Remembered() { return ProgramSettings().value(QLatin1String(kKey), false).toBool(); }

LiveBuilding::LiveBuilding(TForm1& form, DrawingView& drawing) : QObject(&form), form_(form), drawing_(drawing) {
    auto* build = new QAction(&form);
    build->setShortcut(Qt::Key_F5);
    connect(build, &QAction::triggered, &form, &TForm1::Button1Click);
    ToggleAction = new QAction(QStringLiteral("Строить сразу"), &form);
    ToggleAction->setCheckable(true);
    ToggleAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
    connect(ToggleAction, &QAction::toggled, this, &LiveBuilding::SetOn);
    form.addActions({build, ToggleAction});
    // Beside the build command's own key: before the guide and the box about the program.
    form.Image1Menu->insertAction(form.Help->GuideAction, ToggleAction);
    form.Image1Menu->insertSeparator(form.Help->GuideAction);
    connect(&form, &TForm1::DesignEdited, this, &LiveBuilding::Edited);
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
    Edited(form_.CurrentDesign());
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
    ordered_ = form_.CurrentDesign();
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
    const raster::Bitmap& shown = form_.Image1->Picture();
    const bool sameView = BitsOf(view.scale) == BitsOf(result->view.scale) &&
                          BitsOf(view.offsetX) == BitsOf(result->view.offsetX) &&
                          BitsOf(view.offsetY) == BitsOf(result->view.offsetY);
    drawing_.SetNotice({});
    drawing_.Drawn(result->design);
    if (sameView && shown.Width() == result->picture.Width() && shown.Height() == result->picture.Height()) {
        form_.Image1->TakePicture(result->picture);
    } else {
        drawing_.Redraw();
    }
}
