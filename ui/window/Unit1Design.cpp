// The window's state as one design value, read and set whole, and the document's commands
// as the window hands them on.
#include "Unit1.h"

#include "building/CurveOrder.h"
#include "ui/commands/DesignCommands.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>

Design TForm1::CurrentDesign() const {
    Design design;
    TakeShape(design.templates[0], *Template1);
    TakeShape(design.templates[1], *Template2);
    design.templates[0].on = CheckBox1->isChecked();
    design.templates[1].on = CheckBox2->isChecked();
    design.steps = SpinEdit2->value();
    const QSize drawing = Image1->PictureExtent();  // a blank picture is not made to be measured
    design.width = drawing.width();
    design.height = drawing.height();
    design.base = base_;
    design.style = style_;
    return design;
}

void TForm1::ApplyDesign(const Design& design) {
    Selected1 = -1;
    Selected2 = -1;
    base_ = design.base;
    PutTemplates(design, *Template1, *Template2);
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
    style_ = design.style;
    if (Drawing != nullptr) Drawing->Restyle(style_);
    UpdateSegmentCount();
    session_->Show(CurrentDesign());
}

void TForm1::SetStyle(const Style& style) {
    if (SameBits(style, style_)) return;
    style_ = style;
    Drawing->Restyle(style_);
    RecordChange();
}

void TForm1::ChangeDesign(const Design& design) { session_->Change(design); }

bool TForm1::OpenDesign(const QString& path) {
    return designCommands_->MayDropChanges() && designCommands_->Open(path);
}
void TForm1::OpenDesignClick() { designCommands_->OpenClick(); }
void TForm1::SaveDesignClick() { designCommands_->SaveClick(); }
void TForm1::Image1ContextPopup(const QPoint& at) { Image1Menu->popup(Image1->mapToGlobal(at)); }

// Qt puts the mark where "[*]" stands, and shows nothing there while the design is as saved.
void TForm1::ShowDocumentInTitle() {
    window()->setWindowTitle(session_->Title());
    window()->setWindowModified(session_->CurrentDocument().ChangedSinceSaved());
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (designCommands_->MayDropChanges()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!DesignCommands::DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = DesignCommands::DraggedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop is over: a box about a bad file must not hold up the program
    // the file came from.
    QMetaObject::invokeMethod(
        this, [this, path] { OpenDesign(path); }, Qt::QueuedConnection);
}
