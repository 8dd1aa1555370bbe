/*
 * Prints what the drawing area shows. The constructor ties a window action to PrintDrawing, which
 * runs the dialog on a printer kept from one call to the next, takes the picture as an SvgPicture,
 * paints it once for each pass and ends in a message box if a step failed.
 */
#include "PrintCommands.h"

#include "Unit1.h"

#include "LongMessageBox.h"
#include "MessagePath.h"
#include "PicturePainting.h"
#include "PolyLineSvg.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

PrintCommands::PrintCommands(TForm1& form)
    : QObject(&form), PrintAction(new QAction(QStringLiteral("Печать…"), &form)), form_(form) {
    PrintAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(PrintAction, &QAction::triggered, this, &PrintCommands::PrintDrawing);
    form.addAction(PrintAction);
}

PrintCommands::~PrintCommands() = default;

// One page of what the drawing area shows, a blank one before any build, as saving gives
// a white picture then. A printer that does not make copies itself is given each one.
void PrintCommands::PrintDrawing() {
    if (printer_ == nullptr) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QString file = form_.DocumentFile();
    printer_->setDocName(file.isEmpty() ? QStringLiteral("Тарвелина") : QFileInfo(file).completeBaseName());
    QPrintDialog dialog(printer_.get(), &form_);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (form_.ExecModal(dialog) != QDialog::Accepted) return;

    // Taken only once the dialog is accepted, so a cancelled print costs no drawing work.
    const SvgPicture picture = form_.SvgOf(*form_.Image1);
    QPainter painter;
    bool printed = painter.begin(printer_.get());
    if (printed) {
        const int copies = printer_->supportsMultipleCopies() ? 1 : printer_->copyCount();
        for (int copy = 0; copy < copies && printed; ++copy) {
            // begin() has already opened the first page: three copies made here ask for two new
            // pages, and no blank sheet comes out.
            if (copy > 0) printed = printer_->newPage();
            PaintPicture(painter, picture, QRectF(0, 0, printer_->width(), printer_->height()));
        }
        // end() stands first so that it runs even after a failed page; the other way round, &&
        // would skip it.
        printed = painter.end() && printed;
    }
    if (printed) return;
    // The name is empty unless the job goes to a file, which decides the message's wording.
    const QString output = printer_->outputFileName();
    const QString text =
        output.isEmpty()
            ? QStringLiteral("Не удаётся напечатать рисунок на принтере «%1».").arg(printer_->printerName())
            : QStringLiteral("Не удаётся напечатать рисунок в файл «%1».").arg(MessagePath(output));
    LongMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok, &form_);
    form_.ExecModal(box);
}
