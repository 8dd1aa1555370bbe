#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class CommandTable;
class Printing;
class QAction;
class QDialog;
class QPrinter;
class QWidget;
struct VectorPicture;

// What printing takes from the window: the drawing's lines, the name the print job
// carries, and the box that says why a print failed.
class PrintedDrawing {
public:
    virtual VectorPicture DrawingLines() const = 0;
    // The document's file name without its extension, or the program's name for none.
    virtual QString PrintName() const = 0;
    virtual void SayFailure(const QString& text) = 0;

protected:
    ~PrintedDrawing() = default;
};

// Printing the drawing ("Печать…", Ctrl+P) through the platform's print dialog: the curve
// as vectors, sharp at the printer's resolution, fitted to the page's printable area with
// its proportions kept and centred. The printing module (Printing.h) is loaded at the
// first print and kept, with its printer, so that the dialog starts from the last printer,
// page and copies chosen.
class PrintCommands : public QObject {
public:
    // Binds the command "print" of `commands`; the print dialog is shown over `window`
    // through `execModal` as it stands then.
    PrintCommands(PrintedDrawing& drawing, QWidget& window, CommandTable& commands,
                  const std::function<int(QDialog&)>& execModal);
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

    PrintedDrawing& drawing_;
    QWidget& window_;
    const std::function<int(QDialog&)>& execModal_;
    std::unique_ptr<Printing> printing_;
};
