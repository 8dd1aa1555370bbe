/*
 * Keeps one checkable command, the drawing view's fitting flag and the stored setting in
 * agreement.
 */
#include "PictureFitting.h"

#include "DrawingView.h"
#include "ui/commands/CommandTable.h"
#include "ui/session/ProgramSettings.h"

#include <QAction>

namespace {

constexpr const char* kKey = "fitPictures";

}  // namespace

PictureFitting::PictureFitting(DrawingView& view, CommandTable& commands)
    : QObject(&view), FitPicturesAction(commands.Action("fit-pictures")), view_(view) {
    // Restored before the signal is connected below, so the view is set by hand here and the
    // setting just read isn't written back.
    if (ProgramSettings().value(QLatin1String(kKey), false).toBool()) {
        FitPicturesAction->setChecked(true);
        view_.SetFitPictures(true);
    }
    connect(FitPicturesAction, &QAction::toggled, this, &PictureFitting::SetFitPictures);
}

void PictureFitting::SetFitPictures(bool fit) {
    view_.SetFitPictures(fit);
    ProgramSettings().setValue(QLatin1String(kKey), fit);
}
