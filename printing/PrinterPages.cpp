// The printing module's Printing (Printing.h), through Qt's print support.
#include "Printing.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>
#include <type_traits>

#ifdef _WIN32
#define TARVELINA_EXPORTED __declspec(dllexport)
#else
// Keeps the entry point visible even when the module is built with hidden symbols.
#define TARVELINA_EXPORTED __attribute__((visibility("default")))
#endif

namespace {

class PrinterPages : public Printing {
public:
    Outcome Print(QWidget& parent, const QString& documentName, const ModalRunner& runModal,
                  const PagePainter& paintPage) override {
        // Made at the first call and kept, so a later dialog opens with the settings chosen
        // before.
        if (printer_ == nullptr) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setDocName(documentName);
        QPrintDialog dialog(printer_.get(), &parent);
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        Outcome outcome;
        outcome.accepted = runModal(dialog) == QDialog::Accepted;
        if (!outcome.accepted) return outcome;

        QPainter painter;
        outcome.printed = painter.begin(printer_.get());
        if (outcome.printed) {
            // Where the printer cannot repeat the page itself, each copy is painted: a count of 3
            // gives three paintings with two newPage() calls between.
            const int copies = printer_->supportsMultipleCopies() ? 1 : printer_->copyCount();
            for (int copy = 0; copy < copies && outcome.printed; ++copy) {
                if (copy > 0) outcome.printed = printer_->newPage();
                paintPage(painter, QRectF(0, 0, printer_->width(), printer_->height()));
            }
            // end() stands first so that && cannot skip it: the job is closed even after a failed
            // newPage().
            outcome.printed = painter.end() && outcome.printed;
        }
        if (!outcome.printed) {
            outcome.outputFile = printer_->outputFileName();
            outcome.printerName = printer_->printerName();
        }
        return outcome;
    }

    // Null until the first Print(); the printer stays owned here.
    QPrinter* Printer() const override { return printer_.get(); }

private:
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace

// The C linkage keeps the name unmangled for lookup by name; nothing here retains the object, so
// its deletion falls to the caller.
extern "C" TARVELINA_EXPORTED Printing* TarvelinaMakePrinting() { return new PrinterPages; }

// The entry point's type is the one the window calls.
static_assert(std::is_same_v<decltype(&TarvelinaMakePrinting), PrintingEntry>);
