#pragma once

#include <QObject>

class CommandTable;
class QAction;
class QMimeData;
class QWidget;
struct VectorPicture;
namespace raster {
class Bitmap;
}

// The drawing as the copy takes it: the drawing area's pixels as they are shown, and its
// lines for the SVG.
class DrawingPictures {
public:
    virtual const raster::Bitmap& DrawingPixels() const = 0;
    virtual VectorPicture DrawingLines() const = 0;

protected:
    ~DrawingPictures() = default;
};

// Copying the drawing to the clipboard ("Копировать рисунок", Ctrl+Shift+C, and Ctrl+C
// where no text box takes it for its own text): the drawing area's pixels as an image,
// with the program's own PNG and BMP files of them, and the drawing's SVG, so that a
// program that pastes takes whichever it reads best.
class CopyCommands : public QObject {
public:
    // Binds the command "copy" of `commands`, whose keys work wherever the focus is.
    CopyCommands(const DrawingPictures& drawing, QWidget& window, CommandTable& commands);

    QAction* const CopyAction;

    void CopyDrawing();
    // What CopyDrawing puts on the clipboard, new for the caller.
    QMimeData* DrawingData() const;

private:
    const DrawingPictures& drawing_;
};
