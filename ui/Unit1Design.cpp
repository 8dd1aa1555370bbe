// The window's state as one design value, read and set whole.
#include "Unit1.h"

#include <QCheckBox>
#include <QSignalBlocker>

Design TForm1::CurrentDesign() const {
    Design design;
    TakeShape(design.templates[0], *Template1);
    TakeShape(design.templates[1], *Template2);
    design.templates[0].on = CheckBox1->isChecked();
    design.templates[1].on = CheckBox2->isChecked();
    design.steps = SpinEdit2->value();
    // The size is that of the picture now shown, not of any design applied earlier.
    const raster::Bitmap& drawing = Image1->Picture();
    design.width = drawing.Width();
    design.height = drawing.Height();
    return design;
}

// Sets the controls without their change signals, so that applying a design records no change by
// itself. The selections go first, since an old vertex index may not exist in the new templates.
void TForm1::ApplyDesign(const Design& design) {
    Selected1 = -1;
    Selected2 = -1;
    PutShape(design.templates[0], *Template1);
    PutShape(design.templates[1], *Template2);
    Template1->Redraw(Image2->Canvas(), true);
    Template2->Redraw(Image3->Canvas(), true);
    SpinEdit1->SetValueQuietly(design.templates[0].segments);
    SpinEdit3->SetValueQuietly(design.templates[1].segments);
    SpinEdit2->SetValueQuietly(design.steps);
    {
        const QSignalBlocker quiet1(CheckBox1);
        const QSignalBlocker quiet2(CheckBox2);
        CheckBox1->setChecked(design.templates[0].on);
        CheckBox2->setChecked(design.templates[1].on);
    }
    UpdateSegmentCount();
    // The document gets the design read back from the controls, not the argument: a spin box may
    // have clamped a value to its range, and the size is the present picture's.
    document_.Show(CurrentDesign());
    RefreshEditorAids();
}

void TForm1::ChangeDesign(const Design& design) {
    RecordChange();  // a drag in progress is a step of its own
    const Design before = document_.Current();
    // ApplyDesign shows the new design to the document as well, so the earlier one is put back
    // before RecordChange, which then has a difference to record.
    ApplyDesign(design);
    document_.Show(before);
    RecordChange();
}
