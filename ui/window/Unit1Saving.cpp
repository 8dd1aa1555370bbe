// Saving the drawing and either template picture to a BMP, PNG, SVG or PDF file.
#include "Unit1.h"

#include "pictures/PolyLineSvg.h"
#include "ui/commands/PictureSaveTypes.h"
#include "ui/platform/BitmapFile.h"
#include "ui/platform/DialogCompletion.h"
#include "ui/platform/LongMessageBox.h"
#include "ui/platform/MessagePath.h"
#include "ui/view/DrawingView.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

void TForm1::Button2Click() { SavePicture(*Image1); }
void TForm1::Button3Click() { SavePicture(*Image2); }
void TForm1::Button4Click() { SavePicture(*Image3); }

QFileDialog& TForm1::SaveDialog() {
    if (SavePictureDialog1 != nullptr) return *SavePictureDialog1;
    SavePictureDialog1 = new QFileDialog(this);
    SavePictureDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SavePictureDialog1->setDefaultSuffix(DefaultSuffixFor(AllPicturesEntry()));
    SavePictureDialog1->setNameFilters(PictureEntries());
    SavePictureDialog1->setSizeGripEnabled(true);
    CloseCompletionWithDialog(*SavePictureDialog1);
    connect(SavePictureDialog1, &QFileDialog::filterSelected, SavePictureDialog1,
            [dialog = SavePictureDialog1](const QString& entry) { dialog->setDefaultSuffix(DefaultSuffixFor(entry)); });
    return *SavePictureDialog1;
}

// The picture as lines: the drawing area shows the last build's curve through its view,
// on the whole area (nothing before a build); an editor shows its template with marks.
VectorPicture TForm1::VectorOf(const ImageBox& image) const {
    const raster::Bitmap& picture = image.Picture();
    VectorPicture svg;
    svg.width = picture.Width();
    svg.height = picture.Height();
    if (&image == Image1) {
        svg.line = Curve.get();
        if (Drawing->Built()) {
            svg.shownWidth = svg.width;
            svg.shownHeight = svg.height;
        }
        svg.view = Drawing->View();
    } else {
        svg.line = &image == Image2 ? Template1.get() : Template2.get();
        svg.showVertices = true;
        svg.shownWidth = svg.width;
        svg.shownHeight = svg.height;
    }
    return svg;
}

// One dialog serves all three commands and starts from the last name and file type saved
// with any of them, or, before any, from the design file's name with the picture's
// extension. A name that failed is not offered again. The file is a BMP but where the
// name or, failing that, the type asks for PNG, SVG or PDF (see PictureFormatFor); a
// PDF holds the same vectors as the SVG.
void TForm1::SavePicture(const ImageBox& image) {
    QFileDialog& dialog = SaveDialog();
    if (!lastSavedName_.isEmpty()) {
        dialog.selectNameFilter(lastSavedType_);
        dialog.selectFile(lastSavedName_);
    } else if (!session_->File().isEmpty()) {
        const QFileInfo design(session_->File());
        dialog.setDirectory(design.absolutePath());
        dialog.selectFile(design.completeBaseName() + QLatin1Char('.') + DefaultSuffixFor(dialog.selectedNameFilter()));
    }
    if (ExecModal(dialog) != QDialog::Accepted) return;
    dialog.setDefaultSuffix(DefaultSuffixFor(dialog.selectedNameFilter()));
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty()) return;
    const QString type = dialog.selectedNameFilter();

    // The same writer and threads as --render's: the same bytes, written as they are made.
    const VectorPicture lines = VectorOf(image);
    const QString reason =
        SavePictureFile(path, RowOf(PictureFormatFor(path, type)), {&image.Picture(), &lines}, workers_.get());
    if (reason.isEmpty()) {
        lastSavedName_ = path;
        lastSavedType_ = type;
        return;
    }
    // The dialog offers the last name that saved, not this one.
    dialog.selectFile(lastSavedName_);
    // The system's reason comes in the desktop's language, and so does the rest.
    SayFailure(tr("Cannot create file \"%1\". %2").arg(MessagePath(path), reason));
}

void TForm1::SayFailure(const QString& text) {
    LongMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok, this);
    ExecModal(box);
}

VectorPicture TForm1::DrawingLines() const { return VectorOf(*Image1); }

QString TForm1::PrintName() const {
    const QString file = session_->File();
    return file.isEmpty() ? QStringLiteral("Тарвелина") : QFileInfo(file).completeBaseName();
}
