// Undo and redo of the user's changes to the design. Every change ends in RecordChange,
// which keeps the design as it was before if anything in it differs now; undo and redo
// set a whole kept design back as ApplyDesign does, without a build.
#include "Unit1.h"

#include <QShortcut>

void TForm1::RecordChange() {
    Design now = CurrentDesign();
    Design before = recorded_;
    before.width = now.width;  // the window's size is no change of the design
    before.height = now.height;
    if (!SameBits(before, now)) history_.Record(before);
    recorded_ = now;
    RefreshEditorAids();
}

void TForm1::UndoChange() {
    RecordChange();  // a drag in progress ends here, as a step that can be undone
    if (const std::optional<Design> back = history_.Undo(recorded_)) {
        ApplyDesign(*back);
    }
}

void TForm1::RedoChange() {
    RecordChange();
    if (const std::optional<Design> forward = history_.Redo(recorded_)) {
        ApplyDesign(*forward);
    }
}
