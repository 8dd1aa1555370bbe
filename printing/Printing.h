#pragma once

#include <QString>

#include <functional>

class QDialog;
class QPainter;
class QPrinter;
class QRectF;
class QWidget;

// Printing lives in a module of its own (tarvelina-printing), which the window loads at its
// first print: Qt's print support is a library the loader would otherwise map and bind in
// full at every start of the window. This is all the window knows of it.

// The platform's print dialog and the printer it sets up, kept from one print to the next
// so that the dialog starts from the last printer, page and copies chosen.
class Printing {
public:
    // How a print ended. A failed one says where it was going: the file it was to write,
    // or else the printer's name.
    struct Outcome {
        bool accepted = false;  // false: the dialog was cancelled, nothing printed
        bool printed = false;
        QString outputFile;
        QString printerName;
    };
    // paintPage(painter, area): paints one page; area is the page's printable part in the
    // printer's pixels.
    using PagePainter = std::function<void(QPainter&, const QRectF&)>;
    // Shows a modal dialog and returns its result (QDialog::DialogCode).
    using ModalRunner = std::function<int(QDialog&)>;

    virtual ~Printing() = default;

    // Asks the print dialog, over `parent` and through runModal, where and how to print
    // the document of that name; then prints one page, painted by paintPage, and each
    // copy a printer does not make itself.
    virtual Outcome Print(QWidget& parent, const QString& documentName, const ModalRunner& runModal,
                          const PagePainter& paintPage) = 0;
    // The printer the dialog sets up, null before the first print.
    virtual QPrinter* Printer() const = 0;
};

// The module's one entry point: makes its Printing, which the caller owns.
#define TARVELINA_PRINTING_ENTRY "TarvelinaMakePrinting"
using PrintingEntry = Printing* (*)();
