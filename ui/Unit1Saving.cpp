// Saving the drawing and either template picture to a BMP file.
#include "Unit1.h"

#include "BitmapFile.h"
#include "LongMessageBox.h"
#include "MessagePath.h"

#include <QApplication>
#include <QFileDialog>

void TForm1::Button2Click() { SavePicture(*Image1); }
void TForm1::Button3Click() { SavePicture(*Image2); }
void TForm1::Button4Click() { SavePicture(*Image3); }

QFileDialog& TForm1::SaveDialog() {
    if (SavePictureDialog1 != nullptr) return *SavePictureDialog1;
    SavePictureDialog1 = new QFileDialog(this);
    SavePictureDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SavePictureDialog1->setDefaultSuffix(QStringLiteral("bmp"));
    SavePictureDialog1->setNameFilters({QStringLiteral("All (*.bmp *.ico *.emf *.wmf)"),
                                        QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("Icons (*.ico)"),
                                        QStringLiteral("Enhanced Metafiles (*.emf)"),
                                        QStringLiteral("Metafiles (*.wmf)")});
    SavePictureDialog1->setSizeGripEnabled(true);
    return *SavePictureDialog1;
}

// One dialog serves all three commands and starts from the last confirmed name and file
// type, whichever command confirmed it. The file is a BMP whatever the name or type.
void TForm1::SavePicture(const ImageBox& image) {
    QFileDialog& dialog = SaveDialog();
    if (!lastSavedName_.isEmpty()) {
        dialog.selectNameFilter(lastSavedType_);
        dialog.selectFile(lastSavedName_);
    }
    if (ExecModal(dialog) != QDialog::Accepted) return;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty()) return;
    lastSavedName_ = path;
    lastSavedType_ = dialog.selectedNameFilter();

    const QString reason = SaveBitmapFile(path, image.Picture());
    if (reason.isEmpty()) return;
    // The system's reason comes in the desktop's language, and so does the rest.
    LongMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                       tr("Cannot create file \"%1\". %2").arg(MessagePath(path), reason), QMessageBox::Ok, this);
    ExecModal(box);
}
