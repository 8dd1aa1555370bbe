// Undo and redo of the user's changes to the design. Every change ends in RecordChange,
// which hands the document the design as the user left it; undo and redo set a whole
// kept design back as ApplyDesign does, without a build.
#include "Unit1.h"

#include "LiveBuilding.h"
#include "RecoveryKeeper.h"

void TForm1::RecordChange() {
    document_.Record(CurrentDesign());
    ShowDocumentInTitle();
    RefreshEditorAids();
    recovery_->Changed();
    if (Live != nullptr) Live->Edited();
}

void TForm1::UndoChange() {
    RecordChange();  // a drag in progress ends here, as a step that can be undone
    if (const std::optional<Design> back = document_.Undo()) ApplyDesign(*back);
}

void TForm1::RedoChange() {
    RecordChange();
    if (const std::optional<Design> forward = document_.Redo()) ApplyDesign(*forward);
}
