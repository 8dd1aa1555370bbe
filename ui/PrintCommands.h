#pragma once

#include <QObject>

#include <memory>

class QAction;
class QPrinter;
class TForm1;

// Printing the drawing ("Печать…", Ctrl+P) through the platform's print dialog: the curve
// as vectors, sharp at the printer's resolution, fitted to the page's printable area with
// its proportions kept and centred. The printer is made when first needed and kept, so
// that the dialog starts from the last printer, page and copies chosen.
class PrintCommands : public QObject {
public:
    // Makes the action, one of the window's, so that its key works wherever the focus is.
    explicit PrintCommands(TForm1& form);
    ~PrintCommands() override;

    QAction* const PrintAction;

    void PrintDrawing();
    // The printer the dialog sets up, null before the first print.
    QPrinter* Printer() const { return printer_.get(); }

private:
    TForm1& form_;
    std::unique_ptr<QPrinter> printer_;
};
