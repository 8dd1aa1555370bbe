#pragma once

#include <QObject>

class QAction;
class QMimeData;
class TForm1;

// Copying the drawing to the clipboard ("Копировать рисунок", Ctrl+Shift+C, and Ctrl+C
// where no text box takes it for its own text): the drawing area's pixels as an image,
// with the program's own PNG and BMP files of them, and the drawing's SVG, so that a
// program that pastes takes whichever it reads best.
class CopyCommands : public QObject {
public:
    // Makes the action, one of the window's, so that its keys work wherever the focus is.
    explicit CopyCommands(TForm1& form);

    QAction* const CopyAction;

    void CopyDrawing();
    // What CopyDrawing puts on the clipboard, new for the caller.
    QMimeData* DrawingData() const;

private:
    TForm1& form_;
};
