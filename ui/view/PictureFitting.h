#pragma once

#include <QObject>

class CommandTable;
class DrawingView;
class QAction;

// "fit-pictures", "Вписывать кривую при сохранении, копировании и печати": a check item
// off at first and remembered, which has the drawing's saved pictures, the clipboard and
// the printed page show the curve fitted (DrawingView::SetFitPictures).
class PictureFitting : public QObject {
public:
    PictureFitting(DrawingView& view, CommandTable& commands);

    QAction* const FitPicturesAction;  // checkable

private:
    void SetFitPictures(bool fit);

    DrawingView& view_;
};
