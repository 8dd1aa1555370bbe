// Undo and redo of the user's changes to the design. Every change ends in RecordChange,
// which hands the session the design as the user left it; undo and redo set a whole
// kept design back as ApplyDesign does, without a build.
#include "Unit1.h"

void TForm1::RecordChange() { session_->Record(CurrentDesign()); }

void TForm1::UndoChange() {
    RecordChange();  // a drag in progress ends here, as a step that can be undone
    session_->Undo();
}

void TForm1::RedoChange() {
    RecordChange();
    session_->Redo();
}
