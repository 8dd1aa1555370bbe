// Saving the drawing and either template picture to a BMP file.
#include "Unit1.h"

#include "BitmapFile.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

void TForm1::Button2Click() { SavePicture(*Image1); }
void TForm1::Button3Click() { SavePicture(*Image2); }
void TForm1::Button4Click() { SavePicture(*Image3); }

// One dialog serves all three commands and starts from the last confirmed name and file
// type, whichever command confirmed it. The file is a BMP whatever the name or type.
void TForm1::SavePicture(const ImageBox& image) {
    if (!lastSavedName_.isEmpty()) {
        SavePictureDialog1->selectNameFilter(lastSavedType_);
        SavePictureDialog1->selectFile(lastSavedName_);
    }
    if (ExecModal(*SavePictureDialog1) != QDialog::Accepted) return;
    const QString path = SavePictureDialog1->selectedFiles().value(0);
    if (path.isEmpty()) return;
    lastSavedName_ = path;
    lastSavedType_ = SavePictureDialog1->selectedNameFilter();

    const QString reason = SaveBitmapFile(path, image.Picture());
    if (reason.isEmpty()) return;
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                    tr("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason),
                    QMessageBox::Ok, this);
    ExecModal(box);
}
