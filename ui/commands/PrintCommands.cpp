/*
 * Prints the drawing through a module that is loaded at run time. PrintDrawing gets the module's
 * Printing from LoadedPrinting, which makes it once and keeps it in printing_, then hands it a
 * function that paints the drawing's lines into the area it is given. A module that does not load
 * and a print that does not succeed both end in a box through SayFailure.
 */
#include "PrintCommands.h"

#include "CommandTable.h"

#include "pictures/PolyLineSvg.h"
#include "pictures/VectorPicture.h"
#include "printing/Printing.h"
#include "ui/platform/CodeFolder.h"
#include "ui/platform/MessagePath.h"
#include "ui/view/PicturePainting.h"

#include <QAction>
#include <QLibrary>
#include <QWidget>

PrintCommands::PrintCommands(PrintedDrawing& drawing, QWidget& window, CommandTable& commands,
                             const std::function<int(QDialog&)>& execModal)
    : QObject(&window),
      PrintAction(commands.Bind("print", this, &PrintCommands::PrintDrawing)),
      drawing_(drawing),
      window_(window),
      execModal_(execModal) {}

// Defined here, where Printing is a complete type: the header only declares it, and unique_ptr
// needs the whole type to delete it.
PrintCommands::~PrintCommands() = default;

QPrinter* PrintCommands::Printer() const { return printing_ == nullptr ? nullptr : printing_->Printer(); }

Printing* PrintCommands::LoadedPrinting() {
    if (printing_ != nullptr) return printing_.get();
    QLibrary module(ModuleFile.isEmpty() ? CodeFolder() + QLatin1Char('/') + QStringLiteral(TARVELINA_PRINTING_FILE)
                                         : ModuleFile);
    // Set before resolve(), which loads the library if it is not loaded yet.
    module.setLoadHints(QLibrary::PreventUnloadHint);  // the printer's code stays while the window runs
    if (const auto make = reinterpret_cast<PrintingEntry>(module.resolve(TARVELINA_PRINTING_ENTRY))) {
        printing_.reset(make());
        return printing_.get();
    }
    // printing_ is still null here, so the next print tries to load the module again.
    drawing_.SayFailure(
        QStringLiteral("Не удаётся напечатать рисунок: не загружается модуль печати.\n\n%1").arg(module.errorString()));
    return nullptr;
}

// One page of what the drawing area shows, a blank one before any build, as saving gives
// a white picture then.
void PrintCommands::PrintDrawing() {
    Printing* printing = LoadedPrinting();
    if (printing == nullptr) return;
    const Printing::Outcome outcome = printing->Print(
        window_, drawing_.PrintName(), execModal_,
        [this](QPainter& painter, const QRectF& area) { PaintPicture(painter, drawing_.DrawingLines(), area); });
    // A cancelled dialog is no failure and shows no box.
    if (!outcome.accepted || outcome.printed) return;
    drawing_.SayFailure(
        outcome.outputFile.isEmpty()
            ? QStringLiteral("Не удаётся напечатать рисунок на принтере «%1».").arg(outcome.printerName)
            : QStringLiteral("Не удаётся напечатать рисунок в файл «%1».").arg(MessagePath(outcome.outputFile)));
}
