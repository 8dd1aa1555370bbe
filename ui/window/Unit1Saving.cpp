// Saving the drawing and either template picture to a BMP, PNG, SVG or PDF file.
#include "Unit1.h"

#include "building/StyledDrawing.h"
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
#include <QLineEdit>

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
        svg.view = Drawing->PictureView();
        if (const Design* drawn = Drawing->DrawnDesign()) {
            svg.style = &drawn->style;
            svg.shape = ShapeOf(*drawn, Curve->SegmentCount);
        }
    } else {
        svg.line = &image == Image2 ? Template1.get() : Template2.get();
        svg.showVertices = true;
        svg.shownWidth = svg.width;
        svg.shownHeight = svg.height;
    }
    return svg;
}

// The name a save of the picture offers, with the suffix of `type`: the last name the
// same command saved under; for a template without one, the drawing's name (the design
// file's, or the last picture's) with the template's number, so that Enter never
// replaces the drawing's picture with a template's; empty for none.
QString TForm1::OfferedPictureName(int picture, const QString& type) const {
    const QString& last = lastSavedNames_[picture];
    if (!last.isEmpty()) return last;
    QFileInfo base;
    if (!session_->File().isEmpty()) {
        base = QFileInfo(session_->File());
    } else if (!lastSavedNames_[0].isEmpty()) {
        base = QFileInfo(lastSavedNames_[0]);
    } else {
        return {};
    }
    const QString number = picture == 0 ? QString() : QStringLiteral("-шаблон%1").arg(picture);
    return base.absolutePath() + QLatin1Char('/') + base.completeBaseName() + number + QLatin1Char('.') +
           DefaultSuffixFor(type);
}

// One dialog serves all three commands, titled for each, and starts from the last file
// type saved with any of them and the name OfferedPictureName gives, never from a name
// left by a cancelled or failed attempt. The file is a BMP but where the name or,
// failing that, the type asks for PNG, SVG or PDF (see PictureFormatFor); a PDF holds the
// same vectors as the SVG.
void TForm1::SavePicture(const ImageBox& image) {
    QFileDialog& dialog = SaveDialog();
    const int picture = &image == Image2 ? 1 : &image == Image3 ? 2 : 0;
    dialog.setWindowTitle(picture == 0 ? QStringLiteral("Сохранить рисунок")
                                       : QStringLiteral("Сохранить шаблон %1").arg(picture));
    if (!lastSavedType_.isEmpty()) dialog.selectNameFilter(lastSavedType_);
    const QString offered = OfferedPictureName(picture, dialog.selectedNameFilter());
    if (!offered.isEmpty()) dialog.setDirectory(QFileInfo(offered).absolutePath());
    if (offered.isEmpty()) {
        // Qt's selectFile passes over an empty name, which would leave a cancelled one.
        if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->clear();
    } else {
        dialog.selectFile(QFileInfo(offered).fileName());
    }
    if (ExecModal(dialog) != QDialog::Accepted) return;
    dialog.setDefaultSuffix(DefaultSuffixFor(dialog.selectedNameFilter()));
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty()) return;
    const QString type = dialog.selectedNameFilter();

    // The same writer and threads as --render's: the same bytes, written as they are made.
    const VectorPicture lines = VectorOf(image);
    const raster::Bitmap& pixels = &image == Image1 ? DrawingPixels() : image.Picture();
    const QString reason =
        SavePictureFile(path, RowOf(PictureFormatFor(path, type)), {&pixels, &lines}, workers_.get());
    if (reason.isEmpty()) {
        lastSavedNames_[picture] = path;
        lastSavedType_ = type;
        SavedTo(path);
        return;
    }
    // The system's reason comes in the desktop's language, and so does the rest.
    SayFailure(tr("Cannot create file \"%1\". %2").arg(MessagePath(path), reason));
}

void TForm1::SayFailure(const QString& text) {
    LongMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok, this);
    ExecModal(box);
}

VectorPicture TForm1::DrawingLines() const { return VectorOf(*Image1); }
const raster::Bitmap& TForm1::DrawingPixels() const { return Drawing->PicturePixels(); }

QString TForm1::PrintName() const {
    const QString file = session_->File();
    return file.isEmpty() ? QStringLiteral("Тарвелина") : QFileInfo(file).completeBaseName();
}
