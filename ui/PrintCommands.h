#pragma once

#include <QObject>
#include <QString>

#include <memory>

class Printing;
class QAction;
class QPrinter;
class TForm1;

// Printing the drawing ("Печать…", Ctrl+P) through the platform's print dialog: the curve
// as vectors, sharp at the printer's resolution, fitted to the page's printable area with
// its proportions kept and centred. The printing module (Printing.h) is loaded at the
// first print and kept, with its printer, so that the dialog starts from the last printer,
// page and copies chosen.
class PrintCommands : public QObject {
public:
    // Makes the action, one of the window's, so that its key works wherever the focus is.
    explicit PrintCommands(TForm1& form);
    ~PrintCommands() override;

    QAction* const PrintAction;
    // The printing module's file; empty, the one beside the window's code (CodeFolder.h).
    QString ModuleFile;

    void PrintDrawing();
    // The printer the dialog sets up, null before the first print.
    QPrinter* Printer() const;

private:
    // The printing module's Printing, loaded now if it is not yet; null, with a box that
    // says why, if it cannot be.
    Printing* LoadedPrinting();

    TForm1& form_;
    std::unique_ptr<Printing> printing_;
};
